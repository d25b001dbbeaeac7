// zelvan-admin as a process of its own, installed in a throwaway program
// folder whose Data/Config.ini names the test's database.
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "receipts/ReceiptStore.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>

using namespace TestSupport;

namespace {

// What one run of the program gave; the tests read the exit code as 0 for done, 1 for refused, 2
// for bad arguments or a bad input file and 3 for a database failure. `code` stays -1 when the
// process did not finish normally.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// More of what a call is given: environment variables and standard input.
struct Given {
    // Variables added to the program's environment after the password variables are removed, so a
    // case can set ZELVAN_TARGET_PASSWORD itself.
    QMap<QString, QString> environment;
    // Written to the program's standard input; empty unless the case reads a password from it.
    QByteArray input;
};

// Starts the program with the test process's environment, minus both password variables, plus the
// optional password and the given variables. It then writes the input, waits for the exit and
// collects both outputs.
Outcome runIn(const QString &program, const QStringList &arguments, const std::optional<QString> &password,
              const Given &given = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first so a variable in the test runner's own environment cannot log the program in
    // or give it a target password.
    env.remove(QStringLiteral("ZELVAN_PASSWORD"));
    env.remove(QStringLiteral("ZELVAN_TARGET_PASSWORD"));
    if (password)
        env.insert(QStringLiteral("ZELVAN_PASSWORD"), *password);
    for (auto it = given.environment.cbegin(); it != given.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    // The program therefore has to find its settings beside itself, not through the working
    // directory.
    process.setWorkingDirectory(QDir::tempPath()); // not the program's folder
    process.start(program, arguments);
    process.write(given.input);
    // Closing the write channel ends the program's standard input, so a read of a password line
    // returns instead of waiting for more.
    process.closeWriteChannel();
    Outcome outcome;
    // Two minutes per run; a crash counts as not finished, just like a run that hangs.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // The killed process is waited for so it is gone before the test goes on.
        process.waitForFinished();
        ADD_FAILURE() << "zelvan-admin did not finish: " << arguments.join(u' ').toStdString();
        // The outcome keeps code -1, so the caller's expectations fail as well.
        return outcome;
    }
    outcome.code = process.exitCode();
    // The program is expected to write UTF-8; Chinese messages are searched for in the decoded
    // text.
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// What a failed expectation prints: the whole outcome.
std::string describe(const Outcome &o)
{
    // The two-string arg fills %2 and %3 in one pass, so a "%3" printed by the program is not
    // replaced by stderr.
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(o.code).arg(o.out, o.err).toStdString();
}

// Each add writes this same file in the program folder, overwriting the one before.
const QString AddCommandFile = QStringLiteral("receipt.json");

const char *const PenReceipt = R"({
  "ReceiptDate": "2015-04-20 09:30:15",
  "PayUnit": "光明公司", "PayType": "现金", "Accountant": "张会计", "Payee": "李收款", "Remark": "四月",
  "Lines": [
    {"Product": "钢笔", "ProUnit": "支", "Num": 2.5, "Price": 9999999.99, "Remark": "蓝"},
    {"Product": "本子", "ProUnit": "本", "Num": "0.5", "Price": "0.15"}
  ]
})";

// Each case runs the installed program against a fresh database of one backend, with numbering
// settings and two accounts written before it.
class AdminProgramTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Cleared so nothing recorded by an earlier case is seen.
        RecordingPresenter::current().clear();
        db = std::make_unique<TestDatabase>(GetParam());
        // Installed into the test database's program folder, so the program reads that folder's
        // Data/Config.ini, which names the database.
        program = InstallProgram(QStringLiteral(ZELVAN_ADMIN_PROGRAM), db->folder().path());
        // With prefix "A" and the counter at 0000001, the first composed number is A0000001, as
        // the tests expect.
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), QStringLiteral("A"));
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), QStringLiteral("0"));
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"),
                                  QStringLiteral("0000001"));
        // clerk gets the default power, an ordinary user; boss is given 管理员, the power the
        // administrator-only commands ask for.
        AddAccount({QStringLiteral("clerk"), QStringLiteral("王小二"), QStringLiteral("secret")});
        AddAccount(
            {QStringLiteral("boss"), QStringLiteral("赵经理"), QStringLiteral("boss pw"), QStringLiteral("管理员")});
    }
    void TearDown() override
    {
        // Login and clock are set in-process by GapsNameTheMissingNumbersTheDeletedAndTheVoided;
        // reset here so the next case starts without them.
        AppContext::instance().login().clear();
        AppContext::instance().setClock(nullptr);
        // Reset last: on PostgreSQL this drops the test's database.
        db.reset();
    }

    Outcome run(const QStringList &arguments, const std::optional<QString> &password = std::nullopt,
                const Given &given = {}) const
    {
        return runIn(program, arguments, password, given);
    }
    // clerk's password goes in through ZELVAN_PASSWORD, the only way the program takes it.
    Outcome asClerk(const QStringList &arguments) const
    {
        return run(QStringList{QStringLiteral("--user"), QStringLiteral("clerk")} + arguments,
                   QStringLiteral("secret"));
    }
    // admin with the empty password of a new database: no variable at all.
    Outcome asAdmin(const QStringList &arguments) const
    {
        return run(QStringList{QStringLiteral("--user"), QStringLiteral("admin")} + arguments);
    }
    // Throws when the file cannot be written in full, so a test never runs against half a file.
    QString writeFile(const QString &name, const QByteArray &content) const
    {
        const QString path = QDir(db->folder().path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot write " + path.toStdString());
        return path;
    }
    // Adds as clerk from a file, returning the outcome so the caller checks its code and output.
    Outcome add(const QByteArray &json) const
    {
        return asClerk({QStringLiteral("receipt"), QStringLiteral("add"), writeFile(AddCommandFile, json)});
    }
    // Lists as JSON for whole days; a failed run or bad JSON fails the test, and the array
    // returned is then empty.
    QJsonArray listJson(const QString &from, const QString &to) const
    {
        const Outcome o = asClerk({"receipt", "list", "--from", from, "--to", to, "--json"});
        EXPECT_EQ(o.code, 0) << describe(o);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(o.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << o.out.toStdString();
        return document.array();
    }
    // Counts rows of `table`, optionally restricted by a condition with one ? bound to `value`.
    static int count(const QString &table, const QString &where = QString(), const QVariant &value = {})
    {
        SqlText sql;
        sql.line(QStringLiteral(" select count(*) from ") + table);
        if (!where.isEmpty())
            sql.line(QStringLiteral(" where ") + where, {value});
        return Database::Query(sql).value(0, 0).toInt();
    }
    // The counter as the settings file holds it now; the test process reads the same Config.ini
    // that the program writes.
    static QString counter()
    {
        return IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), QString());
    }
    // The Status column of the receipt with that exact number, in the test's database.
    static QString statusOf(const QString &number)
    {
        return Database::Query(
                   SqlText().line(QStringLiteral(" select Status from tb_ReceiptMain where ReceiptNO=?"), {number}))
            .value(0, 0)
            .toString();
    }

    // Held by pointer so TearDown can drop the database at a chosen point.
    std::unique_ptr<TestDatabase> db;
    QString program;
};

TEST_P(AdminProgramTest, AddThenListRoundTripsAmountsExactly)
{
    const Outcome added = add(PenReceipt);
    ASSERT_EQ(added.code, 0) << describe(added);
    // Standard output holds only the number and a newline, so a script can read it.
    EXPECT_EQ(added.out, "A0000001\n");
    EXPECT_EQ(counter(), "0000002"); // the counter advanced as after the window's save

    // The receipt's day as both ends of the range.
    const QJsonArray receipts = listJson("2015-04-20", "2015-04-20");
    ASSERT_EQ(receipts.size(), 1);
    const QJsonObject r = receipts.first().toObject();
    EXPECT_EQ(r["ReceiptNO"].toString(), "A0000001");
    EXPECT_EQ(r["ReceiptDate"].toString(), "2015-04-20 09:30:15");
    EXPECT_EQ(r["PayUnit"].toString(), QStringLiteral("光明公司"));
    EXPECT_EQ(r["Accountant"].toString(), QStringLiteral("张会计"));
    // 24999999.98 + 0.08 = 25000000.06, exact to the cent.
    EXPECT_EQ(r["TotalMoney"].toString(), "25000000.06");
    // The total in capital numerals, as stored with the receipt.
    EXPECT_EQ(r["TotalMoneyBig"].toString(), QStringLiteral("￥贰千伍佰零拾零万零千零佰零拾零元零角陆分"));
    EXPECT_EQ(r["Status"].toString(), QStringLiteral("正常"));
    // The creator is the logged-in user name, not the real name.
    EXPECT_EQ(r["CreateUser"].toString(), "clerk");
    const QJsonArray lines = r["Lines"].toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["Product"].toString(), QStringLiteral("钢笔"));
    // Quantities and amounts come back as decimal strings, not as JSON numbers that could lose
    // digits.
    EXPECT_EQ(lines[0]["Num"].toString(), "2.5");
    EXPECT_EQ(lines[0]["Price"].toString(), "9999999.99");
    EXPECT_EQ(lines[0]["SubTotal"].toString(), "24999999.98");
    EXPECT_EQ(lines[0]["Remark"].toString(), QStringLiteral("蓝"));
    EXPECT_EQ(lines[1]["Num"].toString(), "0.5");
    EXPECT_EQ(lines[1]["Price"].toString(), "0.15");
    // 0.075 in decimal, half away from zero: not the double just below it.
    EXPECT_EQ(lines[1]["SubTotal"].toString(), "0.08");

    // Without --json the program prints a table, which shows the creator's real name 王小二 and a
    // count line.
    const Outcome table = asClerk({"receipt", "list", "--from", "2015-04-01", "--to", "2015-04-30"});
    ASSERT_EQ(table.code, 0) << describe(table);
    for (const QString &text : {QStringLiteral("收据单号"), QStringLiteral("A0000001"), QStringLiteral("25000000.06"),
                                QStringLiteral("王小二"), QStringLiteral("总数: 1")})
        EXPECT_TRUE(table.out.contains(text)) << text.toStdString() << "\n" << describe(table);
}

TEST_P(AdminProgramTest, ListTakesWholeDaysBothEndsIncluded)
{
    // Adds a one-line receipt at a given moment; each add is expected to succeed.
    const auto addAt = [&](const char *when) {
        const Outcome o = add(QStringLiteral(R"({"ReceiptDate": "%1", "Lines": [{"Num": 1, "Price": 1}]})")
                                  .arg(QString::fromLatin1(when))
                                  .toUtf8());
        EXPECT_EQ(o.code, 0) << describe(o);
    };
    // Seconds on either side of midnight at both ends of the range, so each boundary is tested
    // once.
    addAt("2015-04-19 23:59:59");
    addAt("2015-04-20 00:00:00");
    addAt("2015-04-21 23:59:59");
    addAt("2015-04-22 00:00:00");
    const auto numbers = [&](const QString &from, const QString &to) {
        QStringList out;
        for (const QJsonValue &r : listJson(from, to))
            out.append(r["ReceiptDate"].toString());
        out.sort();
        return out;
    };
    // Whole days, both ends included: 19th 23:59:59 and 22nd 00:00:00 fall outside.
    EXPECT_EQ(numbers("2015-04-20", "2015-04-21"), (QStringList{"2015-04-20 00:00:00", "2015-04-21 23:59:59"}));
    EXPECT_EQ(numbers("2015-04-19", "2015-04-19"), QStringList{"2015-04-19 23:59:59"});
    // A range without receipts is an empty array, not an error.
    EXPECT_EQ(numbers("2015-05-01", "2015-05-31"), QStringList());
}

TEST_P(AdminProgramTest, AGivenNumberIsUsedWhenFreeAndRenumberedWhenTaken)
{
    // A free number given in the file is used as it is.
    Outcome o = add(R"({"ReceiptNO": "X-1", "ReceiptDate": "2015-04-20 10:00:00", "Lines": [{"Num": 1, "Price": 5}]})");
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_EQ(o.out, "X-1\n");
    EXPECT_EQ(counter(), "0000001"); // no composed number was used up

    // "x-1" differs from X-1 only in letter case, yet counts as taken: the receipt is stored under
    // the next composed number, with a warning on stderr and exit 0.
    o = add(R"({"ReceiptNO": "x-1", "ReceiptDate": "2015-04-20 10:00:00", "Lines": [{"Num": 1, "Price": 5}]})");
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_EQ(o.out, "A0000001\n");
    EXPECT_TRUE(o.err.contains(QStringLiteral("收据编号 x-1 已被使用，本收据已保存为 A0000001。"))) << describe(o);
    EXPECT_EQ(counter(), "0000002");
    // Both receipts were stored.
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
}

// One input file that is not a receipt, and the fragment of the error it must produce.
struct BadFile {
    const char *name;
    const char *json; // nullptr: no file at all
    const char *error;
};

TEST_P(AdminProgramTest, AFileThatIsNoReceiptStoresNothing)
{
    // Each case is a different way of failing: a number with a comma, a missing field, broken
    // JSON, a day that does not exist, nothing to store, no file.
    const BadFile cases[] = {
        {"BadQuantity",
         R"({"ReceiptDate": "2015-04-20 10:00:00", "Lines": [{"Num": 1, "Price": 5}, {"Num": "2,5", "Price": 5}]})",
         "第 2 行的数量“2,5”不是有效的数字，收据没有保存。"},
        {"NoPrice", R"({"ReceiptDate": "2015-04-20 10:00:00", "Lines": [{"Num": 1}]})", "缺少 Lines 第 1 行的 Price"},
        {"NotJson", R"({"ReceiptDate": "2015-04-20 10:00:00", "Lines": [)", "不是有效的 JSON"},
        {"NoSuchDay", R"({"ReceiptDate": "2015-02-29 10:00:00", "Lines": [{"Num": 1, "Price": 5}]})",
         "ReceiptDate“2015-02-29 10:00:00”不是有效的日期时间"},
        {"NothingToStore", R"({"ReceiptDate": "2015-04-20 10:00:00", "Lines": []})",
         "总金额不能为: 0.00\n\n无收据内容可保存！"},
        {"Missing", nullptr, "无法读取文件"},
    };
    for (const BadFile &c : cases) {
        // Names the failing case in the output, since all cases run in one test.
        SCOPED_TRACE(c.name);
        // The Missing case points at a file that is never written.
        const QString path = c.json ? writeFile(AddCommandFile, c.json)
                                    : QDir(db->folder().path()).filePath(QStringLiteral("none.json"));
        const Outcome o = asClerk({"receipt", "add", path});
        // A bad input file is exit 2, the same as bad arguments.
        EXPECT_EQ(o.code, 2) << describe(o);
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.error))) << describe(o);
        EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    }
    // Forty-one lines: one more than the editor has.
    QJsonArray many;
    // 41 lines, one over the 40 the message names.
    for (int i = 0; i < 41; ++i)
        many.append(QJsonObject{{"Num", 1}, {"Price", 1}});
    const Outcome o = add(QJsonDocument(QJsonObject{{"ReceiptDate", "2015-04-20 10:00:00"}, {"Lines", many}}).toJson());
    EXPECT_EQ(o.code, 2) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("收据最多有 40 行明细，这里有 41 行"))) << describe(o);

    // After every failure nothing was stored, nothing logged as created and no number used up.
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail"), 0);
    EXPECT_EQ(count("tb_AuditLog", QStringLiteral("Action=?"), AuditLog::Action::ReceiptCreated()), 0);
    EXPECT_EQ(counter(), "0000001");
}

TEST_P(AdminProgramTest, AWrongPasswordIsRefusedAndLogged)
{
    // "Secret" differs from clerk's "secret" only in case and must be refused.
    const Outcome o =
        run({"--user", "clerk", "receipt", "add", writeFile(AddCommandFile, PenReceipt)}, QStringLiteral("Secret"));
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("登录失败，可能存在以下原因：\n\n1、用户名或密码错误；\n2、帐号失效。")))
        << describe(o);
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    // The filter's fields are positional; only the action is given here.
    const QList<AuditLog::Row> rows = AuditLog::List({{}, {}, {}, AuditLog::Action::LoginFailed(), {}});
    ASSERT_EQ(rows.size(), 1);
    // A failed login is logged under the name that was tried.
    EXPECT_EQ(rows.first().userName, "clerk");

    // No variable is the empty password: admin's, not clerk's.
    EXPECT_EQ(run({"--user", "clerk", "receipt", "list", "--from", "2015-04-20", "--to", "2015-04-20"}).code, 1);
    // admin of a new database has the empty password, so no variable logs in as admin.
    const Outcome admin = asAdmin({"receipt", "list", "--from", "2015-04-20", "--to", "2015-04-20"});
    EXPECT_EQ(admin.code, 0) << describe(admin);
    // The password as the login window takes it: blanks around it do not count.
    const Outcome boss = run({"--user", "boss", "audit", "verify"}, QStringLiteral("  boss pw \t"));
    EXPECT_EQ(boss.code, 0) << describe(boss);
    // Two logins: admin's above and boss's; the failed attempts of clerk are logged as failures,
    // not as logins.
    EXPECT_EQ(count("tb_AuditLog", QStringLiteral("Action=?"), AuditLog::Action::LoggedIn()), 2);
}

TEST_P(AdminProgramTest, OnlyAnAdministratorVoidsAndReadsTheLog)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    // The number is typed in lower case against the stored A0000001.
    const QStringList voidIt = {"receipt", "void", "a0000001", "--reason", QStringLiteral("金额写错")};
    // Four commands only an administrator may run; each is refused for clerk with exit 1 and
    // nothing on stdout.
    for (const QStringList &command : {voidIt, QStringList{"audit", "verify"}, QStringList{"audit", "list"},
                                       QStringList{"gaps", "--from", "2015-04-20", "--to", "2015-04-20"}}) {
        const Outcome o = asClerk(command);
        EXPECT_EQ(o.code, 1) << describe(o);
        EXPECT_TRUE(o.err.contains(QStringLiteral("帐号 clerk 不是管理员"))) << describe(o);
        EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    }
    // The refused void left the receipt untouched.
    EXPECT_EQ(statusOf("A0000001"), QStringLiteral("正常"));

    // boss is an administrator through the 管理员 power given in SetUp.
    Outcome o = run(QStringList{"--user", "boss"} + voidIt, QStringLiteral("boss pw"));
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_EQ(statusOf("A0000001"), QStringLiteral("作废"));
    const QJsonObject listed = listJson("2015-04-20", "2015-04-20").first().toObject();
    EXPECT_EQ(listed["Status"].toString(), QStringLiteral("作废"));
    EXPECT_EQ(listed["VoidReason"].toString(), QStringLiteral("金额写错"));

    // A receipt already voided cannot be voided again.
    o = asAdmin(voidIt);
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("已经作废"))) << describe(o);
    // A number that was never stored is reported by name.
    o = asAdmin({"receipt", "void", "A0000099", "--reason", "x"});
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("收据 A0000099 不存在"))) << describe(o);
}

TEST_P(AdminProgramTest, VerifyNamesTheFirstBrokenRow)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    Outcome o = asAdmin({"audit", "verify"});
    ASSERT_EQ(o.code, 0) << describe(o);
    // The intact log is reported on stdout.
    EXPECT_EQ(o.out, QStringLiteral("日志完整\n"));

    // The ID of the log row written by the add.
    const qint64 created = AuditLog::List({{}, {}, {}, AuditLog::Action::ReceiptCreated(), {}}).first().id;
    // Changes that row's detail behind the log's guards, as someone with the database's own rights
    // could.
    TamperWithLog(db->settings(), QStringLiteral("update tb_AuditLog set Detail='{}' where ID=%1").arg(created));
    o = asAdmin({"audit", "verify"});
    EXPECT_EQ(o.code, 1) << describe(o);
    // The error names the ID of the first row whose chain no longer holds.
    EXPECT_TRUE(o.err.contains(QStringLiteral("日志在第 %1 行（ID）处断开").arg(created))) << describe(o);
    // A broken log prints nothing on stdout.
    EXPECT_TRUE(o.out.isEmpty()) << describe(o);
}

TEST_P(AdminProgramTest, AuditListShowsWhoDidWhatWhereFiltered)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    Outcome o = asAdmin({"audit", "list"});
    ASSERT_EQ(o.code, 0) << describe(o);
    // A row shows the action, the receipt, the account, the workstation (the same machine as the
    // test's) and content from the receipt's lines.
    for (const QString &text : {QStringLiteral("新增收据"), QStringLiteral("A0000001"), QStringLiteral("clerk"),
                                AuditLog::Workstation(), QStringLiteral("钢笔")})
        EXPECT_TRUE(o.out.contains(text)) << text.toStdString() << "\n" << describe(o);

    // Account CLERK matches clerk whatever the letter case; only login rows are kept.
    o = asAdmin({"audit", "list", "--account", "CLERK", "--action", QStringLiteral("登录")});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("共 1 行"))) << describe(o); // the login of the add
    // admin's own logins from the lists are filtered out by the account.
    EXPECT_FALSE(o.out.contains(QStringLiteral("admin"))) << describe(o);

    // A day long before any row lists none and says so.
    o = asAdmin({"audit", "list", "--from", "2000-01-01", "--to", "2000-01-01"});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("共 0 行"))) << describe(o);
}

TEST_P(AdminProgramTest, GapsNameTheMissingNumbersTheDeletedAndTheVoided)
{
    // Stored, deleted and voided here, by admin of this workstation.
    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
    // The fixed clock stamps every in-process operation at 2015-04-20 09:30:15.
    AppContext::instance().setClock(&clock);
    AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    MemoryReceiptNumbering numbering({QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0000001")});
    ReceiptStore store;
    // Numbers 1–4, 6 and 7; 5 is never stored, so it has no record at all.
    for (const char *number : {"A0000001", "A0000002", "A0000003", "A0000004", "A0000006", "A0000007"}) {
        ReceiptValues v;
        v.receiptNO = QString::fromLatin1(number);
        v.receiptDate = QDateTime(QDate(2015, 4, 20), QTime(10, 0));
        v.totalMoney = 1;
        v.totalMoneyBig = QStringLiteral("￥壹元零角零分");
        v.createUser = QStringLiteral("admin");
        store.saveNew(v, numbering);
    }
    // A deleted receipt leaves a log entry naming who deleted it and when.
    store.remove(QStringLiteral("A0000003"));
    store.voidReceipt(QStringLiteral("A0000006"), QStringLiteral("客户退回"));

    // Receipts 1, 2, 4, 6 and 7 remain, five in all, the voided one included; the counters run 1
    // to 7; 3 (deleted) and 5 (no record) are the two missing numbers; 6 is voided with its
    // reason.
    Outcome o = asAdmin({"gaps", "--from", "2015-04-20", "--to", "2015-04-20"});
    ASSERT_EQ(o.code, 0) << describe(o);
    for (const QString &text :
         {QStringLiteral("收据 5 张，计数 0000001 至 0000007"), QStringLiteral("缺号 2 个"),
          QStringLiteral("A0000003 由 admin 于 "), QStringLiteral("0000005"), QStringLiteral("无记录"),
          QStringLiteral("作废 1 张"), QStringLiteral("A0000006"), QStringLiteral("客户退回")})
        EXPECT_TRUE(o.out.contains(text)) << text.toStdString() << "\n" << describe(o);

    // No receipt that day has prefix B.
    o = asAdmin({"gaps", "--from", "2015-04-20", "--to", "2015-04-20", "--prefix", "B"});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("这几天没有这样编号的收据"))) << describe(o);

    // The day's last receipt deleted: beyond the highest stored, still named.
    store.remove(QStringLiteral("A0000007"));
    o = asAdmin({"gaps", "--from", "2015-04-20", "--to", "2015-04-20"});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("缺号 3 个"))) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("A0000007 由 admin 于 "))) << describe(o);

    // A deleted receipt's number asked for again: refused, nothing stored.
    AppContext::instance().setClock(nullptr);
    // a0000003 differs only in case from the deleted A0000003; a deleted number counts as used, so
    // the add is refused with exit 1.
    o = add(R"({"ReceiptNO": "a0000003", "ReceiptDate": "2015-04-20 11:00:00", "Lines": [{"Num": 1, "Price": 5}]})");
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("收据编号 a0000003 已经用过"))) << describe(o);
    EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    // 1, 2, 4 and 6 remain.
    EXPECT_EQ(count("tb_ReceiptMain"), 4);
}

// A month-end report from a scheduled job: the statistic the window shows
// for the same conditions, written as its export writes it; the paying unit
// compared as the window compares it, whatever the letter case typed.
TEST_P(AdminProgramTest, StatsExportWhatTheWindowShowsForAClerk)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    // A second receipt, A0000002, for unit Acme: one ruler at 3.
    ASSERT_EQ(
        add(R"({"ReceiptDate": "2015-04-20 10:00:00", "PayUnit": "Acme", "Lines": [{"Product": "尺子", "Num": 1, "Price": 3}]})")
            .code,
        0);
    const QString receipts = QDir(db->folder().path()).filePath(QStringLiteral("收据月报.html"));
    // The unit typed as ACME still matches Acme, and the export is written to the named HTML file.
    Outcome o = asClerk({"stats", "receipts", "--from", "2015-04-01", "--to", "2015-04-30", "--pay-unit", "ACME",
                         "--export", receipts});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("收据统计"))) << describe(o);
    // Only the Acme receipt counts.
    EXPECT_TRUE(o.out.contains(QStringLiteral("记录总数: 1"))) << describe(o);
    QFile file(receipts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("A0000002"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("A0000001"))) << "another paying unit";
    // The title block names the period, the condition and who made it.
    for (const QString &text :
         {QStringLiteral("统计期间："), QStringLiteral("交款单位 = ACME"), QStringLiteral("制表人：clerk")})
        EXPECT_TRUE(html.contains(text)) << text.toStdString() << "\n" << html.toStdString();

    // A month-end PDF from a job without a display.
    const QString pdf = QDir(db->folder().path()).filePath(QStringLiteral("收据月报.pdf"));
    // Without the unit filter both receipts count: 25000000.06 + 3 = 25000003.06, on one page.
    o = asClerk({"stats", "receipts", "--from", "2015-04-01", "--to", "2015-04-30", "--export", pdf});
    ASSERT_EQ(o.code, 0) << describe(o);
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const QString &text : {QStringLiteral("收据统计"), QStringLiteral("A0000001"), QStringLiteral("光明公司"),
                                QStringLiteral("Acme"), QStringLiteral("共 2 条"), QStringLiteral("25000003.06")})
        EXPECT_TRUE(pages.first().contains(text)) << text.toStdString() << "\n" << pages.first().toStdString();

    // Months compared, the empty ones as zero; the clerk's and the product's conditions.
    const QString trend = QDir(db->folder().path()).filePath(QStringLiteral("按月.html"));
    // Sales by month from March to May, with creator and product conditions; March and May have no
    // sales and still appear.
    o = asClerk({"stats", "sales", "--from", "2015-03-01", "--to", "2015-05-31", "--by", "month", "--creator", "CLERK",
                 "--product", "钢", "--export", trend});
    ASSERT_EQ(o.code, 0) << describe(o);
    QFile trendFile(trend);
    ASSERT_TRUE(trendFile.open(QIODevice::ReadOnly));
    const QString months = QString::fromUtf8(trendFile.readAll());
    for (const QString &text : {QStringLiteral("月份"), QStringLiteral("2015-03"), QStringLiteral("2015-05"),
                                QStringLiteral("开单人 = CLERK"), QStringLiteral("产品 包含 钢")})
        EXPECT_TRUE(months.contains(text)) << text.toStdString() << "\n" << months.toStdString();
    // A daily breakdown over January to April is refused as bad input, exit 2, with the number 62
    // expected in the message.
    o = asClerk({"stats", "receipts", "--from", "2015-01-01", "--to", "2015-04-30", "--by", "day", "--export", trend});
    EXPECT_EQ(o.code, 2) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("62"))) << describe(o);

    // The extension is accepted in upper case.
    const QString sales = QDir(db->folder().path()).filePath(QStringLiteral("销量.XLSX"));
    o = asClerk({"stats", "sales", "--from", "2015-04-20", "--to", "2015-04-20", "--export", sales});
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("销量统计"))) << describe(o);
    EXPECT_TRUE(QFileInfo(sales).size() > 0);

    // A folder that does not exist makes the export fail after the arguments were accepted: exit
    // 1, not 2.
    o = asClerk({"stats", "sales", "--from", "2015-04-20", "--to", "2015-04-20", "--export",
                 QDir(db->folder().path()).filePath(QStringLiteral("没有的目录/销量.docx"))});
    EXPECT_EQ(o.code, 1) << describe(o);
}

TEST_P(AdminProgramTest, AFailedStatementStoresNothingAndSaysSo)
{
    // Without the lines table, storing a receipt's lines fails in the database.
    Database::Exec(SqlText().line(QStringLiteral(" drop table tb_ReceiptDetail")));
    const Outcome o = add(PenReceipt);
    // A failed statement is exit 3.
    EXPECT_EQ(o.code, 3) << describe(o);
    EXPECT_FALSE(o.err.isEmpty());
    EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    EXPECT_EQ(count("tb_ReceiptMain"), 0); // the header went back with the lines
    // The number was not used up either.
    EXPECT_EQ(counter(), "0000001");
}

TEST_P(AdminProgramTest, InitLeavesADatabaseWithTablesAlone)
{
    // One receipt in place, so the database already has its tables.
    ASSERT_EQ(add(PenReceipt).code, 0);
    const Outcome o = run({"init"});
    // init is refused with exit 1 and changes nothing.
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("已经包含本程序的数据表，未做任何修改"))) << describe(o);
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
}

// The steps the README gives: back up, check the file, restore it; only an
// administrator may, and a bad file changes nothing.
TEST_P(AdminProgramTest, BackupVerifyAndRestoreStepByStep)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    const QString backup = QDir(db->folder().path()).filePath(QStringLiteral("收据 备份.zbak"));
    // The three commands are refused for clerk before any file is touched.
    for (const char *command : {"backup", "restore", "verify"}) {
        const Outcome o = asClerk({command, backup});
        EXPECT_EQ(o.code, 1) << describe(o);
        EXPECT_TRUE(o.err.contains(QStringLiteral("帐号 clerk 不是管理员"))) << describe(o);
    }
    EXPECT_FALSE(QFile::exists(backup));

    Outcome o = asAdmin({"backup", backup});
    ASSERT_EQ(o.code, 0) << describe(o);
    // The backup reports the rows of each table; one receipt here.
    EXPECT_TRUE(o.out.contains(QStringLiteral("tb_ReceiptMain）：1 行"))) << describe(o);
    // A second backup to the same file is refused instead of overwriting it.
    o = asAdmin({"backup", backup});
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("已存在"))) << describe(o);
    o = asAdmin({"verify", backup});
    EXPECT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("备份文件完整"))) << describe(o);

    // A second receipt after the backup, so a restore can be seen: 2 now, 1 in the backup.
    ASSERT_EQ(add(PenReceipt).code, 0);
    QFile whole(backup);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The backup with its last 4096 bytes cut off.
    const QString cut = writeFile(QStringLiteral("cut.zbak"), whole.readAll().chopped(4096));
    for (const char *command : {"verify", "restore"}) {
        o = asAdmin({command, cut});
        EXPECT_EQ(o.code, 1) << describe(o);
        EXPECT_TRUE(o.err.contains(QStringLiteral("不完整"))) << describe(o);
    }
    o = asAdmin({"restore", QDir(db->folder().path()).filePath(QStringLiteral("none.zbak"))});
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("不存在"))) << describe(o);
    // Neither the cut file nor a missing one changed the database.
    EXPECT_EQ(count("tb_ReceiptMain"), 2);

    o = asAdmin({"restore", backup});
    ASSERT_EQ(o.code, 0) << describe(o);
    // Back to the single receipt of the backup.
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_TRUE(o.out.contains(QStringLiteral("还原前的数据库已自动备份到"))) << describe(o);
    // The restore first saved the database it replaced into Data/Backup: exactly one file, holding
    // both receipts.
    const QStringList safety = QDir(db->folder().dataPath() + QStringLiteral("/Backup")).entryList(QDir::Files);
    ASSERT_EQ(safety.size(), 1) << describe(o);
    o = asAdmin({"verify", QDir(db->folder().dataPath() + QStringLiteral("/Backup")).filePath(safety.first())});
    EXPECT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("tb_ReceiptMain）：2 行"))) << describe(o);
    o = asAdmin({"audit", "verify"});
    EXPECT_EQ(o.code, 0) << describe(o);
    // The restore itself is logged once, and the log stays intact across it.
    EXPECT_EQ(count("tb_AuditLog", QStringLiteral("Action=?"), AuditLog::Action::DatabaseRestored()), 1);
}

// The database moved by an administrator only, to a new file and (from a
// server) to another server whose password comes from the environment or
// standard input; a target that holds receipts is refused. The settings
// file changes only with a move that succeeded.
TEST_P(AdminProgramTest, MigrateMovesTheDatabaseForAnAdministratorOnly)
{
    ASSERT_EQ(add(PenReceipt).code, 0);
    // The test's database as the settings name it before any move.
    const ConnectionSettings source = ConnectionSettings::load();
    const QString file = QDir(db->folder().path()).filePath(QStringLiteral("迁移 后.db"));
    const QStringList toFile{"migrate", "--to", "sqlite", "--file", file};
    Outcome o = asClerk(toFile);
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("帐号 clerk 不是管理员"))) << describe(o);
    EXPECT_FALSE(QFile::exists(file));
    // A refused move leaves the settings exactly as they were.
    EXPECT_EQ(ConnectionSettings::load(), source);

    o = asAdmin(toFile);
    ASSERT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("其他工作站也必须改用这个数据库"))) << describe(o);
    const ConnectionSettings moved = ConnectionSettings::load();
    // After the move the settings name the new file.
    EXPECT_EQ(moved.sqliteFilePath(), file);
    {
        // Points the test process's queries at the new file for this block; the moved database
        // holds the receipt and one migration entry.
        const Database::ThreadTarget onFile(moved);
        EXPECT_EQ(count("tb_ReceiptMain"), 1);
        EXPECT_EQ(count("tb_AuditLog", QStringLiteral("Action=?"), AuditLog::Action::DatabaseMigrated()), 1);
    }

    // Back to where it came from: that database holds the receipt still.
    QStringList back{"migrate", "--to", source.kindName()};
    // The command back to the source, built for its kind: server options, or the file.
    if (source.isServer())
        back << "--server" << source.dataSource << "--port" << QString::number(source.port) << "--database"
             << source.database << "--login" << source.userId;
    else
        back << "--file" << source.sqliteFilePath();
    // The source's password comes through ZELVAN_TARGET_PASSWORD.
    o = run(QStringList{"--user", "admin"} + back, std::nullopt,
            {{{QStringLiteral("ZELVAN_TARGET_PASSWORD"), source.password}}, {}});
    // The source still holds the receipt, so moving back onto it is refused and the settings keep
    // naming the file.
    EXPECT_EQ(o.code, 1) << describe(o);
    EXPECT_TRUE(o.err.contains(QStringLiteral("已有 1 张收据"))) << describe(o);
    EXPECT_EQ(ConnectionSettings::load(), moved);

    // On SQLite there is no server to move on to.
    if (!source.isServer())
        return; // the server part needs the server the source is on
    // Onwards to an empty database on the server, its password given.
    const QString empty = QStringLiteral("zm_") + QUuid::createUuid().toString(QUuid::Id128);
    // A fresh, uniquely named database that holds no receipts, made through the admin login.
    ExecAdmin(PostgresAdminSettings(), QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(empty));
    const QStringList toServer{"--user",
                               "admin",
                               "migrate",
                               "--to",
                               "pgsql",
                               "--server",
                               source.dataSource,
                               "--port",
                               QString::number(source.port),
                               "--database",
                               empty,
                               "--login",
                               source.userId};
    // A wrong target password is a database failure, exit 3, and the settings keep naming the
    // file.
    o = run(toServer, std::nullopt, {{{QStringLiteral("ZELVAN_TARGET_PASSWORD"), QStringLiteral("wrong")}}, {}});
    EXPECT_EQ(o.code, 3) << describe(o);
    EXPECT_EQ(ConnectionSettings::load(), moved);
    // The password on standard input, ended by a newline, as --password-stdin reads it.
    o = run(toServer + QStringList{"--password-stdin"}, std::nullopt, {{}, (source.password + u'\n').toUtf8()});
    EXPECT_EQ(o.code, 0) << describe(o);
    ConnectionSettings onServer = source;
    onServer.database = empty;
    // The settings now name the new database, otherwise the same as the source.
    EXPECT_EQ(ConnectionSettings::load(), onServer);
    {
        const Database::ThreadTarget there(onServer);
        EXPECT_EQ(count("tb_ReceiptMain"), 1);
    }
    // The test's own connection is closed before its database is dropped.
    Database::CloseThreadConnection();
    ExecAdmin(PostgresAdminSettings(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(empty));
}

INSTANTIATE_ON_BACKENDS(AdminProgramTest);

// A database that does not hold the tables yet: a file that is not there, an
// empty database on the server.
class AdminInitTest : public ::testing::TestWithParam<Backend>
{
protected:
    // Drops the database made on PostgreSQL; pgDatabase stays empty on SQLite.
    void TearDown() override
    {
        Database::CloseThreadConnection();
        if (!pgDatabase.isEmpty())
            ExecAdmin(PostgresAdminSettings(),
                      QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    }
    QString pgDatabase;
};

TEST_P(AdminInitTest, InitialisesTheEmptyDatabaseOfTheSettingsOnce)
{
    // A program folder of its own, without a database made for it.
    ProgramFolder folder;
    ConnectionSettings settings;
    if (GetParam() == Backend::Sqlite) {
        settings.kind = DatabaseKind::Sqlite;
        // A file that does not exist yet.
        settings.database = QStringLiteral("新数据库.db");
    } else {
        pgDatabase = QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128);
        settings = PostgresAdminSettings();
        // An empty database with no tables, made by the test.
        ExecAdmin(settings, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(pgDatabase));
        settings.database = pgDatabase;
    }
    // Writes the settings into the folder's Data/Config.ini, where the installed program reads
    // them.
    ASSERT_TRUE(settings.save());
    const QString program = InstallProgram(QStringLiteral(ZELVAN_ADMIN_PROGRAM), folder.path());

    Outcome o = runIn(program, {"init", "--user", "nobody"}, std::nullopt); // a name is not needed, nor checked
    ASSERT_EQ(o.code, 0) << describe(o);
    // init reports on stderr, not stdout.
    EXPECT_TRUE(o.err.contains(QStringLiteral("数据库初始化完成"))) << describe(o);
    // On SQLite, init created the file.
    if (GetParam() == Backend::Sqlite)
        EXPECT_TRUE(QFileInfo::exists(settings.sqliteFilePath()));

    // After init, admin with the empty password can log in and finds no receipts.
    o = runIn(program, {"--user", "admin", "receipt", "list", "--from", "2015-04-20", "--to", "2015-04-20"},
              std::nullopt);
    EXPECT_EQ(o.code, 0) << describe(o);
    EXPECT_TRUE(o.out.contains(QStringLiteral("总数: 0"))) << describe(o);

    // A second init finds the tables and is refused.
    o = runIn(program, {"init"}, std::nullopt);
    EXPECT_EQ(o.code, 1) << describe(o);
}

INSTANTIATE_ON_BACKENDS(AdminInitTest);

TEST(AdminProgram, AnUnreachableServerIsADatabaseFailure)
{
    ProgramFolder folder;
    // Settings naming a port where nothing listens.
    ASSERT_TRUE(ClosedServer(DatabaseKind::Pgsql).save());
    const QString program = InstallProgram(QStringLiteral(ZELVAN_ADMIN_PROGRAM), folder.path());
    // Both a command that logs in and init fail on the connection: exit 3, a message and nothing
    // on stdout.
    for (const QStringList &arguments : {QStringList{"--user", "admin", "audit", "verify"}, QStringList{"init"}}) {
        const Outcome o = runIn(program, arguments, std::nullopt);
        EXPECT_EQ(o.code, 3) << describe(o);
        EXPECT_FALSE(o.err.isEmpty());
        EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    }
}

TEST(AdminProgram, BadArgumentsNeverReachTheDatabase)
{
    // A closed server in the settings, so any attempt to connect would be exit 3 instead of 2.
    ProgramFolder folder; // settings naming nothing that could be reached
    ASSERT_TRUE(ClosedServer(DatabaseKind::Pgsql).save());
    const QString program = InstallProgram(QStringLiteral(ZELVAN_ADMIN_PROGRAM), folder.path());
    const struct {
        QStringList arguments;
        const char *error;
    } cases[] = {
        {{}, "缺少命令"},
        {{"--user", "admin", "receipt", "print"}, "未知的命令：receipt print"},
        {{"--user", "admin", "receipt", "list", "--from", "2015-13-01", "--to", "2015-12-31"}, "--from 的日期"},
        {{"--user", "admin", "--password", "x", "audit", "verify"}, "ZELVAN_PASSWORD"},
        {{"--user", "admin", "stats", "receipts", "--from", "2015-04-01", "--to", "2015-04-30", "--export", "月报.txt"},
         "应以 .xlsx、.docx、.html、.pdf 结尾"},
        {{"--user", "admin", "stats", "sales", "--from", "2015-04-01", "--to", "2015-04-30"}, "需要选项 --export"},
        {{"--user", "admin", "stats"}, "命令 stats 缺少子命令"},
        {{"--user", "admin", "stats", "receipts", "--from", "2015-04-01", "--to", "2015-04-30", "--by", "week",
          "--export", "a.html"},
         "--by 的值“week”无效"},
        {{"--user", "admin", "stats", "receipts", "--from", "2015-04-01", "--to", "2015-04-30", "--product", "笔",
          "--export", "a.html"},
         "选项 --product 不能用于命令 stats receipts"},
    };
    // Every case is refused as bad arguments, exit 2, before the program connects.
    for (const auto &c : cases) {
        const Outcome o = runIn(program, c.arguments, std::nullopt);
        EXPECT_EQ(o.code, 2) << describe(o);
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.error))) << describe(o);
    }
    // --help also needs no database and names the password variable.
    const Outcome help = runIn(program, {"--help"}, std::nullopt);
    EXPECT_EQ(help.code, 0) << describe(help);
    EXPECT_TRUE(help.out.contains(QStringLiteral("ZELVAN_PASSWORD"))) << describe(help);
}

} // namespace

/*
 * Exercises the storage layer on each backend, with a fresh TestDatabase for each test and a
 * RecordingPresenter that collects the messages and failure reports the ADOHelper calls produce
 * instead of throwing. The tests cover the rows a new schema holds, binding awkward text, lookups
 * that ignore letter case, update results, neutral results after failing statements, times with
 * milliseconds, escaping in LIKE patterns, transactions, and changing settings between accesses.
 * Two tests take no parameter: one checks each dialect's time binding directly, and one opens a
 * new embedded file from four threads at once.
 */
#include "storage/Database.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/ADOHelper.h"
#include "storage/IniHelper.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace TestSupport;

class DatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Each test starts with an empty record of messages and reports.
        RecordingPresenter::current().clear();
        db = std::make_unique<TestDatabase>(GetParam());
    }
    void TearDown() override { db.reset(); }

    // The table name is pasted into the statement text, so only fixed names are passed.
    static int count(const QString &table)
    {
        return Database::Query(SqlText().line(" select count(*) from " + table)).value(0, 0).toInt();
    }
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }

    std::unique_ptr<TestDatabase> db;
};

TEST_P(DatabaseTest, NewDatabaseHoldsAdminAndPrintSettings)
{
    DataSet users = Database::Query(SqlText().line(" select UserName, Power, Status, PWD from tb_User"));
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_EQ(users.fieldByName("UserName").asString(), "admin");
    // The column is Power, so this lookup also shows that fieldByName ignores the letter case of
    // field names.
    EXPECT_EQ(users.fieldByName("power").asString(), QStringLiteral("管理员"));
    EXPECT_EQ(users.fieldByName("Status").asString(), QStringLiteral("有效"));
    EXPECT_EQ(users.fieldByName("PWD").asString(), "D41D8CD98F00B204E9800998ECF8427E");

    DataSet setting = Database::Query(SqlText().line(" select * from tb_PrintSetting where id = 1"));
    ASSERT_EQ(setting.recordCount(), 1);
    EXPECT_EQ(setting.fieldByName("ReceiptTitle").asString(), QStringLiteral("Zelvan 软 件"));
    EXPECT_EQ(setting.fieldByName("RightRemark").asString(), QStringLiteral("①存根(白)  ②客户(红)  ③财务(黄)"));
    EXPECT_EQ(setting.fieldByName("BottomRemark").asString(), Schema::DefaultBottomRemark());
    EXPECT_EQ(Schema::Version(Database::ThreadConnection()), Schema::CurrentVersion);
}

// Each text would break a statement pasted together by hand; bound as a parameter, each must read
// back unchanged in ID order.
TEST_P(DatabaseTest, HostileTextsAreStoredAndReadBackUnchanged)
{
    const QString texts[] = {QStringLiteral("O'Brien"),
                             QStringLiteral("100%_off"),
                             QStringLiteral("a -- b; drop table tb_User"),
                             QStringLiteral("收款单位（北京）"),
                             QStringLiteral("emoji 🧾 ok"),
                             QStringLiteral("''"),
                             QStringLiteral("?"),
                             QStringLiteral("[index]"),
                             QStringLiteral("\\back\\slash")};
    for (const QString &text : texts)
        ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_PayUnit (Name) values (?)", {text})));
    DataSet rows = Database::Query(SqlText().line(" select Name from tb_PayUnit").line(" order by ID asc "));
    ASSERT_EQ(rows.recordCount(), static_cast<int>(std::size(texts)));
    int i = 0;
    for (rows.first(); !rows.eof(); rows.next())
        EXPECT_EQ(rows.fieldByName("Name").asString(), texts[i++]);
    // tb_User still has its single row, so the text containing "drop table" was stored as data and
    // not run.
    EXPECT_EQ(count("tb_User"), 1);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(DatabaseTest, ExistsIgnoresLetterCaseAndBindsItsValue)
{
    // Exists compares the value without regard to letter case and binds it, so the quoted "or"
    // text finds nothing.
    EXPECT_TRUE(ADOHelper::Exists("tb_User", "UserName", "Admin"));
    EXPECT_TRUE(ADOHelper::Exists("tb_User", "UserName", "ADMIN"));
    EXPECT_FALSE(ADOHelper::Exists("tb_User", "UserName", "adm"));
    EXPECT_FALSE(ADOHelper::Exists("tb_User", "UserName", "x' or '1'='1"));
    ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_PayUnit (Name) values (?)", {"O'Neil Ltd"})));
    EXPECT_TRUE(ADOHelper::Exists("tb_PayUnit", "Name", "o'neil LTD"));
    EXPECT_TRUE(presenter().messages().isEmpty());

    // Names that are not plain identifiers never reach the database.
    EXPECT_FALSE(ADOHelper::Exists("tb_User; delete from tb_User", "UserName", "admin"));
    ASSERT_EQ(presenter().failureReports().size(), 1);
    EXPECT_TRUE(presenter().failureReports().first().startsWith(QStringLiteral("函数名：Exists\r异常类名：")));
    EXPECT_EQ(count("tb_User"), 1);
}

TEST_P(DatabaseTest, ExecSqlIsTrueOnlyWhenRowsWereAffected)
{
    // An update that matches no row gives false and reports nothing; true means at least one row
    // was affected.
    EXPECT_FALSE(
        ADOHelper::ExecUpdate(SqlText().line(" update tb_PayUnit set Name=?", {"x"}).line(" where ID=?", {12345})));
    EXPECT_TRUE(presenter().messages().isEmpty());
    ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_PayUnit (Name) values (?)", {"a"})));
    EXPECT_TRUE(ADOHelper::ExecUpdate(SqlText().line(" update tb_PayUnit set Name=?", {"b"})));
    EXPECT_TRUE(ADOHelper::ExecDelete(SqlText().line(" delete from tb_PayUnit")));
}

TEST_P(DatabaseTest, FailingStatementsReportAndGiveNeutralResults)
{
    // Each failure yields a neutral result: ExecSql gives false, GetQuery leaves the data set
    // closed so recordCount throws, and GetColumnList with the misspelled column throws
    // ClosedDataSetError.
    EXPECT_FALSE(ADOHelper::ExecSql(SqlText().line(" insert into tb_NoSuchTable (Name) values (?)", {"a"})));
    DataSet query;
    ADOHelper::GetQuery(query, SqlText().line(" select * from tb_NoSuchTable"));
    EXPECT_FALSE(query.isOpen());
    EXPECT_THROW(query.recordCount(), ClosedDataSetError);
    EXPECT_THROW(ADOHelper::GetColumnList(SqlText().line(" select Nme from tb_User")), ClosedDataSetError);

    const QStringList reports = presenter().failureReports();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：ExecSql\r异常类名：EDatabaseError\r异常信息：")));
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("函数名：GetQuery\r异常类名：EDatabaseError\r异常信息：")));
    // The third report, from GetColumnList, is made under GetQuery's name.
    EXPECT_TRUE(reports[2].startsWith(QStringLiteral("函数名：GetQuery\r")));
    // The connection is still good afterwards.
    EXPECT_EQ(count("tb_User"), 1);
}

TEST_P(DatabaseTest, ColumnListKeepsRowOrder)
{
    // Inserted c, a, b; ordering by ID descending must give b, a, c, which shows the list keeps
    // the query's row order.
    for (const char *name : {"c", "a", "b"})
        ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_Payee (Name) values (?)", {name})));
    const auto list = ADOHelper::GetColumnList(SqlText().line(" select Name from tb_Payee").line(" order by ID desc "));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"b", "a", "c"}));
}

TEST_P(DatabaseTest, DatesCompareInTimeOrderOverWholeDays)
{
    // Five moments around one day; "between" its midnight and 23:59:59 must find exactly the three
    // inside it, in time order.
    const QDateTime moments[] = {
        QDateTime(QDate(2015, 4, 19), QTime(23, 59, 59)), QDateTime(QDate(2015, 4, 20), QTime(0, 0, 0)),
        QDateTime(QDate(2015, 4, 20), QTime(9, 5, 0)), QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)),
        QDateTime(QDate(2015, 4, 21), QTime(0, 0, 0))};
    int n = 0;
    for (const QDateTime &m : moments)
        ASSERT_TRUE(ADOHelper::ExecInsert(SqlText()
                                              .line(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney)")
                                              .line(" values (?, ?, ?)", {QString::number(++n), m, 1.5})));
    DataSet rows = Database::Query(
        SqlText()
            .line(" select ReceiptNO, ReceiptDate from tb_ReceiptMain")
            .line(" where (ReceiptDate between ? and ?)",
                  {QDateTime(QDate(2015, 4, 20), QTime(0, 0, 0)), QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59))})
            .line(" order by ReceiptDate asc"));
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.fieldByName("ReceiptDate").asString(), "2015-04-20 00:00:00");
    rows.next();
    EXPECT_EQ(rows.fieldByName("ReceiptDate").asString(), "2015-04-20 09:05:00");
}

// The editor's clock has milliseconds; the database keeps whole seconds on
// every kind, so the last moment of a day stays in that day.
TEST_P(DatabaseTest, ATimeWithMillisecondsStaysInItsSecond)
{
    // Stored with .999; the expected read-back is 23:59:59, so the row stays inside a "between"
    // that ends at 23:59:59.
    const QDateTime late(QDate(2015, 4, 20), QTime(23, 59, 59, 999));
    ASSERT_TRUE(ADOHelper::ExecInsert(SqlText()
                                          .line(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney)")
                                          .line(" values (?, ?, ?)", {QStringLiteral("late"), late, 1.5})));
    DataSet rows = Database::Query(SqlText().line(
        " select ReceiptDate from tb_ReceiptMain where (ReceiptDate between ? and ?)",
        {QDateTime(QDate(2015, 4, 20), QTime(0, 0, 0)), QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59))}));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName("ReceiptDate").asString(), "2015-04-20 23:59:59");
}

// What each kind binds for a time with milliseconds: the same second, never
// the next (SQL Server's datetime would round .999 up).
TEST(SqlDialectTimes, EveryKindBindsTheWholeSecond)
{
    const QTime times[] = {QTime(23, 59, 59, 999), QTime(23, 59, 59, 500), QTime(0, 0, 0, 1), QTime(9, 30, 15, 0),
                           QTime(12, 0, 0, 998)};
    for (const DatabaseKind kind : {DatabaseKind::Sqlite, DatabaseKind::Pgsql, DatabaseKind::Mssql}) {
        const SqlDialect &dialect = SqlDialect::forKind(kind);
        for (const QTime &time : times) {
            // The trace names the time and the kind's enum value.
            SCOPED_TRACE(time.toString("hh:mm:ss.zzz").toStdString() + " " + std::to_string(int(kind)));
            const QDateTime moment(QDate(2015, 4, 20), time);
            const QVariant bound = dialect.bindValue(moment);
            // Text must be the second exactly: a text with milliseconds is
            // no time of this form.
            const QDateTime named = bound.typeId() == QMetaType::QDateTime
                                        ? bound.toDateTime()
                                        : QDateTime::fromString(bound.toString(), "yyyy-MM-dd hh:mm:ss");
            ASSERT_TRUE(named.isValid()) << bound.toString().toStdString();
            // For example, 23:59:59.999 and 23:59:59.500 must both bind as 23:59:59, never as the
            // next second.
            EXPECT_EQ(named, QDateTime(moment.date(), QTime(time.hour(), time.minute(), time.second())));
        }
    }
}

TEST_P(DatabaseTest, ReservedWordColumnAndLikeWithoutRegardToCase)
{
    // The bracketed reserved-word column is written the same way on every kind.
    ASSERT_TRUE(ADOHelper::ExecInsert(
        SqlText()
            .line(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, Num, Price, SubTotal)")
            .line(" values (?, ?, ?, ?, ?, ?)", {1, "R1", "Apple 苹果", 2.0, 3.25, 6.5})));
    DataSet rows = Database::Query(SqlText()
                                       .line(" select [index], Product, SubTotal from tb_ReceiptDetail")
                                       .line(" where " + TextMatch::MatchesPattern("Product"), {"%apple%"}));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName("index").asInteger(), 1);
    EXPECT_DOUBLE_EQ(rows.fieldByName("SubTotal").asFloat(), 6.5);
    // The subtotal reads back as 6.5, with no trailing zeros in its text.
    EXPECT_EQ(rows.fieldByName("SubTotal").asString(), "6.5");
}

// A text a clerk searches for is found where it stands inside a stored text,
// case aside, and every character of it stands for itself: the wildcards of
// LIKE (and SQL Server's bracket), the escape character and PostgreSQL's
// default escape, the backslash.
TEST_P(DatabaseTest, ContainedTextTakesEveryTypedCharacterLiterally)
{
    const QString stored[] = {
        QStringLiteral("优惠 50% 现金"), QStringLiteral("500 元"),   QStringLiteral("a_b"),
        QStringLiteral("axb"),           QStringLiteral("x[急]y"),   QStringLiteral("急"),
        QStringLiteral("请注意!"),       QStringLiteral("C:\\Data"), QStringLiteral("O'Brien Ltd")};
    for (const QString &text : stored)
        ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_Remark (Name) values (?)", {text})));
    // Finds stored names that contain the typed text, using ContainsText as the condition and the
    // pattern from ContainsPattern as its bound value, in ID order.
    const auto found = [](const QString &typed) {
        DataSet rows =
            Database::Query(SqlText()
                                .line(" select Name from tb_Remark")
                                .line(" where " + TextMatch::ContainsText("Name"), {TextMatch::ContainsPattern(typed)})
                                .line(" order by ID asc "));
        QStringList names;
        for (rows.first(); !rows.eof(); rows.next())
            names.append(rows.fieldByName("Name").asString());
        return names;
    };
    // "%" finds only the row that holds a percent sign, not every row, and "_" finds "a_b" but not
    // "axb"; "!!" finds nothing, and an empty text finds every row.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {"50%", {QStringLiteral("优惠 50% 现金")}},
        {"%", {QStringLiteral("优惠 50% 现金")}},
        {"a_b", {"a_b"}},
        {"_", {"a_b"}},
        {QStringLiteral("[急]"), {QStringLiteral("x[急]y")}},
        {"[", {QStringLiteral("x[急]y")}},
        {"!", {QStringLiteral("请注意!")}},
        {"!!", {}},
        {"\\d", {QStringLiteral("C:\\Data")}},
        {"c:\\DATA", {QStringLiteral("C:\\Data")}},
        {"o'brien LTD", {"O'Brien Ltd"}},
        {"", {std::begin(stored), std::end(stored)}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.typed), c.found) << c.typed.toStdString();
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(DatabaseTest, TransactionIsAllOrNothing)
{
    // The transaction is destroyed without commit when the second statement throws, so the first
    // insert is undone and the count stays at 0.
    try {
        Transaction tx;
        Database::Exec(SqlText().line(" insert into tb_PayType (Name) values (?)", {"one"}));
        Database::Exec(SqlText().line(" insert into tb_NoSuchTable (Name) values (?)", {"two"}));
        tx.commit();
        FAIL() << "the second statement must fail";
    } catch (const DatabaseError &) {
    }
    EXPECT_EQ(count("tb_PayType"), 0);
    {
        // Committed, both inserts remain.
        Transaction tx;
        Database::Exec(SqlText().line(" insert into tb_PayType (Name) values (?)", {"one"}));
        Database::Exec(SqlText().line(" insert into tb_PayType (Name) values (?)", {"two"}));
        tx.commit();
    }
    EXPECT_EQ(count("tb_PayType"), 2);
}

namespace {
// Collects what the Qt message handler receives, so the test can check that the driver logged
// nothing.
QStringList &driverWarnings()
{
    static QStringList warnings;
    return warnings;
}
void recordWarning(QtMsgType, const QMessageLogContext &, const QString &text)
{
    driverWarnings().append(text);
}
} // namespace

// A statement that fails inside a transaction after it was prepared (a
// number taken twice) is freed once the transaction has rolled back: the
// server keeps no prepared statement and the driver has nothing to complain of.
TEST_P(DatabaseTest, StatementFailingInATransactionLeavesNothingBehind)
{
    driverWarnings().clear();
    // The previous handler is put back after the rounds, so later tests log as before.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    // Three rounds, so a statement left behind by one round would show up in the next.
    for (int round = 0; round < 3; ++round) {
        try {
            Transaction tx;
            for (int i = 0; i < 2; ++i)
                Database::Exec(SqlText().line(" insert into tb_ReceiptMain (ReceiptNO, TotalMoney) values (?, ?)",
                                              {QStringLiteral("DUP"), 1}));
            tx.commit();
            ADD_FAILURE() << "the second insert must fail";
        } catch (const DatabaseError &) {
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(driverWarnings().isEmpty()) << driverWarnings().join(u'\n').toStdString();
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    // On PostgreSQL this session must also hold no prepared statement afterwards.
    if (GetParam() == Backend::Pgsql)
        EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from pg_prepared_statements")).value(0, 0).toInt(),
                  0);
}

TEST_P(DatabaseTest, UniqueReceiptNumberIgnoresNothingTheServerCompares)
{
    // The unique receipt number must reject an exact repeat of a number.
    const auto insert = [](const QString &no) {
        return Database::Exec(SqlText().line(" insert into tb_ReceiptMain (ReceiptNO) values (?)", {no}));
    };
    insert("NO-1");
    EXPECT_THROW(insert("NO-1"), DatabaseError);
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
}

TEST_P(DatabaseTest, InitializingAnInitializedDatabaseIsRefused)
{
    ASSERT_EQ(count("tb_User"), 1); // the embedded file is created on first access
    // Initialising the same settings again returns AlreadyInitialized and adds no second
    // administrator.
    EXPECT_EQ(Schema::InitializeDatabase(db->settings()), Schema::InitResult::AlreadyInitialized);
    EXPECT_EQ(count("tb_User"), 1);
}

TEST_P(DatabaseTest, ChangedSettingsTakeEffectAtTheNextAccess)
{
    ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_Payee (Name) values (?)", {"first"})));
    // A second embedded file, initialised and then saved as the workstation's settings; the next
    // query must go there without anything being reopened.
    ConnectionSettings other;
    other.kind = DatabaseKind::Sqlite;
    other.database = QStringLiteral("other.db");
    ASSERT_EQ(Schema::InitializeDatabase(other), Schema::InitResult::Created);
    ASSERT_TRUE(other.save());
    EXPECT_EQ(count("tb_Payee"), 0);
    // Saving the first settings back makes the earlier row visible again.
    ASSERT_TRUE(db->settings().save());
    EXPECT_EQ(count("tb_Payee"), 1);
}

TEST(EmbeddedDatabase, ThreadsOpeningANewFileTogetherFindOneSchema)
{
    TestSupport::ProgramFolder folder;
    // The file a fresh installation names, made at first use.
    ConnectionSettings s;
    s.kind = DatabaseKind::Sqlite;
    s.database = QStringLiteral("Zelvan.db");
    ASSERT_TRUE(s.save());
    // Atomic, because the threads increment it concurrently.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // Four threads query the not-yet-existing file at once; each must succeed, and each closes its
    // own connection before ending.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            try {
                Database::Query(SqlText().line(" select count(*) from tb_User"));
            } catch (const AppError &error) {
                ++failures;
                ADD_FAILURE() << error.message().toStdString();
            }
            Database::CloseThreadConnection();
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // Exactly one administrator row: the schema and its first rows were made only once.
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_User")).value(0, 0).toInt(), 1);
}

INSTANTIATE_ON_BACKENDS(DatabaseTest);

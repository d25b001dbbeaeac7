// Several programs on one embedded file at once, as an office runs them: the
// program at the counter (its store on the interface thread, a reading
// thread that opens and closes its own connections, its connection tests),
// zelvan-admin and zelvan-receipt-pdf run beside it again and again (adding,
// listing, backing up, checking, printing to PDF), and SQLite's own shell
// reading and copying the file. Every
// receipt any of them was told is stored must be found by the others and
// after all have ended, and the write-ahead log must stay in place while a
// connection is open.

#include "FileLocks.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/LoginState.h"
#include "money/Money.h"
#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptValues.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/MD5Helper.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace TestSupport;

namespace {

constexpr int Seconds = 15;

// The write-ahead log's identity: a log removed and made again is another file.
std::optional<ino_t> walInode(const QString &database)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(database + QStringLiteral("-wal")).constData(), &info) != 0)
        return std::nullopt;
    return info.st_ino;
}

ReceiptValues receipt(int n)
{
    ReceiptValues v;
    v.receiptDate = QDateTime::currentDateTime();
    v.payUnit = QStringLiteral("光明公司");
    v.payType = QStringLiteral("现金");
    v.createUser = QStringLiteral("clerk");
    const qint64 cents = 100 + n;
    v.lines.append(ReceiptLineValues::fromTexts(1, QStringLiteral("钢笔"), QStringLiteral("支"), QStringLiteral("1"),
                                                MyHelper::FormatMoney(cents / 100.0),
                                                MyHelper::FormatMoney(cents / 100.0), QString()));
    v.totalMoney = cents / 100.0;
    v.totalMoneyBig = QStringLiteral("￥") + MyHelper::MoneyToUpper(v.totalMoney);
    return v;
}

// zelvan-admin and zelvan-receipt-pdf in the program folder, as an office
// installs them.
class Admin
{
public:
    explicit Admin(const QString &folder)
        : m_program(InstallProgram(QStringLiteral(ZELVAN_ADMIN_PROGRAM), folder)),
          m_pdfProgram(InstallProgram(QStringLiteral(ZELVAN_RECEIPT_PDF_PROGRAM), folder)), m_folder(folder)
    {
        m_json = QDir(folder).filePath(QStringLiteral("receipt.json"));
        QFile json(m_json);
        if (!json.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the receipt file");
        json.write(QStringLiteral(R"({"ReceiptDate": "%1", "PayUnit": "红星商店", "PayType": "现金",
            "Lines": [{"Product": "本子", "ProUnit": "本", "Num": 2, "Price": "3.50"}]})")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                       .toUtf8());
    }
    // zelvan-receipt-pdf on a stored receipt; empty when it wrote the file.
    QString pdf(const QString &number) const
    {
        QProcess p;
        p.start(m_pdfProgram, {number, QStringLiteral(ZELVAN_SOURCE_DIR "/data/Template/三等分（固定行数）.fr3"),
                               QDir(m_folder).filePath(QStringLiteral("收据.pdf"))});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("did not finish");
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                   ? QString()
                   : QString::fromUtf8(p.readAllStandardError());
    }
    QStringList addReceipt() const { return {QStringLiteral("receipt"), QStringLiteral("add"), m_json}; }
    // Runs a command as the clerk (the administrator) and waits for it.
    struct Outcome {
        int code = -1;
        QString out, err;
    };
    Outcome run(QStringList arguments, bool administrator = false) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELVAN_PASSWORD"),
                   administrator ? QStringLiteral("boss pw") : QStringLiteral("secret"));
        p.setProcessEnvironment(env);
        p.start(m_program,
                QStringList{QStringLiteral("--user"), administrator ? QStringLiteral("boss") : QStringLiteral("clerk")}
                    + arguments);
        Outcome o;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            o.err = QStringLiteral("did not finish");
            return o;
        }
        o.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        o.out = QString::fromUtf8(p.readAllStandardOutput());
        o.err = QString::fromUtf8(p.readAllStandardError());
        return o;
    }
    QSet<QString> listed() const
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const Outcome o = run({QStringLiteral("receipt"), QStringLiteral("list"), QStringLiteral("--from"), today,
                               QStringLiteral("--to"), today, QStringLiteral("--json")});
        EXPECT_EQ(o.code, 0) << o.err.toStdString();
        QSet<QString> numbers;
        for (const QJsonValue &r : QJsonDocument::fromJson(o.out.toUtf8()).array())
            numbers.insert(r.toObject().value(QStringLiteral("ReceiptNO")).toString());
        return numbers;
    }

private:
    QString m_program;
    QString m_pdfProgram;
    QString m_folder;
    QString m_json;
};

// Runs the sqlite3 shell on the file with the given commands, waiting its
// turn as every program on a shared file must (the shell does not by itself).
QString shell(const QString &database, const QStringList &commands, int *code)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            QStringList{QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), database}
                + commands);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

TEST(EmbeddedFileSharedTest, ProgramAdminAndShellOnOneFileLoseNothing)
{
    RecordingPresenter::current().clear();
    TestDatabase database(Backend::Sqlite);
    const QString path = database.settings().sqliteFilePath();
    AddAccount({QStringLiteral("clerk"), QStringLiteral("王小二"), QStringLiteral("secret")});
    AddAccount({QStringLiteral("boss"), QStringLiteral("赵经理"), QStringLiteral("boss pw"), QStringLiteral("管理员")});
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), QStringLiteral("A"));
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), QStringLiteral("0"));
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), QStringLiteral("0000001"));
    AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
    const Admin admin(database.folder().path());

    QSet<QString> storedHere;
    QSet<QString> storedByAdmin;
    QStringList faults;
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    QStringList readFaults; // written by the reading thread only, read after it ended

    // The program's store opens its connection; from here on the write-ahead
    // log must stay the same file.
    ReceiptStore store;
    IniReceiptNumbering numbering;
    {
        ReceiptValues v = receipt(0);
        v.receiptNO = numbering.compose();
        storedHere.insert(store.saveNew(v, numbering).number);
    }
    const std::optional<ino_t> wal = walInode(path);
    ASSERT_TRUE(wal) << "the program's database runs with a write-ahead log";

    // The reading thread: a connection of its own for each read, as list
    // counts and lookups open and close them.
    std::thread reader([&] {
        while (!stop) {
            try {
                Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_ReceiptMain")));
                ++reads;
            } catch (const AppError &e) {
                readFaults.append(e.message());
            }
            Database::CloseThreadConnection();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    // The admin tool and the shell run one after another beside the store.
    std::atomic<int> rounds{0};
    QStringList besideFaults; // written by the thread below only, read after it ended
    QSet<QString> besideStored;
    std::thread beside([&] {
        const QString copy = QDir(database.folder().path()).filePath(QStringLiteral("copy.db"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        for (int round = 0; !stop; ++round) {
            const Admin::Outcome added = admin.run(admin.addReceipt());
            if (added.code == 0)
                besideStored.insert(added.out.trimmed());
            else
                besideFaults.append(QStringLiteral("receipt add: ") + added.err);
            if (const QString fault = admin.pdf(added.out.trimmed()); !fault.isEmpty())
                besideFaults.append(QStringLiteral("zelvan-receipt-pdf: ") + fault);
            const QString backup =
                QDir(database.folder().path()).filePath(QStringLiteral("beside-%1.zbak").arg(round / 4));
            const QList<QStringList> commands{
                {QStringLiteral("receipt"), QStringLiteral("list"), QStringLiteral("--from"), today,
                 QStringLiteral("--to"), today},
                {QStringLiteral("backup"), backup},
                {QStringLiteral("verify"), backup},
                {QStringLiteral("audit"), QStringLiteral("verify")},
            };
            const QStringList &command = commands.at(round % commands.size());
            if (const Admin::Outcome o = admin.run(command, round % commands.size() != 0); o.code != 0)
                besideFaults.append(command.join(u' ') + QStringLiteral(": ") + o.err);
            int code = 0;
            const QString out = shell(path,
                                      {QStringLiteral("select count(*) from tb_ReceiptMain;"),
                                       QStringLiteral(".backup '%1'").arg(copy), QStringLiteral("PRAGMA quick_check;")},
                                      &code);
            if (code != 0 || !out.contains(QStringLiteral("ok")))
                besideFaults.append(QStringLiteral("sqlite3: ") + out);
            ++rounds;
        }
    });

    const QDeadlineTimer deadline(std::chrono::seconds{Seconds});
    for (int n = 1; !deadline.hasExpired(); ++n) {
        ReceiptValues v = receipt(n);
        v.receiptNO = numbering.compose();
        try {
            storedHere.insert(store.saveNew(v, numbering).number);
        } catch (const AppError &e) {
            faults.append(QStringLiteral("store: ") + e.message());
        }
        if (n % 10 == 0 && !Database::TestConnection(3, database.settings()))
            faults.append(QStringLiteral("connection test failed"));
        if (walInode(path) != wal) {
            faults.append(QStringLiteral("the write-ahead log was removed while the program had the file open"));
            break;
        }
        if (LocksHeldOn(path) == 0) {
            faults.append(QStringLiteral("the program holds no lock on its open database file"));
            break;
        }
    }
    stop = true;
    reader.join();
    beside.join();
    storedByAdmin = besideStored;

    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(readFaults, QStringList());
    EXPECT_EQ(besideFaults, QStringList());
    EXPECT_GT(rounds.load(), 2) << "the tools ran beside the program several times";
    EXPECT_GT(reads.load(), 10);

    const QSet<QString> all = storedHere + storedByAdmin;
    ::testing::Test::RecordProperty("stored_by_program", int(storedHere.size()));
    ::testing::Test::RecordProperty("stored_beside", int(storedByAdmin.size()));
    ::testing::Test::RecordProperty("rounds_beside", rounds.load());
    EXPECT_EQ(storedHere.size() + storedByAdmin.size(), all.size()) << "no number was given twice";
    // Found by another process while the program still has the file open...
    EXPECT_EQ(admin.listed(), all);
    // ...and by the program itself, and after every program has ended.
    const auto storedNumbers = [] {
        QSet<QString> numbers;
        const DataSet rows = Database::Query(SqlText().line(QStringLiteral(" select ReceiptNO from tb_ReceiptMain")));
        for (int i = 0; i < rows.recordCount(); ++i)
            numbers.insert(rows.value(i, 0).toString());
        return numbers;
    };
    EXPECT_EQ(storedNumbers(), all);
    Database::CloseThreadConnection();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal"))) << "the last program to leave folds the log in";
    int code = 0;
    EXPECT_EQ(shell(path, {QStringLiteral("select count(*) from tb_ReceiptMain;")}, &code).trimmed(),
              QString::number(all.size()));
    EXPECT_EQ(storedNumbers(), all);
    AppContext::instance().login().clear();
}

} // namespace

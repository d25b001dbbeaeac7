/*
 * Checks moving the program's data out of the embedded file into another database and back. A
 * Target makes an empty PostgreSQL database or picks a fresh file path, and the parameterised
 * fixture logs in as administrator over an embedded source. Each test fills the source, calls
 * DatabaseMigration::Migrate, then compares table contents, the saved workstation settings and the
 * audit log before and after. The refusal and interruption cases check that settings and both
 * databases stay as they were. A last test checks SameDatabase on pairs of settings written in
 * different ways.
 */
#include "storage/DatabaseMigration.h"
#include "OfficeData.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace OfficeData;

namespace {

// A database the move may go to: an empty PostgreSQL database without the
// program's tables (dropped with the object), or a new embedded file.
class Target
{
public:
    // For the embedded kind only a unique path under the folder is chosen and no file is made, so
    // exists() stays false until something writes it; for PostgreSQL a database is created at once
    // through the admin connection, from template0 and in UTF8, holding none of the program's
    // tables.
    Target(Backend backend, const QString &folder) : m_backend(backend)
    {
        if (backend == Backend::Sqlite) {
            m_settings.kind = DatabaseKind::Sqlite;
            m_settings.database =
                QDir(folder).filePath(QStringLiteral("迁移目标-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128)));
            return;
        }
        m_settings = PostgresAdminSettings();
        // Id128 gives the UUID as bare hex digits with no braces or dashes, so the name can stand
        // unquoted in CREATE and DROP.
        m_settings.database = QStringLiteral("zm_") + QUuid::createUuid().toString(QUuid::Id128);
        ExecAdmin(PostgresAdminSettings(),
                  QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_settings.database));
    }
    ~Target()
    {
        // The thread's connection is closed before the drop so it does not hold the target open;
        // WITH (FORCE) ends any other sessions, and errors are swallowed because a destructor must
        // not throw.
        Database::CloseThreadConnection();
        if (m_backend == Backend::Pgsql) {
            try {
                ExecAdmin(PostgresAdminSettings(),
                          QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database));
            } catch (...) {
            }
        }
    }
    const ConnectionSettings &settings() const { return m_settings; }
    // Gives it the program's tables, as the connection window's
    // initialisation would.
    void initialise() const
    {
        QString message;
        // A failing ASSERT here returns only from initialise(); the test requires Created, so
        // initialising a target that already has the tables fails it.
        ASSERT_EQ(Schema::InitializeDatabase(m_settings, &message), Schema::InitResult::Created) << qPrintable(message);
    }
    bool exists() const
    {
        if (m_backend == Backend::Sqlite)
            return QFile::exists(m_settings.sqliteFilePath());
        // For a server target, exists() looks for the receipt table rather than the database,
        // which the constructor has already made; so it is false until the tables are created.
        const Database::ThreadTarget on(m_settings);
        return Database::Query(
                   SqlText().line(
                       " select count(*) from information_schema.tables where table_name = 'tb_receiptmain'"))
                   .value(0, 0)
                   .toInt()
               > 0;
    }
    Contents contents() const
    {
        const Database::ThreadTarget on(m_settings);
        return OfficeData::contents();
    }

private:
    Backend m_backend;
    ConnectionSettings m_settings;
};

class DatabaseMigrationTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Migrate refuses users without this power, as OrdinaryUserIsRefused shows, so each test
        // starts as administrator.
        logInAs(QStringLiteral("管理员"));
        source = std::make_unique<TestDatabase>(Backend::Sqlite);
    }
    void TearDown() override
    {
        // Targets go first: each one closes the thread's connection and drops its server database
        // before the source is released.
        targets.clear();
        source.reset();
        AppContext::instance().login().clear();
    }
    static void logInAs(const QString &power) { AppContext::instance().login().logIn(QStringLiteral("admin"), power); }
    const Target &newTarget(Backend backend)
    {
        // Targets are held by unique_ptr, so the returned reference stays valid as the vector
        // grows.
        targets.push_back(std::make_unique<Target>(backend, files.path()));
        return *targets.back();
    }
    // Works on whatever database this thread currently uses; it inserts a receipt with fixed
    // values and reads back the ID assigned to it, found by its number.
    static qint64 storeReceipt(const QString &number)
    {
        exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney, CreateUser)"
                            " values (?, ?, ?, ?)"),
             {number, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)), 12.5, QStringLiteral("admin")});
        return Database::Query(SqlText().lineWithValues(" select ID from tb_ReceiptMain where ReceiptNO = ?", {number}))
            .value(0, 0)
            .toLongLong();
    }

    QTemporaryDir files;
    std::unique_ptr<TestDatabase> source;
    std::vector<std::unique_ptr<Target>> targets;
};

// The embedded file to the parameter's kind and back to an existing empty
// embedded file: every value arrives as it left, the counters go on after
// the largest ID, the log gains one chained row per move, and each time the
// workstation's settings name the new place while the old stays as it was.
TEST_P(DatabaseMigrationTest, MovesEveryValueThereAndBackAndSwitchesTheWorkstation)
{
    fillOffice();
    // Raising one receipt's ID to 2147483000 lets the checks below tell "next after the largest
    // ID" apart from "next after the row count".
    storeReceipt(QStringLiteral("ＳＫ-最大"));
    exec(QStringLiteral(" update tb_ReceiptMain set ID = ? where ReceiptNO = ?"),
         {qint64(2147483000), QStringLiteral("ＳＫ-最大")});
    const Contents original = contents();
    const ConnectionSettings embedded = Database::CurrentSettings();
    const Target &server = newTarget(GetParam());

    const DatabaseMigration::Result there = DatabaseMigration::Migrate(server.settings());
    // The copied count must equal the rows of every source table, the log included; the log row
    // the move itself adds is not counted.
    EXPECT_EQ(there.copied.totalRows(), [&] {
        qint64 rows = 0;
        for (const auto &table : original)
            rows += table.size();
        return rows;
    }());
    EXPECT_EQ(ConnectionSettings::load(), server.settings()) << "the workstation now works on the target";
    EXPECT_EQ(Database::CurrentSettings(), server.settings());
    const Contents moved = contents();
    // The log is left out of this comparison because it gains a row, and it is checked row by row
    // below.
    EXPECT_EQ(withoutLog(moved), withoutLog(original));
    EXPECT_EQ(ProductGramDifferences(), QStringList()) << "the picker's index is made from the moved products";
    const QList<QList<BackupFormat::Value>> log = moved.value(QStringLiteral("tb_AuditLog"));
    const QList<QList<BackupFormat::Value>> originalLog = original.value(QStringLiteral("tb_AuditLog"));
    // The old log rows arrive unchanged and in order, and exactly one row is appended; its column
    // 4 holds the migration action.
    ASSERT_EQ(log.size(), originalLog.size() + 1);
    EXPECT_EQ(log.mid(0, originalLog.size()), originalLog);
    EXPECT_EQ(log.last().at(4), AuditLog::Action::DatabaseMigrated());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(log.first().at(1).value_or(QString()))
                    .hasMatch())
        << "log times keep their milliseconds";
    // Column 6 of the new log row is JSON naming the source and target places and the number of
    // rows copied.
    const QJsonObject detail = QJsonDocument::fromJson(log.last().at(6).value_or(QString()).toUtf8()).object();
    EXPECT_EQ(detail.value(QStringLiteral("target")).toString(), server.settings().placeName());
    EXPECT_EQ(detail.value(QStringLiteral("source")).toString(), embedded.placeName());
    EXPECT_EQ(detail.value(QStringLiteral("rows")).toInteger(), there.copied.totalRows());
    if (!server.settings().password.isEmpty())
        EXPECT_FALSE(log.last().at(6)->contains(server.settings().password)) << "no password in the log";
    EXPECT_TRUE(AuditLog::Verify().whole);
    // The largest receipt ID was 2147483000, so the next receipt gets 2147483001; the test expects
    // tb_PayUnit's next ID to be that same number.
    EXPECT_EQ(storeReceipt(QStringLiteral("迁移后第一张")), 2147483001) << "the counter goes on after the largest ID";
    EXPECT_EQ(newId(QStringLiteral("tb_PayUnit")), 2147483001);
    {
        // Points this thread back at the embedded source only inside this block.
        const Database::ThreadTarget old(embedded);
        EXPECT_EQ(contents(), original) << "the source is left as it was";
    }

    // Back down to an embedded file that exists already without receipts.
    const Contents onServer = contents();
    // The second leg goes to a file that already has the tables but holds no receipts, which the
    // move accepts.
    const Target &file = newTarget(Backend::Sqlite);
    file.initialise();
    DatabaseMigration::Migrate(file.settings());
    EXPECT_EQ(ConnectionSettings::load(), file.settings());
    const Contents back = contents();
    EXPECT_EQ(withoutLog(back), withoutLog(onServer));
    EXPECT_EQ(ProductGramDifferences(), QStringList());
    EXPECT_EQ(back.value(QStringLiteral("tb_AuditLog")).size(),
              onServer.value(QStringLiteral("tb_AuditLog")).size() + 1);
    EXPECT_TRUE(AuditLog::Verify().whole);
    // 2147483002, because the receipt stored above with 2147483001 was carried back along with the
    // rest.
    EXPECT_EQ(storeReceipt(QStringLiteral("再迁移后")), 2147483002);
    EXPECT_EQ(server.contents(), onServer) << "the server is left as it was";
}

// A target that holds receipts is never written to: the refusal names it
// and its receipts, the settings and both databases stay as they were.
TEST_P(DatabaseMigrationTest, TargetThatHoldsReceiptsIsRefused)
{
    fillOffice();
    const Contents original = contents();
    const ConnectionSettings embedded = Database::CurrentSettings();
    const Target &target = newTarget(GetParam());
    target.initialise();
    {
        // The two receipts go into the target, which is what makes it unacceptable for the move.
        const Database::ThreadTarget on(target.settings());
        storeReceipt(QStringLiteral("别处的收据1"));
        storeReceipt(QStringLiteral("别处的收据2"));
    }
    const Contents held = target.contents();
    try {
        DatabaseMigration::Migrate(target.settings());
        // ADD_FAILURE rather than FAIL, so the checks after the try still run.
        ADD_FAILURE() << "migrated";
    } catch (const DatabaseMigration::TargetNotEmpty &refused) {
        EXPECT_TRUE(refused.message().contains(target.settings().description())) << qPrintable(refused.message());
        // The message must give the number of receipts already in the target, 2 here.
        EXPECT_TRUE(refused.message().contains(QStringLiteral("已有 2 张收据"))) << qPrintable(refused.message());
    }
    EXPECT_EQ(ConnectionSettings::load(), embedded);
    EXPECT_EQ(target.contents(), held);
    EXPECT_EQ(contents(), original);
}

// Moving the database is an administrator's work: an ordinary user's
// attempt touches neither database nor the settings.
TEST_P(DatabaseMigrationTest, OrdinaryUserIsRefused)
{
    const ConnectionSettings embedded = Database::CurrentSettings();
    const Target &target = newTarget(GetParam());
    logInAs(QStringLiteral("普通用户"));
    // The refused move does not even create the target's tables: exists() must stay false on both
    // kinds.
    EXPECT_THROW(DatabaseMigration::Migrate(target.settings()), AppError);
    EXPECT_EQ(ConnectionSettings::load(), embedded);
    EXPECT_FALSE(target.exists()) << "not even initialised";
}

// Whatever stops the copy midway, the target keeps no copied row (a file
// made for it is removed again), the settings still name the source and a
// second attempt then succeeds.
TEST_P(DatabaseMigrationTest, MoveStoppedMidwayChangesNothing)
{
    fillOffice();
    const Contents original = contents();
    const ConnectionSettings embedded = Database::CurrentSettings();
    const Target &target = newTarget(GetParam());
    const bool server = GetParam() == Backend::Pgsql;
    qint64 written = 0;
    // Builds a per-row callback that counts rows in the shared `written` and runs the action once
    // the count reaches n; `written` is reset for each case.
    const auto atRow = [&](qint64 n, const std::function<void()> &action) {
        return [&written, n, action](const QString &, qint64) {
            if (++written == n)
                action();
        };
    };
    // From outside: the move's connection may be streaming rows, and takes
    // no other statement meanwhile.
    const auto killConnection = [&] {
        // Ends every session on the target database except the admin connection's own.
        ExecAdmin(PostgresAdminSettings(), QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity"
                                                          " where datname = '%1' and pid <> pg_backend_pid()")
                                               .arg(target.settings().database));
    };
    struct Case {
        const char *what;
        DatabaseBackup::RestoreOptions options;
        bool serverOnly = false;
    };
    // The first member of the options gets done and total; the cases expect the move to stop once
    // it returns false, so with a total of 600 the first cancel comes at done 100, the second at
    // 300 and the last at 600.
    const Case cases[] = {
        {"an error at a row", {{}, atRow(5, [] { throw DatabaseError(QStringLiteral("模拟的故障")); })}},
        {"cancelled while copying", {[](qint64 done, qint64 total) { return done < total / 6; }, {}}},
        {"cancelled while writing the target", {[](qint64 done, qint64 total) { return done < total / 2; }, {}}},
        {"cancelled at the very end", {[](qint64 done, qint64 total) { return done < total; }, {}}},
        {"the target's connection lost", {{}, atRow(7, killConnection)}, true},
    };
    // The first failed attempt on a server leaves the target initialised; every later attempt must
    // leave exactly those contents and no receipts.
    std::optional<Contents> initialised;
    for (const Case &c : cases) {
        if (c.serverOnly && !server)
            continue; // the embedded file has no connection to lose
        SCOPED_TRACE(c.what);
        written = 0;
        EXPECT_THROW(DatabaseMigration::Migrate(target.settings(), c.options), AppError);
        EXPECT_EQ(ConnectionSettings::load(), embedded);
        EXPECT_EQ(contents(), original);
        if (server) {
            // Initialised by the first attempt, and holding only what that gave it.
            if (!initialised)
                initialised = target.contents();
            EXPECT_EQ(target.contents(), *initialised);
            EXPECT_TRUE(initialised->value(QStringLiteral("tb_ReceiptMain")).isEmpty());
        } else {
            EXPECT_FALSE(target.exists()) << "the file made for the move is gone";
        }
    }
    // After all the failed attempts, a plain move to the same target must succeed.
    DatabaseMigration::Migrate(target.settings());
    EXPECT_EQ(withoutLog(contents()), withoutLog(original));
}

// A value is carried exactly or not at all: a receipt time with
// milliseconds (stored into the embedded file from outside the program)
// reads back as whole seconds from the target's receipt-time column, and
// the move is undone there with a message that says so.
TEST_P(DatabaseMigrationTest, ValueTheTargetCannotKeepUndoesTheMove)
{
    // The time is stored as text with milliseconds, which binding a QDateTime would have dropped;
    // the target keeps only whole seconds, so the value cannot read back equal.
    exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney) values (?, ?, ?)"),
         {QStringLiteral("毫秒"), QStringLiteral("2016-02-29 23:59:59.987"), 1.0});
    const Contents original = contents();
    const ConnectionSettings embedded = Database::CurrentSettings();
    const Target &target = newTarget(GetParam());
    target.initialise();
    try {
        DatabaseMigration::Migrate(target.settings());
        ADD_FAILURE() << "migrated";
    } catch (const BackupFile::Refused &refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("迁移未完成"))) << qPrintable(refused.message());
        EXPECT_TRUE(refused.message().contains(QStringLiteral("tb_ReceiptMain"))) << qPrintable(refused.message());
    }
    EXPECT_EQ(ConnectionSettings::load(), embedded);
    EXPECT_EQ(contents(), original);
    // The target's receipt table is empty again, because the move was rolled back there.
    EXPECT_TRUE(target.contents().value(QStringLiteral("tb_ReceiptMain")).isEmpty());
}

// The database in use is no target, however its place is written.
TEST_P(DatabaseMigrationTest, CurrentDatabaseIsNoTarget)
{
    source.reset();
    // The source is replaced by a database of the parameter's kind, so that on a server run the
    // database in use is itself a server.
    source = std::make_unique<TestDatabase>(GetParam());
    fillOffice();
    const Contents original = contents();
    ConnectionSettings same = Database::CurrentSettings();
    // The same place written another way: the host upper-cased with trailing spaces, or the file
    // name joined to the data folder through "./".
    if (same.isServer()) {
        same.dataSource = same.dataSource.toUpper() + QStringLiteral("  ");
    } else {
        same.database = QDir(source->folder().dataPath()).filePath(QStringLiteral("./") + same.database);
    }
    try {
        DatabaseMigration::Migrate(same);
        ADD_FAILURE() << "migrated";
    } catch (const BackupFile::Refused &refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("正在使用"))) << qPrintable(refused.message());
    }
    EXPECT_EQ(ConnectionSettings::load(), Database::CurrentSettings());
    EXPECT_EQ(contents(), original);
}

INSTANTIATE_ON_BACKENDS(DatabaseMigrationTest);

// SameDatabase ignores the letter case of host, instance and database names, stray spaces, the
// login, a port left at 0 where it is the kind's standard one, and "." or ".." in a file path; the
// kind, a non-standard port and the database name still count.
TEST(DatabaseMigrationTarget, SameDatabaseHoweverItsPlaceIsWritten)
{
    const auto server = [](DatabaseKind kind, const char *host, int port, const char *database,
                           const char *login = "sa") {
        return ConnectionSettings{kind,
                                  QString::fromUtf8(host),
                                  port,
                                  QString::fromUtf8(database),
                                  QString::fromUtf8(login),
                                  QStringLiteral("pw")};
    };
    const auto file = [](const QString &path) { return ConnectionSettings{DatabaseKind::Sqlite, {}, 0, path, {}, {}}; };
    const QString folder = QDir::tempPath() + QStringLiteral("/迁移");
    const struct {
        const char *what;
        ConnectionSettings a, b;
        bool same;
    } cases[] = {
        {"standard port left out", server(DatabaseKind::Pgsql, "db1", 0, "zelvan"),
         server(DatabaseKind::Pgsql, "DB1 ", 5432, "Zelvan", "other"), true},
        {"another port", server(DatabaseKind::Pgsql, "db1", 5433, "zelvan"),
         server(DatabaseKind::Pgsql, "db1", 5432, "zelvan"), false},
        {"another kind", server(DatabaseKind::Pgsql, "db1", 0, "zelvan"),
         server(DatabaseKind::Mssql, "db1", 0, "zelvan"), false},
        {"SQL Server's port", server(DatabaseKind::Mssql, "db1\\office", 1433, "zelvan"),
         server(DatabaseKind::Mssql, "db1\\OFFICE", 0, "zelvan"), true},
        {"another database", server(DatabaseKind::Pgsql, "db1", 0, "zelvan"),
         server(DatabaseKind::Pgsql, "db1", 0, "zelvan2"), false},
        {"a file written two ways", file(folder + QStringLiteral("/收据.db")),
         file(folder + QStringLiteral("/./子/../收据.db")), true},
        {"another file", file(folder + QStringLiteral("/收据.db")), file(folder + QStringLiteral("/收据2.db")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair is checked in both orders, so the comparison must be symmetric.
        EXPECT_EQ(DatabaseMigration::SameDatabase(c.a, c.b), c.same);
        EXPECT_EQ(DatabaseMigration::SameDatabase(c.b, c.a), c.same);
    }
}

} // namespace

// The embedded file in a process that has it open: nothing the program does
// may cost the process the locks SQLite holds on the file. Without them
// another program on the file (zelvan-admin, a backup job, an SQLite shell)
// takes itself for the last user and removes the write-ahead log that holds
// the receipts just stored.

#include "FileLocks.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "core/LoginState.h"
#include "storage/AutomaticBackup.h"
#include "storage/BackupFile.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseMigration.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/Schema.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace TestSupport;

namespace {

// Where an action runs: the program's database, a folder for other files.
struct Scene {
    ConnectionSettings settings;
    QString path;
    // Actions build their own files (backups, another database, a migration target) through this,
    // inside a temporary folder apart from the database, so none of them can land on the
    // database's path by accident.
    QString other(const QString &name) const { return QDir(files->path()).filePath(name); }
    // Not owned: it points at the QTemporaryDir in the test body and is valid only while that test
    // runs.
    QTemporaryDir *files;
};

// The name gives the test instance its name and is what PrintTo shows; the action runs while the
// holder connection is open.
struct LockCase {
    const char *name;
    std::function<void(const Scene &)> action;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const LockCase &c, std::ostream *os)
{
    *os << c.name;
}

// SQLite settings for a file at the given path, used as the target of a migration.
ConnectionSettings fileSettings(const QString &path)
{
    ConnectionSettings s;
    s.kind = DatabaseKind::Sqlite;
    s.database = path;
    return s;
}

// Gives -1 when the query fails or returns no row, so a lost or unreadable database shows up as a
// mismatch against 1 rather than as an exception.
int users(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from tb_User")) && q.next() ? q.value(0).toInt() : -1;
}

// Each action may open, create, copy or replace an SQLite file in the same process; the test
// counts the locks on the database file before and after it.
const LockCase lockCases[] = {
    {"ConnectionTest", [](const Scene &s) { EXPECT_TRUE(Database::TestConnection(3, s.settings)); }},
    {"ConnectionTestAskingForUpgrade",
     [](const Scene &s) {
         // Starts as true so that the check below proves TestConnection wrote it: the database is
         // at the current schema and needs no upgrade.
         bool pending = true;
         EXPECT_TRUE(Database::TestConnection(3, s.settings, nullptr, &pending));
         EXPECT_FALSE(pending);
     }},
    {"FileCheck", [](const Scene &s) { EXPECT_TRUE(EmbeddedDatabase::RequireFile(s.settings, true)); }},
    {"ConnectionOfTheThread",
     [](const Scene &) {
         // The thread's connection is closed inside the action, so any effect of closing it on the
         // process's locks is part of what is measured.
         Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_Product")));
         Database::CloseThreadConnection();
     }},
    {"ConnectionOfAnotherThread",
     [](const Scene &) {
         // A thread of its own gets its own per-thread connection; the join ensures that
         // connection has opened and closed before the locks are counted.
         std::thread([] {
             Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_Product")));
             Database::CloseThreadConnection();
         }).join();
     }},
    {"InitialisingTheFileThereAlready",
     [](const Scene &s) { EXPECT_EQ(Schema::InitializeDatabase(s.settings), Schema::InitResult::AlreadyInitialized); }},
    {"MakingAnotherFile",
     [](const Scene &s) {
         EXPECT_EQ(EmbeddedDatabase::Create(s.other(QStringLiteral("分店.db"))),
                   EmbeddedDatabase::CreateResult::Created);
     }},
    {"BackupAndItsCheck",
     [](const Scene &s) {
         // The backup is written and then checked, so both steps are covered.
         DatabaseBackup::Write(s.other(QStringLiteral("a.zbak")));
         EXPECT_TRUE(BackupFile::Inspect(s.other(QStringLiteral("a.zbak"))).ok());
     }},
    {"DatabaseChosenAsBackupToCheck",
     [](const Scene &s) {
         // The database itself and its -wal and -shm companions must each be rejected when offered
         // as a backup to check.
         for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
             EXPECT_FALSE(BackupFile::Inspect(s.path + suffix).ok()) << suffix.toStdString();
     }},
    {"DatabaseChosenAsBackupToWrite",
     [](const Scene &s) {
         for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
             try {
                 DatabaseBackup::Write(s.path + suffix);
                 ADD_FAILURE() << "a backup was written over " << suffix.toStdString();
             } catch (const BackupFile::Refused &refused) {
                 // The refusal must name the exact path that was chosen, suffix included.
                 EXPECT_EQ(refused.message(), EmbeddedDatabase::InUseMessage(s.path + suffix));
             }
         }
         // After the refusals the file still passes the connection test, so nothing was written
         // over it.
         EXPECT_TRUE(Database::TestConnection(3, s.settings)) << "still the program's database";
     }},
    {"Restore",
     [](const Scene &s) {
         DatabaseBackup::Write(s.other(QStringLiteral("b.zbak")));
         // The restore takes the backup written just before, so its contents replace the database
         // while the holder is still open.
         DatabaseBackup::Restore(s.other(QStringLiteral("b.zbak")));
     }},
    {"AutomaticBackup",
     [](const Scene &s) {
         const AutomaticBackup::Result r =
             AutomaticBackup::RunIfDue({s.other(QStringLiteral("自动")), 30}, QDate(2015, 4, 20));
         // The target folder is new and empty, so a backup is expected to be written rather than
         // skipped.
         EXPECT_EQ(r.what, AutomaticBackup::Result::What::Written);
     }},
    {"MigrationToAnotherFile",
     [](const Scene &s) { DatabaseMigration::Migrate(fileSettings(s.other(QStringLiteral("新库.db")))); }},
};

// SetUp logs a user in before each action; TearDown closes this thread's connection and logs out,
// so no connection or login carries over into the next case.
class EmbeddedFileLockTest : public ::testing::TestWithParam<LockCase>
{
protected:
    void SetUp() override { AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员")); }
    void TearDown() override
    {
        Database::CloseThreadConnection();
        AppContext::instance().login().clear();
    }
};

TEST_P(EmbeddedFileLockTest, ProcessKeepsItsLockOnTheOpenFile)
{
    TestDatabase database(Backend::Sqlite);
    QTemporaryDir files;
    const Scene scene{database.settings(), database.settings().sqliteFilePath(), &files};
    // A connection that stays open throughout, as the program's reading
    // thread keeps one, opened as the program opens its own.
    const QString holder = QStringLiteral("lock-holder");
    {
        AddConnection(holder, scene.settings);
        QSqlDatabase db = QSqlDatabase::database(holder);
        ASSERT_TRUE(db.isOpen());
        // Puts the file in write-ahead-log mode, so there is a log file whose survival the lock
        // protects.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        ASSERT_EQ(users(db), 1);
        // Without a lock before the action, the check after it would prove nothing.
        ASSERT_GT(LocksHeldOn(scene.path), 0) << "an open connection holds a lock on its file";

        GetParam().action(scene);

        EXPECT_GT(LocksHeldOn(scene.path), 0) << "the process lost its lock on the database file";
        EXPECT_EQ(users(db), 1);
        // The QSqlDatabase handle is closed and leaves scope before removeDatabase, which Qt
        // expects so that no handle still refers to the connection being removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(holder);
}

// Each instance is named after its case, taken from LockCase::name.
INSTANTIATE_TEST_SUITE_P(Actions, EmbeddedFileLockTest, ::testing::ValuesIn(lockCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

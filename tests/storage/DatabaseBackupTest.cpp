/*
 * Tests DatabaseBackup::Write and Restore on each backend: a round trip through another kind, ID
 * counters after a restore, indexes, refusal of bad files, rollback of stopped restores, restores
 * of backups made by older schema versions, rights, and files written whole or not at all. The
 * fixture logs in as user admin and opens a fresh TestDatabase for each phase of a test.
 * fillOffice and contents from OfficeData give a standard data set and a snapshot of every table
 * to compare before and after. olderBackup reshapes a current backup into an older version's form,
 * so the upgrade that happens during a restore can be tested. Most tests also check
 * BackupFile::Verify and the audit log.
 */
#include "storage/DatabaseBackup.h"
#include "OfficeData.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <random>

using namespace TestSupport;
using namespace OfficeData;
using BackupFormat::Value;

namespace {

// A copy of a current backup as an older program version would have
// written it: without the tables and columns later versions added, with
// its counts and hashes made again over what is left.
QString olderBackup(const QString &current, const QString &path, int version)
{
    // The copy is edited, so the current backup stays intact for the next version. EXPECT rather
    // than ASSERT, because gtest's ASSERT macros can only be used in functions that return void.
    EXPECT_TRUE(QFile::copy(current, path));
    BackupFile::Connection file(path, BackupFile::Connection::Mode::Create);
    // Prepares the statement, binds the values in order and records a test failure, without
    // stopping, if it does not execute.
    const auto run = [&](const QString &statement, const QList<QVariant> &values = {}) {
        QSqlQuery query(file.db());
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << qPrintable(statement);
    };
    // The catalogue as the target version had it; thenTable below returns pointers into this list,
    // which stay valid while it lives.
    const QList<BackupFormat::Table> then = BackupFormat::TablesAt(version);
    const auto thenTable = [&](const QString &name) -> const BackupFormat::Table * {
        for (const BackupFormat::Table &table : then)
            if (table.name == name)
                return &table;
        return nullptr;
    };
    // Tables the target version lacked are dropped together with their row in
    // zelvan_backup_tables; columns it lacked are dropped from the tables it had.
    for (const BackupFormat::Table &table : BackupFormat::Tables()) {
        const BackupFormat::Table *old = thenTable(table.name);
        if (!old) {
            run(QStringLiteral("drop table \"%1\"").arg(table.name));
            run(QStringLiteral("delete from zelvan_backup_tables where name = ?"), {table.name});
            continue;
        }
        for (const QString &column : table.columnNames())
            if (!old->columnNames().contains(column))
                run(QStringLiteral("alter table \"%1\" drop column \"%2\"").arg(table.name, column));
    }
    // tb_SchemaVersion's rows are replaced by a single row holding the target version.
    run(QStringLiteral("delete from \"tb_SchemaVersion\""));
    run(QStringLiteral("insert into \"tb_SchemaVersion\" (zelvan_row, \"Version\") values (1, ?)"), {version});
    // The stored columns, row_count and sha256 of each remaining table are recomputed with
    // TableHash over what is left; without this, the check on the file at the start of the loop
    // would find the edited tables no longer match.
    for (const BackupFormat::Table &table : then) {
        BackupFormat::TableHash hash(table.columnNames());
        BackupFile::ForEachRow(file.db(), table, [&](const QList<Value> &row) { hash.addRow(row); });
        run(QStringLiteral("update zelvan_backup_tables set columns = ?, row_count = ?, sha256 = ? where name = ?"),
            {table.columnNames().join(u','), hash.rows(), hash.hex(), table.name});
    }
    // The schemaVersion key is what the Verify check reports as summary->schemaVersion, which the
    // test compares with the target version.
    run(QStringLiteral("update zelvan_backup set value = ? where key = 'schemaVersion'"), {QString::number(version)});
    return path;
}

// Every index of the current database with the statement that builds it.
QStringList indexesOfDatabase(Backend backend)
{
    // SQLite lists indexes in sqlite_master; PostgreSQL's are read from pg_indexes for the current
    // schema only.
    const QString query = backend == Backend::Sqlite
                              ? QStringLiteral(" select name, sql from sqlite_master where type = 'index'")
                              : QStringLiteral(" select indexname, indexdef from pg_indexes"
                                               " where schemaname = current_schema()");
    const DataSet rows = Database::Query(SqlText().line(query));
    QStringList out;
    // Each entry is the name followed by the defining statement, sorted, so a comparison ignores
    // order but catches an index rebuilt differently; SQLite's automatic indexes have a NULL sql,
    // which gives an empty text.
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append(rows.value(r, 0).toString() + u' ' + rows.value(r, 1).toString());
    out.sort();
    return out;
}

// Each test opens its own databases through openDatabase and writes its files into a temporary
// folder of its own.
class DatabaseBackupTest : public ::testing::TestWithParam<Backend>
{
protected:
    // Backing up and restoring need this power; OrdinaryUserCanNeitherBackUpNorRestore shows the
    // ordinary power being refused.
    void SetUp() override { logInAs(QStringLiteral("管理员")); }
    void TearDown() override
    {
        db.reset();
        AppContext::instance().login().clear();
    }
    static void logInAs(const QString &power) { AppContext::instance().login().logIn(QStringLiteral("admin"), power); }
    // The old database is reset before the new one is made, so two TestDatabase objects never
    // exist at the same time.
    void openDatabase(Backend backend)
    {
        db.reset();
        db = std::make_unique<TestDatabase>(backend);
    }
    QString file(const QString &name) const { return QDir(files.path()).filePath(name); }

    // QTemporaryDir deletes the folder and every backup in it when the fixture is destroyed.
    QTemporaryDir files;
    std::unique_ptr<TestDatabase> db;
};

// SQLite -> backup -> the parameter's kind -> backup -> SQLite: every row
// and value arrives as it left, the counters go on after the largest ID,
// and the operation log still verifies with the restore as its last row.
TEST_P(DatabaseBackupTest, RoundTripThroughAnotherKindKeepsEveryValue)
{
    // The first backup always comes from SQLite, whatever the parameter, so the restore crosses to
    // another kind when the parameter is PostgreSQL.
    openDatabase(Backend::Sqlite);
    fillOffice();
    const Contents original = contents();
    const BackupFile::Summary first = DatabaseBackup::Write(file(QStringLiteral("first.zbak")));
    EXPECT_EQ(first.sourceKind, QStringLiteral("sqlite"));
    EXPECT_EQ(first.table(QStringLiteral("tb_PayUnit"))->rows, 1);

    // The log is left out of the comparison because each restore adds a row to it.
    openDatabase(GetParam());
    DatabaseBackup::Restore(file(QStringLiteral("first.zbak")));
    EXPECT_EQ(withoutLog(contents()), withoutLog(original));
    // Rows restored from SQLite into the other kind must hash exactly as before, which shows the
    // canonical text is the same from either driver; the log is skipped because it has grown.
    const BackupFile::Summary second = DatabaseBackup::Write(file(QStringLiteral("second.zbak")));
    for (const BackupFile::TableSummary &t : first.tables)
        if (t.name != QLatin1String("tb_AuditLog"))
            EXPECT_EQ(second.table(t.name)->sha256, t.sha256) << "same rows, same hash: " << qPrintable(t.name);

    // Five products are inserted into a new SQLite database first, so its counters are ahead of
    // the backup; the restore must reset them to follow the restored IDs.
    openDatabase(Backend::Sqlite);
    for (int i = 0; i < 5; ++i) // counters above what the backup holds
        exec(QStringLiteral(" insert into tb_Product (Name) values (?)"), {QStringLiteral("旧%1").arg(i)});
    DatabaseBackup::Restore(file(QStringLiteral("second.zbak")));
    const Contents back = contents();
    EXPECT_EQ(withoutLog(back), withoutLog(original));
    const QList<QList<Value>> log = back.value(QStringLiteral("tb_AuditLog"));
    const QList<QList<Value>> originalLog = original.value(QStringLiteral("tb_AuditLog"));
    // One restore row is added by the restore into the parameter's kind and one by the restore
    // back into SQLite; the backed-up rows come through both hops unchanged.
    ASSERT_EQ(log.size(), originalLog.size() + 2) << "one restore row per hop";
    EXPECT_EQ(log.mid(0, originalLog.size()), originalLog);
    // Column 4 of a log row holds the action.
    EXPECT_EQ(log.last().at(4), AuditLog::Action::DatabaseRestored());
    EXPECT_TRUE(AuditLog::Verify().whole);
    // The restore lifted the log's guards for its own transaction only.
    EXPECT_THROW(ExecAdmin(db->settings(), QStringLiteral("delete from tb_AuditLog")), std::runtime_error);
    // One past the largest PayUnit ID restored, not past anything the five products or the earlier
    // database handed out.
    EXPECT_EQ(newId(QStringLiteral("tb_PayUnit")), 2147483001);
    EXPECT_EQ(newId(QStringLiteral("tb_Remark")), 2);
}

// The counter of a server table goes on exactly after the largest ID
// restored, also when the database had given higher IDs before.
TEST_P(DatabaseBackupTest, CountersFollowTheLargestRestoredId)
{
    // A fresh database whose only PayType row is the one inserted here.
    openDatabase(GetParam());
    exec(QStringLiteral(" insert into tb_PayType (Name) values (?)"), {QStringLiteral("现金")});
    DatabaseBackup::Write(file(QStringLiteral("one.zbak")));
    // Four more IDs handed out after the backup push the counter well beyond the restored row.
    for (int i = 0; i < 4; ++i)
        newId(QStringLiteral("tb_PayType"));
    // A payee with a high explicit ID, added after the backup, which held no payees; the restore
    // removes it.
    exec(QStringLiteral(" insert into tb_Payee (ID, Name) values (?, ?)"), {qint64(900), QStringLiteral("高")});
    DatabaseBackup::Restore(file(QStringLiteral("one.zbak")));
    // Worked through: one PayType row restored, so the next ID is 2 despite the four given out; no
    // payees restored, so the next Payee ID is 1 despite ID 900.
    EXPECT_EQ(newId(QStringLiteral("tb_PayType")), 2);
    EXPECT_EQ(newId(QStringLiteral("tb_Payee")), 1);
}

// The indexes a restore drops to fill the tables faster stand again after
// it, as they were, and still refuse a second receipt of the same number.
TEST_P(DatabaseBackupTest, RestoreLeavesEveryIndexAsItWas)
{
    openDatabase(GetParam());
    const auto indexes = [] { return indexesOfDatabase(GetParam()); };
    fillOffice();
    const QStringList before = indexes();
    // At least five indexes, so an empty list from a broken query cannot pass as equal.
    ASSERT_GE(before.size(), 5);
    DatabaseBackup::Write(file(QStringLiteral("one.zbak")));
    DatabaseBackup::Restore(file(QStringLiteral("one.zbak")));
    EXPECT_EQ(indexes(), before);
    // The unique index on receipt numbers must stand again: inserting this number a second time
    // has to fail.
    EXPECT_THROW(
        exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO) values (?)"), {QStringLiteral("ＳＫ160229001")}),
        DatabaseError);
}

// What makes a file no backup this program can restore, found without
// touching the database, and named in the refusal.
TEST_P(DatabaseBackupTest, RefusesEveryKindOfBadFileAndLeavesTheDatabaseAlone)
{
    openDatabase(GetParam());
    fillOffice();
    const QString good = file(QStringLiteral("good.zbak"));
    DatabaseBackup::Write(good);
    ASSERT_TRUE(BackupFile::Verify(good).ok()) << qPrintable(BackupFile::Verify(good).problem);
    // Copies the good backup and changes the copy with one statement, run on it as a plain SQLite
    // database, so the row counts and hashes stored in it no longer match.
    const auto editCopy = [&](const QString &name, const QString &statement) {
        const QString path = file(name);
        QFile::copy(good, path);
        ExecAdmin(ConnectionSettings{DatabaseKind::Sqlite, {}, 0, path, {}, {}}, statement);
        return path;
    };
    // Writes raw bytes, for files that were never backups or were cut off partway.
    const auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file(name);
    };
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = whole.readAll();
    const struct {
        const char *what;
        QString path;
        QString named; // a part of the refusal
    } cases[] = {
        {"cut off", writeFile(QStringLiteral("cut.zbak"), goodBytes.left(goodBytes.size() / 2)),
         QStringLiteral("不完整")},
        {"a changed row", editCopy(QStringLiteral("changed.zbak"), QStringLiteral("update tb_Product set Price = '1'")),
         QStringLiteral("表 tb_Product 的数据与校验值不符")},
        {"a removed row",
         editCopy(QStringLiteral("removed.zbak"), QStringLiteral("delete from tb_User where zelvan_row = 2")),
         QStringLiteral("表 tb_User 应有 2 行，实际有 1 行")},
        {"a dropped table", editCopy(QStringLiteral("dropped.zbak"), QStringLiteral("drop table tb_Remark")),
         QStringLiteral("无法读取表 tb_Remark")},
        {"a newer schema",
         editCopy(QStringLiteral("newer.zbak"),
                  QStringLiteral("update zelvan_backup set value = '%1' where key = 'schemaVersion'")
                      .arg(Schema::CurrentVersion + 1)),
         QStringLiteral("较新版本的程序")},
        {"a foreign SQLite file", editCopy(QStringLiteral("foreign.zbak"), QStringLiteral("drop table zelvan_backup")),
         QStringLiteral("不是本程序的备份文件")},
        {"no SQLite file at all", writeFile(QStringLiteral("text.zbak"), QByteArray("收据,金额\n1,2\n")),
         QStringLiteral("不是本程序的备份文件")},
        {"an empty file", writeFile(QStringLiteral("empty.zbak"), QByteArray()),
         QStringLiteral("不是本程序的备份文件")},
        {"no file", file(QStringLiteral("missing.zbak")), QStringLiteral("不存在")},
    };
    // Snapshot of the database before any refused restore, compared after all cases.
    const Contents before = contents();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const BackupFile::Check check = BackupFile::Verify(c.path);
        EXPECT_FALSE(check.ok());
        EXPECT_TRUE(check.problem.contains(c.named)) << qPrintable(check.problem);
        // Each refusal also names the file, with the platform's path separators.
        EXPECT_TRUE(check.problem.contains(QDir::toNativeSeparators(c.path))) << qPrintable(check.problem);
        // Restore must refuse with exactly the problem Verify reported; any other exception
        // escapes the try block and fails the test.
        try {
            DatabaseBackup::Restore(c.path);
            ADD_FAILURE() << "restored";
        } catch (const BackupFile::Refused &refused) {
            EXPECT_EQ(refused.message(), check.problem);
        }
    }
    EXPECT_EQ(contents(), before);
    // No safety backup appears, so every refusal comes before the safety backup is written.
    EXPECT_EQ(QDir(DatabaseBackup::SafetyBackupFolder()).entryList(QDir::Files), QStringList())
        << "no backup is kept for a restore that never happened";
}

// A restore that stops at any row, for any reason, leaves the database as
// it was; the safety backup made before it is whole.
TEST_P(DatabaseBackupTest, RestoreStoppedMidwayLeavesTheDatabaseAsItWas)
{
    openDatabase(GetParam());
    fillOffice();
    const QString backup = file(QStringLiteral("office.zbak"));
    // The row count of the backup bounds the random row at which the first case fails.
    const qint64 rows = DatabaseBackup::Write(backup).totalRows();
    // The database is changed after the backup, so a restore that partly happened would leave
    // contents different from this state.
    exec(QStringLiteral(" insert into tb_Product (Name, Price) values (?, ?)"), {QStringLiteral("后来的"), 1.5});
    exec(QStringLiteral(" delete from tb_Payee"));
    const Contents before = contents();

    // A new seed each run, printed in the trace so a failure can be repeated with the same failing
    // row.
    std::random_device seeder;
    const unsigned seed = seeder();
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const qint64 failAt = std::uniform_int_distribution<qint64>(1, rows)(random);
    // The server process of the connection the test queries through, which the third case
    // terminates from a separate admin connection.
    const QString pid = GetParam() == Backend::Pgsql
                            ? Database::Query(SqlText().line(" select pg_backend_pid()")).value(0, 0).toString()
                            : QString();
    struct Case {
        const char *what;
        DatabaseBackup::RestoreOptions options;
        bool serverOnly = false;
    };
    qint64 written = 0;
    // Builds a per-row callback that counts rows across calls in written and runs the action when
    // the count reaches n; written is captured by reference, so setting it to zero for each case
    // restarts the count.
    const auto atRow = [&](qint64 n, const std::function<void()> &action) {
        return [&written, n, action](const QString &, qint64) {
            if (++written == n)
                action();
        };
    };
    // Three ways to stop: an error thrown at a random row, the progress callback answering false
    // once half the rows are done, and the server ending the restore's connection halfway.
    const Case cases[] = {
        {"an error at a random row", {{}, atRow(failAt, [] { throw DatabaseError(QStringLiteral("模拟的故障")); })}},
        {"cancelled halfway", {[](qint64 done, qint64 total) { return done < total / 2 || total < 2; }, {}}},
        {"the connection lost",
         {{},
          atRow(rows / 2,
                [&] { ExecAdmin(db->settings(), QStringLiteral("select pg_terminate_backend(%1)").arg(pid)); })},
         true},
    };
    for (const Case &c : cases) {
        if (c.serverOnly && GetParam() == Backend::Sqlite)
            continue; // the embedded file has no connection to lose
        SCOPED_TRACE(c.what);
        // The row count restarts for each case, so atRow's target counts from the start of that
        // case's restore.
        written = 0;
        // Any AppError is accepted here: the kind differs from case to case, but each must leave
        // the contents as they were and keep the log verifying.
        EXPECT_THROW(DatabaseBackup::Restore(backup, c.options), AppError);
        EXPECT_EQ(contents(), before);
        EXPECT_TRUE(AuditLog::Verify().whole);
    }
    // The safety backup made before the restores must exist and pass the same check as any backup.
    const QStringList safety = QDir(DatabaseBackup::SafetyBackupFolder()).entryList({QStringLiteral("*.zbak")});
    ASSERT_FALSE(safety.isEmpty());
    EXPECT_TRUE(BackupFile::Verify(QDir(DatabaseBackup::SafetyBackupFolder()).filePath(safety.first())).ok());
}

// A value the database cannot hold as the backup has it is found by the
// check before the commit, and the restore is undone.
TEST_P(DatabaseBackupTest, RestoreThatWouldChangeAValueIsUndone)
{
    openDatabase(Backend::Sqlite);
    // A date-time with milliseconds, written as text into the embedded file.
    exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney) values (?, ?, ?)"),
         {QStringLiteral("A1"), QStringLiteral("2015-04-20 10:00:00.123"), 1.0});
    DatabaseBackup::Write(file(QStringLiteral("ms.zbak")));
    openDatabase(GetParam());
    const Contents before = contents();
    // Every backend is expected to refuse this backup with a message naming tb_ReceiptMain, and
    // the contents must be as before the restore.
    try {
        DatabaseBackup::Restore(file(QStringLiteral("ms.zbak")));
        ADD_FAILURE() << "restored";
    } catch (const BackupFile::Refused &refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("tb_ReceiptMain"))) << qPrintable(refused.message());
    }
    EXPECT_EQ(contents(), before);
}

// A backup made by an older version of the program is restored into
// today's tables: what it holds comes back, what later versions added takes
// the value an upgrade in place gives it, and the log still verifies.
TEST_P(DatabaseBackupTest, OlderVersionsBackupIsRestoredWithLaterColumnsAtTheirDefaults)
{
    openDatabase(GetParam());
    fillOffice();
    // A value other than the default, so that the default set for older backups below is
    // distinguishable from the value backed up.
    exec(QStringLiteral(" update tb_PrintSetting set AmountWords = ? where id = 1"), {QStringLiteral("标准")});
    const QString current = file(QStringLiteral("current.zbak"));
    DatabaseBackup::Write(current);
    const Contents original = contents();
    const QStringList indexes = indexesOfDatabase(GetParam());
    // What an upgrade gives a column a version added.
    const QMap<QString, Value> defaults{{QStringLiteral("Status"), QStringLiteral("正常")},
                                        {QStringLiteral("VoidReason"), std::nullopt},
                                        {QStringLiteral("PrintCount"), QStringLiteral("0")},
                                        {QStringLiteral("AmountWords"), QStringLiteral("逐位")}};
    // Only versions below the current one; a current backup is restored by the other tests.
    for (int version = 1; version < Schema::CurrentVersion; ++version) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        const QString older = olderBackup(current, file(QStringLiteral("v%1.zbak").arg(version)), version);
        const BackupFile::Check check = BackupFile::Verify(older);
        ASSERT_TRUE(check.ok()) << qPrintable(check.problem);
        EXPECT_EQ(check.summary->schemaVersion, version);
        // A product added before each restore must be gone afterwards, and so must its entries in
        // the character index checked below.
        exec(QStringLiteral(" insert into tb_Product (Name) values (?)"), {QStringLiteral("还原前加的")});

        DatabaseBackup::Restore(older);
        Contents expected = withoutLog(original);
        expected.remove(QStringLiteral("tb_SchemaVersion"));
        // Every column a later version added takes its upgrade default in the expected rows; the
        // ASSERT makes a newly versioned column without an entry in defaults fail here. The value
        // is put at position c, so contents must list each row's values in the catalogue's column
        // order.
        for (const BackupFormat::Table &table : BackupFormat::Tables())
            for (qsizetype c = 0; c < table.columns.size(); ++c)
                if (table.columns.at(c).since > version) {
                    ASSERT_TRUE(defaults.contains(table.columnNames().at(c))) << qPrintable(table.columnNames().at(c));
                    for (QList<Value> &row : expected[table.name])
                        row[c] = defaults.value(table.columnNames().at(c));
                }
        Contents restored = withoutLog(contents());
        restored.remove(QStringLiteral("tb_SchemaVersion"));
        EXPECT_EQ(restored, expected);
        // The rows of an older backup go into today's tables with today's
        // indexes (those the statistics read included).
        EXPECT_EQ(indexesOfDatabase(GetParam()), indexes);
        // The restore brings the database to the current schema version, whichever version the
        // backup came from.
        EXPECT_EQ(Database::Query(SqlText().line(" select max(Version) from tb_SchemaVersion")).value(0, 0).toInt(),
                  Schema::CurrentVersion);
        const QList<AuditLog::Row> log = AuditLog::List({});
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last().action, AuditLog::Action::DatabaseRestored());
        const BackupFile::TableSummary *backedUpLog = check.summary->table(QStringLiteral("tb_AuditLog"));
        // Worked through: for a version whose backup holds the log, the log after the restore is
        // the backed-up rows plus the one restore row; for version 1, which has no log table, it
        // is the restore row alone.
        EXPECT_EQ(log.size(), (backedUpLog ? backedUpLog->rows : 0) + 1) << "a version without the log restores none";
        EXPECT_EQ(backedUpLog != nullptr, version >= 2);
        EXPECT_TRUE(AuditLog::Verify().whole);
        // After the restore, new IDs are still handed out, one past the largest Remark ID.
        EXPECT_EQ(newId(QStringLiteral("tb_Remark")), 2) << "the database goes on working";
        // The index of the products' characters, which no backup holds,
        // is that of the restored products, not of the one added before.
        EXPECT_EQ(ProductGramDifferences(), QStringList());
        if (Database::CurrentDialect().indexesProductText())
            EXPECT_GT(Database::Query(SqlText().line(" select count(*) from tb_ProductGram")).value(0, 0).toInt(), 0);
    }
}

// The backup is made while logged in as admin; after switching to the ordinary power, writing must
// fail without leaving a file and restoring must fail without changing anything.
TEST_P(DatabaseBackupTest, OrdinaryUserCanNeitherBackUpNorRestore)
{
    openDatabase(GetParam());
    const QString backup = file(QStringLiteral("admin.zbak"));
    DatabaseBackup::Write(backup);
    const Contents before = contents();
    logInAs(QStringLiteral("普通用户"));
    EXPECT_THROW(DatabaseBackup::Write(file(QStringLiteral("clerk.zbak"))), AppError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("clerk.zbak"))));
    EXPECT_THROW(DatabaseBackup::Restore(backup), AppError);
    EXPECT_EQ(contents(), before);
}

TEST_P(DatabaseBackupTest, BackupIsWrittenWholeOrNotAtAll)
{
    openDatabase(GetParam());
    fillOffice();
    const QString path = file(QStringLiteral("kept.zbak"));
    DatabaseBackup::Write(path);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray old = kept.readAll();
    kept.close();
    // A progress callback that answers false at once cancels the write, and no file of that name
    // is left.
    EXPECT_THROW(DatabaseBackup::Write(file(QStringLiteral("new.zbak")), [](qint64, qint64) { return false; }),
                 BackupFile::Cancelled);
    // Writing to the path of the existing backup is refused, and its bytes are compared below to
    // show they were not touched.
    EXPECT_THROW(DatabaseBackup::Write(path), BackupFile::Refused) << "an existing file is never replaced";
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Only the first backup remains, so neither the cancelled write nor the refused one left a
    // file behind.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.zbak")})
        << "no temporary file left behind";
    const QList<AuditLog::Row> log = AuditLog::List({});
    // The log's last row is still a backup row after the two failed writes.
    EXPECT_EQ(log.last().action, AuditLog::Action::DatabaseBackedUp());
}

// Runs every DatabaseBackupTest case once per backend.
INSTANTIATE_ON_BACKENDS(DatabaseBackupTest);

} // namespace

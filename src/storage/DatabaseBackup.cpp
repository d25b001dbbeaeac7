#include "storage/DatabaseBackup.h"

#include "core/AdministratorRights.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/LoginState.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/IniHelper.h"
#include "storage/PgsqlCopy.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "storage/TableReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <atomic>
#include <exception>
#include <limits>
#include <optional>
#include <thread>

namespace DatabaseBackup {

namespace {

using BackupFile::Summary;
using BackupFile::Tracker;
using BackupFormat::Table;
using BackupFormat::Utf8Row;
using BackupFormat::Value;

// IDs read per statement: few round trips, little memory.
constexpr qint64 BlockOfIds = 2000;

void requireAdministrator()
{
    DemandAdministrator();
}

// Runs a statement on the connection, amounts read as exact decimal text.
QSqlQuery run(QSqlDatabase &db, const SqlText &sql)
{
    const SqlDialect &dialect = Database::CurrentDialect();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = query.prepare(dialect.translate(sql.text()));
    for (const QVariant &value : sql.values())
        query.addBindValue(dialect.bindValue(value));
    if (!(ok && query.exec()))
        throw Database::StatementError(db, query.lastError());
    return query;
}

QString selectList(const Table &table)
{
    return table.statementNames().join(QStringLiteral(", "));
}

// Hands every row of the table, in ID order, to row as canonical values; a
// block of IDs at a time, skipping runs of IDs never used.
void readTable(QSqlDatabase &db, const Table &table, const std::function<void(const QList<Value> &)> &row)
{
    const QString select = QStringLiteral(" select ") + selectList(table) + QStringLiteral(" from ") + table.name;
    const QString order = QStringLiteral(" order by ") + table.orderColumn();
    QList<Value> values(table.columns.size());
    qint64 lastId = 0;
    // The rows handed on; lastId is the ID of the last of them.
    const auto take = [&](QSqlQuery &query) -> qint64 {
        qint64 count = 0;
        while (query.next()) {
            ++count;
            for (qsizetype c = 0; c < table.columns.size(); ++c)
                values[c] = BackupFormat::Canonical(query.value(int(c)), table.columns.at(c).kind);
            lastId = query.value(0).toLongLong();
            row(values);
        }
        return count;
    };
    if (!table.hasId) {
        QSqlQuery query = run(db, SqlText().line(select).line(order));
        take(query);
        return;
    }
    const QString id = table.orderColumn();
    QSqlQuery bounds = run(db, SqlText().line(QStringLiteral(" select min(%1), max(%1) from %2").arg(id, table.name)));
    if (!bounds.next() || bounds.value(0).isNull())
        return;
    // Bounds are IDs that exist, so each stays within the column's type.
    const qint64 last = bounds.value(1).toLongLong();
    qint64 after = bounds.value(0).toLongLong() - 1;
    while (after < last) {
        QSqlQuery block = run(
            db, SqlText()
                    .line(select)
                    .line(QStringLiteral(" where %1 > ? and %1 <= ?").arg(id), {after, qMin(last, after + BlockOfIds)})
                    .line(order));
        if (take(block) > 0) {
            after = lastId;
            continue;
        }
        QSqlQuery next = run(
            db, SqlText().line(QStringLiteral(" select min(%1) from %2 where %1 > ?").arg(id, table.name), {after}));
        if (!next.next() || next.value(0).isNull())
            return;
        after = next.value(0).toLongLong() - 1;
    }
}

// Every row of the table, in ID order, as canonical UTF-8 texts: past the
// driver where the database allows it.
void readRows(QSqlDatabase &db, const Table &table, const std::function<void(const Utf8Row &)> &row)
{
    if (TableReader::Read(db, table, row))
        return;
    Utf8Row values(table.columns.size());
    QList<QByteArray> bytes(table.columns.size());
    readTable(db, table, [&](const QList<Value> &canonical) {
        for (qsizetype c = 0; c < canonical.size(); ++c) {
            if (!canonical.at(c)) {
                values[c].reset();
                continue;
            }
            bytes[c] = canonical.at(c)->toUtf8();
            values[c] = QByteArrayView(bytes.at(c));
        }
        row(values);
    });
}

QString sourceName(const ConnectionSettings &settings)
{
    return settings.placeName();
}

qint64 countRows(QSqlDatabase &db)
{
    qint64 total = 0;
    for (const Table &table : BackupFormat::Tables()) {
        QSqlQuery query = run(db, SqlText().line(QStringLiteral(" select count(*) from ") + table.name));
        if (query.next())
            total += query.value(0).toLongLong();
    }
    return total;
}

// Copies every table of the open snapshot into the file.
Summary copyTables(QSqlDatabase &source, BackupFile::Writer &file, const BackupFile::Progress &progress)
{
    Summary summary;
    Tracker tracker(progress, countRows(source));
    for (const Table &table : BackupFormat::Tables()) {
        file.beginTable(table);
        readRows(source, table, [&](const Utf8Row &row) {
            file.addRow(row);
            tracker.step();
        });
        summary.tables.append(file.endTable());
    }
    tracker.report();
    return summary;
}

QString fileThere(const QString &path)
{
    return QStringLiteral("文件 %1 已存在，备份不会覆盖它，请换一个文件名。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// Puts the finished file in place under path. Never over a file that is
// there: the name may be mistyped, and what is there may be the only copy
// of something (an older backup, the database itself).
void moveIntoPlace(const QString &temporary, const QString &path)
{
    if (QFile::rename(temporary, path))
        return;
    QFile::remove(temporary);
    if (QFileInfo::exists(path))
        throw BackupFile::Refused(fileThere(path));
    throw BackupFile::Refused(QStringLiteral("无法保存备份文件 %1。").arg(QDir::toNativeSeparators(path)));
}

QString logDetail(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The insert statements of a table: one for a whole block of rows,
// prepared once, and one for the rows left over at the end.
class Inserts
{
public:
    Inserts(QSqlDatabase &db, const Table &table, int perBlock) : m_db(db), m_table(table), m_perBlock(perBlock) {}
    QSqlQuery &forRows(int rows)
    {
        std::optional<QSqlQuery> &query = rows == m_perBlock ? m_block : m_rest;
        if (!query) {
            query.emplace(m_db);
            QStringList marks;
            for (qsizetype i = 0; i < m_table.columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            const QString one = u'(' + marks.join(u',') + u')';
            QStringList rowsText;
            for (int r = 0; r < rows; ++r)
                rowsText.append(one);
            if (!query->prepare(Database::CurrentDialect().translate(
                    QStringLiteral("insert into %1 (%2) values %3")
                        .arg(m_table.name, selectList(m_table), rowsText.join(u',')))))
                throw Database::StatementError(m_db, query->lastError());
        }
        return *query;
    }

private:
    QSqlDatabase &m_db;
    const Table &m_table;
    const int m_perBlock;
    std::optional<QSqlQuery> m_block;
    std::optional<QSqlQuery> m_rest; // used once, at the end
};

// The backup file attached to the embedded database's connection for the
// time of a restore, so that SQLite copies the rows itself. SQLite attaches
// only outside a transaction: made before the restore's transaction
// begins, let go after it ended.
class Attachment
{
public:
    static QString name() { return QStringLiteral("zelvan_restore"); }
    Attachment(QSqlDatabase db, const QString &path) : m_db(db)
    {
        QSqlQuery attach(m_db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + name());
        attach.addBindValue(path);
        if (!attach.exec())
            throw Database::StatementError(m_db, attach.lastError());
    }
    ~Attachment() { QSqlQuery(m_db).exec(QStringLiteral("DETACH DATABASE ") + name()); }

private:
    Q_DISABLE_COPY_MOVE(Attachment)
    QSqlDatabase m_db;
};

// Rows copied per statement from the attached file: few statements, and
// the hooks for each row run close to when it is written.
constexpr qint64 RowsPerCopy = 5000;

// Copies a table's rows from the attached file in blocks, each value as
// the driver would have stored the canonical text: date-times to the
// second, as the program keeps them; the columns' types turn numbers
// written as text into numbers. The largest ID copied.
qint64 copyAttached(QSqlDatabase &db, const Table &table, const RestoreOptions &options, Tracker &tracker)
{
    const QString source = Attachment::name() + QStringLiteral(".\"") + table.name + u'"';
    QStringList values;
    const QStringList names = table.columnNames();
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        const QString column = u'"' + names.at(c) + u'"';
        values.append(table.columns.at(c).kind == BackupFormat::ColumnKind::DateTime
                          ? QStringLiteral("case when length(%1) = 23 then substr(%1, 1, 19) else %1 end").arg(column)
                          : column);
    }
    const QString block = QStringLiteral(" select max(zelvan_row), count(*) from (select zelvan_row from %1"
                                         " where zelvan_row > ? order by zelvan_row limit %2)")
                              .arg(source)
                              .arg(RowsPerCopy);
    QSqlQuery copy(db);
    if (!copy.prepare(QStringLiteral("insert into %1 (%2) select %3 from %4 where zelvan_row > ? and zelvan_row <= ?"
                                     " order by zelvan_row")
                          .arg(table.name, selectList(table), values.join(QStringLiteral(", ")), source)))
        throw Database::StatementError(db, copy.lastError());
    qint64 after = std::numeric_limits<qint64>::min();
    qint64 written = 0;
    for (;;) {
        QSqlQuery next = run(db, SqlText().line(block, {after}));
        if (!next.next() || next.value(1).toLongLong() == 0)
            break;
        const qint64 last = next.value(0).toLongLong();
        const qint64 rows = next.value(1).toLongLong();
        next.finish();
        if (options.beforeRow)
            for (qint64 r = 1; r <= rows; ++r)
                options.beforeRow(table.name, written + r);
        copy.addBindValue(after);
        copy.addBindValue(last);
        if (!copy.exec())
            throw Database::StatementError(db, copy.lastError(),
                                           QStringLiteral("还原表 %1 的第 %2 至 %3 行失败：")
                                               .arg(table.name)
                                               .arg(written + 1)
                                               .arg(written + rows));
        tracker.advance(rows);
        written += rows;
        after = last;
    }
    if (!table.hasId)
        return 0;
    QSqlQuery largest =
        run(db, SqlText().line(QStringLiteral(" select max(%1) from %2").arg(table.orderColumn(), table.name)));
    return largest.next() ? largest.value(0).toLongLong() : 0;
}

// Writes the file's rows of every table it holds into the emptied tables;
// the largest ID written per table. Columns a later schema version added
// take their defaults, as when an old database is upgraded.
QMap<QString, qint64> writeRows(QSqlDatabase &db, QSqlDatabase &file, const QList<Table> &tables,
                                const RestoreOptions &options, Tracker &tracker)
{
    const SqlDialect &dialect = Database::CurrentDialect();
    QMap<QString, qint64> largest;
    for (const Table &table : tables) {
        if (dialect.kind() == DatabaseKind::Sqlite) {
            largest[table.name] = copyAttached(db, table, options, tracker);
            continue;
        }
        if (dialect.kind() == DatabaseKind::Pgsql) {
            PgsqlCopy copy(db, table);
            qint64 read = 0;
            BackupFile::ForEachRow(file, table, [&](const QList<Value> &row) {
                if (options.beforeRow)
                    options.beforeRow(table.name, ++read);
                copy.addRow(row);
                if (table.hasId)
                    largest[table.name] = qMax(largest.value(table.name), row.first().value_or(QString()).toLongLong());
                tracker.step();
            });
            copy.finish();
            continue;
        }
        const QString on = table.identity ? dialect.identityInsertStatement(table.name, true) : QString();
        if (!on.isEmpty())
            Database::Exec(SqlText().line(on));
        const int columns = int(table.columns.size());
        const int perStatement = dialect.rowsPerInsert(columns);
        Inserts inserts(db, table, perStatement);
        QList<QVariant> pending;
        pending.reserve(qsizetype(perStatement) * columns);
        qint64 written = 0;
        const auto flush = [&] {
            const qint64 rows = pending.size() / columns;
            if (rows == 0)
                return;
            QSqlQuery &insert = inserts.forRows(int(rows));
            for (const QVariant &value : std::as_const(pending))
                insert.addBindValue(value);
            if (!insert.exec())
                throw Database::StatementError(
                    db, insert.lastError(),
                    rows == 1 ? QStringLiteral("还原表 %1 的第 %2 行失败：").arg(table.name).arg(written + 1)
                              : QStringLiteral("还原表 %1 的第 %2 至 %3 行失败：")
                                    .arg(table.name)
                                    .arg(written + 1)
                                    .arg(written + rows));
            written += rows;
            pending.clear();
        };
        qint64 read = 0;
        BackupFile::ForEachRow(file, table, [&](const QList<Value> &row) {
            if (options.beforeRow)
                options.beforeRow(table.name, ++read);
            for (qsizetype c = 0; c < row.size(); ++c)
                pending.append(dialect.bindValue(BackupFormat::Bindable(row.at(c), table.columns.at(c).kind)));
            if (pending.size() == qsizetype(perStatement) * columns)
                flush();
            if (table.hasId)
                largest[table.name] = qMax(largest.value(table.name), row.first().value_or(QString()).toLongLong());
            tracker.step();
        });
        flush();
        if (!on.isEmpty())
            Database::Exec(SqlText().line(dialect.identityInsertStatement(table.name, false)));
    }
    return largest;
}

void moveCounters(const QMap<QString, qint64> &largest)
{
    for (const Table &table : BackupFormat::Tables())
        if (table.identity)
            for (const SqlText &statement :
                 Database::CurrentDialect().identityCounter(table.name, largest.value(table.name)))
                Database::Exec(statement);
}

// Reads every table of the file back inside the transaction: the restore
// stands only when each gives the file's count and hash.
void checkRestored(QSqlDatabase &db, const QList<Table> &tables, const Summary &expected, Tracker &tracker)
{
    for (const Table &table : tables) {
        BackupFormat::TableHash hash(table.columnNames());
        readRows(db, table, [&](const Utf8Row &row) {
            hash.addRow(row);
            tracker.step();
        });
        const BackupFile::TableSummary *want = expected.table(table.name);
        if (hash.rows() != want->rows || hash.hex() != want->sha256)
            throw BackupFile::Refused(
                QStringLiteral("还原后表 %1 的数据与备份不符（应有 %2 行，实际 %3 行%4），已撤销还原，数据库保持原样。")
                    .arg(table.name)
                    .arg(want->rows)
                    .arg(hash.rows())
                    .arg(hash.rows() == want->rows ? QStringLiteral("，内容不同") : QString()));
    }
}

// The log as it stood before the restore: its rows and its last hash, so
// the restore's own row names the chain it replaced.
QJsonObject replacedLog()
{
    const DataSet head = Database::Query(SqlText().line(
        QStringLiteral(" select count(*), (select Hash from tb_AuditLog where ID = (select max(ID) from tb_AuditLog))"
                       " from tb_AuditLog")));
    return {{QStringLiteral("replacedLogRows"), head.value(0, 0).toLongLong()},
            {QStringLiteral("replacedLogLastHash"), head.value(0, 1).toString().trimmed()}};
}

QString safetyBackupPath()
{
    QDir().mkpath(SafetyBackupFolder());
    const QString stamp = AppContext::instance().clock().now().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    return QDir(SafetyBackupFolder()).filePath(QStringLiteral("还原前自动备份-%1.%2").arg(stamp, BackupFile::Suffix()));
}

} // namespace

QString SafetyBackupFolder()
{
    return QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/Backup"));
}

namespace {

// The backup itself, unlogged: a restore logs its safety backup in its own
// row, so that a restore that fails leaves no trace in the database.
Summary writeFile(const QString &path, const BackupFile::Progress &progress)
{
    const ConnectionSettings settings = Database::CurrentSettings();
    // The backup would take the database's place under its name.
    if (EmbeddedDatabase::IsDatabaseFile(path, settings))
        throw BackupFile::Refused(EmbeddedDatabase::InUseMessage(path));
    if (QFileInfo::exists(path))
        throw BackupFile::Refused(fileThere(path));
    const QString temporary = path + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
    Summary summary;
    try {
        QSqlDatabase source = Database::ThreadConnection();
        BackupFile::Writer file(temporary);
        if (!Database::CurrentDialect().beginSnapshot(source))
            throw Database::StatementError(source, source.lastError());
        try {
            summary = copyTables(source, file, progress);
        } catch (...) {
            source.rollback();
            throw;
        }
        source.rollback(); // it only read
        summary.schemaVersion = Schema::CurrentVersion;
        summary.createdAt = AppContext::instance().clock().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        summary.sourceKind = settings.kindName();
        summary.source = sourceName(settings);
        file.finish(summary);
    } catch (...) {
        EmbeddedDatabase::RemoveFile(temporary);
        throw;
    }
    moveIntoPlace(temporary, path);
    return summary;
}

} // namespace

namespace {

Summary writeLogged(const QString &path, const BackupFile::Progress &progress, bool automatic)
{
    const Summary summary = writeFile(path, progress);
    QJsonObject detail{{QStringLiteral("file"), QFileInfo(path).fileName()},
                       {QStringLiteral("rows"), summary.totalRows()}};
    if (automatic)
        detail.insert(QStringLiteral("automatic"), true);
    AuditLog::Record({AuditLog::Action::DatabaseBackedUp(), QString(), logDetail(detail), QString()});
    return summary;
}

} // namespace

Summary Write(const QString &path, const BackupFile::Progress &progress)
{
    requireAdministrator();
    return writeLogged(path, progress, false);
}

Summary WriteAutomatic(const QString &path, const BackupFile::Progress &progress)
{
    return writeLogged(path, progress, true);
}

namespace {

// The backup of the database as it stands, written before the restore
// replaces the rows or, where readers still see the rows a restore is
// replacing, on a thread of its own (with its own connection) while the
// restore goes on: the restore commits only once it is complete, so it
// holds the database as it was before, and the two take the time of the
// longer, not of both. Beside the restore, nothing may lock a table against
// its reads until it is done.
class SafetyBackup
{
public:
    SafetyBackup(const QString &path, const BackupFile::Progress &progress)
    {
        if (!Database::CurrentDialect().readsBesideRestore()) {
            writeFile(path, progress);
            return;
        }
        m_thread = std::thread([this, path] {
            try {
                writeFile(path, [this](qint64, qint64) { return !m_stop.load(); });
            } catch (...) {
                m_error = std::current_exception();
            }
            Database::CloseThreadConnection();
        });
    }
    // Waits for it whatever happened to the restore: a restore that failed
    // still leaves the backup to go back to.
    ~SafetyBackup()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Stops it (the user cancelled); its unfinished file is removed.
    void stop() { m_stop = true; }
    // Waits until it ended, whatever its end.
    void finishQuietly()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Waits until it is written; throws what stopped it.
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    Q_DISABLE_COPY_MOVE(SafetyBackup)
    std::atomic<bool> m_stop{false};
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace

Summary WriteUnlogged(const QString &path, const BackupFile::Progress &progress)
{
    requireAdministrator();
    return writeFile(path, progress);
}

namespace {

// The operation log's triggers, which refuse changing or removing its rows,
// lifted for the rest of the restore's transaction (the one writer that
// replaces the log) and put back before its commit. A restore that fails
// rolls the lifting back with everything else.
class LogGuardsLifted
{
public:
    LogGuardsLifted() : m_kind(Database::CurrentDialect().kind())
    {
        switch (m_kind) {
        case DatabaseKind::Sqlite: {
            // The file has no switch for a trigger: they go and come back
            // as the database itself wrote them down.
            const DataSet found =
                Database::Query(SqlText().line(QStringLiteral(" select name, sql from main.sqlite_master"
                                                              " where type = 'trigger' and tbl_name = 'tb_AuditLog'")));
            for (int i = 0; i < found.recordCount(); ++i) {
                Database::Exec(
                    SqlText().line(QStringLiteral("DROP TRIGGER main.\"%1\"")
                                       .arg(found.value(i, 0).toString().replace(u'"', QStringLiteral("\"\"")))));
                m_sqliteTriggers.append(found.value(i, 1).toString());
            }
            break;
        }
        case DatabaseKind::Pgsql:
            // Takes the table's owner: a workstation's login cannot.
            Database::Exec(SqlText().line(QStringLiteral("ALTER TABLE tb_AuditLog DISABLE TRIGGER USER")));
            break;
        case DatabaseKind::Mssql:
            Database::Exec(SqlText().line(QStringLiteral("DISABLE TRIGGER ALL ON tb_AuditLog")));
            break;
        }
    }
    void putBack()
    {
        switch (m_kind) {
        case DatabaseKind::Sqlite:
            for (const QString &statement : std::as_const(m_sqliteTriggers))
                Database::Exec(SqlText().line(statement));
            break;
        case DatabaseKind::Pgsql:
            Database::Exec(SqlText().line(QStringLiteral("ALTER TABLE tb_AuditLog ENABLE TRIGGER USER")));
            break;
        case DatabaseKind::Mssql:
            Database::Exec(SqlText().line(QStringLiteral("ENABLE TRIGGER ALL ON tb_AuditLog")));
            break;
        }
    }

private:
    DatabaseKind m_kind;
    QStringList m_sqliteTriggers;
};

} // namespace

void ReplaceTables(const QString &path, const Summary &summary, const RestoreOptions &options,
                   const Replacement &replacement)
{
    BackupFile::Connection file(path, BackupFile::Connection::Mode::Read);
    Tracker tracker(options.progress, 2 * summary.totalRows());
    QSqlDatabase db = Database::ThreadConnection();
    std::optional<Attachment> attached;
    if (Database::CurrentDialect().kind() == DatabaseKind::Sqlite)
        attached.emplace(db, path);
    Transaction transaction;
    const SqlDialect &dialect = Database::CurrentDialect();
    // Other workstations wait until the tables are replaced. The derived
    // tables first: emptying a table empties what is derived from it, and a
    // search that reads both must not hold one while the restore holds the
    // other.
    const QStringList present = db.tables(QSql::Tables);
    for (const QString &derived : BackupFormat::DerivedTables())
        if (present.contains(derived, Qt::CaseInsensitive))
            if (const QString lock = dialect.restoreLockStatement(derived); !lock.isEmpty())
                Database::Query(SqlText().line(lock));
    for (const Table &table : BackupFormat::Tables())
        if (const QString lock = dialect.restoreLockStatement(table.name); !lock.isEmpty())
            Database::Query(SqlText().line(lock));
    if (replacement.check)
        replacement.check();
    QJsonObject detail = replacedLog();
    LogGuardsLifted guards;
    for (auto it = BackupFormat::Tables().crbegin(); it != BackupFormat::Tables().crend(); ++it)
        Database::Exec(SqlText().line(dialect.emptyTableStatement(it->name)));
    // What is derived from a table is written with it, so its indexes are
    // built again after it as well.
    QStringList filled;
    for (const Table &table : BackupFormat::Tables())
        filled.append(table.name);
    for (const QString &derived : BackupFormat::DerivedTables())
        if (present.contains(derived, Qt::CaseInsensitive))
            filled.append(derived);
    QStringList rebuild;
    for (const QString &table : std::as_const(filled)) {
        const QString indexes = dialect.rebuiltIndexesQuery(table);
        if (indexes.isEmpty())
            continue;
        const DataSet found = Database::Query(SqlText().line(indexes));
        for (int i = 0; i < found.recordCount(); ++i) {
            Database::Exec(SqlText().line(found.value(i, 0).toString()));
            rebuild.append(found.value(i, 1).toString());
        }
    }
    const QList<Table> tables = BackupFormat::TablesAt(summary.schemaVersion);
    const QMap<QString, qint64> largest = writeRows(db, file.db(), tables, options, tracker);
    for (const QString &index : std::as_const(rebuild))
        Database::Exec(SqlText().line(index));
    checkRestored(db, tables, summary, tracker);
    tracker.report();
    if (replacement.written)
        replacement.written();
    moveCounters(largest);
    // The steps an older backup's database had not taken yet count as
    // taken: their columns and tables stand, filled with their defaults.
    for (int step = summary.schemaVersion + 1; step <= Schema::CurrentVersion; ++step)
        Database::Exec(
            SqlText().lineWithValues(QStringLiteral(" insert into tb_SchemaVersion (Version) values (?)"), {step}));
    if (summary.schemaVersion < Schema::CurrentVersion)
        detail.insert(QStringLiteral("backupSchemaVersion"), summary.schemaVersion);
    for (auto it = replacement.detail.constBegin(); it != replacement.detail.constEnd(); ++it)
        detail.insert(it.key(), it.value());
    guards.putBack();
    AuditLog::Append({replacement.action, QString(), logDetail(detail), QString()});
    transaction.commit();
}

RestoreResult Restore(const QString &path, const RestoreOptions &options)
{
    requireAdministrator();
    // The rows are not read twice: a file whose rows differ from its own
    // counts and hashes restores rows that differ from them too, which the
    // check before the commit refuses; only then is the file read whole, to
    // say what is wrong with it.
    const BackupFile::Check check = BackupFile::Inspect(path);
    if (!check.ok())
        throw BackupFile::Refused(check.problem);
    const Summary &summary = *check.summary;
    RestoreResult result{summary, safetyBackupPath()};
    // Written first, it shows its own progress before the restore's; written
    // beside the restore, on another thread, none.
    SafetyBackup safety(result.safetyBackup,
                        [&](qint64 done, qint64 total) { return !options.progress || options.progress(done, total); });
    try {
        ReplaceTables(path, summary, options,
                      {AuditLog::Action::DatabaseRestored(),
                       {{QStringLiteral("file"), QFileInfo(path).fileName()},
                        {QStringLiteral("backupTime"), summary.createdAt},
                        {QStringLiteral("source"), summary.sourceKind},
                        {QStringLiteral("rows"), summary.totalRows()},
                        {QStringLiteral("safetyBackup"), QFileInfo(result.safetyBackup).fileName()}},
                       {},
                       // Moving a counter locks its table against the safety backup's reads.
                       [&safety] { safety.finish(); }});
    } catch (const BackupFile::Cancelled &) {
        safety.stop();
        throw;
    } catch (const AppError &) {
        const QString damage = BackupFile::RowsProblem(path, summary);
        if (damage.isEmpty())
            throw;
        // Nothing was restored from a damaged file: the backup made for it
        // is no state to go back to.
        safety.finishQuietly();
        QFile::remove(result.safetyBackup);
        throw BackupFile::Refused(damage);
    }
    return result;
}

} // namespace DatabaseBackup

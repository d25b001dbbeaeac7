/*
 * Writes and reads backup files, which are SQLite databases. Writer builds one in a single
 * transaction: its constructor creates the description tables, then beginTable, addRow and
 * endTable run for each data table, and finish stores the description and commits. Each table hash
 * covers that table's rows in insert order. Reading starts with Inspect, which checks the file
 * header and the stored description. RowsProblem then re-reads every table through SQLite directly
 * and compares its row count and hash with the description. Verify chains the two. Tracker turns
 * row counts into progress calls and into Cancelled when the callback declines.
 */
#include "storage/BackupFile.h"

#include "storage/ConnectionSettings.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/SqliteFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtEndian>
#include <sqlite3.h>

namespace BackupFile {

namespace {

// Stored under "format"; readDescription refuses any file whose value differs.
const QString FormatName = QStringLiteral("zelvan-receipt-backup");
// A file with a higher formatVersion than this is refused as made by a newer program.
constexpr int FormatVersion = 1;
// Rows handled between two reports of progress.
constexpr qint64 ProgressStep = 500;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Names are used as quoted identifiers, so a table or column name that is also an SQL keyword
// still works.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// Yields e.g. "\"id\", \"no\"" for columns id and no, in the table's column order; select and
// insert rely on that order matching the hash.
QString columnList(const BackupFormat::Table &table)
{
    QStringList names;
    for (const QString &name : table.columnNames())
        names.append(quoted(name));
    return names.join(QStringLiteral(", "));
}

QString damaged(const QString &path, const QString &what)
{
    return QStringLiteral("备份文件 %1 已损坏：%2").arg(native(path), what);
}

// What the first 100 bytes of an SQLite file say: whether it is one, and
// whether the file is as long as its header says (a copy cut off is not).
// Read through SQLite: the file chosen may be one this process has open.
QString headerProblem(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("备份文件不存在：%1").arg(native(path));
    // Only the first 100 bytes are needed: that is the size of the SQLite database header.
    const SqliteFile::Head head = SqliteFile::ReadHead(path, 100);
    if (!head.opened)
        return QStringLiteral("无法读取备份文件 %1：%2").arg(native(path), head.error);
    const QByteArray &header = head.bytes;
    // A file shorter than a header, or without SQLite's opening bytes, is not a backup at all.
    if (header.size() < 100 || !SqliteFile::StartsAsDatabase(header))
        return QStringLiteral("%1 不是本程序的备份文件（不是备份文件的格式）。").arg(native(path));
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    // Offset 16 holds the page size; the value 1 stands for 65536, which does not fit in 16 bits.
    const quint32 pageSizeField = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    // Offset 28 holds the size of the database in pages.
    const qint64 pages = qFromBigEndian<quint32>(bytes + 28);
    // The page count is only kept by writers that also keep this mark.
    const bool countValid = qFromBigEndian<quint32>(bytes + 92) == qFromBigEndian<quint32>(bytes + 24);
    // E.g. page size 4096 and 10 pages expect 40960 bytes, so a file of 32768 bytes is reported as
    // cut off. A count of zero, or one not marked valid, skips this test.
    if (countValid && pages > 0 && head.size < pageSize * pages)
        return QStringLiteral("备份文件 %1 不完整（文件被截断：应有 %2 字节，只有 %3 字节）。")
            .arg(native(path))
            .arg(pageSize * pages)
            .arg(head.size);
    return QString();
}

// The file through SQLite's own interface: the rows of a backup are many,
// and going through the Qt driver costs several times what SQLite itself
// costs per value.
class RawFile
{
public:
    // create opens for writing and makes the file if needed; otherwise the file is opened
    // read-only, so checking a backup cannot change it.
    RawFile(const QString &path, bool create) : m_path(path)
    {
        // Used from one thread only: no lock around each call.
        const int flags =
            (create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            // SQLite may hand back a handle even when opening fails; its message is read before
            // the handle is closed.
            const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw Refused(QStringLiteral("无法打开备份文件 %1：%2").arg(native(path), text));
        }
    }
    // Also runs for a handle that was never opened, since m_db stays null then.
    ~RawFile() { sqlite3_close_v2(m_db); }
    sqlite3 *db() const { return m_db; }
    QString path() const { return m_path; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    // Throws Refused with the text the caller gives the error.
    void exec(const QString &statement, const std::function<QString(const QString &)> &refusal) const
    {
        char *message = nullptr;
        // The message from sqlite3_exec is owned by SQLite and must be freed with sqlite3_free.
        // Without one, the connection's last error is used.
        if (sqlite3_exec(m_db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
            sqlite3_free(message);
            throw Refused(refusal(text));
        }
    }

private:
    Q_DISABLE_COPY_MOVE(RawFile)
    QString m_path;
    sqlite3 *m_db = nullptr;
};

// Owns one prepared statement and finalizes it when it goes out of scope; it must not outlive the
// RawFile it was prepared on.
class Statement
{
public:
    Statement(const RawFile &file, const QString &sql, const std::function<QString(const QString &)> &refusal)
    {
        // Failing to prepare (e.g. a missing table) becomes Refused with the caller's wording.
        if (sqlite3_prepare_v2(file.db(), sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK)
            throw Refused(refusal(file.error()));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    sqlite3_stmt *get() const { return m_statement; }

private:
    Q_DISABLE_COPY_MOVE(Statement)
    sqlite3_stmt *m_statement = nullptr;
};

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("无法写入备份文件 %1：%2").arg(native(path), why);
}

QString unreadable(const QString &path, const QString &table, const QString &why)
{
    return damaged(path, QStringLiteral("无法读取表 %1（%2）。").arg(table, why));
}

// Steps through a table's rows in the order written, handing each to row
// while the statement stands on it.
void forEachRawRow(const RawFile &file, const BackupFormat::Table &table,
                   const std::function<void(sqlite3_stmt *)> &row)
{
    const auto refusal = [&](const QString &why) { return unreadable(file.path(), table.name, why); };
    // Ordering by zelvan_row returns rows in the order Writer inserted them, the same order in
    // which their hash was computed.
    Statement select(file,
                     QStringLiteral("select %1 from %2 order by zelvan_row").arg(columnList(table), quoted(table.name)),
                     refusal);
    for (;;) {
        const int step = sqlite3_step(select.get());
        if (step == SQLITE_DONE)
            return;
        // A damaged page ends the reading early with an error, not at the end.
        if (step != SQLITE_ROW)
            throw Refused(refusal(file.error()));
        row(select.get());
    }
}

// The description, or what is wrong with it.
std::optional<Summary> readDescription(QSqlDatabase &file, const QString &path, QString *problem)
{
    QSqlQuery query(file);
    // A database without this table is some other SQLite file, not a backup.
    if (!query.exec(QStringLiteral("select key, value from zelvan_backup"))) {
        *problem = QStringLiteral("%1 不是本程序的备份文件（其中没有备份说明）。").arg(native(path));
        return std::nullopt;
    }
    QMap<QString, QString> values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1).toString());
    // Checked before anything else in the description, so a foreign file is named as such rather
    // than as damaged.
    if (values.value(QStringLiteral("format")) != FormatName) {
        *problem = QStringLiteral("%1 不是本程序的备份文件（备份说明不是本程序的）。").arg(native(path));
        return std::nullopt;
    }
    Summary summary;
    // A missing or non-numeric schemaVersion reads as 0, which is caught below as damage.
    summary.schemaVersion = values.value(QStringLiteral("schemaVersion")).toInt();
    summary.createdAt = values.value(QStringLiteral("createdAt"));
    summary.sourceKind = values.value(QStringLiteral("sourceKind"));
    summary.source = values.value(QStringLiteral("source"));
    // Newer is tested before damage, so a newer program's backup gets the upgrade advice.
    if (values.value(QStringLiteral("formatVersion")).toInt() > FormatVersion
        || summary.schemaVersion > Schema::CurrentVersion) {
        *problem = QStringLiteral("备份文件 %1 由较新版本的程序制作（数据库版本 %2，本程序为 %3），请先升级程序。")
                       .arg(native(path))
                       .arg(summary.schemaVersion)
                       .arg(Schema::CurrentVersion);
        return std::nullopt;
    }
    if (summary.schemaVersion < 1) {
        *problem = damaged(path, QStringLiteral("备份说明中没有数据库版本。"));
        return std::nullopt;
    }
    // position gives the tables in the order finish wrote them.
    if (!query.exec(QStringLiteral("select name, columns, row_count, sha256 from zelvan_backup_tables"
                                   " order by position"))) {
        *problem = damaged(path, QStringLiteral("没有表的清单（%1）。").arg(Database::ErrorText(query.lastError())));
        return std::nullopt;
    }
    QMap<QString, QString> columns;
    while (query.next()) {
        summary.tables.append({query.value(0).toString(), query.value(2).toLongLong(), query.value(3).toString()});
        columns.insert(query.value(0).toString(), query.value(1).toString());
    }
    // An older version's backup holds the tables and columns of its time.
    for (const BackupFormat::Table &table : BackupFormat::TablesAt(summary.schemaVersion)) {
        // Each table the file's schema version requires must be listed, with its columns joined by
        // commas exactly as Writer::finish stored them, e.g. "id,no".
        if (!summary.table(table.name)) {
            *problem = damaged(path, QStringLiteral("缺少表 %1。").arg(table.name));
            return std::nullopt;
        }
        if (columns.value(table.name) != table.columnNames().join(u',')) {
            *problem = damaged(path, QStringLiteral("表 %1 的列与本程序的不同。").arg(table.name));
            return std::nullopt;
        }
    }
    return summary;
}

// Every table's rows against their count and hash: the first that differs.
QString rowsProblem(const QString &path, const Summary &summary, const Progress &progress)
{
    // Progress runs over the rows of all tables together, as counted in the description.
    Tracker tracker(progress, summary.totalRows());
    // Opened read-only through SQLite directly, not through the Qt connection Inspect used.
    const RawFile file(path, false);
    for (const BackupFormat::Table &table : BackupFormat::TablesAt(summary.schemaVersion)) {
        BackupFormat::TableHash hash(table.columnNames());
        const int columns = int(table.columns.size());
        forEachRawRow(file, table, [&](sqlite3_stmt *row) {
            for (int c = 0; c < columns; ++c) {
                // NULL is hashed apart from empty text, so a value turned from NULL into ""
                // changes the hash.
                if (sqlite3_column_type(row, c) == SQLITE_NULL) {
                    hash.addNull();
                    continue;
                }
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, c));
                hash.addUtf8(QByteArrayView(text, sqlite3_column_bytes(row, c)));
            }
            hash.endRow();
            tracker.step();
        });
        // Never null here: readDescription has already required every table of this schema version
        // to be listed.
        const TableSummary *expected = summary.table(table.name);
        // The count is compared before the hash, so a lost or added row is reported as such rather
        // than as changed content.
        if (hash.rows() != expected->rows)
            return damaged(path, QStringLiteral("表 %1 应有 %2 行，实际有 %3 行。")
                                     .arg(table.name)
                                     .arg(expected->rows)
                                     .arg(hash.rows()));
        if (hash.hex() != expected->sha256)
            return damaged(path, QStringLiteral("表 %1 的数据与校验值不符（内容被修改）。").arg(table.name));
    }
    return QString();
}

} // namespace

QString Suffix()
{
    return QStringLiteral("zbak");
}

void Tracker::advance(qint64 rows)
{
    m_done += rows;
    // E.g. with steps of 1, calls happen at 500, 1000 and so on; a batch that jumps from 490 to
    // 1200 reports once, at 1200.
    if (m_done - m_reported >= ProgressStep)
        report();
}

void Tracker::report()
{
    m_reported = m_done;
    // The count is capped at the total. Without a callback nothing is reported and nothing is
    // cancelled.
    if (m_progress && !m_progress(qMin(m_done, m_total), m_total))
        throw Cancelled();
}

Cancelled::Cancelled() : AppError(QStringLiteral("Cancelled"), QStringLiteral("操作已取消，没有做任何改动。"))
{
}

Refused::Refused(const QString &message) : AppError(QStringLiteral("BackupRefused"), message)
{
}

qint64 Summary::totalRows() const
{
    qint64 total = 0;
    for (const TableSummary &t : tables)
        total += t.rows;
    return total;
}

const TableSummary *Summary::table(const QString &name) const
{
    for (const TableSummary &t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

QString Summary::description() const
{
    QStringList lines{QStringLiteral("备份时间：%1").arg(createdAt),
                      // The kind as the connection window names it, not its key.
                      QStringLiteral("来源：%1（%2）")
                          .arg(source, ConnectionSettings::kindCaption(ConnectionSettings::kindFromName(sourceKind))),
                      QStringLiteral("共 %1 行：").arg(totalRows())};
    // The older-version line goes in at index 2, between the source line and the row total.
    if (schemaVersion < Schema::CurrentVersion)
        lines.insert(2, QStringLiteral("数据库版本：%1（较旧，还原时新版本增加的内容取默认值）").arg(schemaVersion));
    for (const TableSummary &t : tables) {
        const BackupFormat::Table *table = BackupFormat::Find(t.name);
        // A table this program does not know keeps its name with an empty caption.
        lines.append(QStringLiteral("  %1（%2）：%3 行").arg(table ? table->caption : QString(), t.name).arg(t.rows));
    }
    return lines.join(u'\n');
}

// Each instance registers a connection name of its own, so several backup files can be open at
// once without taking each other's connection.
Connection::Connection(const QString &path, Mode mode)
    : m_name(QStringLiteral("zelvan-backup-") + QUuid::createUuid().toString(QUuid::Id128))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (mode == Mode::Read)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_db.open()) {
        const QString text = Database::ErrorText(m_db.lastError());
        // The handle is dropped before removeDatabase, since Qt removes a connection cleanly only
        // when no handle to it remains.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw Refused(QStringLiteral("无法打开备份文件 %1：%2").arg(native(path), text));
    }
}

Connection::~Connection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// State for one file being written: the open insert statement, the current table's hash, and the
// UTF-8 text that the statement's bindings point into.
struct Writer::Private {
    explicit Private(const QString &path) : file(path, true) {}
    QString refusal(const QString &why) const { return cannotWrite(file.path(), why); }
    void exec(const QString &statement) const
    {
        file.exec(statement, [this](const QString &why) { return refusal(why); });
    }
    void step(sqlite3_stmt *statement) const
    {
        const int result = sqlite3_step(statement);
        // Resetting after each step lets the same statement run for the next row; any result other
        // than DONE aborts the backup.
        sqlite3_reset(statement);
        if (result != SQLITE_DONE)
            throw Refused(refusal(file.error()));
    }

    RawFile file;
    const BackupFormat::Table *table = nullptr;
    std::unique_ptr<Statement> insert;
    std::optional<BackupFormat::TableHash> hash;
    QList<QByteArray> texts; // a row's values in UTF-8 until it is written
    QList<TableSummary> written;
    bool committed = false;
};

// Everything after BEGIN belongs to one transaction, so the file holds a backup only once finish
// has committed.
Writer::Writer(const QString &path) : d(std::make_unique<Private>(path))
{
    // The rollback journal with full syncing lets a commit cut short by a crash roll back on the
    // next open, leaving no partly written backup.
    d->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    d->exec(QStringLiteral("PRAGMA synchronous=FULL"));
    d->exec(QStringLiteral("BEGIN"));
    d->exec(QStringLiteral("create table zelvan_backup (key text primary key, value text not null)"));
    d->exec(QStringLiteral("create table zelvan_backup_tables (position integer primary key, name text not null,"
                           " columns text not null, row_count integer not null, sha256 text not null)"));
}

Writer::~Writer()
{
    // Without a finish that committed (e.g. an exception while writing), the tables and rows
    // written so far are rolled back. The open insert statement is finalized first.
    if (!d->committed) {
        d->insert.reset();
        sqlite3_exec(d->file.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Writer::beginTable(const BackupFormat::Table &table)
{
    // Columns without a type keep each value exactly as it was given.
    d->exec(QStringLiteral("create table %1 (zelvan_row integer primary key, %2)")
                .arg(quoted(table.name), columnList(table)));
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    d->insert = std::make_unique<Statement>(
        d->file,
        QStringLiteral("insert into %1 (%2) values (%3)").arg(quoted(table.name), columnList(table), marks.join(u',')),
        [this](const QString &why) { return d->refusal(why); });
    // Only a pointer is kept: the Table must outlive the writing of its rows, up to endTable.
    d->table = &table;
    d->hash.emplace(table.columnNames());
    // One buffer per column, overwritten by the next row.
    d->texts.resize(table.columns.size());
}

void Writer::addRow(const QList<BackupFormat::Value> &row)
{
    // A missing value is skipped here, leaving its place as constructed; the Utf8Row overload
    // binds a place that tests false as NULL.
    BackupFormat::Utf8Row values(row.size());
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (!row.at(c))
            continue;
        // Kept in d->texts because the view below and the SQLite binding only point at these bytes
        // until the row is stepped.
        d->texts[c] = row.at(c)->toUtf8();
        values[c] = QByteArrayView(d->texts.at(c));
    }
    addRow(values);
}

void Writer::addRow(const BackupFormat::Utf8Row &row)
{
    sqlite3_stmt *insert = d->insert->get();
    for (qsizetype c = 0; c < row.size(); ++c) {
        // SQLite numbers parameters from 1.
        const int place = int(c) + 1;
        if (!row.at(c)) {
            sqlite3_bind_null(insert, place);
            continue;
        }
        // Not copied: every value is bound anew for each row. An empty view
        // may have no data at all, which SQLite would take for NULL.
        const QByteArrayView text = *row.at(c);
        sqlite3_bind_text(insert, place, text.isNull() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
    }
    // The row is hashed as bound, which is what rowsProblem later recomputes from the file.
    d->hash->addRow(row);
    d->step(insert);
}

TableSummary Writer::endTable()
{
    // The insert statement is finalized before the next table's statement is prepared.
    d->insert.reset();
    TableSummary summary{d->table->name, d->hash->rows(), d->hash->hex()};
    d->written.append(summary);
    d->hash.reset();
    return summary;
}

void Writer::finish(const Summary &summary)
{
    const auto refusal = [this](const QString &why) { return d->refusal(why); };
    {
        // Each statement sits in its own block, so it is finalized before the next is prepared and
        // before COMMIT.
        Statement insert(d->file, QStringLiteral("insert into zelvan_backup (key, value) values (?, ?)"), refusal);
        const QList<std::pair<QString, QString>> values{
            {QStringLiteral("format"), FormatName},
            {QStringLiteral("formatVersion"), QString::number(FormatVersion)},
            {QStringLiteral("schemaVersion"), QString::number(summary.schemaVersion)},
            {QStringLiteral("createdAt"), summary.createdAt},
            {QStringLiteral("sourceKind"), summary.sourceKind},
            {QStringLiteral("source"), summary.source}};
        for (const auto &[key, value] : values) {
            const QByteArray k = key.toUtf8();
            const QByteArray v = value.toUtf8();
            // SQLITE_STATIC is sound here because k and v live until step has run for this pair.
            sqlite3_bind_text(insert.get(), 1, k.constData(), int(k.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 2, v.constData(), int(v.size()), SQLITE_STATIC);
            d->step(insert.get());
        }
    }
    {
        Statement insert(d->file,
                         QStringLiteral("insert into zelvan_backup_tables (position, name, columns, row_count, sha256)"
                                        " values (?, ?, ?, ?, ?)"),
                         refusal);
        for (qsizetype i = 0; i < summary.tables.size(); ++i) {
            const TableSummary &t = summary.tables.at(i);
            const BackupFormat::Table *format = BackupFormat::Find(t.name);
            const QByteArray name = t.name.toUtf8();
            // The column list comes from this program's table definition and is what
            // readDescription compares later. Every table in the summary must be known to
            // BackupFormat::Find.
            const QByteArray columns = format->columnNames().join(u',').toUtf8();
            const QByteArray sha = t.sha256.toUtf8();
            // Positions start at 1 and follow the order of summary.tables.
            sqlite3_bind_int64(insert.get(), 1, i + 1);
            sqlite3_bind_text(insert.get(), 2, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 3, columns.constData(), int(columns.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert.get(), 4, t.rows);
            sqlite3_bind_text(insert.get(), 5, sha.constData(), int(sha.size()), SQLITE_STATIC);
            d->step(insert.get());
        }
    }
    // If COMMIT fails it throws and committed stays false, so the destructor rolls back.
    d->exec(QStringLiteral("COMMIT"));
    d->committed = true;
}

void ForEachRow(QSqlDatabase &file, const BackupFormat::Table &table,
                const std::function<void(const QList<BackupFormat::Value> &)> &row)
{
    // A second handle of its own on the same file, reading through SQLite directly rather than
    // through the Qt connection given.
    const RawFile raw(file.databaseName(), false);
    // One list reused for every row: the callback sees each row only during its call and must copy
    // what it keeps.
    QList<BackupFormat::Value> values(table.columns.size());
    const int columns = int(table.columns.size());
    forEachRawRow(raw, table, [&](sqlite3_stmt *statement) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                values[c].reset();
                continue;
            }
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            values[c] = QString::fromUtf8(text, sqlite3_column_bytes(statement, c));
        }
        row(values);
    });
}

Check Inspect(const QString &path)
{
    Check check;
    // Checking the header first keeps files that are not SQLite databases, or are cut off, out of
    // the SQLite open.
    check.problem = headerProblem(path);
    if (!check.problem.isEmpty())
        return check;
    // An open that fails becomes the check's problem rather than an exception.
    try {
        Connection file(path, Connection::Mode::Read);
        check.summary = readDescription(file.db(), path, &check.problem);
    } catch (const Refused &refused) {
        check.problem = refused.message();
    }
    return check;
}

QString RowsProblem(const QString &path, const Summary &summary, const Progress &progress)
{
    try {
        // Unreadable tables become a problem text. Cancelled, being an AppError and not a Refused,
        // passes on to the caller.
        return rowsProblem(path, summary, progress);
    } catch (const Refused &refused) {
        return refused.message();
    }
}

Check Verify(const QString &path, const Progress &progress)
{
    Check check = Inspect(path);
    if (!check.ok())
        return check;
    check.problem = RowsProblem(path, *check.summary, progress);
    // A summary is returned only for a file that passed every check.
    if (!check.problem.isEmpty())
        check.summary.reset();
    return check;
}

} // namespace BackupFile

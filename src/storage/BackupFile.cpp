#include "storage/BackupFile.h"

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtEndian>

namespace BackupFile {

namespace {

const QString FormatName = QStringLiteral("zelvan-receipt-backup");
constexpr int FormatVersion = 1;
// Rows handled between two reports of progress.
constexpr qint64 ProgressStep = 500;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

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
QString headerProblem(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("备份文件不存在：%1").arg(native(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取备份文件 %1：%2").arg(native(path), file.errorString());
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("%1 不是本程序的备份文件（不是备份文件的格式）。").arg(native(path));
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pageSizeField = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const qint64 pages = qFromBigEndian<quint32>(bytes + 28);
    // The page count is only kept by writers that also keep this mark.
    const bool countValid = qFromBigEndian<quint32>(bytes + 92) == qFromBigEndian<quint32>(bytes + 24);
    if (countValid && pages > 0 && file.size() < pageSize * pages)
        return QStringLiteral("备份文件 %1 不完整（文件被截断：应有 %2 字节，只有 %3 字节）。")
            .arg(native(path))
            .arg(pageSize * pages)
            .arg(file.size());
    return QString();
}

class Tracker
{
public:
    Tracker(const Progress &progress, qint64 total) : m_progress(progress), m_total(total) {}
    void step()
    {
        if (++m_done % ProgressStep == 0 && m_progress && !m_progress(m_done, m_total))
            throw Cancelled();
    }

private:
    const Progress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

// The description, or what is wrong with it.
std::optional<Summary> readDescription(QSqlDatabase &file, const QString &path, QString *problem)
{
    QSqlQuery query(file);
    if (!query.exec(QStringLiteral("select key, value from zelvan_backup"))) {
        *problem = QStringLiteral("%1 不是本程序的备份文件（其中没有备份说明）。").arg(native(path));
        return std::nullopt;
    }
    QMap<QString, QString> values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1).toString());
    if (values.value(QStringLiteral("format")) != FormatName) {
        *problem = QStringLiteral("%1 不是本程序的备份文件（备份说明不是本程序的）。").arg(native(path));
        return std::nullopt;
    }
    Summary summary;
    summary.schemaVersion = values.value(QStringLiteral("schemaVersion")).toInt();
    summary.createdAt = values.value(QStringLiteral("createdAt"));
    summary.sourceKind = values.value(QStringLiteral("sourceKind"));
    summary.source = values.value(QStringLiteral("source"));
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
QString rowsProblem(QSqlDatabase &file, const QString &path, const Summary &summary, const Progress &progress)
{
    Tracker tracker(progress, summary.totalRows());
    for (const BackupFormat::Table &table : BackupFormat::TablesAt(summary.schemaVersion)) {
        BackupFormat::TableHash hash(table.columnNames());
        ForEachRow(file, table, [&](const QList<BackupFormat::Value> &row) {
            hash.addRow(row);
            tracker.step();
        });
        const TableSummary *expected = summary.table(table.name);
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
                      QStringLiteral("来源：%1（%2）").arg(source, sourceKind),
                      QStringLiteral("共 %1 行：").arg(totalRows())};
    if (schemaVersion < Schema::CurrentVersion)
        lines.insert(2, QStringLiteral("数据库版本：%1（较旧，还原时新版本增加的内容取默认值）").arg(schemaVersion));
    for (const TableSummary &t : tables) {
        const BackupFormat::Table *table = BackupFormat::Find(t.name);
        lines.append(QStringLiteral("  %1（%2）：%3 行").arg(table ? table->caption : QString(), t.name).arg(t.rows));
    }
    return lines.join(u'\n');
}

Connection::Connection(const QString &path, Mode mode)
    : m_name(QStringLiteral("zelvan-backup-") + QUuid::createUuid().toString(QUuid::Id128))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (mode == Mode::Read)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_db.open()) {
        const QString text = Database::ErrorText(m_db.lastError());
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

void Exec(QSqlDatabase &file, const QString &statement)
{
    QSqlQuery query(file);
    if (!query.exec(statement))
        throw Refused(QStringLiteral("无法写入备份文件 %1：%2")
                          .arg(native(file.databaseName()), Database::ErrorText(query.lastError())));
}

void CreateDescription(QSqlDatabase &file)
{
    Exec(file, QStringLiteral("create table zelvan_backup (key text primary key, value text not null)"));
    Exec(file, QStringLiteral("create table zelvan_backup_tables (position integer primary key, name text not null,"
                              " columns text not null, row_count integer not null, sha256 text not null)"));
}

void CreateTable(QSqlDatabase &file, const BackupFormat::Table &table)
{
    // Columns without a type keep each value exactly as it was given.
    Exec(file, QStringLiteral("create table %1 (zelvan_row integer primary key, %2)")
                   .arg(quoted(table.name), columnList(table)));
}

QString InsertStatement(const BackupFormat::Table &table)
{
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoted(table.name), columnList(table), marks.join(QStringLiteral(", ")));
}

void WriteDescription(QSqlDatabase &file, const Summary &summary)
{
    QSqlQuery query(file);
    query.prepare(QStringLiteral("insert into zelvan_backup (key, value) values (?, ?)"));
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("formatVersion"), QString::number(FormatVersion)},
        {QStringLiteral("schemaVersion"), QString::number(summary.schemaVersion)},
        {QStringLiteral("createdAt"), summary.createdAt},
        {QStringLiteral("sourceKind"), summary.sourceKind},
        {QStringLiteral("source"), summary.source}};
    for (const auto &[key, value] : values) {
        query.addBindValue(key);
        query.addBindValue(value);
        if (!query.exec())
            throw Refused(QStringLiteral("无法写入备份文件：%1").arg(Database::ErrorText(query.lastError())));
    }
    query.prepare(QStringLiteral(
        "insert into zelvan_backup_tables (position, name, columns, row_count, sha256) values (?, ?, ?, ?, ?)"));
    for (qsizetype i = 0; i < summary.tables.size(); ++i) {
        const TableSummary &t = summary.tables.at(i);
        const BackupFormat::Table *format = BackupFormat::Find(t.name);
        query.addBindValue(qint64(i + 1));
        query.addBindValue(t.name);
        query.addBindValue(format->columnNames().join(u','));
        query.addBindValue(t.rows);
        query.addBindValue(t.sha256);
        if (!query.exec())
            throw Refused(QStringLiteral("无法写入备份文件：%1").arg(Database::ErrorText(query.lastError())));
    }
}

void ForEachRow(QSqlDatabase &file, const BackupFormat::Table &table,
                const std::function<void(const QList<BackupFormat::Value> &)> &row)
{
    QSqlQuery query(file);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from %2 order by zelvan_row").arg(columnList(table), quoted(table.name))))
        throw Refused(
            damaged(file.databaseName(),
                    QStringLiteral("无法读取表 %1（%2）。").arg(table.name, Database::ErrorText(query.lastError()))));
    QList<BackupFormat::Value> values(table.columns.size());
    while (query.next()) {
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const QVariant v = query.value(int(c));
            values[c] = v.isNull() ? BackupFormat::Value() : BackupFormat::Value(v.toString());
        }
        row(values);
    }
    // A damaged page ends the reading early with an error, not at the end.
    if (query.lastError().isValid())
        throw Refused(
            damaged(file.databaseName(),
                    QStringLiteral("无法读取表 %1（%2）。").arg(table.name, Database::ErrorText(query.lastError()))));
}

Check Verify(const QString &path, const Progress &progress)
{
    Check check;
    check.problem = headerProblem(path);
    if (!check.problem.isEmpty())
        return check;
    try {
        Connection file(path, Connection::Mode::Read);
        std::optional<Summary> summary = readDescription(file.db(), path, &check.problem);
        if (!summary)
            return check;
        check.problem = rowsProblem(file.db(), path, *summary, progress);
        if (check.problem.isEmpty())
            check.summary = std::move(summary);
    } catch (const Refused &refused) {
        check.problem = refused.message();
    }
    return check;
}

} // namespace BackupFile

#pragma once

#include "core/AppError.h"
#include "storage/BackupFormat.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A backup file (".zbak"): an SQLite file of its own holding every table of
// the schema with all its rows as canonical texts (BackupFormat), and a
// description: the schema version, when it was made, from which kind of
// database, and per table the row count and the SHA-256 of its rows.
namespace BackupFile {

QString Suffix(); // "zbak"

struct TableSummary {
    QString name;
    qint64 rows = 0;
    QString sha256;
};

// What a backup holds.
struct Summary {
    int schemaVersion = 0;
    QString createdAt;  // "yyyy-MM-dd hh:mm:ss"
    QString sourceKind; // "sqlite", "pgsql" or "mssql"
    QString source;     // the database or file it was made from
    QList<TableSummary> tables;

    qint64 totalRows() const;
    const TableSummary *table(const QString &name) const;
    // Several lines, Chinese: time, source and the rows of each table.
    QString description() const;
};

// The answer of a check: the summary of a sound file, else what is wrong
// with it, in Chinese, naming the file.
struct Check {
    std::optional<Summary> summary;
    QString problem;
    bool ok() const { return summary.has_value(); }
};

// Called now and then with the rows handled so far and the rows in all;
// false stops the work (the user cancelled).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Counts the rows of long work and reports every few hundred to a
// Progress; throws Cancelled once it answers false.
class Tracker
{
public:
    Tracker(const Progress &progress, qint64 total) : m_progress(progress), m_total(qMax<qint64>(total, 1)) {}
    void step() { advance(1); }
    void advance(qint64 rows);
    // Reports now, whatever the count.
    void report();

private:
    const Progress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_reported = 0;
};

// The user stopped the work; nothing was changed.
class Cancelled : public AppError
{
public:
    Cancelled();
};

// A file that cannot be taken as a backup of this program, or a restore
// whose result differed from the backup (and was undone).
class Refused : public AppError
{
public:
    explicit Refused(const QString &message);
};

// Reads the whole file and checks it: an SQLite file and whole (not cut
// off), a backup of this program, of this program's schema version, every
// table there with its columns, and every table's rows matching its count
// and hash. Changes nothing.
Check Verify(const QString &path, const Progress &progress = {});
// Verify in two halves: all but the rows (quick), and the rows of a file
// whose description Inspect() took (the empty text when they are sound).
Check Inspect(const QString &path);
QString RowsProblem(const QString &path, const Summary &summary, const Progress &progress = {});

// An open backup file on a connection of its own, closed and let go with
// the object. Throws Refused when the file cannot be opened.
class Connection
{
public:
    enum class Mode { Read, Create };
    Connection(const QString &path, Mode mode);
    ~Connection();
    QSqlDatabase &db() { return m_db; }

private:
    Q_DISABLE_COPY_MOVE(Connection)
    QString m_name;
    QSqlDatabase m_db;
};

// Writes a new backup file at path in one transaction: the tables one
// after the other, each row hashed as it is written, then the
// description. A file left unfinished (an exception, destruction before
// finish()) holds nothing committed; the caller removes it. Throws Refused
// naming the file when it cannot be written (a full disk, no right).
class Writer
{
public:
    explicit Writer(const QString &path);
    ~Writer();
    void beginTable(const BackupFormat::Table &table);
    void addRow(const QList<BackupFormat::Value> &row);
    void addRow(const BackupFormat::Utf8Row &row);
    TableSummary endTable();
    // Writes the description (its tables are the summaries endTable() gave)
    // and commits.
    void finish(const Summary &summary);

private:
    Q_DISABLE_COPY_MOVE(Writer)
    struct Private;
    std::unique_ptr<Private> d;
};

// Reading the rows of a table of the file open on that connection, in the
// order written. Throws Refused naming the file when a row cannot be read.
void ForEachRow(QSqlDatabase &file, const BackupFormat::Table &table,
                const std::function<void(const QList<BackupFormat::Value> &)> &row);

} // namespace BackupFile

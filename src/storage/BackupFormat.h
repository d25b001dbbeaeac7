#pragma once

#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What a backup holds of each table and how a value is written down in it.
// Every value is kept as one canonical text, the same whichever kind of
// database it came from, so that a table's rows give the same SHA-256 on
// SQLite, PostgreSQL and SQL Server: integers in decimal digits, amounts
// without trailing zeros ("12.5", "-0.01", "9999999999999.99"), date-times
// as "yyyy-MM-dd hh:mm:ss" with ".zzz" only when the milliseconds are not
// zero, texts as they are; NULL stays NULL, apart from the empty text.
namespace BackupFormat {

enum class ColumnKind { Integer, Decimal, DateTime, Text };

struct Column {
    QString name; // as the program's statements write it ("[index]" quoted)
    ColumnKind kind;
    // The schema version that added the column; a backup of an older
    // version does not hold it.
    int since = 1;
};

struct Table {
    QString name;
    QList<Column> columns;
    // The first column is the row's ID, the order of the rows in a backup.
    bool hasId = true;
    // The ID is given by the database on insert (an identity counter).
    bool identity = true;

    // What the table holds, for people ("收据明细").
    QString caption;
    // The schema version that added the table.
    int since = 1;

    QString orderColumn() const { return columns.first().name; }
    // The column names as the program's statements write them ("[index]").
    QStringList statementNames() const;
    // The column names as the backup file keeps them: without brackets.
    QStringList columnNames() const;
};

// Every table of the current schema, in the order a restore writes them.
const QList<Table> &Tables();
// The tables as schema version `version` had them: those it had, each with
// the columns it had then. What a backup of that version holds.
QList<Table> TablesAt(int version);
// The tables the database derives from those above and keeps current
// itself, with triggers (the index of the products' characters and the
// positions it is cut by; not every kind has them). A backup leaves them
// out: writing a table's rows back fills what is derived from it again.
const QStringList &DerivedTables();
// The table of that name; null for a name not among them.
const Table *Find(const QString &name);

using Value = std::optional<QString>; // nullopt: NULL

// A row's values as canonical UTF-8 texts, for the readers and writers that
// handle rows by the million: the views are valid only while the row is
// handed on.
using Utf8Value = std::optional<QByteArrayView>; // nullopt: NULL
using Utf8Row = QList<Utf8Value>;

// The canonical text of a value read from any of the databases.
Value Canonical(const QVariant &value, ColumnKind kind);

// The canonical text of a value a database gave in its text form (UTF-8),
// by the same rule as Canonical(): the view points into text or, where the
// text had to change, into scratch.
QByteArrayView CanonicalUtf8(QByteArrayView text, ColumnKind kind, QByteArray &scratch);
// Of a value a database gave in its own binary form; the view points into
// scratch.
QByteArrayView CanonicalUtf8(const QVariant &value, ColumnKind kind, QByteArray &scratch);

// The value to bind when writing a canonical text back into a database;
// dates still go through the dialect's bindValue().
QVariant Bindable(const Value &value, ColumnKind kind);

// SHA-256 over a table's column names and then its rows in ID order, each
// value as its kind mark and its length-prefixed UTF-8 bytes, so that no two
// different tables give the same input.
class TableHash
{
public:
    explicit TableHash(const QStringList &columnNames);
    void addRow(const QList<Value> &row);
    void addRow(const Utf8Row &row);
    // A row value by value, already in UTF-8, then its end.
    void addNull();
    void addUtf8(QByteArrayView bytes);
    void endRow() { ++m_rows; }
    qint64 rows() const { return m_rows; }
    QString hex() const; // lower-case

private:
    void addField(const Value &value);
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_rows = 0;
};

} // namespace BackupFormat

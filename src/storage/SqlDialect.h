#pragma once

#include "storage/ConnectionSettings.h"
#include "storage/SqlText.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QSqlDatabase;
class QSqlError;

// What differs between the kinds of database: the Qt driver and how a
// connection is set up, identifier quoting, how dates are bound, the schema.
// Statements are written once with SQL Server's bracket quoting ([index]);
// translate() turns them into the kind's own form.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;
    static const SqlDialect &forKind(DatabaseKind kind);

    virtual DatabaseKind kind() const = 0;
    virtual QString driverName() const = 0;
    // Gives the connection its target, login and a connect time-out.
    virtual void configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const = 0;
    // A description of the target in the kind's own connection-string form;
    // for SQL Server the ODBC string the connection is opened with.
    virtual QString connectionString(const ConnectionSettings &settings, int timeoutSeconds = 3) const = 0;
    // The first value of the settings that the kind's driver cannot be given
    // whole; nullopt when every value can. A refused value is never saved,
    // since it could not connect.
    virtual std::optional<SettingsRefusal> refusal(const ConnectionSettings &) const { return std::nullopt; }
    virtual QString translate(const QString &statement) const { return statement; }
    // Dates travel as date-times, or as sortable text where the database has
    // no date type; a date-time always to the whole second.
    virtual QVariant bindValue(const QVariant &value) const;
    // The statements that create the tables and indexes of the first
    // version, or those of upgrade step `version` (2 and later).
    QStringList schemaStatements(int version = 1) const;
    // The statements of a script: each ends with a line ending in ";", or,
    // for one holding a body of statements, after the body (a function body
    // between $$ and $$, a trigger body from a line "BEGIN" to a line
    // "END;"). Lines of "--" comments outside bodies are left out. Throws
    // DatabaseError for a script whose last statement is not ended.
    static QStringList SplitScript(const QString &script);
    // Whether tb_ProductGram, the index of every product's characters and
    // pairs of characters, is kept in this kind of database, so that a
    // search for contained text can look there first (ProductSearch).
    virtual bool indexesProductText() const { return false; }
    // A statement that holds every other writer of the table that takes it
    // too off until the transaction ends (readers go on), needing no more
    // right than reading and adding rows; empty where beginning the write
    // transaction already does.
    virtual QString lockTableStatement(const QString &table) const = 0;
    // Holds the rows a select reads against every other writer until the
    // transaction ends: a hint after the table's name and a clause after
    // the select; empty where beginning the write transaction holds every
    // other writer off already (the embedded file).
    virtual QString rowLockHint() const { return QString(); }
    virtual QString rowLockClause() const { return QString(); }
    // An expression for the database's own time, to the millisecond, as text
    // "yyyy-MM-dd hh:mm:ss.zzz".
    virtual QString nowAsTextExpression() const = 0;
    // An expression for the first `length` characters of a date column
    // written "yyyy-MM-dd hh:mm:ss": 7 gives the month ("2015-04"), 10 the
    // day ("2015-04-05"). Statistics group by it, so that a trend over many
    // receipts is counted by the database.
    virtual QString dateTextPrefixExpression(const QString &column, int length) const = 0;
    // Whether the connection broke (the server went away or ended the
    // session), asked after a statement failed; costs no round trip.
    virtual bool isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const;
    // Starts a write transaction.
    virtual bool begin(QSqlDatabase &db) const;
    // Statements run once on every new connection.
    virtual QStringList sessionSetup() const { return {}; }

    // Starts a transaction that only reads and sees every table as it was at
    // one moment, whatever others write meanwhile (a backup).
    virtual bool beginSnapshot(QSqlDatabase &db) const;
    // The statement that lets rows be inserted with their own IDs into a
    // table whose IDs the database gives (on) and ends that again (off);
    // empty where such an insert needs nothing.
    virtual QString identityInsertStatement(const QString &, bool) const { return QString(); }
    // The statements that make the next ID the table's identity gives follow
    // largestId (0: the table is empty), run inside the restore's
    // transaction: where the counter is not part of the transaction, the
    // kind leaves it where it is, never below an ID once given. The table
    // name is the program's own, never input.
    virtual QList<SqlText> identityCounter(const QString &table, qint64 largestId) const = 0;
    // How many rows of that many columns one insert statement carries when
    // many are written (a restore): a server answers each statement with a
    // round trip, so many rows go together, within the parameters a
    // statement may have; the embedded file takes a row as cheaply alone.
    virtual int rowsPerInsert(int columns) const;
    // A restore locks each table it fills anew with this statement, then
    // empties it with the next, in its transaction.
    virtual QString restoreLockStatement(const QString &table) const { return lockTableStatement(table); }
    virtual QString emptyTableStatement(const QString &table) const
    {
        return QStringLiteral("DELETE FROM %1").arg(table);
    }
    // A query giving, for each index of a table that a restore drops
    // before filling the table and builds again after it (where building an
    // index at once costs less than keeping it row by row), the statement
    // that drops it and the one that builds it; empty where it keeps them.
    virtual QString rebuiltIndexesQuery(const QString &) const { return QString(); }
    // Whether another connection still reads the last committed rows of the
    // tables a restore is replacing, so that the backup taken before it can
    // be written beside it.
    virtual bool readsBesideRestore() const { return false; }
    // A grouping key that puts together only texts written alike, the
    // cheapest the kind compares: every group of it lies inside one group of
    // TextMatch::GroupKey, so sums over it can be summed again per that key.
    virtual QString exactTextKey(const QString &column) const { return column; }
    // The clause after an "order by" that keeps `rows` rows from the
    // `offset`-th on (from 0), both bound: a grid's first screen is read
    // without the rest of the result.
    virtual SqlText pageClause(qint64 offset, qint64 rows) const
    {
        return SqlText().line(QStringLiteral(" limit ? offset ?"), {rows, offset});
    }

protected:
    // A date or date-time as sortable text ("yyyy-MM-dd hh:mm:ss"), other
    // values as they are.
    static QVariant DateAsText(const QVariant &value);
    // A date-time without its milliseconds, other values as they are.
    static QVariant WholeSeconds(const QVariant &value);

    virtual QString schemaResource() const = 0;
};

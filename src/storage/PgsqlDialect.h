#pragma once

#include "storage/SqlDialect.h"

// A PostgreSQL server.
class PgsqlDialect final : public SqlDialect
{
public:
    DatabaseKind kind() const override { return DatabaseKind::Pgsql; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    void configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const override;
    QString connectionString(const ConnectionSettings &settings, int timeoutSeconds) const override;
    // [name] becomes "name" (folded to lower case like the unquoted names of
    // the schema). Letter case in comparisons is the statements' own business
    // (TextMatch), not the dialect's.
    QString translate(const QString &statement) const override;
    QVariant bindValue(const QVariant &value) const override;
    QStringList sessionSetup() const override;
    bool isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const override;
    // A lock of the transaction keyed by the table's own number: LOCK TABLE
    // would need the right to change or empty the table, which the log's
    // writers are not given.
    QString lockTableStatement(const QString &table) const override
    {
        return QStringLiteral("SELECT pg_advisory_xact_lock('%1'::regclass::oid::bigint)").arg(table);
    }
    QString rowLockClause() const override { return QStringLiteral(" for update"); }
    QString dateTextPrefixExpression(const QString &column, int length) const override
    {
        return QStringLiteral("substr(to_char(%1, 'YYYY-MM-DD HH24:MI:SS'), 1, %2)").arg(column).arg(length);
    }
    QString nowAsTextExpression() const override
    {
        // The moment of the call, not of the transaction's start: rows of
        // the log, written in turn, then carry times in the order written.
        return QStringLiteral("to_char(clock_timestamp()::timestamp(3), 'YYYY-MM-DD HH24:MI:SS.MS')");
    }

    bool beginSnapshot(QSqlDatabase &db) const override;
    QList<SqlText> identityCounter(const QString &table, qint64 largestId) const override;
    // A restore empties its tables at once (it needs their owner anyway, to
    // restart their counters): rows deleted one by one stay until the
    // commit, and every row written anew under the same ID has to step over
    // its deleted one. That locks readers out as well, so the lock is taken
    // for that from the start: a reader holding a table could otherwise
    // leave the two waiting for each other.
    QString restoreLockStatement(const QString &table) const override
    {
        return QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table);
    }
    QString emptyTableStatement(const QString &table) const override
    {
        return QStringLiteral("TRUNCATE TABLE %1").arg(table);
    }
    // Every index but the primary key's and a constraint's, whoever made
    // it, in the database's own words.
    QString rebuiltIndexesQuery(const QString &table) const override
    {
        return QStringLiteral("SELECT 'DROP INDEX ' || quote_ident(n.nspname) || '.' || quote_ident(c.relname),"
                              " pg_get_indexdef(c.oid) FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid"
                              " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE x.indrelid = '%1'::regclass"
                              " AND NOT x.indisprimary"
                              " AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid)"
                              " ORDER BY c.relname")
            .arg(table);
    }

    bool indexesProductText() const override { return true; }

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/pgsql.sql"); }
};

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
    QString lockTableStatement(const QString &table) const override
    {
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
    }
    QString nowAsTextExpression() const override
    {
        return QStringLiteral("to_char(localtimestamp(3), 'YYYY-MM-DD HH24:MI:SS.MS')");
    }

    bool beginSnapshot(QSqlDatabase &db) const override;
    QList<SqlText> identityCounter(const QString &table, qint64 largestId) const override;
    // A table emptied at once, where the account may: rows deleted one by
    // one stay until the commit, and every row written anew under the same
    // ID has to step over its deleted one, which doubles a restore's time.
    // Emptying at once locks readers out as well, so the lock is taken for
    // that from the start: a reader holding the table could otherwise leave
    // the two waiting for each other.
    QString restoreLockStatement(const QString &table) const override
    {
        return QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table);
    }
    QString emptyTableStatement(const QString &table) const override
    {
        return QStringLiteral("DO $$ BEGIN IF has_table_privilege('%1', 'TRUNCATE') THEN TRUNCATE TABLE %1;"
                              " ELSE DELETE FROM %1; END IF; END $$")
            .arg(table);
    }

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/pgsql.sql"); }
};

#pragma once

#include "SqlDialect.h"

// Microsoft SQL Server through ODBC: the FreeTDS driver on Linux, Microsoft's
// own driver on Windows.
class MssqlDialect final : public SqlDialect
{
public:
    DatabaseKind kind() const override { return DatabaseKind::Mssql; }
    QString driverName() const override { return QStringLiteral("QODBC"); }
    void configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const override;
    // Every value is wrapped in braces with '}' doubled, the ODBC quoting, so
    // a password holding ';', '=' or '}' reaches the server whole.
    QString connectionString(const ConnectionSettings &settings, int timeoutSeconds) const override;
    static QString odbcValue(const QString &value);
    bool isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const override;

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/mssql.sql"); }
};

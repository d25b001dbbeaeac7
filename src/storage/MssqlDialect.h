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
    // Every value is wrapped in braces, so a password holding ';', '=' or '}'
    // reaches the server whole. Throws ConversionError for a value the
    // driver cannot take (see odbcValue).
    QString connectionString(const ConnectionSettings &settings, int timeoutSeconds) const override;
    // Microsoft's driver reads "}}" inside braces as one "}". FreeTDS has no
    // escape: a braced value ends at the first "}" followed by ";", so a value
    // holding "};" cannot be passed and is refused rather than let it end the
    // value early and smuggle in options of its own.
    static QString odbcValue(const QString &value);
    bool isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const override;

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/mssql.sql"); }
};

#pragma once

#include "storage/SqlDialect.h"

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
    // driver cannot take (see refusal()).
    QString connectionString(const ConnectionSettings &settings, int timeoutSeconds) const override;
    std::optional<SettingsRefusal> refusal(const ConnectionSettings &settings) const override;

    // How the ODBC driver reads a value in braces.
    enum class BraceRule {
        // Microsoft's drivers: a "}" inside the braces is written "}}".
        Doubled,
        // FreeTDS: the value ends at the first "}" followed by ";", and
        // there is no escape, so a value holding "};" cannot be given.
        FirstCloseBeforeSemicolon,
    };
    // The rule of the driver this program connects through.
    static BraceRule DriverBraceRule();
    // The value in braces, read back whole by a driver of the rule; nullopt
    // when such a driver cannot be given the value (rather than let it end
    // the value early and take the rest for options of its own).
    static std::optional<QString> bracedValue(const QString &value, BraceRule rule = DriverBraceRule());

    bool isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const override;
    QString lockTableStatement(const QString &table) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM %1 WITH (TABLOCKX, HOLDLOCK)").arg(table);
    }
    QString rowLockHint() const override { return QStringLiteral(" with (updlock, holdlock)"); }
    // Style 120 is "yyyy-mm-dd hh:mi:ss"; a shorter char keeps its start.
    QString dateTextPrefixExpression(const QString &column, int length) const override
    {
        return QStringLiteral("CONVERT(char(%2), %1, 120)").arg(column).arg(length);
    }
    QString nowAsTextExpression() const override
    {
        return QStringLiteral("CONVERT(varchar(23), CAST(SYSDATETIME() AS datetime2(3)), 121)");
    }

    QString identityInsertStatement(const QString &table, bool on) const override
    {
        return QStringLiteral("SET IDENTITY_INSERT %1 %2")
            .arg(table, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    QList<SqlText> identityCounter(const QString &table, qint64 largestId) const override;
    SqlText pageClause(qint64 offset, qint64 rows) const override
    {
        return SqlText().line(QStringLiteral(" offset ? rows fetch next ? rows only"), {offset, rows});
    }

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/mssql.sql"); }
};

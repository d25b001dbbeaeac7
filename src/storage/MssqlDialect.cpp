#include "storage/MssqlDialect.h"

#include "core/AppError.h"
#include "storage/InputText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

MssqlDialect::BraceRule MssqlDialect::DriverBraceRule()
{
#ifdef Q_OS_WIN
    return BraceRule::Doubled;
#else
    return BraceRule::FirstCloseBeforeSemicolon;
#endif
}

std::optional<QString> MssqlDialect::bracedValue(const QString &value, BraceRule rule)
{
    switch (rule) {
    case BraceRule::Doubled: {
        QString out = value;
        out.replace(u'}', QLatin1String("}}"));
        return u'{' + out + u'}';
    }
    case BraceRule::FirstCloseBeforeSemicolon:
        // The closing brace is followed by the ";" that separates the next
        // option, so a value that ends in "}" is still read whole.
        if (value.contains(QLatin1String("};")))
            return std::nullopt;
        return u'{' + value + u'}';
    }
    return std::nullopt;
}

namespace {

// The values as the connection string carries them, each with its field.
QList<std::pair<ConnectionField, QString>> odbcValues(const ConnectionSettings &settings)
{
    return {{ConnectionField::DataSource, MyHelper::TrimBlanks(settings.dataSource)},
            {ConnectionField::Database, MyHelper::TrimBlanks(settings.database)},
            {ConnectionField::UserId, settings.userId},
            {ConnectionField::Password, settings.password}};
}

} // namespace

std::optional<SettingsRefusal> MssqlDialect::refusal(const ConnectionSettings &settings) const
{
    for (const auto &[field, value] : odbcValues(settings))
        if (!bracedValue(value))
            return SettingsRefusal{field, QStringLiteral("不能包含“};”")};
    return std::nullopt;
}

QString MssqlDialect::connectionString(const ConnectionSettings &settings, int timeoutSeconds) const
{
    if (refusal(settings))
        throw ConversionError(QStringLiteral("SQL Server 连接设置中不能含有“};”。"));
    const auto braced = [](const QString &value) { return *bracedValue(value); };
    QString server = MyHelper::TrimBlanks(settings.dataSource);
    QStringList parts;
#ifdef Q_OS_WIN
    parts << QStringLiteral("DRIVER={ODBC Driver 17 for SQL Server}");
    if (settings.port > 0)
        server += u',' + QString::number(settings.port);
    parts << QStringLiteral("SERVER=") + braced(server);
#else
    parts << QStringLiteral("DRIVER={FreeTDS}") << QStringLiteral("SERVER=") + braced(server);
    if (settings.port > 0)
        parts << QStringLiteral("PORT=%1").arg(settings.port);
    parts << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
#endif
    parts << QStringLiteral("DATABASE=") + braced(MyHelper::TrimBlanks(settings.database))
          << QStringLiteral("UID=") + braced(settings.userId) << QStringLiteral("PWD=") + braced(settings.password)
          << QStringLiteral("LoginTimeout=%1").arg(qMax(1, timeoutSeconds));
    return parts.join(u';') + u';';
}

bool MssqlDialect::isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const
{
    if (SqlDialect::isConnectionDead(db, error))
        return true;
    const QVariant handle = db.driver()->handle();
    // The ODBC driver hands out its connection handle (an SQLHANDLE).
    if (!handle.isValid() || handle.data() == nullptr)
        return false;
    SQLHDBC hdbc = *static_cast<SQLHDBC const *>(handle.data());
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(rc) && dead == SQL_CD_TRUE;
}

void MssqlDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const
{
    db.setDatabaseName(connectionString(settings, timeoutSeconds));
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(qMax(1, timeoutSeconds)));
}

QList<SqlText> MssqlDialect::identityCounter(const QString &, qint64) const
{
    // Inserting an ID above the identity's current value raises it by
    // itself. Lowering it (DBCC CHECKIDENT) would outlast a rollback, and
    // IDs once given are never given again, so the counter goes on after
    // the larger of the restored IDs and those the table had given before.
    return {};
}

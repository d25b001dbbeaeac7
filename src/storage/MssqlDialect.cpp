#include "MssqlDialect.h"

#include "AppError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

QString MssqlDialect::odbcValue(const QString &value)
{
#ifdef Q_OS_WIN
    QString out = value;
    out.replace(u'}', QLatin1String("}}"));
    return u'{' + out + u'}';
#else
    if (value.contains(QLatin1String("};")))
        throw ConversionError(QStringLiteral("SQL Server 连接设置中不能含有“};”。"));
    return u'{' + value + u'}';
#endif
}

QString MssqlDialect::connectionString(const ConnectionSettings &settings, int timeoutSeconds) const
{
    QString server = settings.dataSource.trimmed();
    QStringList parts;
#ifdef Q_OS_WIN
    parts << QStringLiteral("DRIVER={ODBC Driver 17 for SQL Server}");
    if (settings.port > 0)
        server += u',' + QString::number(settings.port);
    parts << QStringLiteral("SERVER=") + odbcValue(server);
#else
    parts << QStringLiteral("DRIVER={FreeTDS}") << QStringLiteral("SERVER=") + odbcValue(server);
    if (settings.port > 0)
        parts << QStringLiteral("PORT=%1").arg(settings.port);
    parts << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
#endif
    parts << QStringLiteral("DATABASE=") + odbcValue(settings.database.trimmed())
          << QStringLiteral("UID=") + odbcValue(settings.userId)
          << QStringLiteral("PWD=") + odbcValue(settings.password)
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
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(qMax(1, timeoutSeconds)));
}

#include "storage/PgsqlDialect.h"

#include "storage/InputText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace {
// libpq's key=value form: values in single quotes with \ and ' escaped.
QString conninfoValue(const QString &value)
{
    QString out = value;
    out.replace(u'\\', QLatin1String("\\\\"));
    out.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + out + u'\'';
}
} // namespace

void PgsqlDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const
{
    db.setHostName(MyHelper::TrimBlanks(settings.dataSource));
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setDatabaseName(MyHelper::TrimBlanks(settings.database));
    db.setUserName(settings.userId);
    db.setPassword(settings.password);
    // Keepalives let a connection whose peer vanished fail instead of hang.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;"
                                        "keepalives_interval=5;keepalives_count=3")
                             .arg(qMax(1, timeoutSeconds)));
}

QString PgsqlDialect::connectionString(const ConnectionSettings &settings, int timeoutSeconds) const
{
    QStringList parts;
    parts << QStringLiteral("host=") + conninfoValue(MyHelper::TrimBlanks(settings.dataSource));
    if (settings.port > 0)
        parts << QStringLiteral("port=%1").arg(settings.port);
    parts << QStringLiteral("dbname=") + conninfoValue(MyHelper::TrimBlanks(settings.database))
          << QStringLiteral("user=") + conninfoValue(settings.userId)
          << QStringLiteral("password=") + conninfoValue(settings.password)
          << QStringLiteral("connect_timeout=%1").arg(qMax(1, timeoutSeconds));
    return parts.join(u' ');
}

QString PgsqlDialect::translate(const QString &statement) const
{
    static const QRegularExpression bracket(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    QString out = statement;
    if (out.contains(u'[')) {
        QString replaced;
        qsizetype last = 0;
        for (auto it = bracket.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            replaced += out.mid(last, m.capturedStart() - last);
            replaced += u'"' + m.captured(1).toLower() + u'"';
            last = m.capturedEnd();
        }
        replaced += out.mid(last);
        out = replaced;
    }
    return out;
}

QVariant PgsqlDialect::bindValue(const QVariant &value) const
{
    // Sent as text and typed by the server from the column it meets, so no
    // time zone is attached to a receipt's local date and time.
    return DateAsText(value);
}

bool PgsqlDialect::isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const
{
    // 57P01..57P03: the server ended the session (shut down, restarted, or an
    // administrator terminated it); the connection is gone even if the
    // client has not noticed the closed socket yet.
    if (SqlDialect::isConnectionDead(db, error) || error.nativeErrorCode().startsWith(QLatin1String("57P")))
        return true;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    auto *conn = *static_cast<PGconn *const *>(handle.data());
    return conn == nullptr || PQstatus(conn) == CONNECTION_BAD;
}

QStringList PgsqlDialect::sessionSetup() const
{
    // No compiling of statements to machine code: the program's statements
    // end in well under a second, and a statistic over a million lines
    // spent a fifth of its time compiling (a server without it refuses the
    // setting, which changes nothing).
    return {QStringLiteral("SET client_encoding TO 'UTF8'"), QStringLiteral("SET DateStyle TO ISO, YMD"),
            QStringLiteral("SET jit = off")};
}

bool PgsqlDialect::beginSnapshot(QSqlDatabase &db) const
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
}

QList<SqlText> PgsqlDialect::identityCounter(const QString &table, qint64 largestId) const
{
    // setval() would stay even when the restore is rolled back; restarting
    // the identity is a change of the table, undone with the transaction.
    return {SqlText().line(
        QStringLiteral(" ALTER TABLE %1 ALTER COLUMN ID RESTART WITH %2").arg(table).arg(largestId + 1))};
}

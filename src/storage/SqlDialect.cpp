#include "storage/SqlDialect.h"

#include "storage/MssqlDialect.h"
#include "storage/PgsqlDialect.h"
#include "storage/SqliteDialect.h"

#include "core/AppError.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

const SqlDialect &SqlDialect::forKind(DatabaseKind kind)
{
    static const MssqlDialect mssql;
    static const PgsqlDialect pgsql;
    static const SqliteDialect sqlite;
    switch (kind) {
    case DatabaseKind::Pgsql:
        return pgsql;
    case DatabaseKind::Sqlite:
        return sqlite;
    case DatabaseKind::Mssql:
        break;
    }
    return mssql;
}

QVariant SqlDialect::bindValue(const QVariant &value) const
{
    return WholeSeconds(value);
}

QVariant SqlDialect::WholeSeconds(const QVariant &value)
{
    // Times are kept to the whole second on every kind of database. A
    // millisecond bound would be kept, or rounded by SQL Server's datetime
    // (.999 to the next second), and a receipt at 23:59:59.5 would fall
    // outside every range that ends at 23:59:59.
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    QDateTime moment = value.toDateTime();
    const QTime time = moment.time();
    moment.setTime(QTime(time.hour(), time.minute(), time.second()));
    return moment;
}

int SqlDialect::rowsPerInsert(int columns) const
{
    // SQL Server takes at most 2 100 parameters per statement.
    return qBound(1, 2000 / qMax(1, columns), 200);
}

QVariant SqlDialect::DateAsText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return WholeSeconds(value).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value;
    }
}

bool SqlDialect::isConnectionDead(const QSqlDatabase &db, const QSqlError &error) const
{
    // SQLSTATE class 08 is "connection exception" on every server.
    return !db.isOpen() || error.nativeErrorCode().startsWith(QLatin1String("08"));
}

bool SqlDialect::begin(QSqlDatabase &db) const
{
    return db.transaction();
}

bool SqlDialect::beginSnapshot(QSqlDatabase &db) const
{
    return db.transaction();
}

// The scripts are compiled into this static library; its resources must be
// registered by hand before first use.
static void registerSchemaResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(done);
}

QStringList SqlDialect::schemaStatements(int version) const
{
    registerSchemaResources();
    QString resource = schemaResource();
    if (version > 1)
        resource.replace(QLatin1String(".sql"), QStringLiteral("-%1.sql").arg(version));
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("找不到建表脚本 %1。").arg(resource));
    return SplitScript(QString::fromUtf8(file.readAll()));
}

QStringList SqlDialect::SplitScript(const QString &script)
{
    QStringList statements;
    QString current;
    // Inside a body a line ending in ";" ends one of the body's own
    // statements, not the one that creates it: a dollar-quoted function body
    // ($$ ... $$) runs until the closing $$, a trigger body from a line
    // "BEGIN" to a line "END;".
    bool inDollarQuote = false;
    bool inTriggerBody = false;
    const QStringList lines = script.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || (!inDollarQuote && trimmed.startsWith(QLatin1String("--"))))
            continue;
        current += line + u'\n';
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inDollarQuote = !inDollarQuote;
        if (inDollarQuote)
            continue;
        if (trimmed.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
            inTriggerBody = true;
            continue;
        }
        if (inTriggerBody) {
            if (trimmed.compare(QLatin1String("END;"), Qt::CaseInsensitive) != 0)
                continue;
            inTriggerBody = false;
        }
        if (trimmed.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("建表脚本在语句结束前中断：%1").arg(current.trimmed().left(80)));
    return statements;
}

#include "storage/SqliteDialect.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>

QString SqliteDialect::fileUri(const QString &path)
{
    QString p = QDir::fromNativeSeparators(path);
    p.replace(u'%', QLatin1String("%25"));
    p.replace(u'?', QLatin1String("%3f"));
    p.replace(u'#', QLatin1String("%23"));
    // An empty authority: "file:/home/..." and "file:/C:/...", and
    // "file:////server/share/..." for a network path.
    QString uri = QStringLiteral("file:");
    if (p.startsWith(QLatin1String("//")))
        uri += QLatin1String("//");
    else if (!p.startsWith(u'/'))
        uri += u'/';
    // Read and write, but never create: a missing file is an error, not a
    // new empty database.
    return uri + p + QStringLiteral("?mode=rw");
}

void SqliteDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const
{
    db.setDatabaseName(fileUri(settings.sqliteFilePath()));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(qMax(1, timeoutSeconds) * 1000));
}

QString SqliteDialect::connectionString(const ConnectionSettings &settings, int) const
{
    return QStringLiteral("Data Source=") + settings.sqliteFilePath() + u';';
}

QVariant SqliteDialect::bindValue(const QVariant &value) const
{
    return DateAsText(value);
}

bool SqliteDialect::begin(QSqlDatabase &db) const
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

QStringList SqliteDialect::sessionSetup() const
{
    // A write-ahead log keeps readers and the writer apart, and a receipt's
    // one transaction costs one sync instead of one per statement.
    // A statistic that groups a million lines sorts them; SQLite sorts large
    // sets in parts on helper threads when allowed to (it is not by
    // default), one per processor core here, up to four.
    const int sortThreads = std::clamp(QThread::idealThreadCount(), 1, 4);
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
            QStringLiteral("PRAGMA foreign_keys=ON"), QStringLiteral("PRAGMA threads=%1").arg(sortThreads)};
}

bool SqliteDialect::beginSnapshot(QSqlDatabase &db) const
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("BEGIN"));
}

QList<SqlText> SqliteDialect::identityCounter(const QString &table, qint64 largestId) const
{
    // The counter is a row of sqlite_sequence, part of the transaction.
    QList<SqlText> statements{SqlText().line(QStringLiteral(" delete from sqlite_sequence where name = ?"), {table})};
    if (largestId > 0)
        statements.append(SqlText().line(QStringLiteral(" insert into sqlite_sequence (name, seq) values (?, ?)"),
                                         {table, largestId}));
    return statements;
}

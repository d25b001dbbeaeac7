#pragma once

#include "storage/SqlDialect.h"

// The embedded single-file database.
class SqliteDialect final : public SqlDialect
{
public:
    DatabaseKind kind() const override { return DatabaseKind::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    // Opens the settings' file for reading and writing, never creating it
    // (the embedded database is made in one place only, EmbeddedDatabase).
    void configure(QSqlDatabase &db, const ConnectionSettings &settings, int timeoutSeconds) const override;
    // The file as an SQLite URI that opens it without creating it.
    static QString fileUri(const QString &path);
    QString connectionString(const ConnectionSettings &settings, int timeoutSeconds) const override;
    // SQLite has no date type: dates are stored as "yyyy-MM-dd hh:mm:ss",
    // which sorts and compares in time order.
    QVariant bindValue(const QVariant &value) const override;
    QStringList sessionSetup() const override;
    // Takes the write lock at once, so two writers wait for each other
    // instead of failing when the first one upgrades its lock.
    bool begin(QSqlDatabase &db) const override;
    // BEGIN IMMEDIATE already holds every other writer off.
    QString lockTableStatement(const QString &) const override { return QString(); }
    // Dates are stored as that text already.
    QString dateTextPrefixExpression(const QString &column, int length) const override
    {
        return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(length);
    }
    QString nowAsTextExpression() const override
    {
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')");
    }

    // Reads without taking the write lock: the write-ahead log keeps the
    // picture the first read saw until the transaction ends.
    bool beginSnapshot(QSqlDatabase &db) const override;
    QList<SqlText> identityCounter(const QString &table, qint64 largestId) const override;
    // In the same process a prepared row costs no round trip, while the
    // driver's cost of binding grows with the square of a statement's
    // parameters.
    int rowsPerInsert(int) const override { return 1; }
    bool readsBesideRestore() const override { return true; }
    // The columns compare A to Z without case (NOCASE), which costs more
    // per comparison than bytes.
    QString exactTextKey(const QString &column) const override { return column + QStringLiteral(" collate binary"); }

    bool indexesProductText() const override { return true; }

protected:
    QString schemaResource() const override { return QStringLiteral(":/schema/sqlite.sql"); }
};

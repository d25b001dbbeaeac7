/*
 * Exposes the libpq connection under a Qt QPSQL connection and turns libpq failures into
 * Database::StatementError exceptions. Of digs the PGconn out of the driver handle. Fail builds
 * the error from a result or, without one, from the connection. TakeResults drains everything a
 * statement produced and then raises the first refusal.
 */
#include "storage/PgsqlConnection.h"

#include "core/AppError.h"
#include "storage/Database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <memory>

namespace PgsqlConnection {

PGconn *Of(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The driver hands its PGconn out under the structure's own name.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds a PGconn pointer, so constData points at that pointer and is dereferenced
    // once.
    return *static_cast<PGconn *const *>(handle.constData());
}

void Fail(QSqlDatabase &db, PGconn *conn, const PGresult *result)
{
    if (result)
        throw Database::StatementError(db,
                                       QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(result)).trimmed(),
                                                 QSqlError::StatementError,
                                                 QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE))));
    const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // A broken connection gets SQLSTATE 08006, whose class 08 SqlDialect::isConnectionDead treats
    // as a dead connection.
    const QString state = PQstatus(conn) == CONNECTION_OK ? QString() : QStringLiteral("08006");
    throw Database::StatementError(db, QSqlError(QString(), message, QSqlError::ConnectionError, state));
}

void TakeResults(QSqlDatabase &db, PGconn *conn)
{
    PGresult *refused = nullptr;
    // Every result is read until PQgetResult gives null; otherwise the connection stays busy for
    // the next command.
    while (PGresult *result = PQgetResult(conn)) {
        if (!refused && PQresultStatus(result) != PGRES_COMMAND_OK)
            refused = result;
        else
            PQclear(result);
    }
    if (refused) {
        // Fail never returns, so this owner frees the kept result while the exception leaves.
        const std::unique_ptr<PGresult, void (*)(PGresult *)> owner(refused, PQclear);
        Fail(db, conn, refused);
    }
}

} // namespace PgsqlConnection

#pragma once

#include <QSqlDatabase>
#include <libpq-fe.h>

// The PostgreSQL connection under one of the Qt driver, for the work that
// goes past the driver (COPY in and out). For the storage layer's own
// sources: it needs libpq's header.
namespace PgsqlConnection {

// The driver's connection; null when db is no PostgreSQL connection.
PGconn *Of(QSqlDatabase &db);
// Throws what the statement's result reports or, without one, what the
// connection does; a connection the server closed counts as lost, as the
// driver's own errors do.
[[noreturn]] void Fail(QSqlDatabase &db, PGconn *conn, const PGresult *result = nullptr);
// Takes every result of the statement sent last; throws the first that
// refuses it.
void TakeResults(QSqlDatabase &db, PGconn *conn);

} // namespace PgsqlConnection

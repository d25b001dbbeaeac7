#include "storage/TableReader.h"

#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/PgsqlConnection.h"
#include "storage/SqlDialect.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace TableReader {

namespace {

using BackupFormat::ColumnKind;
using BackupFormat::Table;
using BackupFormat::Utf8Row;
using RowHandler = std::function<void(const Utf8Row &)>;

// The driver's SQLite connection; null for another kind of database.
sqlite3 *sqliteOf(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The rows of the embedded database through SQLite's own interface, on
// the driver's connection (it is used from this thread only).
void readSqlite(QSqlDatabase &db, sqlite3 *handle, const Table &table, const RowHandler &row)
{
    const QString sql = QStringLiteral("select %1 from %2 order by %3")
                            .arg(table.statementNames().join(QStringLiteral(", ")), table.name, table.orderColumn());
    sqlite3_stmt *statement = nullptr;
    const auto failed = [&] {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        throw Database::StatementError(db, QSqlError(QString(), message, QSqlError::StatementError));
    };
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        failed();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owner(statement, sqlite3_finalize);
    const int columns = int(table.columns.size());
    Utf8Row values(columns);
    QList<QByteArray> scratch(columns);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            return;
        if (step != SQLITE_ROW)
            failed();
        for (int c = 0; c < columns; ++c) {
            const ColumnKind kind = table.columns.at(c).kind;
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                values[c].reset();
                break;
            case SQLITE_FLOAT:
                values[c] =
                    BackupFormat::CanonicalUtf8(QVariant(sqlite3_column_double(statement, c)), kind, scratch[c]);
                break;
            case SQLITE_BLOB:
                values[c] = BackupFormat::CanonicalUtf8(
                    QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, c)),
                                        sqlite3_column_bytes(statement, c))),
                    kind, scratch[c]);
                break;
            default: { // an integer, in its decimal digits, or a text
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
                values[c] = BackupFormat::CanonicalUtf8(QByteArrayView(text, sqlite3_column_bytes(statement, c)), kind,
                                                        scratch[c]);
            }
            }
        }
        row(values);
    }
}

// COPY's text form read back: a backslash starts an escape.
QByteArrayView unescaped(QByteArrayView field, QByteArray &out)
{
    if (!field.contains('\\'))
        return field;
    out.clear();
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            out.append(c);
            continue;
        }
        const char e = field.at(++i);
        switch (e) {
        case 'b':
            out.append('\b');
            break;
        case 'f':
            out.append('\f');
            break;
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 'v':
            out.append('\v');
            break;
        default: // the backslash itself, and any character escaped as itself
            out.append(e);
        }
    }
    return out;
}

// The rows of a PostgreSQL table as one COPY stream on the driver's
// connection, inside its transaction. Date-times are written out by the
// server in one fixed form, whatever the session's date style.
void readPgsql(QSqlDatabase &db, PGconn *conn, const Table &table, const RowHandler &row)
{
    QStringList select;
    for (const BackupFormat::Column &column : table.columns)
        select.append(column.kind == ColumnKind::DateTime
                          ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS')").arg(column.name)
                          : column.name);
    const QString statement = Database::CurrentDialect().translate(
        QStringLiteral("copy (select %1 from %2 order by %3) to stdout")
            .arg(select.join(QStringLiteral(", ")), table.name, table.orderColumn()));
    PGresult *started = PQexec(conn, statement.toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_OUT) {
        const std::unique_ptr<PGresult, void (*)(PGresult *)> owner(started, PQclear);
        PgsqlConnection::Fail(db, conn, started);
    }
    PQclear(started);
    const int columns = int(table.columns.size());
    Utf8Row values(columns);
    QList<QByteArray> scratch(columns);
    QList<QByteArray> escapes(columns);
    const auto nextLine = [conn](char **line) { return PQgetCopyData(conn, line, 0); };
    try {
        for (;;) {
            char *line = nullptr;
            const int length = nextLine(&line);
            if (length < 0)
                break;
            const std::unique_ptr<char, void (*)(void *)> owner(line, PQfreemem);
            QByteArrayView rest(line, length);
            if (rest.endsWith('\n'))
                rest.chop(1);
            for (int c = 0; c < columns; ++c) {
                const qsizetype tab = rest.indexOf('\t');
                const QByteArrayView field = tab < 0 ? rest : rest.first(tab);
                rest = tab < 0 ? QByteArrayView() : rest.sliced(tab + 1);
                if (field == "\\N")
                    values[c].reset();
                else
                    values[c] =
                        BackupFormat::CanonicalUtf8(unescaped(field, escapes[c]), table.columns.at(c).kind, scratch[c]);
            }
            row(values);
        }
    } catch (...) {
        // Whoever took the rows stopped (a cancel, a full disk): the rest of
        // the stream is let go, so that the connection, and the transaction
        // open on it, take statements again. Cancelling the statement would
        // cost less time but fail the transaction.
        char *line = nullptr;
        while (nextLine(&line) >= 0)
            PQfreemem(line);
        while (PGresult *result = PQgetResult(conn))
            PQclear(result);
        throw;
    }
    // The end of the stream, or the error that cut it off.
    PgsqlConnection::TakeResults(db, conn);
    if (PQstatus(conn) != CONNECTION_OK)
        PgsqlConnection::Fail(db, conn);
}

} // namespace

bool Read(QSqlDatabase &db, const Table &table, const RowHandler &row)
{
    if (sqlite3 *handle = sqliteOf(db)) {
        readSqlite(db, handle, table, row);
        return true;
    }
    if (PGconn *conn = PgsqlConnection::Of(db)) {
        readPgsql(db, conn, table, row);
        return true;
    }
    return false;
}

} // namespace TableReader

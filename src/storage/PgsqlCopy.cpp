/*
 * Streams rows into one table with COPY FROM STDIN. The constructor sends the COPY and requires
 * the server to enter copy-in state. addRow appends each row to m_buffer in COPY's text form, and
 * send pushes the buffer once it reaches SendAt. finish flushes the buffer, ends the copy and
 * collects the outcome. m_open tells the destructor whether a copy is still running and must be
 * abandoned.
 */
#include "storage/PgsqlCopy.h"

#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/PgsqlConnection.h"
#include "storage/SqlDialect.h"

#include <libpq-fe.h>

namespace {

// Sent to the server in pieces of about this size.
constexpr qsizetype SendAt = 1 << 20;

PGconn *connectionOf(QSqlDatabase &db)
{
    PGconn *conn = PgsqlConnection::Of(db);
    if (!conn)
        throw DatabaseError(QStringLiteral("数据库连接不是 PostgreSQL 连接，无法成批写入。"));
    return conn;
}

// COPY's text form: a backslash, a tab and the line breaks are escaped.
void appendField(QByteArray &out, const BackupFormat::Value &value)
{
    // An empty Value becomes \N, COPY's null marker.
    if (!value) {
        out.append("\\N");
        return;
    }
    const QByteArray bytes = value->toUtf8();
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            out.append("\\\\");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        default:
            out.append(c);
        }
    }
}

} // namespace

PgsqlCopy::PgsqlCopy(QSqlDatabase &db, const BackupFormat::Table &table) : m_db(db), m_connection(connectionOf(db))
{
    const QString statement = Database::CurrentDialect().translate(
        QStringLiteral("copy %1 (%2) from stdin").arg(table.name, table.statementNames().join(QStringLiteral(", "))));
    auto *conn = static_cast<PGconn *>(m_connection);
    PGresult *result = PQexec(conn, statement.toUtf8().constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    // The result is already cleared, so fail reports what the connection's error message holds.
    if (!started)
        fail();
    m_open = true;
    // A row is appended before the size check, so the buffer can pass SendAt by one row; the extra
    // room covers ordinary rows.
    m_buffer.reserve(SendAt + 64 * 1024);
}

PgsqlCopy::~PgsqlCopy()
{
    if (!m_open)
        return;
    auto *conn = static_cast<PGconn *>(m_connection);
    // Ending with an error message makes the server reject the whole copy. The results are drained
    // so the connection can take the rollback.
    PQputCopyEnd(conn, "abandoned");
    while (PGresult *result = PQgetResult(conn))
        PQclear(result);
}

void PgsqlCopy::addRow(const QList<BackupFormat::Value> &row)
{
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (c > 0)
            m_buffer.append('\t');
        appendField(m_buffer, row.at(c));
    }
    m_buffer.append('\n');
    // With SendAt at 1 MiB, the 1 MiB of data goes out on the row that reaches it, not row by row.
    if (m_buffer.size() >= SendAt)
        send();
}

void PgsqlCopy::send()
{
    if (m_buffer.isEmpty())
        return;
    // PQputCopyData returns 1 when the data was queued; 0 or -1 counts as failure.
    if (PQputCopyData(static_cast<PGconn *>(m_connection), m_buffer.constData(), int(m_buffer.size())) != 1)
        fail();
    m_buffer.clear();
}

void PgsqlCopy::finish()
{
    send();
    auto *conn = static_cast<PGconn *>(m_connection);
    // Cleared before ending, so a throw from here on does not make the destructor end the copy a
    // second time.
    m_open = false;
    if (PQputCopyEnd(conn, nullptr) != 1)
        fail();
    // Here a row the server refused surfaces, with its SQLSTATE.
    PgsqlConnection::TakeResults(m_db, conn);
}

void PgsqlCopy::fail()
{
    PgsqlConnection::Fail(m_db, static_cast<PGconn *>(m_connection));
}

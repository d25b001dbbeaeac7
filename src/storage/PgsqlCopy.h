#pragma once

#include "storage/BackupFormat.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Rows streamed into a PostgreSQL table with COPY … FROM STDIN on a
// connection of the Qt driver, inside whatever transaction is open there:
// one stream instead of a statement per block of rows, for the whole of a
// table at once (a restore). Values are canonical texts (BackupFormat),
// which the server reads in its own text forms.
class PgsqlCopy
{
public:
    // Starts the copy into those columns (names as the program's statements
    // write them). Throws DatabaseError.
    PgsqlCopy(QSqlDatabase &db, const BackupFormat::Table &table);
    // A copy not finished is abandoned, which fails the transaction.
    ~PgsqlCopy();

    void addRow(const QList<BackupFormat::Value> &row);
    // Sends what is left and ends the copy; throws DatabaseError when the
    // server refused a row or the connection was lost.
    void finish();

private:
    Q_DISABLE_COPY_MOVE(PgsqlCopy)
    void send();
    [[noreturn]] void fail();

    QSqlDatabase &m_db;
    void *m_connection; // PGconn
    QByteArray m_buffer;
    bool m_open = false;
};

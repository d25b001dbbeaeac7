/*
 * Reads a file's length and first bytes through SQLite's file layer on a read-only connection, and
 * recognises a database by its header. Each way out of ReadHead closes the connection, and opened
 * is set only after both reads succeed.
 */
#include "storage/SqliteFile.h"

#include <sqlite3.h>

namespace SqliteFile {

Head ReadHead(const QString &path, int count)
{
    Head head;
    sqlite3 *db = nullptr;
    // Opening reads nothing and writes nothing; the descriptor it takes is
    // SQLite's, so closing it here leaves the process's locks as they are.
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // A null handle means SQLite could not even allocate one; closing null does nothing.
        head.error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        return head;
    }
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods) {
        head.error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return head;
    }
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        head.error = QStringLiteral("无法读取文件长度");
        sqlite3_close_v2(db);
        return head;
    }
    head.size = size;
    // A 6-byte file asked for 100 bytes gives 6.
    const int wanted = static_cast<int>(qMin<sqlite3_int64>(count, size));
    head.bytes.resize(wanted);
    if (wanted > 0 && file->pMethods->xRead(file, head.bytes.data(), wanted, 0) != SQLITE_OK) {
        head.error = QStringLiteral("无法读取文件");
        head.bytes.clear();
        sqlite3_close_v2(db);
        return head;
    }
    head.opened = true;
    sqlite3_close_v2(db);
    return head;
}

bool StartsAsDatabase(const QByteArray &bytes)
{
    // The explicit length keeps the trailing NUL in the 16 bytes.
    static const QByteArray header("SQLite format 3\0", 16);
    return bytes.startsWith(header);
}

} // namespace SqliteFile

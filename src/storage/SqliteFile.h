#pragma once

#include <QByteArray>
#include <QString>

// Reading an SQLite file's own bytes without costing this process its locks.
//
// On POSIX systems a process's locks on a file belong to the process, not to
// the descriptor that took them: closing any descriptor of the file drops
// every lock the process holds on it, and SQLite's connections then run on
// without theirs. Another program on the same file then takes itself for the
// last user and removes the write-ahead log still in use. So a file that a
// connection of this process may have open (the database, a backup chosen
// from it) is never opened by path with QFile, fopen or the like: it is read
// through SQLite's own file layer, which keeps a descriptor open while the
// process holds locks on the file.
namespace SqliteFile {

struct Head {
    bool opened = false;
    QString error;    // why it could not be opened or read
    QByteArray bytes; // the first bytes asked for, fewer when the file is shorter
    qint64 size = -1; // the file's length in bytes
};

// The first `count` bytes of the file and its length, read only.
Head ReadHead(const QString &path, int count);

// Every SQLite database file starts with these 16 bytes.
bool StartsAsDatabase(const QByteArray &bytes);

} // namespace SqliteFile

#pragma once

#include "storage/ConnectionSettings.h"

#include <QString>

class QSqlDatabase;

// The embedded database file. The program makes one by itself only where a
// fresh installation's settings name it (Zelvan.db in the program's Data
// folder) and only while it has never made it there; any other file is made
// only on request (initialising it from the connection window). A missing
// file, and a file that is no database of this program, is reported by name
// and never replaced or written to: a moved or mistyped file name must not
// quietly become a new, empty database.
namespace EmbeddedDatabase {

// Zelvan.db in the program's Data folder.
QString DefaultFilePath();

// The messages that name the file.
QString MissingMessage(const QString &path);
QString InvalidMessage(const QString &path);
QString UnreadableMessage(const QString &path, const QString &reason = QString());

// Makes sure the settings' file is there and starts as an SQLite database;
// throws DatabaseError (unreachable) with one of the messages above when it
// does not. A file absent where a fresh installation keeps it is created
// first when create is true. False only when the file is absent and may be
// created at first use (create false).
bool RequireFile(const ConnectionSettings &settings, bool create);

// Throws DatabaseError (unreachable) with InvalidMessage when the open
// connection holds no tables of this program. Reads only.
void RequireTables(const QSqlDatabase &db, const QString &path);

// Whether the two paths name one file: by the file itself where both exist
// (a link, another spelling of the folder), by the name otherwise; letter
// case aside on Windows.
bool SameFile(const QString &a, const QString &b);

// Removes a database file this program made and no connection holds any
// more, with what SQLite kept beside it: a log left behind would be read
// into the next file made under that name. (Removing opens nothing.)
void RemoveFile(const QString &path);

// Whether path names the embedded database the settings use, or one of the
// files SQLite keeps beside it (-wal, -shm, -journal): a file that nothing
// but SQLite may open or replace while the program runs. False for a server.
bool IsDatabaseFile(const QString &path, const ConnectionSettings &settings);
// The refusal to write another file over it.
QString InUseMessage(const QString &path);

enum class CreateResult { Created, AlreadyThere, Failed };
// Creates the file with tables, print settings and "admin": built under a
// temporary name beside it and renamed into place, so the file appears
// complete or not at all, and an existing file is never touched.
// *message receives the reason of a failure.
CreateResult Create(const QString &path, QString *message = nullptr);

} // namespace EmbeddedDatabase

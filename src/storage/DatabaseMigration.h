#pragma once

#include "storage/BackupFile.h"
#include "storage/ConnectionSettings.h"
#include "storage/DatabaseBackup.h"

#include <QString>

// Moving the office's database to another place: from the embedded file to
// a database server, from one server to another, or from a server down to
// an embedded file. The current database is copied as one picture of a
// moment into the target, every table's rows are read back there and
// compared with the source's counts and hashes, and only then does this
// workstation's settings file name the target. Administrators only.
namespace DatabaseMigration {

// The target holds receipts already: the move never mixes two offices'
// data, nor replaces what may be the only copy of something.
class TargetNotEmpty : public BackupFile::Refused
{
public:
    TargetNotEmpty(const ConnectionSettings &target, qint64 receipts);
};

struct Result {
    BackupFile::Summary copied; // what the target holds now, from the source
    ConnectionSettings source;
    ConnectionSettings target;
};

// Runs on the calling thread (call it from a worker thread to keep a window
// responsive): the target is an empty server database (initialised first
// when it has no tables yet), a new embedded file (made here) or an
// embedded file of this program without receipts. The target's rows are
// replaced in one transaction that holds the source's rows, its operation
// log followed by one row "迁移数据库" naming source, target and rows; a
// failure, a lost connection or a cancel rolls it back, removes an embedded
// file made here, and leaves the source and the settings file as they were.
// options.progress sees the whole move (copy, write, read back);
// options.beforeRow is for tests, as for a restore. Throws AppError
// (permission), TargetNotEmpty, BackupFile::Refused, BackupFile::Cancelled
// or DatabaseError.
Result Migrate(const ConnectionSettings &target, const DatabaseBackup::RestoreOptions &options = {});

// Whether both settings name the same database (the same server, port and
// database, the same embedded file), whatever the letter case of the names,
// a port left at the kind's standard, or the way a file's path is written.
bool SameDatabase(const ConnectionSettings &a, const ConnectionSettings &b);

} // namespace DatabaseMigration

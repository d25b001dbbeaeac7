#pragma once

#include "storage/BackupFile.h"

#include <QJsonObject>
#include <QString>
#include <functional>

// Backing up the current database into a backup file and restoring it from
// one. Both are administrators' work: they throw AppError with the
// permission summary for anybody else. Both run on the calling thread's
// connection (call them from a worker thread to keep a window responsive)
// and keep only a block of rows in memory at a time.
namespace DatabaseBackup {

// Writes every table as one picture of a moment (other workstations go on
// working meanwhile) into path: first under a temporary name beside it,
// renamed over path only when whole, so path never holds half a backup.
// Then records the backup in the operation log. Throws DatabaseError,
// BackupFile::Refused (the file cannot be written) or BackupFile::Cancelled.
BackupFile::Summary Write(const QString &path, const BackupFile::Progress &progress = {});

// The same for the backup the program takes by itself (AutomaticBackup):
// whoever is logged in, since it is no user's choice; logged as automatic.
BackupFile::Summary WriteAutomatic(const QString &path, const BackupFile::Progress &progress = {});

struct RestoreOptions {
    BackupFile::Progress progress;
    // For tests: called before each row is written, with the table and the
    // row's place in it (1 for the first); what it throws ends the restore.
    std::function<void(const QString &table, qint64 row)> beforeRow;
};

struct RestoreResult {
    BackupFile::Summary restored;
    QString safetyBackup; // the backup of the database as it was before
};

// Checks the file whole first (BackupFile::Verify) and refuses a file that
// fails; then backs the current database up into SafetyBackupFolder() (on a
// thread of its own, beside the restore, which commits only once that
// backup is complete) and replaces every table's rows with the file's in
// one transaction, which checks every table's rows against the file's
// counts and hashes before it commits. The restore is logged in the same
// transaction, as the row that follows the restored log. Anything that
// stops it midway (a lost connection, an error, a cancel) leaves the
// database as it was. Identity counters go on after the largest ID
// restored. Throws DatabaseError, BackupFile::Refused or
// BackupFile::Cancelled.
RestoreResult Restore(const QString &path, const RestoreOptions &options = {});

// The backup of Write(), not logged: for work that logs in its own row (a
// restore's safety backup, a move to another database).
BackupFile::Summary WriteUnlogged(const QString &path, const BackupFile::Progress &progress = {});

// What replaces the tables records in the operation log, in the same
// transaction, as the row that follows the replaced log.
struct Replacement {
    QString action;
    // What the row says besides the replaced log's rows and last hash.
    QJsonObject detail;
    // Runs once other workstations are held off, before anything is
    // deleted; what it throws leaves the database as it was.
    std::function<void()> check;
    // Runs once every table is written and read back as the file has it,
    // before the counters move and the commit; what it throws undoes it all.
    std::function<void()> written;
};

// Restore()'s work after the checks and the safety backup: replaces every
// table's rows of the calling thread's database with those of the backup
// file at path, whose checked description is summary, in one transaction
// that compares every table's rows with the summary before it commits.
void ReplaceTables(const QString &path, const BackupFile::Summary &summary, const RestoreOptions &options,
                   const Replacement &replacement);

// Data/Backup in the program's folder: where the backups made before a
// restore go.
QString SafetyBackupFolder();

} // namespace DatabaseBackup

#pragma once

#include "storage/BackupFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The backup a workstation takes by itself at the first start of each day,
// whoever logs in: the office keeps a recent copy without anybody thinking
// of it. Files are named by the day ("自动备份-20150420.zbak"), so the first
// workstation of the day to start makes the day's file and the others find
// it there; only the newest are kept.
namespace AutomaticBackup {

// What the settings file says: [Backup] Folder (on the embedded database,
// Data/Backup when not set; on a server nothing is backed up unless it is
// set, since each workstation's own disk is no place for the office's
// data) and [Backup] Keep (30 when not set; at least 1).
struct Plan {
    QString folder; // empty: no automatic backups here
    int keep = 30;
};
Plan Configured();

QString FileName(const QDate &day);

struct Result {
    enum class What { Written, AlreadyToday, Off };
    What what = What::Off;
    QString path;        // the day's file (written or found)
    QStringList removed; // older automatic backups let go of
};

// Writes the day's backup into the plan's folder unless it is there
// already, then removes the oldest automatic backups beyond plan.keep
// (never another file). Throws what DatabaseBackup::Write throws, and
// BackupFile::Refused when the folder cannot be made.
Result RunIfDue(const Plan &plan, const QDate &today, const BackupFile::Progress &progress = {});

} // namespace AutomaticBackup

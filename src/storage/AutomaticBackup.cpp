/*
 * Decides and carries out the day's automatic backup. Configured reads the folder and the number
 * to keep from the settings file. RunIfDue then writes the day's file through
 * DatabaseBackup::WriteAutomatic unless the file is already there, and afterwards prunes the
 * oldest automatic backups.
 */
#include "storage/AutomaticBackup.h"

#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/IniHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace AutomaticBackup {

namespace {

const QString Prefix = QStringLiteral("自动备份-");

// Only files this program named, so that a file someone put into the folder
// is never removed.
bool isAutomatic(const QString &name)
{
    // Built once; matches only the prefix, eight digits and the backup suffix, e.g.
    // "自动备份-20150420.zbak", not "自动备份-2015.zbak".
    static const QRegularExpression pattern(QStringLiteral("^%1\\d{8}\\.%2$").arg(Prefix, BackupFile::Suffix()));
    return pattern.match(name).hasMatch();
}

QStringList keepNewest(const QString &folder, int keep)
{
    QDir dir(folder);
    QStringList ours;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (isAutomatic(name))
            ours.append(name);
    QStringList removed;
    // The names sort by day.
    for (qsizetype i = 0; i + keep < ours.size(); ++i)
        if (dir.remove(ours.at(i)))
            removed.append(dir.filePath(ours.at(i)));
    return removed;
}

} // namespace

Plan Configured()
{
    Plan plan;
    plan.folder =
        IniHelper::PathSetting(IniHelper::ReadIniString(QStringLiteral("Backup"), QStringLiteral("Folder"), QString()));
    // On a server an unset folder stays empty, which RunIfDue treats as automatic backups being
    // off.
    if (plan.folder.isEmpty() && !Database::CurrentSettings().isServer())
        plan.folder = DatabaseBackup::SafetyBackupFolder();
    // A Keep of 0 or less still keeps one file.
    plan.keep = qMax(1, IniHelper::ReadIniInteger(QStringLiteral("Backup"), QStringLiteral("Keep"), 30));
    return plan;
}

QString FileName(const QDate &day)
{
    return Prefix + day.toString(QStringLiteral("yyyyMMdd")) + u'.' + BackupFile::Suffix();
}

Result RunIfDue(const Plan &plan, const QDate &today, const BackupFile::Progress &progress)
{
    Result result;
    // Off: no path, nothing written or removed.
    if (plan.folder.isEmpty())
        return result;
    if (!QDir().mkpath(plan.folder))
        throw BackupFile::Refused(QStringLiteral("无法建立备份文件夹 %1。").arg(QDir::toNativeSeparators(plan.folder)));
    result.path = QDir(plan.folder).filePath(FileName(today));
    if (QFileInfo::exists(result.path)) {
        result.what = Result::What::AlreadyToday;
    } else {
        DatabaseBackup::WriteAutomatic(result.path, progress);
        result.what = Result::What::Written;
    }
    // Pruning runs whether the file was written or found; if writing throws, nothing is pruned.
    result.removed = keepNewest(plan.folder, plan.keep);
    return result;
}

} // namespace AutomaticBackup

/*
 * Gathers the backup window's texts and steps. The file choices check administrator rights and
 * then ask the presenter, while Backup, Check and Restore hand the work to BackupFile and
 * DatabaseBackup. Backup and Restore hold a CloseConnection guard, so the calling thread's
 * database connection is closed whether they return or throw.
 */
#include "app/BackupModel.h"

#include "core/AdministratorRights.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "storage/Database.h"

#include <QDir>

namespace {

// The work runs on a thread of its own, whose connection ends with it.
struct CloseConnection {
    // Closing happens on destruction, so an exception thrown by the work still releases the
    // connection.
    ~CloseConnection() { Database::CloseThreadConnection(); }
};

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString BackupModel::Caption()
{
    return QStringLiteral("备份与还原数据库");
}

QString BackupModel::ProposedFileName(const QDate &today)
{
    // For 2015-04-20 with the suffix zbak this gives 收据备份-20150420.zbak.
    return QStringLiteral("收据备份-%1.%2").arg(today.toString(QStringLiteral("yyyyMMdd")), BackupFile::Suffix());
}

QString BackupModel::FileFilter()
{
    return QStringLiteral("收据系统备份 (*.%1)").arg(BackupFile::Suffix());
}

QString BackupModel::Explanation()
{
    return QStringLiteral("备份数据库：把全部数据（收据、基础数据、用户、打印设置、操作日志）写入一个备份文件，"
                          "备份时其他工作站可以继续工作。\n"
                          "还原数据库：先检查备份文件是否完整，再自动备份当前数据库到程序目录的 Data\\Backup，"
                          "然后用备份文件替换数据库中的全部数据；还原中途出错时数据库保持原样。\n"
                          "只有管理员可以备份和还原。");
}

std::optional<QString> BackupModel::ChooseBackupFile(const QDate &today)
{
    // A refusal yields nullopt, the same result as a cancelled dialog.
    if (!RequireAdministrator())
        return std::nullopt;
    // Accept lets the administrator pick an existing file without being asked whether to replace
    // it. An empty path from the presenter means the dialog was cancelled.
    const QString path = AppContext::instance().presenter().chooseSaveFile(
        QStringLiteral("备份数据库"), ProposedFileName(today), FileFilter(), MessagePresenter::ExistingFile::Accept);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> BackupModel::ChooseRestoreFile()
{
    if (!RequireAdministrator())
        return std::nullopt;
    const QString path =
        AppContext::instance().presenter().chooseOpenFile(QStringLiteral("还原数据库"), QString(), FileFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

BackupFile::Summary BackupModel::Backup(const QString &path, const BackupFile::Progress &progress)
{
    const CloseConnection closeAtEnd;
    return DatabaseBackup::Write(path, progress);
}

BackupFile::Check BackupModel::Check(const QString &path, const BackupFile::Progress &progress)
{
    return BackupFile::Verify(path, progress);
}

DatabaseBackup::RestoreResult BackupModel::Restore(const QString &path, const BackupFile::Progress &progress)
{
    const CloseConnection closeAtEnd;
    // The progress callback fills the first member of the restore options; the second is left
    // default-constructed.
    return DatabaseBackup::Restore(path, {progress, {}});
}

QString BackupModel::RestoreQuestion(const QString &path, const BackupFile::Summary &summary)
{
    // The two \r\r pairs set the file's summary apart from the question and from the instruction.
    return QStringLiteral("将用备份文件 %1 替换数据库中的全部数据，当前的数据会先自动备份。\r\r%2\r\r"
                          "选【是】继续还原，选【否】取消操作")
        .arg(native(path), summary.description());
}

bool BackupModel::ConfirmRestore(const QString &path, const BackupFile::Summary &summary)
{
    // Answer::No makes No the preselected choice.
    return AppContext::instance().presenter().askConfirm(RestoreQuestion(path, summary), MessagePresenter::Answer::No);
}

QString BackupModel::BackupDone(const QString &path, const BackupFile::Summary &summary)
{
    return QStringLiteral("已备份到 %1\n%2").arg(native(path), summary.description());
}

QString BackupModel::CheckDone(const QString &path, const BackupFile::Summary &summary)
{
    return QStringLiteral("备份文件完整：%1\n%2").arg(native(path), summary.description());
}

QString BackupModel::RestoreDone(const QString &path, const DatabaseBackup::RestoreResult &result)
{
    return QStringLiteral("已从 %1 还原数据库。\n%2\n还原前的数据库已自动备份到 %3")
        .arg(native(path), result.restored.description(), native(result.safetyBackup));
}

#pragma once

#include "storage/BackupFile.h"
#include "storage/DatabaseBackup.h"

#include <QDate>
#include <QString>
#include <optional>

// The rules of the window "备份与还原数据库": administrators only, which file,
// what a backup holds, and the question before a restore. The long work
// (backup(), check(), restore()) runs on any thread, on that thread's own
// connection, which it closes again; the questions and messages go through
// the presenter on the interface thread.
class BackupModel
{
public:
    static QString Caption(); // "备份与还原数据库"
    // "收据备份-20150420.zbak"
    static QString ProposedFileName(const QDate &today);
    static QString FileFilter();
    // What the window says before anything was done.
    static QString Explanation();

    // Administrators only (the permission notice otherwise), then the file
    // to write or to read; nullopt when refused or cancelled.
    static std::optional<QString> ChooseBackupFile(const QDate &today);
    static std::optional<QString> ChooseRestoreFile();

    static BackupFile::Summary Backup(const QString &path, const BackupFile::Progress &progress);
    static BackupFile::Check Check(const QString &path, const BackupFile::Progress &progress);
    static DatabaseBackup::RestoreResult Restore(const QString &path, const BackupFile::Progress &progress);

    // The question before a restore, naming the file and what it holds;
    // No is preselected.
    static QString RestoreQuestion(const QString &path, const BackupFile::Summary &summary);
    static bool ConfirmRestore(const QString &path, const BackupFile::Summary &summary);

    // What the window shows after each step.
    static QString BackupDone(const QString &path, const BackupFile::Summary &summary);
    static QString CheckDone(const QString &path, const BackupFile::Summary &summary);
    static QString RestoreDone(const QString &path, const DatabaseBackup::RestoreResult &result);
};

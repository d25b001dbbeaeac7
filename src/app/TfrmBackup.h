#pragma once

#include "storage/BackupFile.h"
#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QString>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

// "备份与还原数据库", for administrators: "备份数据库" (btnBackup) writes a
// backup file, "检查备份文件" (btnVerify) checks one, "还原数据库"
// (btnRestore) checks a file, shows what it holds and asks before it
// replaces the database. The long work runs off the interface thread with
// its progress shown; memInfo shows what the last file holds. The rules are
// BackupModel's.
class TfrmBackup : public FormWindow
{
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *parent = nullptr);

    void btnBackupClick();
    void btnVerifyClick();
    void btnRestoreClick();

    QString shownText() const;

    // Runs work on its own thread behind a progress box "title" over parent
    // saying label; false when the user cancelled it (nothing changed).
    static bool RunLong(QWidget *parent, const QString &title, const QString &label,
                        const std::function<void(const BackupFile::Progress &)> &work);

private:
    struct CheckedFile {
        QString path;
        BackupFile::Summary summary;
    };
    // Asks for a backup file and checks it whole, showing what it holds or
    // what is wrong with it; nullopt when none was chosen, it was cancelled
    // or the file is refused.
    std::optional<CheckedFile> chooseAndCheck(const QString &title);
    bool runLong(const QString &title, const QString &label,
                 const std::function<void(const BackupFile::Progress &)> &work)
    {
        return RunLong(this, title, label, work);
    }

    QPushButton *btnBackup;
    QPushButton *btnVerify;
    QPushButton *btnRestore;
    QPlainTextEdit *memInfo;
    WriteGuard m_writes;
};

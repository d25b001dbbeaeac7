/*
 * Builds the backup page and runs its three actions. Each button handler asks BackupModel for a
 * file. It runs the slow step through RunLong, so the step happens behind a progress box. The
 * outcome goes to memInfo, and for backup and restore also to an information message. Restore goes
 * through chooseAndCheck first, so a file is checked whole and confirmed before
 * BackupModel::Restore is called.
 */
#include "app/TfrmBackup.h"

#include "app/BackupModel.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/MessagePresenter.h"
#include "ui/BackgroundWork.h"
#include "ui/ErrorBoundary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBackup::TfrmBackup(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("TfrmBackup"));
    setWindowTitle(BackupModel::Caption());
    auto *layout = new QVBoxLayout(this);
    auto *lblExplanation = new QLabel(BackupModel::Explanation(), this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setWordWrap(true);
    layout->addWidget(lblExplanation);

    auto *buttons = new QHBoxLayout;
    // Each button is parented to the window and appended to the row in call order. The stretch
    // added after them keeps the three buttons at the left.
    const auto makeButton = [&](const char *name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumWidth(120);
        buttons->addWidget(button);
        return button;
    };
    btnBackup = makeButton("btnBackup", QStringLiteral("备份数据库"));
    btnVerify = makeButton("btnVerify", QStringLiteral("检查备份文件"));
    btnRestore = makeButton("btnRestore", QStringLiteral("还原数据库"));
    buttons->addStretch();
    layout->addLayout(buttons);

    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    // Stretch factor 1 gives the text box all spare height, while the label and button row keep
    // their natural size.
    layout->addWidget(memInfo, 1);
    setDefaultButton(btnBackup);

    // Backup and restore are wrapped by m_writes; verify has only the ErrorBoundary wrapper.
    connect(btnBackup, &QPushButton::clicked, this, m_writes.guarded([this] { btnBackupClick(); }));
    connect(btnVerify, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnVerifyClick(); }));
    connect(btnRestore, &QPushButton::clicked, this, m_writes.guarded([this] { btnRestoreClick(); }));
}

QString TfrmBackup::shownText() const
{
    return memInfo->toPlainText();
}

bool TfrmBackup::RunLong(QWidget *parent, const QString &title, const QString &label,
                         const std::function<void(const BackupFile::Progress &)> &work)
{
    // A BackupFile::Cancelled arriving from Run becomes false. Any other exception leaves this
    // function and reaches the button's wrapper.
    try {
        BackgroundWork::Run(parent, {title, label, QStringLiteral("dlgBackupProgress")},
                            [&work](BackgroundWork::Progress &progress) {
                                work([&progress](qint64 done, qint64 total) {
                                    progress.report(done, total);
                                    // Returning false tells the work to stop once the user has
                                    // cancelled.
                                    return !progress.cancelled();
                                });
                            });
    } catch (const BackupFile::Cancelled &) {
        return false; // the user asked for it; nothing changed
    }
    return true;
}

void TfrmBackup::btnBackupClick()
{
    const std::optional<QString> path = BackupModel::ChooseBackupFile(AppContext::instance().clock().today());
    if (!path)
        return;
    // summary is filled by reference inside the work and read only after runLong returned true,
    // that is, after an uncancelled run.
    BackupFile::Summary summary;
    if (!runLong(QStringLiteral("备份数据库"), QStringLiteral("正在备份数据库，请稍候…"),
                 [&](const BackupFile::Progress &progress) { summary = BackupModel::Backup(*path, progress); }))
        return;
    memInfo->setPlainText(BackupModel::BackupDone(*path, summary));
    AppContext::instance().presenter().showInfo(BackupModel::BackupDone(*path, summary));
}

std::optional<TfrmBackup::CheckedFile> TfrmBackup::chooseAndCheck(const QString &title)
{
    const std::optional<QString> path = BackupModel::ChooseRestoreFile();
    if (!path)
        return std::nullopt;
    BackupFile::Check check;
    if (!runLong(title, QStringLiteral("正在检查备份文件，请稍候…"),
                 [&](const BackupFile::Progress &progress) { check = BackupModel::Check(*path, progress); }))
        return std::nullopt;
    // A refused file leaves its problem both in memInfo and in an error box. The caller gets
    // nullopt, so a restore cannot follow.
    if (!check.ok()) {
        memInfo->setPlainText(check.problem);
        AppContext::instance().presenter().showError(check.problem);
        return std::nullopt;
    }
    memInfo->setPlainText(BackupModel::CheckDone(*path, *check.summary));
    return CheckedFile{*path, *check.summary};
}

void TfrmBackup::btnVerifyClick()
{
    chooseAndCheck(QStringLiteral("检查备份文件"));
}

void TfrmBackup::btnRestoreClick()
{
    const std::optional<CheckedFile> file = chooseAndCheck(QStringLiteral("还原数据库"));
    // The confirmation comes after the check has put the file's summary in memInfo. Declining
    // returns before anything is restored.
    if (!file || !BackupModel::ConfirmRestore(file->path, file->summary))
        return;
    DatabaseBackup::RestoreResult result;
    if (!runLong(QStringLiteral("还原数据库"), QStringLiteral("正在还原数据库，请稍候…"),
                 [&](const BackupFile::Progress &progress) { result = BackupModel::Restore(file->path, progress); }))
        return;
    memInfo->setPlainText(BackupModel::RestoreDone(file->path, result));
    AppContext::instance().presenter().showInfo(BackupModel::RestoreDone(file->path, result));
}

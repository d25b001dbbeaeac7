#pragma once

#include "core/MessagePresenter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <memory>

class QWidget;

// Shows the program's messages as modal boxes over the active window:
// "完成"/"错误"/"确认"/"提示"/"警告" with their icons, and the failure report as a
// plain box with only OK under the caption "Zelvan网络版". File prompts are
// the system's file dialogs, text prompts the standard input dialog, both
// over the active window too.
class MessageBoxPresenter final : public MessagePresenter
{
public:
    void showInfo(const QString &text) override;
    void showError(const QString &text) override;
    bool askConfirm(const QString &text, Answer preselected) override;
    void showHint(const QString &text) override;
    void showWarning(const QString &text) override;
    void showFailureReport(const QString &text) override;
    SaveAnswer askSaveChanges(const QString &text) override;
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                           ExistingFile existing) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override;
    // On the reading thread, with the progress box "请稍候" over the active window.
    bool runRead(const QString &label, const std::function<void()> &read) override;
    // On the reading thread, after the reads asked before it.
    void readLater(const std::function<void()> &read, const std::function<void(std::exception_ptr)> &done) override;

    // The box a message of the given kind is shown in, not yet shown; the
    // caller owns it. Exposed so the captions, icons and buttons can be
    // checked without running a modal loop. preselected is a question's
    // default button.
    static std::unique_ptr<QMessageBox> createBox(Kind kind, const QString &text, QWidget *parent = nullptr);
    static std::unique_ptr<QMessageBox> createBox(Kind kind, const QString &text, Answer preselected,
                                                  QWidget *parent = nullptr);
    // The dialogs of the file and text prompts, built as the prompts show
    // them, not yet shown; the caller owns them.
    static std::unique_ptr<QFileDialog> createOpenFileDialog(const QString &caption, const QString &folder,
                                                             const QString &filter, QWidget *parent = nullptr);
    static std::unique_ptr<QFileDialog> createSaveFileDialog(const QString &caption, const QString &start,
                                                             const QString &filter, ExistingFile existing,
                                                             QWidget *parent = nullptr);
    static std::unique_ptr<QInputDialog> createTextPrompt(const QString &caption, const QString &label,
                                                          const QString &text, QWidget *parent = nullptr);
    // The answer a clicked button of a SaveChanges box stands for (Cancel for
    // none: the box was closed).
    static SaveAnswer saveAnswerOf(const QMessageBox &box);
};

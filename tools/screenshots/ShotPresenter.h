#pragma once

#include "core/MessagePresenter.h"

#include <QStringList>

// The screenshot session's presenter: messages and questions go to standard
// error as the console presenter writes them; a file prompt takes the next
// path a shot queued (cancelled when there is none), so that a shot can
// show a window after a file was chosen in it.
class ShotPresenter final : public MessagePresenter
{
public:
    void answerFile(const QString &path) { m_files.append(path); }
    // The next question is answered yes (else as the console presenter would).
    void answerYes() { ++m_yes; }

    void showInfo(const QString &text) override { m_console.showInfo(text); }
    void showError(const QString &text) override { m_console.showError(text); }
    bool askConfirm(const QString &text, Answer preselected) override
    {
        if (m_yes > 0) {
            --m_yes;
            return true;
        }
        return m_console.askConfirm(text, preselected);
    }
    void showHint(const QString &text) override { m_console.showHint(text); }
    void showWarning(const QString &text) override { m_console.showWarning(text); }
    void showFailureReport(const QString &text) override { m_console.showFailureReport(text); }
    SaveAnswer askSaveChanges(const QString &text) override { return m_console.askSaveChanges(text); }
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                           ExistingFile existing) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override
    {
        return m_console.askText(caption, label, text);
    }

private:
    ConsolePresenter m_console;
    QStringList m_files;
    int m_yes = 0;
};

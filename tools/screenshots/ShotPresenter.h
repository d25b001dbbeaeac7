#pragma once

#include "core/MessagePresenter.h"
#include "ui/MessageBoxPresenter.h"

#include <QStringList>

// The screenshot session's presenter: messages and questions go to standard
// error as the console presenter writes them; a file prompt takes the next
// path a shot queued (cancelled when there is none), so that a shot can
// show a window after a file was chosen in it. A shot of a dialog lets the
// next prompt or message through to the program's own presenter, which
// shows it modally as the program does.
class ShotPresenter final : public MessagePresenter
{
public:
    void answerFile(const QString &path) { m_files.append(path); }
    // The next question is answered yes (else as the console presenter would).
    void answerYes() { ++m_yes; }
    // The next message or prompt is shown as the program shows it.
    void showNextAsProgram() { m_asProgram = true; }

    void showInfo(const QString &text) override { next().showInfo(text); }
    void showError(const QString &text) override { next().showError(text); }
    bool askConfirm(const QString &text, Answer preselected) override
    {
        if (m_yes > 0) {
            --m_yes;
            return true;
        }
        return next().askConfirm(text, preselected);
    }
    void showHint(const QString &text) override { next().showHint(text); }
    void showWarning(const QString &text) override { next().showWarning(text); }
    void showFailureReport(const QString &text) override { next().showFailureReport(text); }
    SaveAnswer askSaveChanges(const QString &text) override { return next().askSaveChanges(text); }
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                           ExistingFile existing) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override
    {
        return next().askText(caption, label, text);
    }

private:
    MessagePresenter &next()
    {
        if (!m_asProgram)
            return m_console;
        m_asProgram = false;
        return m_program;
    }

    ConsolePresenter m_console;
    MessageBoxPresenter m_program;
    bool m_asProgram = false;
    QStringList m_files;
    int m_yes = 0;
};

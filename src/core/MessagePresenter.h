#pragma once

#include <QString>

// Where the program's message boxes go. The interface layer installs one that
// shows real boxes; tests install one that records what would have been shown
// and answers questions.
class MessagePresenter
{
public:
    enum class Kind { Info, Error, Confirm, Hint, FailureReport };
    // The answers of a question.
    enum class Answer { Yes, No };

    virtual ~MessagePresenter() = default;
    // Caption "完成", information icon.
    virtual void showInfo(const QString &text) = 0;
    // Caption "错误", error icon.
    virtual void showError(const QString &text) = 0;
    // Caption "确认", question icon, Yes and No; true when Yes was chosen.
    // preselected is the default button, the one Enter presses: No where Yes
    // destroys something (a delete, closing over unsaved input), so that a
    // hurried Enter keeps the data. Escape answers No.
    virtual bool askConfirm(const QString &text, Answer preselected) = 0;
    // Caption "提示", information icon.
    virtual void showHint(const QString &text) = 0;
    // The plain box with only OK that carries a failure report.
    virtual void showFailureReport(const QString &text) = 0;
};

// Writes every message to standard error; answers every question with No.
// Used until the interface layer installs its own presenter.
class ConsolePresenter final : public MessagePresenter
{
public:
    void showInfo(const QString &text) override;
    void showError(const QString &text) override;
    bool askConfirm(const QString &text, Answer preselected) override;
    void showHint(const QString &text) override;
    void showFailureReport(const QString &text) override;
};

// The failure report text: "函数名：" + operation + "\r异常类名：" + class + "\r异常信息：" + message.
QString FailureReportText(const QString &operation, const QString &className, const QString &message);

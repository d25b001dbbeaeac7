#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Where everything the program asks or tells the user goes: the message
// boxes, the questions, and the file and text prompts. The interface layer
// installs one that shows real dialogs; tests install one that records what
// would have been shown and answers from queues.
class MessagePresenter
{
public:
    enum class Kind { Info, Error, Confirm, Hint, FailureReport, SaveChanges, Warning };
    // The answers of a question.
    enum class Answer { Yes, No };
    // The answers of the question about unsaved changes.
    enum class SaveAnswer { Save, Discard, Cancel };
    // Whether a save prompt asks before an existing file is chosen (a file to
    // be written over) or takes it as it is (a file to be used, such as a
    // database file that may exist already).
    enum class ExistingFile { AskFirst, Accept };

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
    // Caption "警告", warning icon: what goes wrong if the clerk goes on
    // (digits a form cannot hold), though nothing stops the work.
    virtual void showWarning(const QString &text) = 0;
    // The plain box with only OK that carries a failure report.
    virtual void showFailureReport(const QString &text) = 0;
    // Caption "确认", question icon, the buttons "保存" (preselected),
    // "不保存" and "取消"; Escape and closing the box answer Cancel.
    virtual SaveAnswer askSaveChanges(const QString &text) = 0;

    // A file to read: the dialog's caption, the folder it starts in (empty:
    // the dialog's own choice) and its filter ("图片 (*.png);;..."). Empty
    // when cancelled.
    virtual QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) = 0;
    // A file to write: caption, the file or folder it starts on, filter, and
    // how an existing file is treated. Empty when cancelled.
    virtual QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                                   ExistingFile existing) = 0;
    // One line of text: caption, the label before the field and the text the
    // field starts with. nullopt when cancelled.
    virtual std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) = 0;

    // A read that may take long (a list, a statistic), label saying what is
    // read ("正在统计…"). The interface layer runs it off the interface
    // thread with a busy cursor and, after half a second, a box with "取消";
    // false when the user cancelled, and whatever the read fills is then not
    // to be used. What the read throws is thrown again here. Because a
    // cancelled read finishes unseen, it owns all it touches (copies, shared
    // pointers). Without windows the read simply runs here.
    virtual bool runRead(const QString &label, const std::function<void()> &read)
    {
        Q_UNUSED(label);
        read();
        return true;
    }

    // A read whose result can wait (the count of a list already shown): the
    // interface layer runs it off the interface thread with nothing shown
    // and calls `done` on the interface thread once it ended, with what it
    // threw. Both own all they touch, as a cancelled read does. Without
    // windows both simply run here, in turn.
    virtual void readLater(const std::function<void()> &read, const std::function<void(std::exception_ptr)> &done)
    {
        std::exception_ptr failure;
        try {
            read();
        } catch (...) {
            failure = std::current_exception();
        }
        done(failure);
    }
};

// Writes every message to standard error; answers every question with No
// and cancels every prompt. Used until the interface layer installs its own
// presenter.
class ConsolePresenter final : public MessagePresenter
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
};

// The failure report text: "函数名：" + operation + "\r异常类名：" + class + "\r异常信息：" + message.
QString FailureReportText(const QString &operation, const QString &className, const QString &message);

#pragma once

#include "core/MessagePresenter.h"

#include <QList>
#include <QString>
#include <optional>

// Records every message and prompt instead of showing it and answers from
// queues: questions No, the save question Cancel, file and text prompts
// cancelled when their queue is empty. The test main installs one for the
// whole run; RecordingPresenter::current() reaches it.
class RecordingPresenter final : public MessagePresenter
{
public:
    struct Message {
        Kind kind;
        QString text;
        Answer preselected = Answer::Yes; // the default button a question offered
    };
    enum class PromptKind { OpenFile, SaveFile, Text };
    // A file or text prompt as it was asked.
    struct Prompt {
        PromptKind kind;
        QString caption;
        QString label;  // a text prompt's label
        QString start;  // the folder or file a file prompt starts on, the text a text prompt starts with
        QString filter; // a file prompt's filter
        ExistingFile existing = ExistingFile::AskFirst; // a save prompt's treatment of an existing file
    };

    RecordingPresenter();
    ~RecordingPresenter() override;
    static RecordingPresenter &current();

    void showInfo(const QString &text) override { record(Kind::Info, text); }
    void showError(const QString &text) override { record(Kind::Error, text); }
    bool askConfirm(const QString &text, Answer preselected) override;
    void showHint(const QString &text) override { record(Kind::Hint, text); }
    void showWarning(const QString &text) override { record(Kind::Warning, text); }
    void showFailureReport(const QString &text) override { record(Kind::FailureReport, text); }
    SaveAnswer askSaveChanges(const QString &text) override;
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                           ExistingFile existing) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override;
    // Runs the read at once, unless the user is to cancel it (cancelNextRead).
    bool runRead(const QString &label, const std::function<void()> &read) override;
    // Runs the read and then done at once, or keeps both for
    // runLaterReads while later reads are held (holdLaterReads).
    void readLater(const std::function<void()> &read, const std::function<void(std::exception_ptr)> &done) override;

    // Forgets what was recorded and every answer not yet taken.
    void clear();
    void answerNext(bool yes) { m_answers.append(yes); }
    void answerSaveChanges(SaveAnswer answer) { m_saveAnswers.append(answer); }
    // The next file prompt (open or save) gives this path; an empty one cancels.
    void answerFile(const QString &path) { m_files.append(path); }
    // The next text prompt gives this text; nullopt cancels.
    void answerText(std::optional<QString> text) { m_texts.append(std::move(text)); }
    // The next long read is cancelled before it ends: it does not run.
    void cancelNextRead() { m_cancelReads.append(true); }
    // Long reads run through runner instead of at once (the interface
    // layer's reading thread, say); an empty one goes back to at once.
    using ReadRunner = std::function<bool(const QString &label, const std::function<void()> &read)>;
    void setReadRunner(ReadRunner runner) { m_readRunner = std::move(runner); }
    // Reads that can wait are kept until runLaterReads, as the interface
    // layer's reading thread keeps them until the interface thread is free.
    void holdLaterReads(bool hold) { m_holdLaterReads = hold; }
    // Runs the reads kept so far, each followed by its done; how many ran.
    int runLaterReads();

    const QList<Message> &messages() const { return m_messages; }
    // Texts of the messages of one kind, in the order shown.
    QStringList texts(Kind kind) const;
    QStringList failureReports() const { return texts(Kind::FailureReport); }
    // The questions asked, in order, with the answer each preselected.
    QList<Message> questions() const;
    // The file and text prompts, in the order asked.
    const QList<Prompt> &prompts() const { return m_prompts; }
    // The labels of the long reads, in the order run.
    const QStringList &reads() const { return m_reads; }

private:
    void record(Kind kind, const QString &text) { m_messages.append({kind, text}); }
    QList<Message> m_messages;
    QList<Prompt> m_prompts;
    QList<bool> m_answers;
    QList<SaveAnswer> m_saveAnswers;
    QList<QString> m_files;
    QList<std::optional<QString>> m_texts;
    QStringList m_reads;
    QList<bool> m_cancelReads;
    ReadRunner m_readRunner;
    bool m_holdLaterReads = false;
    QList<std::pair<std::function<void()>, std::function<void(std::exception_ptr)>>> m_laterReads;
};

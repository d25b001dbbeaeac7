#pragma once

#include "core/MessagePresenter.h"

#include <QList>
#include <QString>

// Records every message instead of showing it and answers questions from a
// queue (No when the queue is empty). The test main installs one for the whole
// run; RecordingPresenter::current() reaches it.
class RecordingPresenter final : public MessagePresenter
{
public:
    struct Message {
        Kind kind;
        QString text;
        Answer preselected = Answer::Yes; // the default button a question offered
    };

    RecordingPresenter();
    ~RecordingPresenter() override;
    static RecordingPresenter &current();

    void showInfo(const QString &text) override { record(Kind::Info, text); }
    void showError(const QString &text) override { record(Kind::Error, text); }
    bool askConfirm(const QString &text, Answer preselected) override;
    void showHint(const QString &text) override { record(Kind::Hint, text); }
    void showFailureReport(const QString &text) override { record(Kind::FailureReport, text); }

    void clear();
    void answerNext(bool yes) { m_answers.append(yes); }
    const QList<Message> &messages() const { return m_messages; }
    // Texts of the messages of one kind, in the order shown.
    QStringList texts(Kind kind) const;
    QStringList failureReports() const { return texts(Kind::FailureReport); }
    // The questions asked, in order, with the answer each preselected.
    QList<Message> questions() const;

private:
    void record(Kind kind, const QString &text) { m_messages.append({kind, text}); }
    QList<Message> m_messages;
    QList<bool> m_answers;
};

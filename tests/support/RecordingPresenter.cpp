/*
 * A MessagePresenter that records messages instead of showing them and answers from queues that
 * tests fill beforehand. The constructor makes the instance the one current() returns. Each ask
 * takes the head of its queue, or falls back to the cancelling answer when the queue is empty.
 * Reads run at once, are skipped by a queued cancel, go through a runner, or, for later reads,
 * wait until runLaterReads. clear() empties records and queues between cases.
 */
#include "RecordingPresenter.h"

#include <QStringList>

namespace {
RecordingPresenter *g_current = nullptr;
}

RecordingPresenter::RecordingPresenter()
{
    // The most recently constructed instance becomes current; the destructor unsets it only if no
    // later instance took over.
    g_current = this;
}
RecordingPresenter::~RecordingPresenter()
{
    if (g_current == this)
        g_current = nullptr;
}

RecordingPresenter &RecordingPresenter::current()
{
    // Precondition: an instance exists, as the test main makes one for the whole run.
    return *g_current;
}

bool RecordingPresenter::askConfirm(const QString &text, Answer preselected)
{
    m_messages.append({Kind::Confirm, text, preselected});
    // No queued answer means No.
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

MessagePresenter::SaveAnswer RecordingPresenter::askSaveChanges(const QString &text)
{
    record(Kind::SaveChanges, text);
    return m_saveAnswers.isEmpty() ? SaveAnswer::Cancel : m_saveAnswers.takeFirst();
}

QString RecordingPresenter::chooseOpenFile(const QString &caption, const QString &folder, const QString &filter)
{
    m_prompts.append({PromptKind::OpenFile, caption, QString(), folder, filter});
    // Open and save prompts take from one shared queue, in the order asked.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString RecordingPresenter::chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                                           ExistingFile existing)
{
    m_prompts.append({PromptKind::SaveFile, caption, QString(), start, filter, existing});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

std::optional<QString> RecordingPresenter::askText(const QString &caption, const QString &label, const QString &text)
{
    m_prompts.append({PromptKind::Text, caption, label, text, QString()});
    return m_texts.isEmpty() ? std::nullopt : m_texts.takeFirst();
}

void RecordingPresenter::readLater(const std::function<void()> &read,
                                   const std::function<void(std::exception_ptr)> &done)
{
    if (m_holdLaterReads) {
        m_laterReads.append({read, done});
        return;
    }
    MessagePresenter::readLater(read, done);
}

int RecordingPresenter::runLaterReads()
{
    int ran = 0;
    while (!m_laterReads.isEmpty()) {
        // The loop runs until the list is empty, so a read kept while this one runs also runs in
        // this call.
        const auto [read, done] = m_laterReads.takeFirst();
        MessagePresenter::readLater(read, done);
        ++ran;
    }
    return ran;
}

bool RecordingPresenter::runRead(const QString &label, const std::function<void()> &read)
{
    // The label is recorded even for a read that is then cancelled.
    m_reads.append(label);
    if (!m_cancelReads.isEmpty() && m_cancelReads.takeFirst())
        return false;
    if (m_readRunner)
        return m_readRunner(label, read);
    read();
    return true;
}

// The read runner is left as it was set.
void RecordingPresenter::clear()
{
    m_reads.clear();
    m_cancelReads.clear();
    m_messages.clear();
    m_prompts.clear();
    m_answers.clear();
    m_saveAnswers.clear();
    m_files.clear();
    m_texts.clear();
    m_laterReads.clear();
    m_holdLaterReads = false;
}

QList<RecordingPresenter::Message> RecordingPresenter::questions() const
{
    QList<Message> out;
    for (const Message &m : m_messages)
        if (m.kind == Kind::Confirm)
            out.append(m);
    return out;
}

QStringList RecordingPresenter::texts(Kind kind) const
{
    QStringList out;
    for (const Message &m : m_messages)
        if (m.kind == kind)
            out.append(m.text);
    return out;
}

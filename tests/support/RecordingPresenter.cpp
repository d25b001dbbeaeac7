#include "RecordingPresenter.h"

#include <QStringList>

namespace {
RecordingPresenter *g_current = nullptr;
}

RecordingPresenter::RecordingPresenter() { g_current = this; }
RecordingPresenter::~RecordingPresenter()
{
    if (g_current == this)
        g_current = nullptr;
}

RecordingPresenter &RecordingPresenter::current() { return *g_current; }

bool RecordingPresenter::askConfirm(const QString &text, Answer preselected)
{
    m_messages.append({Kind::Confirm, text, preselected});
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

void RecordingPresenter::clear()
{
    m_messages.clear();
    m_answers.clear();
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

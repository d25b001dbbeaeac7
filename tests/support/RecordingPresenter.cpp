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

bool RecordingPresenter::askConfirm(const QString &text)
{
    record(Kind::Confirm, text);
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

void RecordingPresenter::clear()
{
    m_messages.clear();
    m_answers.clear();
}

QStringList RecordingPresenter::texts(Kind kind) const
{
    QStringList out;
    for (const Message &m : m_messages)
        if (m.kind == kind)
            out.append(m.text);
    return out;
}

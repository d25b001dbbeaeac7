/*
 * Starts the label's repeating one-second timer at construction; each tick steps the countdown
 * that showMessage resets.
 */
#include "ui/HintLabel.h"

#include <QTimer>

HintLabel::HintLabel(QWidget *parent, const QString &idleText, const QString &timerName)
    : QLabel(idleText, parent), m_timer(new QTimer(this)), m_idleText(idleText)
{
    setObjectName(QStringLiteral("lblMsg"));
    m_timer->setObjectName(timerName);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &HintLabel::tick);
    m_timer->start();
}

void HintLabel::setIdleText(const QString &idleText)
{
    // Idle means the label shows the old idle text.
    const bool idle = text() == m_idleText;
    m_idleText = idleText;
    if (idle)
        setText(m_idleText);
}

void HintLabel::showMessage(const QString &message)
{
    m_countdown = StartCount;
    setText(message);
}

void HintLabel::setMessageKeepingCountdown(const QString &message)
{
    setText(message);
}

void HintLabel::tick()
{
    --m_countdown;
    // Starting from 5, the fifth tick reaches 0, restores the idle text and resets the countdown
    // to 5.
    if (m_countdown <= 0) {
        setText(m_idleText);
        m_countdown = StartCount;
    }
}

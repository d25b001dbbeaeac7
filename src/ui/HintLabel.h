#pragma once

#include <QLabel>

class QTimer;

// The label in which an editing window reports the outcome of its own
// actions ("提示: 保存成功！"). A timer beside it ticks every second from
// creation on and is never stopped; each tick counts the countdown down by
// one, and when it reaches 0 the label shows its idle text again and the
// countdown starts over at 5. showMessage() restarts the countdown, so a
// message stays four to five seconds; setMessageKeepingCountdown() does not,
// so its message goes at the next tick that reaches 0.
//
// The label's objectName defaults to "lblMsg" and the timer's to
// "tmrAutoHideMsg" (the connection window calls it "tmrAutoClearMsg").
class HintLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int StartCount = 5;
    static constexpr int TickMs = 1000;

    explicit HintLabel(QWidget *parent = nullptr, const QString &idleText = QStringLiteral("提示:"),
                       const QString &timerName = QStringLiteral("tmrAutoHideMsg"));

    QString idleText() const { return m_idleText; }
    // Shows the new idle text at once when the label is idle.
    void setIdleText(const QString &idleText);

    void showMessage(const QString &message);
    void setMessageKeepingCountdown(const QString &message);

    int countdown() const { return m_countdown; }
    void setCountdown(int countdown) { m_countdown = countdown; }
    QTimer *timer() const { return m_timer; }

public Q_SLOTS:
    // One tick of the timer (tests call it to step time).
    void tick();

private:
    QTimer *m_timer;
    QString m_idleText;
    int m_countdown = StartCount;
};

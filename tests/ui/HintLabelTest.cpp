/*
 * Checks HintLabel, a label that shows a message and falls back to its idle text when a countdown
 * runs out. The countdown starts at 5 and steps once per timer tick. The tests call tick()
 * directly, except the last, which lets the shortened timer drive it.
 */
#include "ui/HintLabel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(HintLabel, StartsIdleWithARunningOneSecondTimer)
{
    HintLabel label;
    EXPECT_EQ(label.objectName(), "lblMsg");
    EXPECT_EQ(label.text(), QStringLiteral("提示:"));
    EXPECT_EQ(label.countdown(), 5);
    ASSERT_NE(label.timer(), nullptr);
    EXPECT_TRUE(label.timer()->isActive());
    EXPECT_EQ(label.timer()->interval(), 1000);
    EXPECT_EQ(label.timer()->objectName(), "tmrAutoHideMsg");

    HintLabel connection(nullptr, QStringLiteral("提示: "), QStringLiteral("tmrAutoClearMsg"));
    EXPECT_EQ(connection.text(), QStringLiteral("提示: "));
    EXPECT_EQ(connection.timer()->objectName(), "tmrAutoClearMsg");
}

TEST(HintLabel, AMessageStaysForFiveTicksWhicheverTickItArrivedAt)
{
    HintLabel label;
    label.tick();
    label.tick(); // the running countdown is at 3 when the message comes
    // Two ticks leave the countdown at 3. showMessage restarts it, so the message survives four
    // more ticks and goes on the fifth, after which the countdown is back at 5.
    label.showMessage(QStringLiteral("提示: 保存成功！"));
    for (int i = 0; i < 4; ++i) {
        label.tick();
        EXPECT_EQ(label.text(), QStringLiteral("提示: 保存成功！")) << "tick " << i + 1;
    }
    label.tick();
    EXPECT_EQ(label.text(), QStringLiteral("提示:"));
    EXPECT_EQ(label.countdown(), 5);
}

TEST(HintLabel, AMessageWithoutResetGoesWhenTheRunningCountdownEnds)
{
    HintLabel label;
    for (int i = 0; i < 3; ++i)
        label.tick(); // countdown 2
    // This leaves the countdown at 2: one tick still shows the message, and the next reaches zero
    // and restores the idle text.
    label.setMessageKeepingCountdown(QStringLiteral("提示: 已刷新"));
    label.tick();
    EXPECT_EQ(label.text(), QStringLiteral("提示: 已刷新"));
    label.tick();
    EXPECT_EQ(label.text(), QStringLiteral("提示:"));
}

TEST(HintLabel, TheTimerDrivesTheCountdown)
{
    HintLabel label;
    label.timer()->setInterval(5); // the real second, shortened
    label.showMessage(QStringLiteral("提示: 删除成功！"));
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(5000);
    // Each round waits up to 50 ms for events. The deadline timer only goes inactive once its
    // timeout is delivered here, which caps the wait at five seconds.
    while (label.text() != QStringLiteral("提示:") && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(label.text(), QStringLiteral("提示:"));
}

/*
 * Tests WriteGuard, which wraps a window's write slots so that clicks on any guarded button are
 * dropped while one write runs. Each button's clicked signal is connected through guard.guarded.
 * The write body counts its runs and, when a test has arranged clicks, runs a nested event loop in
 * which those clicks arrive. A ConversionError thrown by a write is expected to reach the
 * presenter as an error message and to free the guard.
 */
#include "ui/WriteGuard.h"
#include "RecordingPresenter.h"
#include "core/AppError.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Two write buttons of one window. The first write waits as a connection
// test does, processing events, while a click arrives on a button.
class WriteGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Later checks read the messages from current(), so messages left over from earlier tests
        // are cleared first.
        RecordingPresenter::current().clear();
        QObject::connect(&save, &QPushButton::clicked, &save, guard.guarded([this] { write(saves); }));
        QObject::connect(&remove, &QPushButton::clicked, &remove, guard.guarded([this] { write(removes); }));
    }
    // A write that waits until the clicks arranged for its wait have arrived.
    void write(int &runs)
    {
        ++runs;
        if (duringWait) {
            // exchange empties duringWait before the loop, so a nested write started by the clicks
            // does not wait again, and the test can see afterwards that the wait took place.
            const std::function<void()> clicks = std::exchange(duringWait, {});
            QEventLoop wait;
            // A zero timer makes the clicks run inside the nested loop, while the outer write is
            // still in progress.
            QTimer::singleShot(0, &wait, [&] {
                clicks();
                wait.quit();
            });
            wait.exec();
        }
        // The error is thrown only once: exchange leaves failWith empty, so the next write
        // succeeds.
        if (failWith)
            throw *std::exchange(failWith, std::nullopt);
    }

    WriteGuard guard;
    QPushButton save;
    QPushButton remove;
    int saves = 0;
    int removes = 0;
    std::function<void()> duringWait;
    std::optional<ConversionError> failWith;
};

TEST_F(WriteGuardTest, ClicksDuringAWriteOfTheWindowAreIgnored)
{
    const struct {
        const char *second;
        std::function<void()> click;
    } cases[] = {
        {"the same button", [this] { QTest::mouseClick(&save, Qt::LeftButton); }},
        {"another write button", [this] { QTest::mouseClick(&remove, Qt::LeftButton); }},
        {"both, twice",
         [this] {
             for (int i = 0; i < 2; ++i) {
                 save.click();
                 remove.click();
             }
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second);
        saves = removes = 0;
        duringWait = [&] {
            EXPECT_TRUE(guard.busy());
            c.click();
        };
        QTest::mouseClick(&save, Qt::LeftButton);
        EXPECT_FALSE(duringWait) << "the wait happened";
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(removes, 0);
        EXPECT_FALSE(guard.busy());
        // Once the write is over, every button works again.
        QTest::mouseClick(&remove, Qt::LeftButton);
        EXPECT_EQ(removes, 1);
    }
}

TEST_F(WriteGuardTest, AWriteEndedByAnErrorShowsItAndFreesTheWindow)
{
    failWith = ConversionError(QStringLiteral("“x”不是有效的数字。"));
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(RecordingPresenter::current().texts(MessagePresenter::Kind::Error),
              QStringList{QStringLiteral("“x”不是有效的数字。")});
    EXPECT_FALSE(guard.busy());
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(saves, 2);
}

TEST_F(WriteGuardTest, RunTellsWhetherTheWriteRan)
{
    bool inner = true;
    // A run started inside a run is refused and returns false, while the outer run returns true.
    EXPECT_TRUE(guard.run([&] { inner = guard.run([] {}); }));
    EXPECT_FALSE(inner);
    EXPECT_TRUE(guard.run([] {}));
}

} // namespace

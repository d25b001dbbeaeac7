/*
 * Tests ErrorBoundary. Guard runs a handler and returns false, showing one error message, when
 * anything escapes it; it returns true when the handler ends normally. GuardValue gives the
 * handler's result or nullopt. guarded wraps a handler for a signal connection. errors() reads
 * back the Error-kind texts recorded since SetUp cleared them.
 */
#include "ui/ErrorBoundary.h"
#include "RecordingPresenter.h"
#include "core/AppError.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using Kind = MessagePresenter::Kind;

class ErrorBoundaryTest : public ::testing::Test
{
protected:
    void SetUp() override { RecordingPresenter::current().clear(); }
    QStringList errors() const { return RecordingPresenter::current().texts(Kind::Error); }
};

TEST_F(ErrorBoundaryTest, AnEscapingErrorEndsTheHandlerAndShowsItsMessage)
{
    bool after = false;
    EXPECT_FALSE(ErrorBoundary::Guard([&] {
        throw ConversionError(QStringLiteral("“abc”不是有效的金额。"));
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("“abc”不是有效的金额。")});

    EXPECT_FALSE(ErrorBoundary::Guard([] { throw std::runtime_error("disk full"); }));
    // A thrown value that is no exception still yields a message; its text is only required to be
    // non-empty.
    EXPECT_FALSE(ErrorBoundary::Guard([] { throw 42; }));
    ASSERT_EQ(errors().size(), 3);
    EXPECT_EQ(errors()[1], "disk full");
    EXPECT_FALSE(errors()[2].isEmpty());
}

TEST_F(ErrorBoundaryTest, AHandlerThatEndsNormallyShowsNothing)
{
    EXPECT_TRUE(ErrorBoundary::Guard([] {}));
    EXPECT_EQ(ErrorBoundary::GuardValue([] { return 7; }), std::optional<int>(7));
    // The nullopt from the throwing GuardValue is the one error recorded in this test.
    EXPECT_EQ(ErrorBoundary::GuardValue([]() -> int { throw ClosedDataSetError(); }), std::nullopt);
    EXPECT_EQ(errors().size(), 1);
}

TEST_F(ErrorBoundaryTest, AGuardedButtonKeepsWorkingAfterAnError)
{
    QPushButton button;
    int clicks = 0;
    // The first click throws and the second still reaches the handler. So the connection survives
    // the error, and only one message is shown.
    QObject::connect(&button, &QPushButton::clicked, &button, ErrorBoundary::guarded([&] {
        if (++clicks == 1)
            throw ClosedDataSetError();
    }));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errors(), QStringList{ClosedDataSetError().message()});
}

TEST_F(ErrorBoundaryTest, GuardedHandlersReceiveTheSignalsArguments)
{
    QPushButton button;
    button.setCheckable(true);
    bool seen = false;
    // guarded passes toggled's bool through to the wrapped handler.
    QObject::connect(&button, &QPushButton::toggled, &button,
                     ErrorBoundary::guarded([&](bool checked) { seen = checked; }));
    button.click();
    EXPECT_TRUE(seen);
}

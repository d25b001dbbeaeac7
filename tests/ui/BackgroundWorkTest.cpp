#include "ui/BackgroundWork.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/SqlText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <thread>

namespace {

using namespace TestSupport;

const BackgroundWork::Texts Texts{QStringLiteral("校验"), QStringLiteral("正在校验…"), QStringLiteral("dlgWork")};

// Waits on the work's thread until done() or ten seconds have passed; done()'s value.
bool WaitInWork(const std::function<bool()> &done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

TEST(BackgroundWork, RunsOffTheCallingThreadWhileItsEventsGoOn)
{
    QWidget window;
    window.show();
    std::atomic<bool> timerFired{false};
    QTimer::singleShot(0, &window, [&] { timerFired = true; });
    QThread *workThread = nullptr;
    bool sawTimer = false;
    BackgroundWork::Run(&window, Texts, [&](BackgroundWork::Progress &progress) {
        workThread = QThread::currentThread();
        progress.report(1, 2);
        sawTimer = WaitInWork([&] { return timerFired.load(); });
    });
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_TRUE(sawTimer) << "the calling thread's timers ran while the work waited";
    EXPECT_EQ(window.findChild<QProgressDialog *>(), nullptr) << "the box is gone afterwards";
}

TEST(BackgroundWork, WhatTheWorkThrowsIsThrownAgainAsItWas)
{
    QWidget window;
    try {
        BackgroundWork::Run(&window, Texts, [](BackgroundWork::Progress &) {
            throw DatabaseError(QStringLiteral("连接已断开"), DatabaseError::Reason::ConnectionLost);
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("连接已断开"));
        EXPECT_EQ(error.reason(), DatabaseError::Reason::ConnectionLost);
    }
}

// Calls found with the box as soon as it shows, every few milliseconds
// until then; the moment it showed, in milliseconds from now.
std::shared_ptr<qint64> WhenTheBoxShows(QWidget &window, const std::function<void(QProgressDialog &)> &found)
{
    auto shownAfter = std::make_shared<qint64>(-1);
    auto *poll = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, clock, shownAfter, found] {
        auto *box = window.findChild<QProgressDialog *>(QStringLiteral("dlgWork"));
        if (!box || !box->isVisible())
            return;
        poll->stop();
        *shownAfter = clock->elapsed();
        found(*box);
    });
    poll->start(5);
    return shownAfter;
}

TEST(BackgroundWork, TheBoxShowsAfterHalfASecondAndItsCancelReachesTheWork)
{
    QWidget window;
    window.show();
    const auto shownAfter = WhenTheBoxShows(window, [](QProgressDialog &box) {
        EXPECT_EQ(box.labelText(), QStringLiteral("正在校验…"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("校验"));
        box.cancel();
    });
    bool stopped = false;
    BackgroundWork::Run(&window, Texts, [&](BackgroundWork::Progress &progress) {
        stopped = WaitInWork([&] { return progress.cancelled(); });
    });
    EXPECT_TRUE(stopped);
    EXPECT_GE(*shownAfter, BackgroundWork::BoxDelayMs - 20) << "no box flashes up for quick work";
}

// Work that must run to its end (an upgrade of the tables) gets a box
// without "取消" that neither Escape nor closing takes away.
TEST(BackgroundWork, ABoxOfWorkThatMustEndOffersNoCancelAndStaysOpen)
{
    QWidget window;
    window.show();
    BackgroundWork::Texts texts = Texts;
    texts.cancellable = false;
    std::atomic<bool> release{false};
    bool stayedOpen = false;
    bool hadCancel = true;
    WhenTheBoxShows(window, [&](QProgressDialog &box) {
        hadCancel = box.findChild<QPushButton *>() != nullptr;
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        QCoreApplication::processEvents();
        stayedOpen = box.isVisible() && !box.wasCanceled();
        release = true;
    });
    bool cancelled = true;
    BackgroundWork::Run(&window, texts, [&](BackgroundWork::Progress &progress) {
        WaitInWork([&] { return release.load(); });
        cancelled = progress.cancelled();
    });
    EXPECT_TRUE(release.load()) << "the box showed";
    EXPECT_FALSE(hadCancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(window.findChild<QProgressDialog *>(), nullptr) << "the box is gone afterwards";
}

// The user sees at once that the program works, and what is typed or
// clicked before the box shows reaches no window while the work runs (so no
// handler runs again inside the one that started it); it is delivered
// afterwards, not lost.
TEST(BackgroundWork, BusyCursorAndTheUsersKeysWaitUntilTheWorkEnds)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    std::atomic<bool> checked{false};
    QString typedDuringTheWork = QStringLiteral("(not typed)");
    Qt::CursorShape cursorDuringTheWork = Qt::ArrowCursor;
    QTimer::singleShot(50, &edit, [&] {
        cursorDuringTheWork =
            QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // As the platform hands over a typed key: queued for the event loop.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QTimer::singleShot(200, &edit, [&] {
            typedDuringTheWork = edit.text();
            checked = true;
        });
    });
    BackgroundWork::Run(&edit, Texts, [&](BackgroundWork::Progress &) { WaitInWork([&] { return checked.load(); }); });
    EXPECT_EQ(cursorDuringTheWork, Qt::BusyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back afterwards";
    EXPECT_EQ(typedDuringTheWork, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

// Reads of one database, run through the reading thread.
class BackgroundReadTest : public ::testing::TestWithParam<Backend>
{
protected:
    void TearDown() override
    {
        // The reading thread lets go of the test's database before it goes.
        BackgroundWork::Read(nullptr, Texts, [] { Database::CloseThreadConnection(); });
    }
    TestDatabase db{GetParam()};
};

// A list read again costs no new connection: the reads run one after the
// other on one thread, off the caller's, and a temporary table (which lives
// as long as its connection) made by the first is there for the second.
TEST_P(BackgroundReadTest, ReadsShareOneThreadAndItsConnection)
{
    QThread *first = nullptr;
    QThread *second = nullptr;
    ASSERT_TRUE(BackgroundWork::Read(nullptr, Texts, [&] {
        first = QThread::currentThread();
        Database::Exec(SqlText().line(" create temporary table kept_between_reads (ID integer) "));
    }));
    qint64 seen = -1;
    ASSERT_TRUE(BackgroundWork::Read(nullptr, Texts, [&] {
        second = QThread::currentThread();
        seen = Database::Query(SqlText().line(" select count(*) from kept_between_reads ")).value(0, 0).toLongLong();
    }));
    EXPECT_NE(first, QThread::currentThread());
    EXPECT_EQ(first, second);
    EXPECT_EQ(seen, 0);
}

TEST_P(BackgroundReadTest, AFailedReadIsThrownAgainOnTheCallersThread)
{
    EXPECT_THROW(
        BackgroundWork::Read(nullptr, Texts, [] { Database::Query(SqlText().line(" select * from tb_NoSuchTable ")); }),
        DatabaseError);
    int rows = -1;
    EXPECT_TRUE(BackgroundWork::Read(nullptr, Texts, [&rows] {
        rows = Database::Query(SqlText().line(" select * from tb_User ")).recordCount();
    })) << "the reading thread goes on after a failure";
    EXPECT_GE(rows, 0);
}

INSTANTIATE_ON_BACKENDS(BackgroundReadTest);

// "取消" gives the window back at once, however long the read still takes;
// the read ends unseen and the next one runs after it.
TEST(BackgroundRead, CancelLeavesAtOnceAndTheReadEndsUnseen)
{
    QWidget window;
    window.show();
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    WhenTheBoxShows(window, [](QProgressDialog &box) { box.cancel(); });
    const bool done = BackgroundWork::Read(&window, Texts, [release, ended] {
        WaitInWork([&] { return release->load(); });
        *ended = true;
    });
    EXPECT_FALSE(done);
    EXPECT_FALSE(ended->load()) << "the window did not wait for the read";
    *release = true;
    bool next = false;
    EXPECT_TRUE(BackgroundWork::Read(&window, Texts, [&next] { next = true; }));
    EXPECT_TRUE(ended->load());
    EXPECT_TRUE(next);
}

} // namespace

#include "ui/BackgroundWork.h"
#include "core/AppError.h"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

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

TEST(BackgroundWork, CancelInTheBoxReachesTheWork)
{
    QWidget window;
    window.show();
    QTimer::singleShot(0, &window, [&] {
        auto *box = window.findChild<QProgressDialog *>(QStringLiteral("dlgWork"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->labelText(), QStringLiteral("正在校验…"));
        box->cancel();
    });
    bool stopped = false;
    BackgroundWork::Run(&window, Texts, [&](BackgroundWork::Progress &progress) {
        stopped = WaitInWork([&] { return progress.cancelled(); });
    });
    EXPECT_TRUE(stopped);
}

} // namespace

#pragma once

#include "HostileInput.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "core/AppContext.h"
#include "core/Clock.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using TestSupport::Child;

// Names one case in failure output.
#define HOSTILE_CASE(sample, entry) ::testing::Message() << (sample).label << ", " << HostileInput::EntryName(entry)

// A fresh database of one kind per test with the administrator logged in, a
// fixed clock and a clean message record; at the end the accounts are checked
// to be exactly those of the start, unless the test stores accounts itself.
class HostileTest : public ::testing::TestWithParam<TestSupport::Backend>
{
protected:
    void SetUp() override
    {
        presenter().clear();
        db = std::make_unique<TestSupport::TestDatabase>(GetParam());
        AppContext::instance().setClock(&clock);
        AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
        accounts = HostileInput::Rows(
            QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID"));
        ASSERT_FALSE(accounts.isEmpty());
    }
    void TearDown() override
    {
        if (checkAccounts)
            EXPECT_EQ(HostileInput::Rows(
                          QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID")),
                      accounts);
        AppContext::instance().login().clear();
        AppContext::instance().setClock(nullptr);
        db.reset();
    }

    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }
    bool onSqlite() const { return GetParam() == TestSupport::Backend::Sqlite; }

    static void show(QWidget &w, QSize size = {1200, 700})
    {
        w.resize(size);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    // Puts every sample into every text field of the window, each way it can
    // arrive, after clearing the message record, and runs check on it with
    // the case named in failure output. A fatal failure ends the loop as it
    // ends the test.
    void enterEverySample(QWidget *window,
                          const std::function<void(const HostileInput::Sample &, HostileInput::Entry)> &check)
    {
        for (const HostileInput::Sample &sample : HostileInput::Samples()) {
            for (HostileInput::Entry entry : HostileInput::EntriesFor(sample.text)) {
                SCOPED_TRACE(HOSTILE_CASE(sample, entry));
                presenter().clear();
                HostileInput::EnterAll(window, sample.text, entry);
                check(sample, entry);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    std::unique_ptr<TestSupport::TestDatabase> db;
    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
    QList<QStringList> accounts;
    bool checkAccounts = true;
};

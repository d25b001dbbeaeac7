#pragma once

#include "core/AppContext.h"
#include "core/Clock.h"
#include "HostileInput.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
        accounts = HostileInput::Rows(QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID"));
        ASSERT_FALSE(accounts.isEmpty());
    }
    void TearDown() override
    {
        if (checkAccounts)
            EXPECT_EQ(HostileInput::Rows(QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID")),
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
    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TestSupport::TestDatabase> db;
    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
    QList<QStringList> accounts;
    bool checkAccounts = true;
};

#define HOSTILE_INSTANTIATE(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(TestSupport::Backends()),              \
                             [](const auto &info) { return TestSupport::BackendName(info.param); })

// Names one case in failure output.
#define HOSTILE_CASE(sample, entry) \
    ::testing::Message() << (sample).label << ", " << HostileInput::EntryName(entry)

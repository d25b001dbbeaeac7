#include "core/AppContext.h"
#include "AppTestSupport.h"
#include "app/Program.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace AppTestSupport;

namespace {

bool namesLoaded(QWidget *login)
{
    return static_cast<TfrmLogin *>(login)->userNameBox()->count() > 0;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().clear();
    }
    void TearDown() override { AppContext::instance().login().clear(); }
};

TEST_F(ProgramTest, LoginShowsOverTheMainWindowAndWritesTheStatusBar)
{
    TestDatabase db(Backend::Sqlite);
    Program program;
    bool typed = false;
    WhenVisible(
        "TfrmLogin",
        [&](QWidget *w) {
            auto *login = static_cast<TfrmLogin *>(w);
            EXPECT_TRUE(login->isModal());
            EXPECT_TRUE(program.mainWindow().isVisible()) << "the main window shows first";
            login->passwordEdit()->setFocus();
            QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
            typed = true;
        },
        10000, namesLoaded);
    program.start();
    ASSERT_TRUE(WaitFor([&] { return typed && !program.loginWindow().isVisible(); }));
    EXPECT_EQ(program.mainWindow().statusPanelText(1), QStringLiteral("当前用户: admin   权限: 管理员"));
    EXPECT_EQ(program.mainWindow().CurrentUserName(), QStringLiteral("admin"));
    EXPECT_EQ(program.mainWindow().CurrentPower(), QStringLiteral("管理员"));
}

TEST_F(ProgramTest, LoginClosedWithoutSuccessLeavesMainWindowNotLoggedIn)
{
    TestDatabase db(Backend::Sqlite);
    Program program;
    bool closed = false;
    WhenVisible(
        "TfrmLogin",
        [&](QWidget *w) {
            w->close();
            closed = true;
        },
        10000, namesLoaded);
    program.start();
    ASSERT_TRUE(WaitFor([&] { return closed && !program.loginWindow().isVisible(); }));
    EXPECT_TRUE(program.mainWindow().isVisible());
    EXPECT_EQ(program.mainWindow().statusPanelText(1), QString());
    EXPECT_EQ(program.mainWindow().CurrentUserName(), QString());
    EXPECT_FALSE(AppContext::instance().login().isAdministrator());
    // The main window is in use: a window opens in its tab.
    EXPECT_NE(program.mainWindow().OpenInTab(WindowId::DBMssql), nullptr);
    EXPECT_EQ(program.mainWindow().tabStrip()->count(), 1);
}

} // namespace

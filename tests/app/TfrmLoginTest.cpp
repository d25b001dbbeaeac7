#include "app/TfrmLogin.h"
#include "AppTestSupport.h"
#include "LoopbackListener.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/LoginModel.h"
#include "app/SharedWindows.h"
#include "app/TfrmDBMssql.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/Schema.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace AppTestSupport;
using Kind = MessagePresenter::Kind;

namespace {

// The login window over a main window, as the program start builds them.
class TfrmLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().clear();
        main = std::make_unique<TfrmMain>();
        login = new TfrmLogin(main->sharedWindows(), main.get());
        loggedIn = std::make_unique<QSignalSpy>(login, &TfrmLogin::loggedIn);
    }
    void TearDown() override
    {
        main.reset();
        AppContext::instance().login().clear();
    }

    // Shows the window and waits until its connection test is over.
    void showLogin()
    {
        login->show();
        QApplication::setActiveWindow(login);
        ASSERT_TRUE(WaitFor([this] { return !login->findChild<QWidget *>("lblConnecting")->isVisible(); }));
        QApplication::processEvents();
    }
    void pressEnterIn(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }

    std::unique_ptr<TfrmMain> main;
    TfrmLogin *login = nullptr;
    std::unique_ptr<QSignalSpy> loggedIn;
};

TEST_F(TfrmLoginTest, FillsActiveNamesAndEnterInPasswordLogsIn)
{
    TestDatabase db(Backend::Sqlite);
    showLogin();
    EXPECT_EQ(login->userNameBox()->currentText(), QStringLiteral("admin"));
    EXPECT_EQ(QApplication::focusWidget(), login->passwordEdit());
    EXPECT_EQ(login->passwordEdit()->toolTip(), QStringLiteral("初始密码为空"));

    login->passwordEdit()->setText(QStringLiteral("  "));
    pressEnterIn(login->passwordEdit());
    ASSERT_EQ(loggedIn->count(), 1);
    EXPECT_EQ(loggedIn->at(0).at(0).toString(), QStringLiteral("admin"));
    EXPECT_EQ(loggedIn->at(0).at(1).toString(), QStringLiteral("管理员"));
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_F(TfrmLoginTest, WrongPasswordShowsTheOneMessageAndKeepsWindowOpen)
{
    TestDatabase db(Backend::Sqlite);
    showLogin();
    login->passwordEdit()->setText(QStringLiteral("wrong"));
    QTest::mouseClick(login->findChild<QWidget *>("imgLogin"), Qt::LeftButton);
    EXPECT_EQ(loggedIn->count(), 0);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(RecordingPresenter::current().texts(Kind::Error), QStringList{LoginModel::FailureMessage()});
    EXPECT_EQ(QApplication::focusWidget(), login->passwordEdit());
    EXPECT_FALSE(AppContext::instance().login().isLoggedIn());
}

TEST_F(TfrmLoginTest, EnterInNameListDoesNothing)
{
    TestDatabase db(Backend::Sqlite);
    showLogin();
    const int items = login->userNameBox()->count();
    login->userNameBox()->setEditText(QStringLiteral("somebody"));
    pressEnterIn(login->userNameBox());
    EXPECT_EQ(loggedIn->count(), 0);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
    EXPECT_EQ(login->userNameBox()->count(), items); // Enter adds nothing to the list
}

// A clerk logs in with the keys alone: back from the password to the name
// with Shift+Tab, the name typed over the one shown, Tab, the password,
// Enter. Tab goes between the two fields only (the pictures take no focus).
TEST_F(TfrmLoginTest, LogsInByTheKeysAlone)
{
    TestDatabase db(Backend::Sqlite);
    AddAccount({QStringLiteral("clerk"), QStringLiteral("出纳"), QStringLiteral("s3cret")});
    showLogin();
    ASSERT_EQ(QApplication::focusWidget(), login->passwordEdit());
    QTest::keyClick(login->passwordEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    QWidget *name = QApplication::focusWidget();
    ASSERT_EQ(name, login->userNameBox());
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("clerk"));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), login->passwordEdit());
    QTest::keyClicks(login->passwordEdit(), QStringLiteral("s3cret"));
    QTest::keyClick(login->passwordEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name) << "Tab goes round the two fields";
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
    ASSERT_EQ(loggedIn->count(), 1);
    EXPECT_EQ(loggedIn->at(0).at(0).toString(), QStringLiteral("clerk"));
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_F(TfrmLoginTest, EscapeDoesNotSkipTheLogin)
{
    TestDatabase db(Backend::Sqlite);
    showLogin();
    QTest::keyClick(login->passwordEdit(), Qt::Key_Escape);
    EXPECT_TRUE(login->isVisible());
}

TEST_F(TfrmLoginTest, ExitRequestsTheEndOfTheProgram)
{
    TestDatabase db(Backend::Sqlite);
    showLogin();
    QSignalSpy exit(login, &TfrmLogin::exitRequested);
    QTest::mouseClick(login->findChild<QWidget *>("imgExit"), Qt::LeftButton);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_EQ(loggedIn->count(), 0);
}

TEST_F(TfrmLoginTest, UnreachableDatabaseOffersConnectionWindowThenLoginStaysUsable)
{
    ProgramFolder folder;
    ASSERT_TRUE(ClosedServer().save());
    bool connectionShownAsDialog = false;
    WhenVisible("TfrmDBMssql", [&](QWidget *w) {
        connectionShownAsDialog = w->isWindow() && w->isModal();
        w->close();
    });
    showLogin();
    ASSERT_TRUE(WaitFor([&] { return connectionShownAsDialog; }));
    QApplication::processEvents();
    EXPECT_EQ(RecordingPresenter::current().texts(Kind::Error),
              QStringList{QStringLiteral("无法连接 SQL Server 数据库！")});
    EXPECT_EQ(main->sharedWindows().existing(WindowId::DBMssql), main->sharedWindows().instance(WindowId::DBMssql));
    // The login window is unchanged: no names, open for a typed one.
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->userNameBox()->count(), 0);

    // Logging in against the unreachable server ends that action with the
    // closed-dataset error and nothing else.
    RecordingPresenter::current().clear();
    login->userNameBox()->setEditText(QStringLiteral("admin"));
    pressEnterIn(login->passwordEdit());
    EXPECT_EQ(loggedIn->count(), 0);
    EXPECT_TRUE(login->isVisible());
    ASSERT_EQ(RecordingPresenter::current().texts(Kind::Error).size(), 1);
    EXPECT_TRUE(RecordingPresenter::current().texts(Kind::Error).at(0).contains(QStringLiteral("数据集未打开")));
}

// A configured embedded file that is missing or no database of this program
// is named in the error, the connection window follows, and no file is made
// or changed on the way.
TEST_F(TfrmLoginTest, MissingOrInvalidDatabaseFileIsNamedThenConnectionWindowOpens)
{
    struct Case {
        const char *name;
        QByteArray content; // empty: no file
        QString (*message)(const QString &path);
    };
    const Case cases[] = {
        {"moved.db", QByteArray(), EmbeddedDatabase::MissingMessage},
        {"notes.db", QByteArray("not a database"), EmbeddedDatabase::InvalidMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPresenter::current().clear();
        ProgramFolder folder;
        ConnectionSettings settings;
        settings.kind = DatabaseKind::Sqlite;
        settings.database = QString::fromLatin1(c.name);
        ASSERT_TRUE(settings.save());
        const QString path = settings.sqliteFilePath();
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        bool connectionShown = false;
        WhenVisible("TfrmDBMssql", [&](QWidget *w) {
            connectionShown = w->isWindow() && w->isModal();
            w->close();
        });
        showLogin();
        ASSERT_TRUE(WaitFor([&] { return connectionShown; }));
        QApplication::processEvents();
        EXPECT_EQ(RecordingPresenter::current().texts(Kind::Error), QStringList{c.message(path)});
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(login->userNameBox()->count(), 0);
        QFile file(path);
        EXPECT_EQ(file.exists(), !c.content.isEmpty());
        if (file.open(QIODevice::ReadOnly))
            EXPECT_EQ(file.readAll(), c.content);
        login->hide();
    }
}

// The embedded database of a program folder as the release before this one
// left it (the tables of version CurrentVersion - 1) with two active
// accounts, made the current database; extra runs after the tables are made.
ConnectionSettings OlderDatabase(const QString &extra = QString())
{
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Sqlite;
    settings.database = QStringLiteral("old.db");
    TakeSchemaSteps(settings, 1, Schema::CurrentVersion - 1);
    ExecAdmin(settings, QStringLiteral("insert into tb_User (UserName, RealName, PWD, Power, Status) values "
                                       "('admin', '系统管理员', '', '管理员', '有效'), "
                                       "('clerk', '出纳', '', '普通用户', '有效')"));
    if (!extra.isEmpty())
        ExecAdmin(settings, extra);
    EXPECT_TRUE(settings.save());
    return settings;
}

// The version the file records, read on a connection of the test's own.
int StoredVersion(const ConnectionSettings &settings)
{
    int version = -1;
    {
        AddConnection(QStringLiteral("version"), settings);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("version"));
        version = Schema::Version(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return version;
}

// An older database is upgraded when the login window opens, before the names
// are read, on a thread of its own under a box without "取消". Another
// connection holds the upgrade back until the box has shown: only an
// upgrade off the interface thread lets the box show and the hold end.
TEST_F(TfrmLoginTest, AnOlderDatabaseIsUpgradedOffTheInterfaceThreadUnderABoxBeforeTheNamesAreListed)
{
    ProgramFolder folder;
    const ConnectionSettings settings = OlderDatabase();
    AddConnection(QStringLiteral("holder"), settings);
    {
        QSqlDatabase holder = QSqlDatabase::database(QStringLiteral("holder"));
        ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    struct Seen {
        bool shown = false;
        QString title, label;
        bool hasCancel = true;
        bool stayedOpen = false;
    } seen;
    WhenVisible("QProgressDialog", [&](QWidget *w) {
        auto *box = static_cast<QProgressDialog *>(w);
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.label = box->labelText();
        seen.hasCancel = box->findChild<QPushButton *>() != nullptr;
        QTest::keyClick(box, Qt::Key_Escape);
        seen.stayedOpen = box->isVisible() && box->objectName() == QStringLiteral("dlgUpgradeProgress");
        QSqlDatabase holder = QSqlDatabase::database(QStringLiteral("holder"));
        QSqlQuery(holder).exec(QStringLiteral("COMMIT"));
    });
    showLogin();
    ASSERT_TRUE(WaitFor([&] { return login->userNameBox()->count() == 2; }));
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("升级数据库"));
    EXPECT_EQ(seen.label, QStringLiteral("正在升级数据库，数据多时需要几分钟，请勿关闭程序……"));
    EXPECT_FALSE(seen.hasCancel);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(StoredVersion(settings), Schema::CurrentVersion);
    EXPECT_EQ(login->userNameBox()->itemText(1), QStringLiteral("clerk"));
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == login->passwordEdit(); }, 2000))
        << "the password field has the keys again after the box";
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

// An upgrade that fails is told with the database's reason, the database
// stays as it was, and the connection window opens instead of the names.
TEST_F(TfrmLoginTest, AFailedUpgradeIsToldAndTheConnectionWindowOpens)
{
    ProgramFolder folder;
    // The last step makes this trigger; one already there makes it fail.
    const ConnectionSettings settings = OlderDatabase(
        QStringLiteral("create trigger tr_AuditLog_NoUpdate before update on tb_User begin select 1; end"));
    bool connectionShown = false;
    WhenVisible("TfrmDBMssql", [&](QWidget *w) {
        connectionShown = w->isWindow() && w->isModal();
        w->close();
    });
    showLogin();
    ASSERT_TRUE(WaitFor([&] { return connectionShown; }));
    QApplication::processEvents();
    const QStringList errors = RecordingPresenter::current().texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("数据库升级失败："))) << qPrintable(errors.at(0));
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("tr_AuditLog_NoUpdate"))) << qPrintable(errors.at(0));
    EXPECT_EQ(StoredVersion(settings), Schema::CurrentVersion - 1);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->userNameBox()->count(), 0);
}

TEST_F(TfrmLoginTest, InterfaceKeepsRunningWhileTheTestWaits)
{
    ProgramFolder folder;
    HangingListener silent;
    ASSERT_TRUE(ServerAt(DatabaseKind::Pgsql, silent.port()).save());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    WhenVisible(
        "TfrmDBMssql", [](QWidget *w) { w->close(); }, 15000);
    QElapsedTimer elapsed;
    elapsed.start();
    showLogin();
    // The hanging server was given up after about three seconds, and the
    // event loop ran all along.
    EXPECT_GE(elapsed.elapsed(), 2500);
    EXPECT_LT(elapsed.elapsed(), 8000);
    EXPECT_GE(ticks, 20);
}

} // namespace

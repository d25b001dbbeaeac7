/*
 * Drives a whole Program through its start and checks what the user ends up with. The fixture
 * clears the recorded messages and the login state around each test. Its two helpers set a watcher
 * on the login window before calling start, then either close that window or press Return in its
 * password field. The tests then check three things: the main window after a successful or
 * abandoned login, the daily automatic backup being written or reported as a hint, and windows
 * opened in the main window's tabs reaching its shared instances through the links the program
 * sets up.
 */
#include "app/Program.h"
#include "AppTestSupport.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/ReceiptReport.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "receipts/printsetup/TfrmTemplate.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/ReportDesigner.h"
#include "storage/AutomaticBackup.h"
#include "storage/DatabaseBackup.h"
#include "storage/IniHelper.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace AppTestSupport;

namespace {

// Passed to WhenVisible with the login window; true only once its user name box holds at least one
// entry, so the helpers do not act on a half-filled window.
bool namesLoaded(QWidget *login)
{
    return static_cast<TfrmLogin *>(login)->userNameBox()->count() > 0;
}

class ProgramTest : public ::testing::Test
{
protected:
    // Both the recorded messages and the login live in process-wide singletons, so each test
    // clears them rather than inheriting what an earlier test left.
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().clear();
    }
    // Clears the login again so a test that logged in does not leave the next one running as
    // administrator.
    void TearDown() override { AppContext::instance().login().clear(); }

    // Starts the program and closes the login window unanswered once it is
    // up; true when it went away.
    static bool startAndCloseTheLogin(Program &program)
    {
        // The watcher is set before program.start(), so it is already in place for the login
        // window that start brings up; closed records that the callback actually ran.
        bool closed = false;
        WhenVisible(
            "TfrmLogin",
            [&closed](QWidget *w) {
                w->close();
                closed = true;
            },
            10000, namesLoaded);
        program.start();
        // Waiting on visibility alone could pass before the login window ever appeared, so the
        // callback's flag is required as well.
        return WaitFor([&] { return closed && !program.loginWindow().isVisible(); });
    }
    // Starts the program and logs in as admin with the empty password.
    static bool startAndLogIn(Program &program)
    {
        bool typed = false;
        WhenVisible(
            "TfrmLogin",
            [&](QWidget *w) {
                auto *login = static_cast<TfrmLogin *>(w);
                EXPECT_TRUE(login->isModal());
                // The main window must already be visible when the login shows, so the login sits
                // over it.
                EXPECT_TRUE(program.mainWindow().isVisible()) << "the main window shows first";
                login->passwordEdit()->setFocus();
                // Return in the untouched password field submits the form as it stands, which is
                // how this helper logs in as admin with the empty password.
                QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
                typed = true;
            },
            10000, namesLoaded);
        program.start();
        return WaitFor([&] { return typed && !program.loginWindow().isVisible(); });
    }
};

TEST_F(ProgramTest, LoginShowsOverTheMainWindowAndWritesTheStatusBar)
{
    TestDatabase db(Backend::Sqlite);
    Program program;
    ASSERT_TRUE(startAndLogIn(program));
    // Status panel 1 carries the user name and the power caption after a successful login.
    EXPECT_EQ(program.mainWindow().statusPanelText(1), QStringLiteral("当前用户: admin   权限: 管理员"));
    EXPECT_EQ(program.mainWindow().CurrentUserName(), QStringLiteral("admin"));
    EXPECT_EQ(program.mainWindow().CurrentPower(), QStringLiteral("管理员"));

    // The first start of the day backs the embedded file up by itself.
    const QString daily = QDir(DatabaseBackup::SafetyBackupFolder())
                              .filePath(AutomaticBackup::FileName(AppContext::instance().clock().today()));
    // The backup runs in the background, so the test waits until it has stopped and the file named
    // for today's date exists before verifying the file.
    ASSERT_TRUE(WaitFor([&] { return !program.automaticBackup().isRunning() && QFile::exists(daily); }));
    EXPECT_TRUE(BackupFile::Verify(daily).ok());
    // A successful daily backup says nothing at all.
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

// An automatic backup that cannot be written is told as a hint once it has
// failed; the clerk was already at work.
TEST_F(ProgramTest, FailedAutomaticBackupIsOnlyAHint)
{
    TestDatabase db(Backend::Sqlite);
    // A plain file is put where the backup folder would have to be, so the configured folder can
    // never be created there.
    const QString blocked = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("不是文件夹"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(IniHelper::WriteIniString(QStringLiteral("Backup"), QStringLiteral("Folder"), blocked));
    Program program;
    // The login itself is unaffected; the failure reaches the user only afterwards.
    ASSERT_TRUE(startAndLogIn(program));
    EXPECT_EQ(program.mainWindow().CurrentUserName(), QStringLiteral("admin"));
    // The backup fails asynchronously, so the hint is awaited rather than checked at once.
    ASSERT_TRUE(WaitFor([] { return !RecordingPresenter::current().messages().isEmpty(); }));
    const RecordingPresenter::Message hint = RecordingPresenter::current().messages().first();
    EXPECT_EQ(hint.kind, MessagePresenter::Kind::Hint);
    EXPECT_TRUE(hint.text.contains(QStringLiteral("今天的自动备份没有完成"))) << qPrintable(hint.text);
    // The hint names the blocked path with native separators, as it is shown to the user.
    EXPECT_TRUE(hint.text.contains(QDir::toNativeSeparators(blocked))) << qPrintable(hint.text);
}

TEST_F(ProgramTest, LoginClosedWithoutSuccessLeavesMainWindowNotLoggedIn)
{
    TestDatabase db(Backend::Sqlite);
    Program program;
    ASSERT_TRUE(startAndCloseTheLogin(program));
    EXPECT_TRUE(program.mainWindow().isVisible());
    // After the login window is closed unanswered there is no status text, no user and no
    // administrator rights.
    EXPECT_EQ(program.mainWindow().statusPanelText(1), QString());
    EXPECT_EQ(program.mainWindow().CurrentUserName(), QString());
    EXPECT_FALSE(AppContext::instance().login().isAdministrator());
    // The main window is in use: a window opens in its tab.
    EXPECT_NE(program.mainWindow().OpenInTab(WindowId::DBMssql), nullptr);
    EXPECT_EQ(program.mainWindow().tabStrip()->count(), 1);
}

// The links the program wires reach the main window's shared instances: a
// double click on the receipt window's number opens the numbering window,
// whose save fills that number; the template designer previews the receipt
// selected in the receipt window.
TEST_F(ProgramTest, WindowsReachEachOtherThroughTheProgramsLinks)
{
    TestDatabase db(Backend::Sqlite);
    // Starting numbering settings; the test later unchecks both prefix boxes and types a begin
    // number, so the number filled in is exactly that begin number.
    IniHelper::WriteIniString("Main", "ReceiptNOPreCustom", "A");
    IniHelper::WriteIniString("Main", "ReceiptNOPreDate", "0");
    IniHelper::WriteIniString("Main", "ReceiptNOBeginNum", "0000001");
    const QString templates = ReceiptReport::TemplateFolder();
    ASSERT_TRUE(QDir().mkpath(templates));
    // A template copied into the template folder gives the template window a row whose preview can
    // be inspected.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVAN_TEMPLATE_DIR "/三等分（固定行数）.fr3"),
                            QDir(templates).filePath(QStringLiteral("三等分（固定行数）.fr3"))));
    Program program;
    ASSERT_TRUE(startAndCloseTheLogin(program));
    TfrmMain &main = program.mainWindow();
    // The login window was closed, so the main window is logged in directly as admin before the
    // other windows are opened.
    main.LoggedIn(QStringLiteral("admin"), QStringLiteral("管理员"));

    auto *print = qobject_cast<TfrmPrint *>(main.OpenInTab(WindowId::Print));
    ASSERT_NE(print, nullptr);
    // Lets the receipt window finish showing before the double click.
    QApplication::processEvents();
    // No numbering window exists yet, so the one found after the double click must have been
    // created by it.
    ASSERT_EQ(main.sharedWindows().existing(WindowId::ReceiptNO), nullptr);
    auto *number = print->findChild<QLineEdit *>(QStringLiteral("edtReceiptNO"));
    QTest::mouseDClick(number, Qt::LeftButton);
    auto *numbering = qobject_cast<TfrmReceiptNO *>(main.sharedWindows().existing(WindowId::ReceiptNO));
    ASSERT_NE(numbering, nullptr) << "the main window's shared instance";
    EXPECT_TRUE(numbering->isVisible());

    numbering->findChild<QCheckBox *>(QStringLiteral("chkNOPreCustom"))->setChecked(false);
    numbering->findChild<QCheckBox *>(QStringLiteral("chkNOPreDate"))->setChecked(false);
    numbering->findChild<QLineEdit *>(QStringLiteral("edtBeginNum"))->setText(QStringLiteral("0000042"));
    QTest::mouseClick(numbering->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    // Saving in the numbering window writes back into the receipt window's number field.
    EXPECT_EQ(number->text(), QStringLiteral("0000042"));

    ReceiptEntry &entry = print->entry();
    // Each cell is made current before it is set, as typing would do, and amounts are recalculated
    // before the receipt is added.
    entry.setCurrentCell(1, ReceiptEntry::ColName);
    entry.setCell(1, ReceiptEntry::ColName, QStringLiteral("联调用的产品"));
    entry.setCurrentCell(1, ReceiptEntry::ColQuantity);
    entry.setCell(1, ReceiptEntry::ColQuantity, QStringLiteral("2"));
    entry.setCurrentCell(1, ReceiptEntry::ColPrice);
    entry.setCell(1, ReceiptEntry::ColPrice, QStringLiteral("3"));
    entry.recalcAmounts();
    QTest::mouseClick(print->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    // The added receipt carries the number saved above and is the selected one, which is what the
    // preview must use.
    ASSERT_EQ(print->selectedReceiptNO(), QStringLiteral("0000042"));

    auto *templateWindow = qobject_cast<TfrmTemplate *>(main.OpenInTab(WindowId::Template));
    ASSERT_NE(templateWindow, nullptr);
    // Row 1 of the template grid is the copied template.
    templateWindow->grid()->setCurrentCell(1, 1);
    QString previewed;
    // The designer opens as a modal dialog and dblClick does not return while it is open, so the
    // inspection is queued with a zero timer. It runs inside the dialog's loop, gathers the text
    // of every primitive on every preview page, then rejects the dialog so dblClick can return.
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<ReportDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        for (const ReportDocumentPage &page : designer->previewDocument().pages)
            for (const ReportPrimitive &p : page.primitives)
                previewed += p.text + QLatin1Char('\n');
        designer->reject();
    });
    Q_EMIT templateWindow->grid()->dblClick();
    // The preview shows the product of the receipt selected in the receipt window.
    EXPECT_TRUE(previewed.contains(QStringLiteral("联调用的产品"))) << previewed.toStdString();
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty())
        << RecordingPresenter::current().messages().value(0).text.toStdString() << " (nothing went wrong on the way)";
}

} // namespace

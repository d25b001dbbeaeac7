#include "AppTestSupport.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/ModalWindow.h"
#include "app/NavigationBar.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "ui/KeyShortcuts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The program's real windows over an embedded database, with the
// administrator logged in (so that no button is off for want of rights).
class KeyboardFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().logIn(QStringLiteral("admin"), LoginState::AdministratorPower());
        // As at the program's start.
        KeyShortcuts::EnterPressesFocusedButtons();
        main = std::make_unique<TfrmMain>();
        main->resize(1366, 768);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        AppContext::instance().login().clear();
    }

    TestDatabase db{Backend::Sqlite};
    std::unique_ptr<TfrmMain> main;
};

struct TabCase {
    WindowId window;
    // The controls Tab visits, from the first; the item grid takes Tab for
    // its own cells (Ctrl+Tab leaves it), so a walk ends on it and the next
    // starts beyond it.
    QStringList order;
};

const QStringList ListButtons{"btnAdd", "btnClean", "sgList"};
const QStringList StatButtons{"cbShowStyle",   "btnExportExcel", "btnStat",     "btnExportDoc",
                              "btnExportHtml", "btnPrint",       "btnExportPdf"};

// Each window's fields and buttons in the order they read: left to right,
// top to bottom, a block of buttons after the fields it serves. Buttons
// that are off until a row is chosen (修改, 删除) are no stops yet; the
// edit windows' row of buttons, which stands right to left, is walked from
// "增加" on, the keyboard order those windows are given.
const TabCase TabCases[] = {
    {WindowId::Print, {"edtReceiptNO", "deReceiptDate", "tpReceiptTime", "cbPayUnit", "imgRefreshPayUnit", "sgAdd"}},
    {WindowId::Print, {"cbPayType",         "imgRefreshPayType",
                       "cbAccountant",      "imgRefreshAccountant",
                       "cbPayee",           "imgRefreshPayee",
                       "cbRemarkMain",      "imgRefreshRemarkMain",
                       "imgClean",          "btnAdd",
                       "cbListFilter",      "edtListSearch",
                       "edtListMinMoney",   "edtListMaxMoney",
                       "btnListSearch",     "cbTemplate",
                       "imgPreviewReceipt", "btnPrintReceipt",
                       "btnPrinterSetup",   "sgList"}},
    {WindowId::ReceiptNO,
     {"chkNOPreCustom", "edtNOPreCustom", "chkNOPreDate", "edtNOPreDate", "edtBeginNum", "btnSave"}},
    {WindowId::PrintSetting,
     {"edtLogo", "imgSelectLogo", "edtRecepitTitle", "edtRightRemark", "cbAmountWords", "mmBottomRemark", "btnSave"}},
    {WindowId::Product, QStringList{"edtName", "edtPrice", "edtCode", "cbUnit", "cbRemark"} + ListButtons},
    {WindowId::ProductUnit, QStringList{"edtName"} + ListButtons},
    {WindowId::PayUnit, QStringList{"edtName"} + ListButtons},
    {WindowId::PayType, QStringList{"edtName"} + ListButtons},
    {WindowId::Accountant, QStringList{"edtName"} + ListButtons},
    {WindowId::Payee, QStringList{"edtName"} + ListButtons},
    {WindowId::Remark, QStringList{"edtName"} + ListButtons},
    {WindowId::User,
     QStringList{"edtUserName", "edtRealName", "edtPWD", "edtConfPWD", "cbStatus", "cbPower"} + ListButtons},
    {WindowId::StatReceipt,
     QStringList{"chkReceiptDate", "deBegein", "deEnd", "chkReceiptNO", "edtReceiptNO", "chkPayUnit", "cbPayUnit",
                 "chkPayType", "cbPayType", "chkAccountant", "cbAccountant", "chkPayee", "cbPayee", "chkCreateUser",
                 "chkIncludeVoided", "cbTrend"}
         + StatButtons + QStringList{"sgMain"}},
    {WindowId::StatSale,
     QStringList{"chkReceiptDate", "deBegein", "deEnd", "chkReceiptNO", "edtReceiptNO", "chkPayUnit", "cbPayUnit",
                 "chkPayType", "cbPayType", "chkAccountant", "cbAccountant", "chkPayee", "cbPayee", "chkCreateUser",
                 "chkProduct", "chkIncludeVoided", "cbTrend"}
         + StatButtons + QStringList{"sg1"}},
    {WindowId::AuditLog,
     {"deBegin", "deEnd", "cbUser", "cbAction", "edtReceiptNO", "btnVerify", "btnQuery", "btnExportExcel",
      "btnExportDoc", "btnExportHtml", "sgList"}},
    {WindowId::ReceiptGaps,
     {"deBegin", "deEnd", "edtPrefix", "chkDatePart", "btnQuery", "btnExportExcel", "btnExportDoc", "btnExportHtml",
      "sgList"}},
    {WindowId::DBMssql, {"cbKind", "edDatabaseFile", "btnBrowse", "btnSave", "btnTest", "btnInitDatabase"}},
    {WindowId::Backup, {"btnBackup", "btnVerify", "btnRestore", "memInfo"}},
    {WindowId::Migrate,
     {"cbKind", "edDataSource", "edPort", "edDatabase", "edUserID", "edPassword", "btnMigrate", "memInfo"}},
};

TEST_F(KeyboardFlowTest, TabFollowsTheLayoutInEveryWindow)
{
    for (const TabCase &c : TabCases) {
        QWidget *window = main->OpenInTab(c.window);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        ExpectTabOrder(window, c.order);
    }
}

// Windows are opened without the mouse: Enter on a focused quick button
// (a tool button, which Qt presses with Space only), and in the navigation
// Enter on a group's title opens it, the arrows choose an entry and Enter
// opens its window.
TEST_F(KeyboardFlowTest, WindowsOpenFromTheKeyboard)
{
    auto *quick = Child<QToolButton>(main.get(), "btnQuickStatReceipt");
    quick->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quick, Qt::Key_Return);
    ASSERT_EQ(main->tabStrip()->count(), 1);
    EXPECT_EQ(main->tabStrip()->tabText(0), QStringLiteral("收据统计"));

    QToolButton *base = main->navigationBar()->groupTitle(1);
    base->setFocus(Qt::TabFocusReason);
    QTest::keyClick(base, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(main->navigationBar()->isGroupOpen(1));
    QTest::keyClick(base, Qt::Key_Tab);
    auto *tree = qobject_cast<QTreeWidget *>(QApplication::focusWidget());
    ASSERT_NE(tree, nullptr) << "Tab goes from the title into its entries";
    // The second entry of "基础数据".
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(main->tabStrip()->count(), 2);
    const auto chosen = WindowId(tree->currentItem()->data(0, Qt::UserRole).toInt());
    EXPECT_EQ(main->tabStrip()->tabText(1), main->sharedWindows().catalogue().find(chosen)->caption);
    EXPECT_EQ(main->tabStrip()->currentIndex(), 1);
}

// A working window shown as a dialog of its own (the connection window the
// login offers) closes on Esc as on its close button, typed input or not.
TEST_F(KeyboardFlowTest, EscClosesAWindowShownAsADialog)
{
    QWidget *connection = main->sharedWindows().instance(WindowId::DBMssql);
    bool pressed = false;
    bool closedByEsc = false;
    AppTestSupport::WhenVisible("TfrmDBMssql", [&](QWidget *w) {
        auto *field = Child<QLineEdit>(w, "edDatabaseFile");
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Escape);
        pressed = true;
        closedByEsc = !w->isVisible();
        // Should Esc not close it, the test ends all the same.
        if (!closedByEsc)
            w->close();
    });
    ModalWindow::Exec(connection);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(closedByEsc);
    EXPECT_FALSE(connection->isVisible());
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

} // namespace

/*
 * Opens each list and statistics window of the main window over a filled test database, with every
 * long read routed through BackgroundWork::Read onto the reading thread. SetUp installs that read
 * runner on the recording presenter and logs admin in. TearDown removes the runner, logs out, and
 * has the reading thread close its database connection. The single test seeds a receipt, its
 * detail line, a product, a pay unit and a log entry. For each window it checks the read label
 * announced, that no message appeared, and that the window's grid shows the seeded value.
 */
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/LoginState.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "ui/BackgroundWork.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The runner below replaces the label of these texts with each read's own label; TearDown uses
// them as they stand.
const BackgroundWork::Texts ReadTexts{QStringLiteral("请稍候"), QString(), QStringLiteral("dlgReadProgress")};

// The windows as the program shows them, every long read on the interface
// layer's reading thread, on each database.
class LongReadTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        presenter().clear();
        // The runner receives the label a window announces along with its read; the test later
        // finds these labels in presenter().reads().
        presenter().setReadRunner([](const QString &label, const std::function<void()> &read) {
            BackgroundWork::Texts texts = ReadTexts;
            texts.label = label;
            return BackgroundWork::Read(nullptr, texts, read);
        });
        AppContext::instance().login().logIn(QStringLiteral("admin"), LoginState::AdministratorPower());
    }
    void TearDown() override
    {
        // Removing the runner and logging out keeps this fixture's state from reaching other
        // tests.
        presenter().setReadRunner({});
        AppContext::instance().login().clear();
        // The reading thread lets go of the test's database before it goes.
        BackgroundWork::Read(nullptr, ReadTexts, [] { Database::CloseThreadConnection(); });
    }
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }

    TestDatabase db{GetParam()};
};

// What each window reads off the interface thread arrives whole in it:
// every list and statistic of the program, with nothing reported.
TEST_P(LongReadTest, EveryListAndStatisticArrivesFromTheReadingThread)
{
    // The receipt is dated with AppContext's clock; each statistics window below keeps only its
    // date conditions switched on.
    const QDateTime now = AppContext::instance().clock().now();
    Database::Exec(
        SqlText().line(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, CreateUser)"
                       " values (?, ?, ?, ?, ?)",
                       {QStringLiteral("A001"), now, QStringLiteral("甲单位"), 12.5, QStringLiteral("admin")}));
    // "index" is quoted because it is an SQL keyword; the detail's subtotal, 2.5 × 5 = 12.5,
    // matches the receipt's total.
    Database::Exec(SqlText().line(" insert into tb_ReceiptDetail (\"index\", ReceiptNO, Product, Price, Num, SubTotal)"
                                  " values (1, ?, ?, ?, ?, ?)",
                                  {QStringLiteral("A001"), QStringLiteral("铅笔"), 2.5, 5.0, 12.5}));
    Database::Exec(
        SqlText().line(" insert into tb_Product (Name, Price) values (?, ?)", {QStringLiteral("铅笔"), 2.5}));
    Database::Exec(SqlText().line(" insert into tb_PayUnit (Name) values (?)", {QStringLiteral("甲单位")}));
    // The audit-log window's query should then show this "登录" entry in its first row.
    ASSERT_TRUE(ADOHelper::RecordLog({QStringLiteral("登录"), QString(), QString(), QStringLiteral("admin")}));

    // Receipt numbering settings for the windows; the gaps case checks only its read label, not
    // its rows.
    IniHelper::WriteIniString("Main", "ReceiptNOPreCustom", "A");
    IniHelper::WriteIniString("Main", "ReceiptNOPreDate", "0");
    IniHelper::WriteIniString("Main", "ReceiptNOBeginNum", "0000002");
    TfrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Logging in as admin with administrator power means no window's read is withheld for want of
    // rights.
    main.LoggedIn(QStringLiteral("admin"), LoginState::AdministratorPower());
    struct Case {
        WindowId id;
        const char *button; // pressed to read; none: the window reads as it shows
        QString label;
        QString shown; // a text of the first row of the window's list sgList
    };
    const Case cases[] = {
        {WindowId::Print, nullptr, QStringLiteral("正在读取收据列表…"), QStringLiteral("A001")},
        {WindowId::Product, nullptr, QStringLiteral("正在读取产品列表…"), QStringLiteral("铅笔")},
        {WindowId::PayUnit, nullptr, QStringLiteral("正在读取列表…"), QStringLiteral("甲单位")},
        {WindowId::User, nullptr, QStringLiteral("正在读取用户列表…"), QStringLiteral("admin")},
        {WindowId::StatReceipt, "btnStat", QStringLiteral("正在统计，请稍候…"), QStringLiteral("A001")},
        {WindowId::StatSale, "btnStat", QStringLiteral("正在统计，请稍候…"), QStringLiteral("铅笔")},
        {WindowId::AuditLog, "btnQuery", QStringLiteral("正在查询操作日志…"), QStringLiteral("登录")},
        {WindowId::ReceiptGaps, "btnQuery", QStringLiteral("正在检查收据编号…"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        presenter().clear();
        QWidget *window = main.OpenInTab(c.id);
        ASSERT_NE(window, nullptr);
        // Gives a window that reads as it shows the chance to handle its pending events before its
        // conditions are changed.
        QCoreApplication::processEvents();
        // Only the dates: the conditions on names start switched on and empty.
        for (const char *box : {"chkReceiptNO", "chkPayUnit", "chkPayType", "chkAccountant", "chkPayee"})
            if (auto *check = window->findChild<QCheckBox *>(QString::fromLatin1(box)))
                check->setChecked(false);
        // The statistics, audit-log and gaps windows read only when their button is pressed.
        if (c.button) {
            auto *button = window->findChild<QPushButton *>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(presenter().reads().contains(c.label)) << presenter().reads().join(u' ').toStdString();
        EXPECT_TRUE(presenter().messages().isEmpty()) << presenter().messages().value(0).text.toStdString();
        if (c.shown.isEmpty())
            continue;
        // Joins row 1 of every grid in the window, so the seeded value is found whichever grid or
        // column shows it.
        QString cells;
        for (const StringGrid *grid : window->findChildren<StringGrid *>())
            for (int col = 0; col < grid->colCount(); ++col)
                cells += grid->cells(col, 1) + u' ';
        EXPECT_TRUE(cells.contains(c.shown)) << cells.toStdString();
    }
}

// Runs the test once for each Backend.
INSTANTIATE_ON_BACKENDS(LongReadTest);

} // namespace

/*
 * Drives the two audit windows on each backend through simulated mouse and key input. For the log
 * window it covers the fields, the query, the detail shown on a double-click, the chain check and
 * the HTML export. Both windows are shown refusing an ordinary user, and the gap window is checked
 * with the prefix and date part it reads from the settings file. Results are read from named child
 * widgets and from the fixture's recording presenter.
 */
#include "AuditFixture.h"
#include "RecordingPresenter.h"
#include "WidgetTestSupport.h"
#include "audit/TfrmAuditLog.h"
#include "audit/TfrmReceiptGaps.h"
#include "core/LoginState.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

using Kind = MessagePresenter::Kind;

class AuditWindowsTest : public AuditDatabaseTest
{
protected:
    // Double-clicks the data row `row` of a window's list as the mouse does:
    // a click, then the second press.
    static void doubleClickRow(QWidget *window, int row)
    {
        auto *grid = Child<StringGrid>(window, "sgList");
        // The grid has a header row at 0 that the table model lacks, so grid row `row` is model
        // row row - 1. Column 1 only supplies a point inside that row.
        const QPoint at = grid->visualRect(grid->tableModel()->index(row - 1, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static QString readFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a missing export makes the contains
        // checks fail.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_P(AuditWindowsTest, TheLogWindowListsChecksAndExportsWhatItsFieldsSay)
{
    TfrmAuditLog w;
    w.resize(1200, 600);
    w.show();
    // The date fields start a month before the clock's day, the account box is empty and the
    // action box shows its "all" choice.
    EXPECT_EQ(Child<QDateEdit>(&w, "deBegin")->date(), QDate(2015, 3, 20));
    EXPECT_EQ(Child<QDateEdit>(&w, "deEnd")->date(), QDate(2015, 4, 20));
    auto *user = Child<QComboBox>(&w, "cbUser");
    EXPECT_EQ(user->currentText(), QString());
    EXPECT_GE(user->findText(QStringLiteral("wangli")), 0);
    EXPECT_EQ(Child<QComboBox>(&w, "cbAction")->currentText(), QStringLiteral("全部"));

    // The mixed-case account matches both wangli and Wangli, which gives two data rows below the
    // header and so a row count of 3.
    QTest::keyClicks(user->lineEdit(), QStringLiteral("WangLi"));
    QTest::keyClick(Child<QLineEdit>(&w, "edtReceiptNO"), Qt::Key_Return); // Enter runs the query
    auto *grid = Child<StringGrid>(&w, "sgList");
    ASSERT_EQ(grid->rowCount(), 3);
    // cells takes the column first and then the row: column 3 is the action, column 4 the receipt
    // number, and rows 1 and 2 are the data rows.
    EXPECT_EQ(grid->cells(3, 1), QStringLiteral("打印收据"));
    EXPECT_EQ(grid->cells(4, 2), QStringLiteral("a0002"));
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("查询结果（共 2 条）"));

    // Data row 2 is the a0002 deletion, whose JSON detail appears laid out.
    doubleClickRow(&w, 2);
    ASSERT_EQ(presenter().texts(Kind::Info).size(), 1);
    EXPECT_TRUE(presenter().texts(Kind::Info).at(0).startsWith(QStringLiteral("{\n    \"")));

    QTest::mouseClick(Child<QPushButton>(&w, "btnVerify"), Qt::LeftButton);
    EXPECT_EQ(presenter().texts(Kind::Info).constLast(), QStringLiteral("日志完整"));
    // With written row 2 deleted, the chain breaks at the row that followed it, so the error text
    // holds written row 3's id.
    tamperWithLog(QStringLiteral("delete from tb_AuditLog where ID = %1").arg(written.at(2).id));
    QTest::mouseClick(Child<QPushButton>(&w, "btnVerify"), Qt::LeftButton);
    ASSERT_EQ(presenter().texts(Kind::Error).size(), 1);
    EXPECT_TRUE(presenter().texts(Kind::Error).at(0).contains(QString::number(written.at(3).id)));

    QTemporaryDir dir;
    QString proposed;
    // The chooser receives the format and the proposed name and returns the path to write. The
    // window adds ".html" to that path, as the file read below shows.
    w.setSaveFileChooser([&](ExportFormat format, const QString &name) {
        EXPECT_EQ(format, ExportFormat::Html);
        proposed = name;
        return dir.filePath(QStringLiteral("log"));
    });
    QTest::mouseClick(Child<QPushButton>(&w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_EQ(proposed, QStringLiteral("操作日志(统计时间2015年04月20日)"));
    const QString page = readFile(dir.filePath(QStringLiteral("log.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("工作站")));
    EXPECT_TRUE(page.contains(QStringLiteral("a0002")));
    EXPECT_FALSE(page.contains(QStringLiteral("A0003"))) << "the export writes the list, not the log";
    EXPECT_EQ(presenter().texts(Kind::Info).constLast(), QStringLiteral("导出成功！"));
}

TEST_P(AuditWindowsTest, OrdinaryUsersAreRefusedInBothWindows)
{
    logInAs(QStringLiteral("zhangsan"), LoginState::OrdinaryPower());
    TfrmAuditLog log;
    log.show();
    QTest::mouseClick(Child<QPushButton>(&log, "btnQuery"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&log, "btnVerify"), Qt::LeftButton);
    // A row count of 1 is the header alone, so the refused query listed nothing.
    EXPECT_EQ(Child<StringGrid>(&log, "sgList")->rowCount(), 1);
    TfrmReceiptGaps gaps;
    gaps.show();
    QTest::mouseClick(Child<QPushButton>(&gaps, "btnQuery"), Qt::LeftButton);
    // The query and the check in the log window and the query in the gap window each give one
    // permission hint.
    EXPECT_EQ(presenter().texts(Kind::Hint), QStringList(3, LoginState::PermissionSummary()));
    EXPECT_TRUE(presenter().texts(Kind::Info).isEmpty());
}

TEST_P(AuditWindowsTest, TheGapWindowChecksThePrefixAndDatePartItIsGiven)
{
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), QStringLiteral("NO"));
    // "-1" turns the date part on, as the checked box shows below; ReceiptGapsModelTest uses "0"
    // to leave it off.
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), QStringLiteral("-1"));
    // Three numbers carry prefix NO and one carries B; the B number is counted in the caption as
    // not made this way.
    for (const char *number : {"NO1504200000001", "NO1504200000004", "NO1504210000002", "B1504200000002"})
        Database::Exec(SqlText().line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate)"
                                                     " values (?, ?)"),
                                      {QString::fromLatin1(number), QDateTime(QDate(2015, 4, 20), QTime(9, 0))}));
    TfrmReceiptGaps w;
    w.show();
    auto *prefix = Child<QLineEdit>(&w, "edtPrefix");
    auto *datePart = Child<QCheckBox>(&w, "chkDatePart");
    EXPECT_EQ(prefix->text(), "NO");
    EXPECT_TRUE(datePart->isChecked());

    QTest::mouseClick(Child<QPushButton>(&w, "btnQuery"), Qt::LeftButton);
    auto *grid = Child<StringGrid>(&w, "sgList");
    // The counter runs on across days: 1, 2 and 4 were stored.
    ASSERT_EQ(grid->rowCount(), 2);
    // Under the date part the counters 1, 4 and 2 leave only 3 missing, and its day cannot be
    // known.
    EXPECT_EQ(grid->cells(0, 1), QStringLiteral("NO（日期）0000003"));
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(),
              QStringLiteral("检查结果（缺号 1 个，作废 0 个；另有 1 张收据的编号不是这样组成的，未检查）"));

    // Without the date part the days' counters are one long counter.
    datePart->click();
    // Enter in the prefix field runs the check again.
    QTest::keyClick(prefix, Qt::Key_Enter);
    // Without the date part, the digits after NO read as 1504200000001, 1504200000004 and
    // 1504210000002. That leaves ...0002, ...0003 and the run from ...0005 to 1504210000001: three
    // entries plus the header row.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->cells(0, 1), "NO1504200000002");
    EXPECT_EQ(grid->cells(0, 3), "NO1504200000005～NO1504210000001");
    // With prefix B only B1504200000002 is taken, and a single number leaves no gap, so only the
    // header row remains.
    prefix->setText(QStringLiteral("B"));
    QTest::keyClick(prefix, Qt::Key_Enter);
    EXPECT_EQ(grid->rowCount(), 1);
}

INSTANTIATE_ON_BACKENDS(AuditWindowsTest);

} // namespace

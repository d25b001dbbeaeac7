// The two statistics windows driven through their controls: conditions and
// their remembered switches, the run with Enter, the receipt lines, the
// display style rules, the chart and the exports with their messages.

#include "RecordingPresenter.h"
#include "StatTestData.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "report/ReportDocument.h"
#include "stats/ExportWriter.h"
#include "stats/StatChartView.h"
#include "stats/StatQueries.h"
#include "stats/StatReport.h"
#include "stats/StatResult.h"
#include "stats/TfrmStatReceipt.h"
#include "stats/TfrmStatSale.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/PagedRows.h"
#include "ui/GridPalette.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace StatTestData;

namespace {

// Reads every cell row by row through cells(column, row), so the result starts with the caption
// row; callers that want only data use mid(1).
QList<QStringList> gridRows(const StringGrid *grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->colCount(); ++c)
            row.append(grid->cells(c, r));
        rows.append(row);
    }
    return rows;
}

// The table the windows used to build from their result grid's cells for
// the exports: the window's caption, the grid's columns, every cell.
ExportTable gridTable(const StringGrid *grid, const QString &caption, const QList<StatColumn> &columns)
{
    // Only title, columns and rows are filled; heading and totals stay default, which the sort
    // test copies in from the window's own table before it compares files.
    ExportTable table;
    table.title = caption;
    table.columns = columns;
    table.rows = gridRows(grid);
    return table;
}

void clickCaption(StringGrid *grid, int col)
{
    QHeaderView *header = grid->horizontalHeader();
    // The point is the middle of the column's header section in viewport coordinates, so it hits
    // the right caption even when the header is scrolled.
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so two missing files would compare equal;
    // the sort test checks for a non-empty result first.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test gets a fresh SQLite database, a fixed clock, an empty presenter and the same seed: two
// paying units, one account and three receipts, of which R1 and R2 fall in the default period and
// R3 just before it.
class TfrmStatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The C locale makes formatting through the default locale, such as "55.50", the same on
        // every machine.
        QLocale::setDefault(QLocale::c());
        // The presenter is shared across tests, so it is emptied first and each test sees only its
        // own messages.
        presenter().clear();
        // The clock goes in before any window exists, because the windows take today's date from
        // it. TearDown removes it again, since the clock is a member that dies with the fixture.
        AppContext::instance().setClock(&clock);
        db = std::make_unique<TestDatabase>(Backend::Sqlite);
        // Receipt numbers are looked for only where a test says so.
        IniHelper::WriteIniBool("Main", "StatReceiptNO", false);
        AddAccount({"alice", QStringLiteral("张三")});
        AddName("tb_PayUnit", QStringLiteral("甲公司"));
        AddName("tb_PayUnit", "O'Brien & Co");
        AddName("tb_PayType", QStringLiteral("现金"));
        AddName("tb_Accountant", QStringLiteral("王会计"));
        AddName("tb_Payee", QStringLiteral("赵出纳"));
        // Pay type, accountant, payee and creator are the same for every receipt; only number,
        // time, unit and total differ.
        const auto receipt = [](const char *no, QDateTime date, const QString &unit, double total) {
            AddReceipt({no, date, unit, QStringLiteral("现金"), QStringLiteral("王会计"), QStringLiteral("赵出纳"),
                        total, "", "alice"});
        };
        receipt("R1", QDateTime(QDate(2015, 4, 1), QTime(9, 0)), QStringLiteral("甲公司"), 25.5);
        // R2 lies at the last second of the clock's day, so it counts only if the end date covers
        // the whole day.
        receipt("R2", QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)), QStringLiteral("甲公司"), 30);
        // R3 is one day before the default start, which is one month before the clock's day. It
        // stays out of default runs but shows up in the monthly trend.
        receipt("R3", QDateTime(QDate(2015, 3, 19), QTime(12, 0)), QStringLiteral("甲公司"), 99);
        // Price comes before quantity: 10.00 × 2 = 20.00 and 5.50 × 1 = 5.50 add up to R1's 25.50,
        // and R2's line gives 10.00 × 3 = 30.00. R3 has no lines.
        AddLine({"R1", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 2.0, QStringLiteral("备注")});
        AddLine({"R1", QStringLiteral("产品B"), QStringLiteral("箱"), 5.5, 1.0, ""});
        AddLine({"R2", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 3.0, ""});
    }
    void TearDown() override
    {
        db.reset();
        AppContext::instance().setClock(nullptr);
    }
    // Messages that the windows present are read back from here.
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }

    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(10, 0))};
    std::unique_ptr<TestDatabase> db;
};

TEST_F(TfrmStatTest, ShowPreparesConditionsAndEnterRunsTheStatistics)
{
    // The switch is stored before the window is shown, because showing reads it: the box comes up
    // off and its list disabled.
    IniHelper::WriteIniBool("Main", "StatPayType", false);
    TfrmStatReceipt w;
    w.resize(1100, 700);
    w.show();
    // The default period runs from one month before the clock's day up to that day.
    EXPECT_EQ(Child<QDateEdit>(&w, "deBegein")->date(), QDate(2015, 3, 20));
    EXPECT_EQ(Child<QDateEdit>(&w, "deEnd")->date(), QDate(2015, 4, 20));
    EXPECT_FALSE(Child<QCheckBox>(&w, "chkPayType")->isChecked());
    EXPECT_FALSE(Child<QComboBox>(&w, "cbPayType")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(&w, "chkPayUnit")->isChecked());
    EXPECT_EQ(Child<QComboBox>(&w, "cbPayUnit")->count(), 2);
    EXPECT_EQ(Child<QCheckBox>(&w, "chkReceiptDate")->text(), QStringLiteral("开单日期:                       至"));

    // Only date and paying unit: uncheck the others with the mouse.
    EXPECT_FALSE(Child<QCheckBox>(&w, "chkReceiptNO")->isChecked());
    // A click six pixels from the left edge hits the indicator. Each click toggles the box and
    // writes its remembered switch.
    for (const char *name : {"chkAccountant", "chkPayee"}) {
        QCheckBox *box = Child<QCheckBox>(&w, name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_FALSE(box->isChecked()) << name;
    }
    // The accountant box's switch is kept under "StatAccount"; the default true would show through
    // if the click had written nothing.
    EXPECT_FALSE(IniHelper::ReadIniBool("Main", "StatAccount", true));
    EXPECT_FALSE(Child<QLineEdit>(&w, "edtReceiptNO")->isEnabled());

    // Return on the window acts as the default button and runs the statistics.
    QTest::keyClick(&w, Qt::Key_Return);
    const StringGrid *sgMain = Child<StringGrid>(&w, "sgMain");
    // A caption row plus R1 and R2; R3 lies outside the period.
    ASSERT_EQ(sgMain->rowCount(), 3);
    EXPECT_EQ(sgMain->cells(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(sgMain->cells(1, 1), "R1");
    // The creator column shows the account's display name added in SetUp, not its login.
    EXPECT_EQ(sgMain->cells(9, 2), QStringLiteral("张三"));
    // Two receipts, 25.50 + 30.00 = 55.50.
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    // A click on R1 shows its lines; the next run clears them, and a click in
    // the empty result shows none.
    StringGrid *grid = Child<StringGrid>(&w, "sgMain");
    // Model rows hold data only, so model row 0 is R1, which cells() addresses as row 1 below the
    // caption.
    const QRect cell = grid->visualRect(grid->tableModel()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    const StringGrid *sgDetail = Child<StringGrid>(&w, "sgDetail");
    // A caption row plus R1's two lines.
    ASSERT_EQ(sgDetail->rowCount(), 3);
    EXPECT_EQ(gridRows(sgDetail).at(1), (QStringList{"1", "R1", QStringLiteral("产品A"), QStringLiteral("件"), "2",
                                                     "10.00", "20.00", QStringLiteral("备注")}));
    Child<QComboBox>(&w, "cbPayUnit")->setCurrentIndex(1); // O'Brien & Co: nothing
    // The handler is called directly, as the button would.
    w.btnStatClick();
    EXPECT_EQ(Child<StringGrid>(&w, "sgMain")->rowCount(), 1);
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 0    销售总额: 0.00"));
    EXPECT_EQ(sgDetail->rowCount(), 1) << "a new run clears the lines of the receipt clicked before";
    // Lines left from elsewhere: a click in the empty result, which hits no
    // cell, asks for the lines of no receipt and so clears them.
    Child<StringGrid>(&w, "sgDetail")->setDataRows({{"1", "R1", "x", "", "1", "1.00", "1.00", ""}});
    // With no data rows, the centre of the viewport hits no cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->rect().center());
    // Only the caption row is left.
    EXPECT_EQ(sgDetail->rowCount(), 1);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// The conditions set with the keys alone: Space on a box, Tab on (a list
// whose box is off is no stop), and Enter on "统计" reached with Tab.
TEST_F(TfrmStatTest, ConditionsAreSetAndTheStatisticsRunByTheKeys)
{
    TfrmStatReceipt w;
    w.resize(1100, 700);
    w.show();
    // Keystrokes reach focused widgets only once the window is active, so the test waits for that.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto focus = [] { return QApplication::focusWidget(); };
    auto *accountant = Child<QCheckBox>(&w, "chkAccountant");
    ASSERT_TRUE(accountant->isChecked());
    accountant->setFocus(Qt::TabFocusReason);
    QTest::keyClick(accountant, Qt::Key_Space);
    EXPECT_FALSE(accountant->isChecked());
    QTest::keyClick(accountant, Qt::Key_Tab);
    ASSERT_EQ(focus(), Child<QCheckBox>(&w, "chkPayee"));
    // Space turns the payee box off as well, leaving only the date and paying-unit conditions on.
    QTest::keyClick(focus(), Qt::Key_Space);
    // The creator box starts off, so its field is skipped; the chain ends on the statistics
    // button.
    for (const char *next :
         {"chkCreateUser", "chkIncludeVoided", "cbTrend", "cbShowStyle", "btnExportExcel", "btnStat"}) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus()->objectName(), next);
    }
    // Return on the focused button presses it.
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// Moving through the receipts with the keys shows the lines of the receipt
// the move lands on, as a click would; keys that keep the row show nothing new.
TEST_F(TfrmStatTest, KeysThatMoveTheReceiptRowShowItsLines)
{
    TfrmStatReceipt w;
    w.resize(1100, 700);
    w.show();
    // The statistics are run first so that there are receipt rows to move through.
    w.btnStatClick();
    StringGrid *sgMain = Child<StringGrid>(&w, "sgMain");
    const StringGrid *sgDetail = Child<StringGrid>(&w, "sgDetail");
    ASSERT_EQ(sgMain->rowCount(), 3);
    ASSERT_EQ(sgMain->cells(1, 1), "R1");
    ASSERT_EQ(sgMain->cells(1, 2), "R2");
    sgMain->setFocus();
    // Cell coordinates are (column, row), with row 1 being R1. Setting the cell here does not
    // change the detail grid that the first Down is checked against.
    sgMain->setCurrentCell(1, 1);

    // R1 has two lines, R2 one; the detail grid adds its caption row.
    const struct {
        Qt::Key key;
        int detailRows;
    } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Up, 3}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 3}};
    for (const auto &s : steps) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
        QTest::keyClick(sgMain, s.key);
        EXPECT_EQ(sgDetail->rowCount(), s.detailRows);
    }

    sgMain->setCurrentCell(1, 2);
    // Right moves within R2's row; the detail grid still holds R1's lines from the PageUp above.
    QTest::keyClick(sgMain, Qt::Key_Right);
    EXPECT_EQ(sgDetail->rowCount(), 3) << "a move along the row opens nothing";
    QTest::keyClick(sgMain, Qt::Key_Down);
    EXPECT_EQ(sgDetail->rowCount(), 2) << "Down on the last row takes that row";
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// The window prepares its conditions at every new showing; its page merely
// coming back into view when the user switches tabs keeps what was typed.
TEST_F(TfrmStatTest, APageComingBackKeepsTheFieldsAndANewShowingPreparesThemAgain)
{
    // Embedded as the main window does: inside a page of its own.
    QTabWidget tabs;
    // The page owns the window and the tab widget owns the page, so the stack tab widget deletes
    // all of it.
    auto *page = new QWidget;
    auto *w = new TfrmStatSale(page);
    (new QVBoxLayout(page))->addWidget(w);
    tabs.addTab(page, QStringLiteral("销售统计"));
    tabs.addTab(new QWidget, QStringLiteral("其他"));
    tabs.resize(1100, 700);
    tabs.show();
    auto *begin = Child<QDateEdit>(w, "deBegein");
    ASSERT_EQ(begin->date(), QDate(2015, 3, 20));

    begin->setDate(QDate(2015, 1, 1));
    // Switching tabs hides the page and shows it again; the window sees this, but it is not a new
    // showing.
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(0);
    EXPECT_EQ(begin->date(), QDate(2015, 1, 1)) << "the page came back: no new showing";

    // The other statistics window changed the shared switches and style
    // meanwhile: the page coming back shows them, keeping its dates and the
    // paying unit chosen.
    auto *payUnit = Child<QComboBox>(w, "cbPayUnit");
    // The second unit is chosen before the other window changes the shared switches, so the refill
    // has a choice to keep.
    payUnit->setCurrentIndex(1);
    {
        TfrmStatReceipt other;
        other.show();
        // The click turns the shared pay-type switch off.
        QTest::mouseClick(Child<QCheckBox>(&other, "chkPayType"), Qt::LeftButton, {}, QPoint(6, 8));
        auto *style = Child<QComboBox>(&other, "cbShowStyle");
        style->setCurrentIndex(2);
        // The change handler is called directly; it is what writes the shared style.
        other.cbShowStyleChange();
    }
    // A third unit lets the refill show up as a count of three.
    AddName("tb_PayUnit", QStringLiteral("丙公司"));
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(0);
    EXPECT_FALSE(Child<QCheckBox>(w, "chkPayType")->isChecked());
    EXPECT_FALSE(Child<QComboBox>(w, "cbPayType")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(w, "cbShowStyle")->currentText(), QStringLiteral("饼型图表"));
    EXPECT_EQ(payUnit->count(), 3) << "the list refilled";
    // The choice is compared by text, so the check holds wherever the new name sorts.
    EXPECT_EQ(payUnit->currentIndex(), payUnit->findText("O'Brien & Co"));
    EXPECT_EQ(begin->date(), QDate(2015, 1, 1));

    // Hiding and showing the window itself is a new showing: dates are reset and the list goes
    // back to its first entry.
    w->hide();
    w->show();
    EXPECT_EQ(begin->date(), QDate(2015, 3, 20)) << "a new showing";
    EXPECT_EQ(payUnit->currentIndex(), 0);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_F(TfrmStatTest, ChartStyleDisablesExportsAndTheNextRunDrawsTheChart)
{
    TfrmStatSale w;
    w.resize(1000, 650);
    w.show();
    QComboBox *style = Child<QComboBox>(&w, "cbShowStyle");
    // The choice is made as a user would make it: the index is set and activated is emitted, which
    // is the signal the window handles.
    const auto choose = [&](int position) {
        style->setCurrentIndex(position);
        Q_EMIT style->activated(position);
    };
    w.btnStatClick();
    StringGrid *sg1 = Child<StringGrid>(&w, "sg1");
    // Products A (20.00 + 30.00 = 50.00) and B (5.50) under a caption; the total is 55.50.
    ASSERT_EQ(sg1->rowCount(), 3);
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    choose(1);
    // The style is stored as its list position; position 1 is the bar chart checked below.
    EXPECT_EQ(IniHelper::ReadIniInteger("Main", "StatShowStyle", 0), 1);
    for (const char *b : {"btnExportExcel", "btnExportDoc", "btnExportHtml", "btnExportPdf"})
        EXPECT_FALSE(Child<QPushButton>(&w, b)->isEnabled()) << b;
    EXPECT_TRUE(Child<QPushButton>(&w, "btnPrint")->isEnabled()) << "a chart prints too";
    EXPECT_TRUE(sg1->isVisible()) << "nothing changes before the next run";

    w.btnStatClick();
    StatChartView *chart = w.chart();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(sg1->isVisible());
    EXPECT_EQ(chart->style(), StatShowStyle::Bar);
    EXPECT_EQ(chart->seriesTitle(), QStringLiteral("销量统计"));
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("销量统计"));
    // One point per product row.
    EXPECT_EQ(chart->pointCount(), 2);
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    // Printed, the chart stands under its own points and their total.
    QList<ReportDocument> previewed;
    // The shower takes the place of the preview and collects the document it is given.
    w.setPreviewShower([&](const ReportDocument &document) { previewed.append(document); });
    QTest::mouseClick(Child<QPushButton>(&w, "btnPrint"), Qt::LeftButton);
    ASSERT_EQ(previewed.size(), 1);
    QStringList texts;
    int pictures = 0;
    for (const ReportDocumentPage &page : previewed.first().pages)
        for (const ReportPrimitive &p : page.primitives) {
            texts.append(p.text.trimmed());
            // Only image primitives that carry a picture count; the chart is expected to be the
            // only one.
            pictures += p.kind == ReportPrimitive::Kind::Image && !p.image.isNull() ? 1 : 0;
        }
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("产品名称"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("共 2 条"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("55.50"))) << texts.join(u'|').toStdString();
    // The default preview is restored for the rest of the test.
    w.setPreviewShower({});

    choose(2);
    w.btnStatClick();
    EXPECT_EQ(chart->style(), StatShowStyle::Pie);
    EXPECT_EQ(chart->series()->type(), QAbstractSeries::SeriesTypePie);
    EXPECT_EQ(chart->seriesTitle(), QStringLiteral("销量统计"));

    // Going back to the table enables the exports at once, but the chart stays until the next run
    // replaces it.
    choose(0);
    for (const char *b : {"btnExportExcel", "btnExportDoc", "btnExportHtml", "btnPrint", "btnExportPdf"})
        EXPECT_TRUE(Child<QPushButton>(&w, b)->isEnabled()) << b;
    EXPECT_TRUE(chart->isVisible());
    w.btnStatClick();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(sg1->isVisible());

    TfrmStatReceipt other; // the style is shared and selected on show
    other.show();
    // The sales window stored position 0 last, and the receipt window selects it when shown.
    EXPECT_EQ(Child<QComboBox>(&other, "cbShowStyle")->currentIndex(), 0);
}

// Enter on a focused export button exports; it does not run the statistics
// again as the default button would.
TEST_F(TfrmStatTest, EnterOnAFocusedExportButtonExports)
{
    TfrmStatReceipt w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.btnStatClick();
    const QString title = Child<QGroupBox>(&w, "gbResult")->title();
    Child<QComboBox>(&w, "cbPayUnit")->setCurrentIndex(1); // a run now would find nothing
    QList<ExportFormat> asked;
    // The chooser records each format asked for and returns an empty path, which stands for
    // cancelling, so nothing is written.
    w.setSaveFileChooser([&](ExportFormat format, const QString &) {
        asked.append(format);
        return QString(); // cancelled
    });
    QPushButton *button = Child<QPushButton>(&w, "btnExportHtml");
    button->setFocus();
    // Exactly one request, for HTML, and an unchanged title show that no run took place.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(asked, QList<ExportFormat>{ExportFormat::Html});
    EXPECT_EQ(Child<QGroupBox>(&w, "gbResult")->title(), title);

    Child<QDateEdit>(&w, "deEnd")->setFocus();
    ASSERT_NE(QApplication::focusWidget(), button);
    // Return in the date field reaches the default button. The second unit chosen above finds
    // nothing, so the title changes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_NE(Child<QGroupBox>(&w, "gbResult")->title(), title) << "Enter elsewhere runs the statistics";
}

TEST_F(TfrmStatTest, ExportWritesTheResultGridAndReportsTheOutcome)
{
    TfrmStatSale w;
    w.show();
    w.btnStatClick();
    QTemporaryDir dir;
    QString proposed;
    // The path has no extension; the window adds ".html" itself.
    QString target = dir.filePath(QStringLiteral("销量"));
    w.setSaveFileChooser([&](ExportFormat format, const QString &name) {
        EXPECT_EQ(format, ExportFormat::Html);
        proposed = name;
        return target;
    });
    QTest::mouseClick(Child<QPushButton>(&w, "btnExportHtml"), Qt::LeftButton);
    // The proposed name is the window's caption plus the clock's day.
    EXPECT_EQ(proposed, QStringLiteral("销量统计(统计时间2015年04月20日)"));
    QFile page(target + ".html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "the default extension is added";
    const QString html = QString::fromUtf8(page.readAll());
    // Every cell, caption row included, must appear in the written page.
    for (const QStringList &row : gridRows(Child<StringGrid>(&w, "sg1")))
        for (const QString &cell : row)
            EXPECT_TRUE(html.contains(cell)) << cell.toStdString();
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Info), QStringList{QStringLiteral("导出成功！")});

    presenter().clear();
    // The directory does not exist, so the write fails: there is one error message mentioning
    // "不存在" and no success message.
    target = dir.filePath("missing/x.html");
    QTest::mouseClick(Child<QPushButton>(&w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Info).isEmpty());
    ASSERT_EQ(presenter().texts(MessagePresenter::Kind::Error).size(), 1);
    EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Error).at(0).contains(QStringLiteral("不存在")));

    presenter().clear();
    // An empty path from the chooser means cancelled, and no message of any kind is shown.
    target.clear(); // cancelled
    QTest::mouseClick(Child<QPushButton>(&w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// "打印" lays the result out with its title block for the preview; "导出PDF"
// writes the same document, titled with the print settings' receipt title
// and the account that made it.
TEST_F(TfrmStatTest, PrintAndPdfCarryTheTitleBlockAndTheTotal)
{
    // Logging in gives the title block its maker, the test account's login.
    AppContext::instance().login().logIn("alice", LoginState::OrdinaryPower());
    TfrmStatReceipt w;
    w.show();
    w.btnStatClick();

    {
        // Without a shower, printing opens a modal preview. The guard rejects each modal dialog
        // and records its title.
        const ModalDialogs dialogs(QDialog::Rejected);
        QTest::mouseClick(Child<QPushButton>(&w, "btnPrint"), Qt::LeftButton);
        EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("收据统计 - 打印预览")});
    }
    QList<ReportDocument> previewed;
    w.setPreviewShower([&](const ReportDocument &document) { previewed.append(document); });
    QTest::mouseClick(Child<QPushButton>(&w, "btnPrint"), Qt::LeftButton);
    ASSERT_EQ(previewed.size(), 1);
    ASSERT_EQ(previewed.first().pageCount(), 1);
    QStringList texts;
    for (const ReportPrimitive &p : previewed.first().pages.first().primitives)
        texts.append(p.text.trimmed());
    EXPECT_TRUE(texts.contains(QStringLiteral("收据统计")));
    // The time is taken from the fixed clock.
    EXPECT_TRUE(texts.contains(QStringLiteral("制表时间：2015-04-20 10:00:00    制表人：alice")));
    EXPECT_TRUE(texts.contains(QStringLiteral("共 2 条")));
    // The printout holds exactly the rows of the run: R3 lies outside the period.
    EXPECT_TRUE(texts.contains("R1") && texts.contains("R2") && !texts.contains("R3")) << "the rows of the run";
    EXPECT_TRUE(texts.contains(QStringLiteral("55.50")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("收据统计.pdf"));
    w.setSaveFileChooser([&](ExportFormat format, const QString &) {
        EXPECT_EQ(format, ExportFormat::Pdf);
        return path;
    });
    QTest::mouseClick(Child<QPushButton>(&w, "btnExportPdf"), Qt::LeftButton);
    // The login is cleared before the checks, so a failing ASSERT below cannot leave it set for
    // later tests.
    AppContext::instance().login().clear();
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Info), QStringList{QStringLiteral("导出成功！")});
    const QStringList pages = TestSupport::PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    QString page = pages.first();
    // All whitespace is removed, so the expected phrases match however the PDF text is split into
    // words and lines.
    page.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char *expected :
         {"收据统计", "Zelvan软件", "统计期间：2015/3/20至2015/4/20", "制表人：alice", "合计共2条55.50", "第1页共1页"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
}

// A caption click sorts the result grid; the exports then write the rows in
// the order shown, exactly the file the grid's own cells give, and a click on
// a row shows the lines of the receipt shown there.
TEST_F(TfrmStatTest, SortedResultIsWhatTheExportsWriteAndWhatARowClickOpens)
{
    // The extra 100.00 line puts product C first in the sales order by amount and gives R2 a
    // second line in its detail.
    AddLine({"R2", QStringLiteral("产品C"), QStringLiteral("个"), 100.0, 1.0, ""});
    TfrmStatReceipt receipts;
    TfrmStatSale sales;
    const struct {
        TfrmStatBase *window;
        const char *grid;
        int sortColumn;
        QStringList firstColumnShown; // column 1 after two clicks: descending
    } cases[] = {
        {&receipts, "sgMain", 7, {"R2", "R1"}},
        {&sales, "sg1", 5, {QStringLiteral("产品C"), QStringLiteral("产品A"), QStringLiteral("产品B")}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        // Both windows are driven through their common base.
        TfrmStatBase &w = *c.window;
        SCOPED_TRACE(w.objectName().toStdString());
        w.resize(1100, 700);
        w.show();
        w.btnStatClick();
        StringGrid *grid = Child<StringGrid>(&w, c.grid);
        // The first click sorts ascending and the second descending.
        clickCaption(grid, c.sortColumn);
        clickCaption(grid, c.sortColumn);
        ASSERT_EQ(grid->sortOrder(), Qt::DescendingOrder);
        QStringList shown;
        // Reading starts at row 1, skipping the caption.
        for (int r = 1; r < grid->rowCount(); ++r)
            shown.append(grid->cells(1, r));
        EXPECT_EQ(shown, c.firstColumnShown);

        ExportTable before = gridTable(grid, w.windowTitle(), w.model().columns());
        // The model's own export table must match the one built from the sorted grid: same title,
        // same column headers, same rows in the shown order.
        const ExportTable table = *w.model().exportTable(StatReport::Current());
        EXPECT_EQ(table.title, before.title);
        EXPECT_EQ(StatColumns::Headers(table.columns), StatColumns::Headers(before.columns));
        EXPECT_EQ(table.rows, before.rows);
        // The grid shows neither the title block nor the total row.
        before.heading = table.heading;
        before.totals = table.totals;

        const QString written = dir.filePath(w.objectName() + ".html");
        const QString expected = dir.filePath(w.objectName() + "-grid.html");
        // Each export goes to the same path, whatever name is proposed.
        w.setSaveFileChooser([&](ExportFormat, const QString &) { return written; });
        QTest::mouseClick(Child<QPushButton>(&w, "btnExportHtml"), Qt::LeftButton);
        // The same writer writes the grid-built table, so the two files can be compared byte for
        // byte.
        ASSERT_TRUE(ExportWriter::Write(ExportFormat::Html, before, expected));
        EXPECT_FALSE(fileBytes(written).isEmpty());
        EXPECT_EQ(fileBytes(written), fileBytes(expected));
    }

    // The receipt shown first after sorting by amount is R2.
    StringGrid *sgMain = Child<StringGrid>(&receipts, "sgMain");
    // After sorting, model row 0 is the first row shown, R2.
    QTest::mouseClick(sgMain->viewport(), Qt::LeftButton, {},
                      sgMain->visualRect(sgMain->tableModel()->index(0, 1)).center());
    EXPECT_EQ(
        gridRows(Child<StringGrid>(&receipts, "sgDetail")).mid(1),
        (QList<QStringList>{{"1", "R2", QStringLiteral("产品A"), QStringLiteral("件"), "3", "10.00", "30.00", ""},
                            {"2", "R2", QStringLiteral("产品C"), QStringLiteral("个"), "1", "100.00", "100.00", ""}}));
    // One success message per window.
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Info),
              (QStringList{QStringLiteral("导出成功！"), QStringLiteral("导出成功！")}));
}

// The receipt grid reads its receipts a page at a time and shows, row by
// row, what the whole statement gives, under the caption the whole list
// would have; a trend and the sales statistics keep their few grouped rows.
TEST_F(TfrmStatTest, ReceiptGridShowsPagesOfTheWholeListAndGroupedRowsStayWhole)
{
    // More than two whole pages plus 37 rows, so the last page is only partly filled.
    AddManyReceipts(2 * PagedRows::PageSize + 37);
    TfrmStatReceipt receipts;
    TfrmStatSale sales;
    for (TfrmStatBase *w : std::initializer_list<TfrmStatBase *>{&receipts, &sales}) {
        w->resize(1100, 700);
        w->show();
        // Only the date condition stays on. conditionClick follows each setChecked so the window
        // takes the box's new state as a click would give it.
        for (StatCondition c : AllStatConditions) {
            if (QCheckBox *box = w->findChild<QCheckBox *>(StatConditions::BoxName(c))) {
                box->setChecked(c == StatCondition::ReceiptDate);
                w->conditionClick(c);
            }
        }
        // Voided receipts are included, so some rows must stand out.
        Child<QCheckBox>(w, "chkIncludeVoided")->setChecked(true);
        w->btnStatClick();
    }
    StringGrid *sgMain = Child<StringGrid>(&receipts, "sgMain");
    ASSERT_NE(sgMain->tableModel()->rowSource(), nullptr);
    // The whole result is read by a separate query from the same conditions; it is what the paged
    // grid must reproduce row for row.
    const StatResult whole =
        StatResults::Receipts(Database::Query(StatQueries::ReceiptStatistics(receipts.model().conditions())));
    ASSERT_GT(whole.count, 2 * PagedRows::PageSize);
    EXPECT_GT(whole.voidedCount, 0);
    EXPECT_EQ(gridRows(sgMain).mid(1), whole.rows);
    EXPECT_EQ(Child<QGroupBox>(&receipts, "gbResult")->title(), whole.caption());
    // A voided receipt's row stands out in every column, the others do not.
    const auto colour = [sgMain](int row, int column) {
        return sgMain->tableModel()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    };
    int voidedSeen = 0;
    // Every seventh row is checked, in model-row numbering, which matches the index into
    // whole.rows; the samples cover all pages.
    for (int r = 0; r < whole.count; r += 7) {
        const bool voided = StatResults::IsVoidedReceiptRow(whole.rows.at(r));
        voidedSeen += voided;
        // Column 1 is the first data column and column 10 the last of the receipt grid's 11.
        for (int c : {1, 10})
            EXPECT_EQ(colour(r, c), voided ? GridPalette::SetAside(GridPalette::Kind::List).text : QColor()) << r;
    }
    EXPECT_GT(voidedSeen, 0);
    // The sales grid is filled whole and has no paged source.
    EXPECT_EQ(Child<StringGrid>(&sales, "sg1")->tableModel()->rowSource(), nullptr);

    auto *trend = Child<QComboBox>(&receipts, "cbTrend");
    // The trend is chosen by its enum value stored as item data.
    trend->setCurrentIndex(trend->findData(int(StatTrend::Monthly)));
    receipts.btnStatClick();
    EXPECT_EQ(sgMain->tableModel()->rowSource(), nullptr);
    EXPECT_EQ(sgMain->rowCount(), 1 + 2) << "March and April";
    EXPECT_TRUE(presenter().failureReports().isEmpty());
}

// A quick period sets both dates from the clock's today and runs nothing; a
// start after the end is refused with a hint before any query, in both windows.
TEST_F(TfrmStatTest, QuickPeriodsSetBothDatesAndAReversedRangeIsRefused)
{
    TfrmStatReceipt receipts;
    TfrmStatSale sales;
    for (TfrmStatBase *w : std::initializer_list<TfrmStatBase *>{&receipts, &sales}) {
        SCOPED_TRACE(w->objectName().toStdString());
        presenter().clear();
        w->resize(1100, 700);
        w->show();
        auto *from = Child<QDateEdit>(w, "deBegein");
        auto *to = Child<QDateEdit>(w, "deEnd");
        QTest::mouseClick(Child<QToolButton>(w, "btnPeriodLastMonth"), Qt::LeftButton);
        // "Last month" covers the whole of the previous month.
        EXPECT_EQ(from->date(), QDate(2015, 3, 1));
        EXPECT_EQ(to->date(), QDate(2015, 3, 31));
        QTest::mouseClick(Child<QToolButton>(w, "btnPeriodThisWeek"), Qt::LeftButton);
        // The clock's day is a Monday, so "this week" runs from that day to six days later.
        EXPECT_EQ(from->date(), QDate(2015, 4, 20));
        EXPECT_EQ(to->date(), QDate(2015, 4, 26));
        EXPECT_EQ(Child<QToolButton>(w, "btnPeriodThisQuarter")->text(), QStringLiteral("本季度"));
        // The title stays plain because nothing has run yet.
        EXPECT_EQ(Child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果"));

        // The start is set one day after the end.
        from->setDate(QDate(2015, 4, 21));
        to->setDate(QDate(2015, 4, 20));
        w->btnStatClick();
        ASSERT_EQ(presenter().messages().size(), 1);
        EXPECT_EQ(presenter().messages().at(0).text, QStringLiteral("开始日期不能晚于结束日期，请重新选择统计期间。"));
        EXPECT_EQ(Child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果")) << "nothing ran";

        // Without the date condition the dates play no part.
        QTest::mouseClick(Child<QCheckBox>(w, "chkReceiptDate"), Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_FALSE(Child<QToolButton>(w, "btnPeriodToday")->isEnabled()) << "the periods follow the dates";
        w->btnStatClick();
        // No new hint appears, and the changed title shows that the run took place.
        EXPECT_EQ(presenter().messages().size(), 1);
        EXPECT_NE(Child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果"));
        // The date switch is shared, so it is turned back on before the next window is shown.
        QTest::mouseClick(Child<QCheckBox>(w, "chkReceiptDate"), Qt::LeftButton, {}, QPoint(6, 8));
    }
}

// "开单人" in both windows and "产品" in the sales statistics: off at first,
// their fields enabled by their boxes, the switches remembered for both
// windows, the typed texts compared case aside.
TEST_F(TfrmStatTest, CreatorAndProductConditionsAreTypedAndRemembered)
{
    TfrmStatReceipt receipts;
    receipts.resize(1100, 700);
    receipts.show();
    // Only the sales window has a product condition.
    EXPECT_EQ(receipts.findChild<QCheckBox *>("chkProduct"), nullptr);
    auto *creator = Child<QCheckBox>(&receipts, "chkCreateUser");
    EXPECT_EQ(creator->text(), QStringLiteral("开  单  人:"));
    EXPECT_FALSE(creator->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(&receipts, "edtCreateUser")->isEnabled());
    // The click enables the field and writes the shared switch.
    QTest::mouseClick(creator, Qt::LeftButton, {}, QPoint(6, creator->height() / 2));
    ASSERT_TRUE(Child<QLineEdit>(&receipts, "edtCreateUser")->isEnabled());
    EXPECT_TRUE(IniHelper::ReadIniBool("Main", "StatCreateUser", false));
    // A leading space and capitals still match the creator's login, so both receipts count.
    QTest::keyClicks(Child<QLineEdit>(&receipts, "edtCreateUser"), " ALICE");
    receipts.btnStatClick();
    EXPECT_EQ(Child<QGroupBox>(&receipts, "gbResult")->title(),
              QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    TfrmStatSale sales;
    sales.resize(1100, 700);
    sales.show();
    EXPECT_TRUE(Child<QCheckBox>(&sales, "chkCreateUser")->isChecked()) << "the switch is shared";
    auto *product = Child<QCheckBox>(&sales, "chkProduct");
    EXPECT_EQ(product->text(), QStringLiteral("产       品:"));
    QTest::mouseClick(product, Qt::LeftButton, {}, QPoint(6, product->height() / 2));
    // The sales window's field starts empty and gets its own text.
    QTest::keyClicks(Child<QLineEdit>(&sales, "edtCreateUser"), "Alice");
    Child<QLineEdit>(&sales, "edtProduct")->insert(QStringLiteral("品a")); // as an input method leaves it
    // "品a" matches product A regardless of case, but not product B, so one row remains: 20.00 +
    // 30.00 = 50.00.
    sales.btnStatClick();
    const StringGrid *sg1 = Child<StringGrid>(&sales, "sg1");
    ASSERT_EQ(sg1->rowCount(), 2);
    EXPECT_EQ(sg1->cells(1, 1), QStringLiteral("产品A"));
    EXPECT_EQ(Child<QGroupBox>(&sales, "gbResult")->title(),
              QStringLiteral("统计结果 - 记录总数: 1    销售总额: 50.00"));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// "按月汇总" and "按日汇总" in both windows: one row per period with its own
// columns, empty periods as zero, a chart point per period; a daily trend
// beyond 62 days is refused before any query; "不汇总" brings the rows back.
TEST_F(TfrmStatTest, TrendsShowOneRowPerPeriodAndADailyTrendIsKeptShort)
{
    TfrmStatReceipt receipts;
    TfrmStatSale sales;
    const struct {
        TfrmStatBase *window;
        const char *grid;
        QString march; // March: R3 has no lines, so the sales count nothing
        int columns;
    } windows[] = {{&receipts, "sgMain", "99.00", 11}, {&sales, "sg1", "0.00", 6}};
    for (const auto &w : windows) {
        SCOPED_TRACE(w.grid);
        presenter().clear();
        w.window->resize(1100, 700);
        w.window->show();
        auto *trend = Child<QComboBox>(w.window, "cbTrend");
        EXPECT_EQ(trend->currentText(), QStringLiteral("不汇总"));
        trend->setCurrentIndex(trend->findText(QStringLiteral("按月汇总")));
        // The earlier start puts a month with no receipts first; it is shown as zeros.
        Child<QDateEdit>(w.window, "deBegein")->setDate(QDate(2015, 2, 10));
        w.window->btnStatClick();
        const StringGrid *grid = Child<StringGrid>(w.window, w.grid);
        EXPECT_EQ(gridRows(grid), (QList<QStringList>{{QStringLiteral("序号"), QStringLiteral("月份"),
                                                       QStringLiteral("收据数"), QStringLiteral("金额")},
                                                      {"1", "2015-02", "0", "0.00"},
                                                      {"2", "2015-03", w.march == "0.00" ? "0" : "1", w.march},
                                                      {"3", "2015-04", "2", "55.50"}}));

        // A daily trend over the same period, which is longer than 62 days, is refused before any
        // query.
        trend->setCurrentIndex(trend->findText(QStringLiteral("按日汇总")));
        w.window->btnStatClick();
        ASSERT_EQ(presenter().messages().size(), 1);
        EXPECT_EQ(presenter().messages().at(0).text,
                  QStringLiteral("按日汇总的期间不能超过62天，请缩短开单日期或选择按月汇总。"));
        // The grid still shows the four rows of the monthly run.
        EXPECT_EQ(grid->rowCount(), 4) << "nothing ran";

        // "This month" covers the whole month, so the daily chart has one point for each of its 30
        // days, empty days included.
        QTest::mouseClick(Child<QToolButton>(w.window, "btnPeriodThisMonth"), Qt::LeftButton);
        auto *style = Child<QComboBox>(w.window, "cbShowStyle");
        style->setCurrentIndex(style->findText(QStringLiteral("折线图表")));
        w.window->btnStatClick();
        EXPECT_TRUE(w.window->chart()->isVisible());
        EXPECT_EQ(w.window->model().chartData().labels.size(), 30);
        EXPECT_EQ(w.window->model().chartData().labels.first(), "2015-04-01");
        // The month's first day holds R1's 25.50; the second day has nothing and shows 0.
        EXPECT_EQ(w.window->model().chartData().values.first(), 25.5);
        EXPECT_EQ(w.window->model().chartData().values.at(1), 0.0);

        // Table style and no trend bring the plain columns back, and the count of one message
        // shows that no new hint was added.
        style->setCurrentIndex(0);
        trend->setCurrentIndex(0);
        w.window->btnStatClick();
        EXPECT_EQ(grid->colCount(), w.columns);
        EXPECT_EQ(presenter().messages().size(), 1);
    }
}

// The two statistics windows driven through their controls: conditions and
// their remembered switches, the run with Enter, the receipt lines, the
// display style rules, the chart and the exports with their messages.

#include "core/AppContext.h"
#include "core/Clock.h"
#include "stats/ExportWriter.h"
#include "storage/IniHelper.h"
#include "RecordingPresenter.h"
#include "stats/StatChartView.h"
#include "StatTestData.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"
#include "TestSupport.h"
#include "stats/TfrmStatReceipt.h"
#include "stats/TfrmStatSale.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace StatTestData;

namespace {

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
    ExportTable table;
    table.title = caption;
    table.columns = columns;
    table.rows = gridRows(grid);
    return table;
}

void clickCaption(StringGrid *grid, int col)
{
    QHeaderView *header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TfrmStatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        presenter().clear();
        AppContext::instance().setClock(&clock);
        db = std::make_unique<TestDatabase>(Backend::Sqlite);
        // Receipt numbers are looked for only where a test says so.
        IniHelper::WriteIniBool("Main", "StatReceiptNO", false);
        AddUser("alice", QStringLiteral("张三"));
        AddName("tb_PayUnit", QStringLiteral("甲公司"));
        AddName("tb_PayUnit", "O'Brien & Co");
        AddName("tb_PayType", QStringLiteral("现金"));
        AddName("tb_Accountant", QStringLiteral("王会计"));
        AddName("tb_Payee", QStringLiteral("赵出纳"));
        const auto receipt = [](const char *no, QDateTime date, const QString &unit, double total) {
            AddReceipt({no, date, unit, QStringLiteral("现金"), QStringLiteral("王会计"), QStringLiteral("赵出纳"),
                        total, "", "alice"});
        };
        receipt("R1", QDateTime(QDate(2015, 4, 1), QTime(9, 0)), QStringLiteral("甲公司"), 25.5);
        receipt("R2", QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)), QStringLiteral("甲公司"), 30);
        receipt("R3", QDateTime(QDate(2015, 3, 19), QTime(12, 0)), QStringLiteral("甲公司"), 99);
        AddLine({"R1", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 2.0, QStringLiteral("备注")});
        AddLine({"R1", QStringLiteral("产品B"), QStringLiteral("箱"), 5.5, 1.0, ""});
        AddLine({"R2", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 3.0, ""});
    }
    void TearDown() override
    {
        db.reset();
        AppContext::instance().setClock(nullptr);
    }
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }
    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(10, 0))};
    std::unique_ptr<TestDatabase> db;
};

TEST_F(TfrmStatTest, ShowPreparesConditionsAndEnterRunsTheStatistics)
{
    IniHelper::WriteIniBool("Main", "StatPayType", false);
    TfrmStatReceipt w;
    w.resize(1100, 700);
    w.show();
    EXPECT_EQ(child<QDateEdit>(w, "deBegein")->date(), QDate(2015, 3, 20));
    EXPECT_EQ(child<QDateEdit>(w, "deEnd")->date(), QDate(2015, 4, 20));
    EXPECT_FALSE(child<QCheckBox>(w, "chkPayType")->isChecked());
    EXPECT_FALSE(child<QComboBox>(w, "cbPayType")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(w, "chkPayUnit")->isChecked());
    EXPECT_EQ(child<QComboBox>(w, "cbPayUnit")->count(), 2);
    EXPECT_EQ(child<QCheckBox>(w, "chkReceiptDate")->text(), QStringLiteral("开单日期:                       至"));

    // Only date and paying unit: uncheck the others with the mouse.
    EXPECT_FALSE(child<QCheckBox>(w, "chkReceiptNO")->isChecked());
    for (const char *name : {"chkAccountant", "chkPayee"}) {
        QCheckBox *box = child<QCheckBox>(w, name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_FALSE(box->isChecked()) << name;
    }
    EXPECT_FALSE(IniHelper::ReadIniBool("Main", "StatAccount", true));
    EXPECT_FALSE(child<QLineEdit>(w, "edtReceiptNO")->isEnabled());

    QTest::keyClick(&w, Qt::Key_Return);
    const StringGrid *sgMain = child<StringGrid>(w, "sgMain");
    ASSERT_EQ(sgMain->rowCount(), 3);
    EXPECT_EQ(sgMain->cells(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(sgMain->cells(1, 1), "R1");
    EXPECT_EQ(sgMain->cells(9, 2), QStringLiteral("张三"));
    EXPECT_EQ(child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    // A click on R1 shows its lines; they stay through the next run.
    StringGrid *grid = child<StringGrid>(w, "sgMain");
    const QRect cell = grid->visualRect(grid->tableModel()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    const StringGrid *sgDetail = child<StringGrid>(w, "sgDetail");
    ASSERT_EQ(sgDetail->rowCount(), 3);
    EXPECT_EQ(gridRows(sgDetail).at(1), (QStringList{"1", "R1", QStringLiteral("产品A"), QStringLiteral("件"), "2",
                                                      "10.00", "20.00", QStringLiteral("备注")}));
    child<QComboBox>(w, "cbPayUnit")->setCurrentIndex(1); // O'Brien & Co: nothing
    w.btnStatClick();
    EXPECT_EQ(child<StringGrid>(w, "sgMain")->rowCount(), 1);
    EXPECT_EQ(child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 0    销售总额: 0.00"));
    EXPECT_EQ(sgDetail->rowCount(), 3);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_F(TfrmStatTest, ChartStyleDisablesExportsAndTheNextRunDrawsTheChart)
{
    TfrmStatSale w;
    w.resize(1000, 650);
    w.show();
    QComboBox *style = child<QComboBox>(w, "cbShowStyle");
    const auto choose = [&](int position) {
        style->setCurrentIndex(position);
        Q_EMIT style->activated(position);
    };
    w.btnStatClick();
    StringGrid *sg1 = child<StringGrid>(w, "sg1");
    ASSERT_EQ(sg1->rowCount(), 3);
    EXPECT_EQ(child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    choose(1);
    EXPECT_EQ(IniHelper::ReadIniInteger("Main", "StatShowStyle", 0), 1);
    for (const char *b : {"btnExportExcel", "btnExportDoc", "btnExportHtml"})
        EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(sg1->isVisible()) << "nothing changes before the next run";

    w.btnStatClick();
    StatChartView *chart = w.chart();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(sg1->isVisible());
    EXPECT_EQ(chart->style(), StatShowStyle::Bar);
    EXPECT_EQ(chart->seriesTitle(), QStringLiteral("销量统计"));
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("销量统计"));
    EXPECT_EQ(chart->pointCount(), 2);
    EXPECT_EQ(child<QGroupBox>(w, "gbResult")->title(), QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50"));

    choose(2);
    w.btnStatClick();
    EXPECT_EQ(chart->style(), StatShowStyle::Pie);
    EXPECT_EQ(chart->series()->type(), QAbstractSeries::SeriesTypePie);
    EXPECT_EQ(chart->seriesTitle(), QStringLiteral("销量统计"));

    choose(0);
    for (const char *b : {"btnExportExcel", "btnExportDoc", "btnExportHtml"})
        EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(chart->isVisible());
    w.btnStatClick();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(sg1->isVisible());

    TfrmStatReceipt other; // the style is shared and selected on show
    other.show();
    EXPECT_EQ(child<QComboBox>(other, "cbShowStyle")->currentIndex(), 0);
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
    const QString title = child<QGroupBox>(w, "gbResult")->title();
    child<QComboBox>(w, "cbPayUnit")->setCurrentIndex(1); // a run now would find nothing
    QList<ExportFormat> asked;
    w.setSaveFileChooser([&](ExportFormat format, const QString &) {
        asked.append(format);
        return QString(); // cancelled
    });
    QPushButton *button = child<QPushButton>(w, "btnExportHtml");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(asked, QList<ExportFormat>{ExportFormat::Html});
    EXPECT_EQ(child<QGroupBox>(w, "gbResult")->title(), title);

    child<QDateEdit>(w, "deEnd")->setFocus();
    ASSERT_NE(QApplication::focusWidget(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_NE(child<QGroupBox>(w, "gbResult")->title(), title) << "Enter elsewhere runs the statistics";
}

TEST_F(TfrmStatTest, ExportWritesTheResultGridAndReportsTheOutcome)
{
    TfrmStatSale w;
    w.show();
    w.btnStatClick();
    QTemporaryDir dir;
    QString proposed;
    QString target = dir.filePath(QStringLiteral("销量"));
    w.setSaveFileChooser([&](ExportFormat format, const QString &name) {
        EXPECT_EQ(format, ExportFormat::Html);
        proposed = name;
        return target;
    });
    QTest::mouseClick(child<QPushButton>(w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_EQ(proposed, QStringLiteral("销量统计(统计时间2015年04月20日)"));
    QFile page(target + ".html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "the default extension is added";
    const QString html = QString::fromUtf8(page.readAll());
    for (const QStringList &row : gridRows(child<StringGrid>(w, "sg1")))
        for (const QString &cell : row)
            EXPECT_TRUE(html.contains(cell)) << cell.toStdString();
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Info), QStringList{QStringLiteral("导出成功！")});

    presenter().clear();
    target = dir.filePath("missing/x.html");
    QTest::mouseClick(child<QPushButton>(w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Info).isEmpty());
    ASSERT_EQ(presenter().texts(MessagePresenter::Kind::Error).size(), 1);
    EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Error).at(0).contains(QStringLiteral("不存在")));

    presenter().clear();
    target.clear(); // cancelled
    QTest::mouseClick(child<QPushButton>(w, "btnExportHtml"), Qt::LeftButton);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// A caption click sorts the result grid; the exports then write the rows in
// the order shown, exactly the file the grid's own cells give, and a click on
// a row shows the lines of the receipt shown there.
TEST_F(TfrmStatTest, SortedResultIsWhatTheExportsWriteAndWhatARowClickOpens)
{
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
        TfrmStatBase &w = *c.window;
        SCOPED_TRACE(w.objectName().toStdString());
        w.resize(1100, 700);
        w.show();
        w.btnStatClick();
        StringGrid *grid = child<StringGrid>(w, c.grid);
        clickCaption(grid, c.sortColumn);
        clickCaption(grid, c.sortColumn);
        ASSERT_EQ(grid->sortOrder(), Qt::DescendingOrder);
        QStringList shown;
        for (int r = 1; r < grid->rowCount(); ++r)
            shown.append(grid->cells(1, r));
        EXPECT_EQ(shown, c.firstColumnShown);

        const ExportTable before = gridTable(grid, w.windowTitle(), w.model().columns());
        const ExportTable table = w.model().exportTable();
        EXPECT_EQ(table.title, before.title);
        EXPECT_EQ(StatColumns::Headers(table.columns), StatColumns::Headers(before.columns));
        EXPECT_EQ(table.rows, before.rows);

        const QString written = dir.filePath(w.objectName() + ".html");
        const QString expected = dir.filePath(w.objectName() + "-grid.html");
        w.setSaveFileChooser([&](ExportFormat, const QString &) { return written; });
        QTest::mouseClick(child<QPushButton>(w, "btnExportHtml"), Qt::LeftButton);
        ASSERT_TRUE(ExportWriter::Write(ExportFormat::Html, before, expected));
        EXPECT_FALSE(fileBytes(written).isEmpty());
        EXPECT_EQ(fileBytes(written), fileBytes(expected));
    }

    // The receipt shown first after sorting by amount is R2.
    StringGrid *sgMain = child<StringGrid>(receipts, "sgMain");
    QTest::mouseClick(sgMain->viewport(), Qt::LeftButton, {},
                      sgMain->visualRect(sgMain->tableModel()->index(0, 1)).center());
    EXPECT_EQ(gridRows(child<StringGrid>(receipts, "sgDetail")).mid(1),
              (QList<QStringList>{{"1", "R2", QStringLiteral("产品A"), QStringLiteral("件"), "3", "10.00", "30.00", ""},
                                  {"2", "R2", QStringLiteral("产品C"), QStringLiteral("个"), "1", "100.00", "100.00",
                                   ""}}));
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Info),
              (QStringList{QStringLiteral("导出成功！"), QStringLiteral("导出成功！")}));
}

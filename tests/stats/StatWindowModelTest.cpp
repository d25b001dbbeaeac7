// The statistics window model without a window, on each database kind: a run
// gives the rows, count, total and caption the window shows; conditions typed
// as clerks type them narrow it; the display style decides between grid and
// chart; the export table is the grid as shown, caption row first.

#include "stats/StatWindowModel.h"
#include "RecordingPresenter.h"
#include "StatTestData.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "money/Money.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/PagedRows.h"
#include "storage/SqlText.h"

#include <QLocale>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace StatTestData;

namespace {

const QDate Today(2015, 4, 20);

// Three receipts of one clerk; R2 is written in the last millisecond of the
// day the window opens on, R3 lies before the month the window opens with and
// its paying unit ends in a full-width blank, as a Chinese input method
// leaves it.
void fillSampleData()
{
    AddAccount({"alice", QStringLiteral("张三")});
    const QString cash = QStringLiteral("现金"), wang = QStringLiteral("王会计"), zhao = QStringLiteral("赵出纳");
    AddReceipt({"R1", QDateTime(QDate(2015, 4, 1), QTime(9, 0)), QStringLiteral("甲公司"), cash, wang, zhao, 25.5,
                QStringLiteral("首单"), "alice"});
    AddReceipt({"R2", QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59, 999)), "O'Brien & Co", QStringLiteral("转账"),
                wang, QStringLiteral("钱出纳"), 30, "", "alice"});
    AddReceipt({"R3", QDateTime(QDate(2015, 3, 19), QTime(12, 0)), QStringLiteral("甲公司\u3000"), cash, wang, zhao,
                100, "", "alice"});
    AddLine({"R1", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 2.0, QStringLiteral("备注")});
    AddLine({"R1", QStringLiteral("产品B"), QStringLiteral("箱"), 5.5, 1.0, ""});
    AddLine({"R2", QStringLiteral("产品A"), QStringLiteral("件"), 10.0, 3.0, ""});
    AddLine({"R3", QStringLiteral("产品C"), QStringLiteral("个"), 100.0, 1.0, ""});
}

// A model as a showing of its window leaves it, with only the named
// conditions switched on.
StatWindowModel shownModel(const StatKind &kind, std::initializer_list<StatCondition> on = {})
{
    StatWindowModel model(kind);
    model.prepare(Today);
    for (StatCondition c : AllStatConditions)
        model.conditions().setChecked(c, std::find(on.begin(), on.end(), c) != on.end());
    return model;
}

// The rows without their running number; the running numbers separately
// must count 1, 2, 3 … in the order of the query, which no test fixes.
QList<QStringList> withoutRunningNumbers(const QList<QStringList> &rows)
{
    QList<QStringList> out;
    for (const QStringList &row : rows)
        out.append(row.mid(1));
    return out;
}

QStringList runningNumbers(const QList<QStringList> &rows)
{
    QStringList numbers;
    for (const QStringList &row : rows)
        numbers.append(row.value(0));
    return numbers;
}

QStringList oneToN(qsizetype n)
{
    QStringList numbers;
    for (int i = 1; i <= n; ++i)
        numbers.append(QString::number(i));
    return numbers;
}

QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList out;
    for (const QStringList &row : rows)
        out.append(row.value(c));
    return out;
}

QString columnsText(const QList<StatColumn> &columns)
{
    QStringList out;
    for (const StatColumn &c : columns)
        out.append(QStringLiteral("%1/%2/%3").arg(c.header).arg(c.width).arg(int(c.kind)));
    return out.join(u' ');
}

} // namespace

class StatWindowModelTest : public ::testing::TestWithParam<Backend>
{
protected:
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }
    void SetUp() override
    {
        presenter().clear();
        db = std::make_unique<TestDatabase>(GetParam());
        fillSampleData();
    }
    void TearDown() override
    {
        EXPECT_TRUE(presenter().failureReports().isEmpty()) << presenter().failureReports().join('\n').toStdString();
        db.reset();
    }
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }

    std::unique_ptr<TestDatabase> db;
};

// Over the month the window opens with, sorted by the first column after the
// running number so that the rows compare in a fixed order.
TEST_P(StatWindowModelTest, RunGivesTheRowsTheTotalAndTheCaption)
{
    const struct {
        const char *name;
        const StatKind &kind;
        QList<QStringList> rows;
        int count;
        qint64 totalCents;
        QString caption;
    } cases[] = {
        {"Receipts",
         StatKinds::Receipts(),
         {{"R1", "2015/4/1 9:00:00", QStringLiteral("甲公司"), QStringLiteral("现金"), QStringLiteral("王会计"),
           QStringLiteral("赵出纳"), "25.50", QStringLiteral("首单"), QStringLiteral("张三"), QStringLiteral("正常")},
          {"R2", "2015/4/20 23:59:59", "O'Brien & Co", QStringLiteral("转账"), QStringLiteral("王会计"),
           QStringLiteral("钱出纳"), "30.00", "", QStringLiteral("张三"), QStringLiteral("正常")}},
         2,
         5550,
         QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50")},
        {"Sales",
         StatKinds::Sales(),
         {{QStringLiteral("产品A"), QStringLiteral("件"), "5", "10.00", "50.00"},
          {QStringLiteral("产品B"), QStringLiteral("箱"), "1", "5.50", "5.50"}},
         2,
         5550,
         QStringLiteral("统计结果 - 记录总数: 2    销售总额: 55.50")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatWindowModel model = shownModel(c.kind, {StatCondition::ReceiptDate});
        EXPECT_EQ(model.resultCaption(), QStringLiteral("统计结果")) << "before the first run";
        model.run();
        EXPECT_FALSE(model.showsChart());
        // The receipts, one row each, are read a page at a time.
        EXPECT_EQ(model.pages() != nullptr, &c.kind == &StatKinds::Receipts());
        EXPECT_EQ(runningNumbers(*model.resultRows()), oneToN(c.count));
        model.sortRows(1, Qt::AscendingOrder);
        EXPECT_EQ(withoutRunningNumbers(*model.resultRows()), c.rows);
        EXPECT_EQ(model.result().count, c.count);
        EXPECT_EQ(model.result().totalCents, c.totalCents);
        EXPECT_EQ(model.resultCaption(), c.caption);
    }
}

// Each case switches on only the conditions it sets; the receipt statistics
// list the receipts, the sales statistics sum the same receipts' lines.
TEST_P(StatWindowModelTest, ConditionsTypedAsClerksTypeThemNarrowTheRun)
{
    using C = StatCondition;
    const struct {
        const char *name;
        std::function<void(StatConditionSet &)> set;
        QStringList receipts;
        qint64 salesCents;
    } cases[] = {
        {"NoCondition", [](StatConditionSet &) {}, {"R1", "R2", "R3"}, 15550},
        {"MonthBeforeToday", [](StatConditionSet &s) { s.setChecked(C::ReceiptDate, true); }, {"R1", "R2"}, 5550},
        {"ReceiptNumberWithPastedLineBreak",
         [](StatConditionSet &s) {
             s.setChecked(C::ReceiptNO, true);
             s.setText(C::ReceiptNO, "R2\r\n");
         },
         {"R2"},
         3000},
        {"ReceiptNumberInOtherCase",
         [](StatConditionSet &s) {
             s.setChecked(C::ReceiptNO, true);
             s.setText(C::ReceiptNO, " r1\t");
         },
         {"R1"},
         2550},
        // The full-width blank is part of what was typed, as it is part of
        // what was stored: it finds no receipt numbered without it.
        {"ReceiptNumberAfterFullWidthBlank",
         [](StatConditionSet &s) {
             s.setChecked(C::ReceiptNO, true);
             s.setText(C::ReceiptNO, QStringLiteral("\u3000R1"));
         },
         {},
         0},
        {"PayUnitInMixedCase",
         [](StatConditionSet &s) {
             s.setChecked(C::PayUnit, true);
             s.setText(C::PayUnit, "o'BRIEN & cO");
         },
         {"R2"},
         3000},
        {"PayUnitWithoutTheStoredFullWidthBlank",
         [](StatConditionSet &s) {
             s.setChecked(C::PayUnit, true);
             s.setText(C::PayUnit, QStringLiteral(" 甲公司 "));
         },
         {"R1"},
         2550},
        {"PayUnitWithTheStoredFullWidthBlank",
         [](StatConditionSet &s) {
             s.setChecked(C::PayUnit, true);
             s.setText(C::PayUnit, QStringLiteral("甲公司\u3000"));
         },
         {"R3"},
         10000},
        {"EmptyListMatchesNothing",
         [](StatConditionSet &s) {
             s.setChecked(C::Payee, true);
             s.setText(C::Payee, QString());
         },
         {},
         0},
        {"EveryCondition",
         [](StatConditionSet &s) {
             for (StatCondition c : AllStatConditions)
                 s.setChecked(c, true);
             s.setText(C::ReceiptNO, "R1");
             s.setText(C::PayUnit, QStringLiteral("甲公司"));
             s.setText(C::PayType, QStringLiteral("现金"));
             s.setText(C::Accountant, QStringLiteral("王会计"));
             s.setText(C::Payee, QStringLiteral("赵出纳"));
             s.setText(C::CreateUser, "ALICE");
             s.setText(C::Product, QStringLiteral("品a"));
         },
         {"R1"},
         2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatWindowModel receipts = shownModel(StatKinds::Receipts());
        c.set(receipts.conditions());
        receipts.run();
        QStringList numbers = column(*receipts.resultRows(), 1);
        numbers.sort();
        EXPECT_EQ(numbers, c.receipts);
        EXPECT_EQ(receipts.result().count, c.receipts.size());

        StatWindowModel sales = shownModel(StatKinds::Sales());
        c.set(sales.conditions());
        sales.run();
        EXPECT_EQ(sales.result().totalCents, c.salesCents);
    }
}

// One window's runs in a row: a chart run feeds the chart and leaves the
// grid's result and caption as the last grid run left them.
TEST_P(StatWindowModelTest, DisplayStyleDecidesBetweenGridAndChart)
{
    const QString r1Date = "2015/4/1 9:00:00", r2Date = "2015/4/20 23:59:59";
    const QString noRun = QStringLiteral("统计结果"),
                  r2Caption = QStringLiteral("统计结果 - 记录总数: 1    销售总额: 30.00");
    const struct {
        StatShowStyle style;
        const char *receiptNO;
        bool chart;
        QStringList chartLabels;
        QList<double> chartValues;
        QStringList resultReceipts;
        QString caption;
    } steps[] = {
        {StatShowStyle::Bar, "R2", true, {r2Date}, {30.0}, {}, noRun},
        {StatShowStyle::Numeric, "R2", false, {r2Date}, {30.0}, {"R2"}, r2Caption},
        {StatShowStyle::Pie, "R1", true, {r1Date}, {25.5}, {"R2"}, r2Caption},
        {StatShowStyle::Line, "R2", true, {r2Date}, {30.0}, {"R2"}, r2Caption},
        {StatShowStyle::Area, "none", true, {}, {}, {"R2"}, r2Caption},
        {StatShowStyle::Point, "R1", true, {r1Date}, {25.5}, {"R2"}, r2Caption},
        {StatShowStyle::Numeric,
         "R1",
         false,
         {r1Date},
         {25.5},
         {"R1"},
         QStringLiteral("统计结果 - 记录总数: 1    销售总额: 25.50")},
    };
    StatWindowModel model = shownModel(StatKinds::Receipts(), {StatCondition::ReceiptNO});
    for (const auto &s : steps) {
        SCOPED_TRACE(StatShowStyles::Text(s.style).toStdString() + " " + s.receiptNO);
        model.conditions().setText(StatCondition::ReceiptNO, s.receiptNO);
        model.setStyle(s.style);
        model.run();
        EXPECT_EQ(model.showsChart(), s.chart);
        EXPECT_EQ(model.chartData().labels, s.chartLabels);
        EXPECT_EQ(model.chartData().values, s.chartValues);
        EXPECT_EQ(column(*model.resultRows(), 1), s.resultReceipts);
        EXPECT_EQ(model.resultCaption(), s.caption);
    }

    // The sales chart: product against its summed amount.
    StatWindowModel sales = shownModel(StatKinds::Sales(), {StatCondition::ReceiptNO});
    sales.conditions().setText(StatCondition::ReceiptNO, "R2");
    sales.setStyle(StatShowStyle::Bar);
    sales.run();
    EXPECT_EQ(sales.chartData().labels, QStringList{QStringLiteral("产品A")});
    EXPECT_EQ(sales.chartData().values, QList<double>{30.0});
}

// The chosen style is remembered for both windows; only the user's choice of
// a chart forbids the exports, not a chart style selected at the showing.
TEST_P(StatWindowModelTest, ChosenStyleIsRememberedAndDecidesTheExports)
{
    for (StatShowStyle style : AllStatShowStyles) {
        SCOPED_TRACE(StatShowStyles::Text(style).toStdString());
        StatWindowModel receipts = shownModel(StatKinds::Receipts());
        EXPECT_TRUE(receipts.exportsAllowed());
        ASSERT_TRUE(receipts.chooseStyle(style));
        EXPECT_EQ(receipts.style(), style);
        EXPECT_EQ(receipts.exportsAllowed(), style == StatShowStyle::Numeric);
        EXPECT_EQ(IniHelper::ReadIniInteger("Main", "StatShowStyle", -1), int(style)) << "its place in the list";

        StatWindowModel sales = shownModel(StatKinds::Sales());
        EXPECT_EQ(sales.style(), style);
        EXPECT_TRUE(sales.exportsAllowed());
    }
    const struct {
        int stored;
        StatShowStyle read;
    } stored[] = {{0, StatShowStyle::Numeric},
                  {5, StatShowStyle::Point},
                  {6, StatShowStyle::Numeric},
                  {-1, StatShowStyle::Numeric}};
    for (const auto &s : stored) {
        ASSERT_TRUE(IniHelper::WriteIniInteger("Main", "StatShowStyle", s.stored));
        EXPECT_EQ(shownModel(StatKinds::Sales()).style(), s.read) << s.stored;
    }
}

// What the three exports write: the grid as the window shows it. The
// window's caption names it; the caption row, then one row per result row;
// count and total live only in the result caption, never in a row of their
// own.
TEST_P(StatWindowModelTest, ExportTableIsTheGridAsShown)
{
    const QString receiptColumns =
        QStringLiteral("序号/60/1 收据编号/120/0 开单日期/150/0 交款单位/150/0 付款方式/100/0 会计/100/0 "
                       "收款人/100/0 总金额/100/3 收据备注/120/0 创建用户/80/0 状态/60/0");
    const QString saleColumns =
        QStringLiteral("序号/60/1 产品名称/250/0 产品单位/100/0 数量/100/2 单价/100/3 金额/120/3");
    const struct {
        const char *name;
        const StatKind &kind;
        QString title;
        QString columns;
        QStringList captionRow;
        int sortColumn;
        QList<QStringList> rows; // in the order shown, without running numbers
    } cases[] = {
        {"Receipts",
         StatKinds::Receipts(),
         QStringLiteral("收据统计"),
         receiptColumns,
         {QStringLiteral("序号"), QStringLiteral("收据编号"), QStringLiteral("开单日期"), QStringLiteral("交款单位"),
          QStringLiteral("付款方式"), QStringLiteral("会计"), QStringLiteral("收款人"), QStringLiteral("总金额"),
          QStringLiteral("收据备注"), QStringLiteral("创建用户"), QStringLiteral("状态")},
         7, // 总金额, by value: 100.00 after 30.00
         {{"R1", "2015/4/1 9:00:00", QStringLiteral("甲公司"), QStringLiteral("现金"), QStringLiteral("王会计"),
           QStringLiteral("赵出纳"), "25.50", QStringLiteral("首单"), QStringLiteral("张三"), QStringLiteral("正常")},
          {"R2", "2015/4/20 23:59:59", "O'Brien & Co", QStringLiteral("转账"), QStringLiteral("王会计"),
           QStringLiteral("钱出纳"), "30.00", "", QStringLiteral("张三"), QStringLiteral("正常")},
          {"R3", "2015/3/19 12:00:00", QStringLiteral("甲公司\u3000"), QStringLiteral("现金"), QStringLiteral("王会计"),
           QStringLiteral("赵出纳"), "100.00", "", QStringLiteral("张三"), QStringLiteral("正常")}}},
        {"Sales",
         StatKinds::Sales(),
         QStringLiteral("销量统计"),
         saleColumns,
         {QStringLiteral("序号"), QStringLiteral("产品名称"), QStringLiteral("产品单位"), QStringLiteral("数量"),
          QStringLiteral("单价"), QStringLiteral("金额")},
         5, // 金额
         {{QStringLiteral("产品B"), QStringLiteral("箱"), "1", "5.50", "5.50"},
          {QStringLiteral("产品A"), QStringLiteral("件"), "5", "10.00", "50.00"},
          {QStringLiteral("产品C"), QStringLiteral("个"), "1", "100.00", "100.00"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatWindowModel model = shownModel(c.kind);
        ExportTable table = *model.exportTable();
        EXPECT_EQ(table.title, c.title);
        EXPECT_EQ(columnsText(table.columns), c.columns);
        EXPECT_EQ(table.rows, QList<QStringList>{c.captionRow}) << "before a run: the caption row only";
        EXPECT_EQ(model.proposedExportName(QDate(2015, 5, 1)), c.title + QStringLiteral("(统计时间2015年05月01日)"));

        model.run();
        model.sortRows(c.sortColumn, Qt::AscendingOrder);
        table = *model.exportTable();
        EXPECT_EQ(table.title, c.title);
        EXPECT_EQ(columnsText(table.columns), c.columns);
        ASSERT_EQ(table.rows.size(), c.rows.size() + 1) << "no row beyond the result";
        EXPECT_EQ(table.rows.at(0), c.captionRow);
        EXPECT_EQ(withoutRunningNumbers(table.rows.mid(1)), c.rows);
        QStringList numbers = runningNumbers(table.rows.mid(1));
        numbers.sort();
        EXPECT_EQ(numbers, oneToN(c.rows.size())) << "the running numbers travel with their rows";
        EXPECT_EQ(table.rows.mid(1), *model.resultRows());

        // A chart run exports the grid's result as it was.
        model.setStyle(StatShowStyle::Bar);
        model.conditions().setChecked(StatCondition::ReceiptNO, true);
        model.conditions().setText(StatCondition::ReceiptNO, "R1");
        model.run();
        EXPECT_EQ(model.exportTable()->rows, table.rows);
    }
}

// The title block names the conditions the result was made under, not
// what the fields hold since; the total row adds up the result.
TEST_P(StatWindowModelTest, ExportTitleBlockSaysWhatTheResultWasMadeOf)
{
    StatWindowModel model = shownModel(StatKinds::Receipts(), {StatCondition::Accountant});
    model.conditions().setText(StatCondition::Accountant, QStringLiteral("王会计"));
    model.run();
    model.conditions().setText(StatCondition::Accountant, QStringLiteral("李会计"));
    model.conditions().setChecked(StatCondition::ReceiptDate, true);

    const StatReportSource source{QStringLiteral("收 款 收 据"), QDateTime(Today, QTime(8, 0)), "alice"};
    const ExportTable table = *model.exportTable(source);
    EXPECT_EQ(table.heading, (QStringList{QStringLiteral("收 款 收 据"), QStringLiteral("统计期间：全部日期"),
                                          QStringLiteral("统计条件：会计 = 王会计"),
                                          QStringLiteral("制表时间：2015-04-20 08:00:00    制表人：alice")}));
    EXPECT_EQ(table.totals.value(1), QStringLiteral("共 3 条"));
    EXPECT_EQ(table.totals.value(7), "155.50");
    EXPECT_EQ(table.totals.value(7), MyHelper::FormatMoney(model.result().total())) << "as the result caption says";
}

TEST_P(StatWindowModelTest, ReceiptLinesOfARowInTheOrderShown)
{
    StatWindowModel model = shownModel(StatKinds::Receipts());
    model.run();
    model.sortRows(7, Qt::DescendingOrder); // R3, R2, R1
    ASSERT_EQ(column(*model.resultRows(), 1), (QStringList{"R3", "R2", "R1"}));
    const struct {
        QString receiptNO;
        QList<QStringList> lines;
    } cases[] = {
        {"R1",
         {{"1", "R1", QStringLiteral("产品A"), QStringLiteral("件"), "2", "10.00", "20.00", QStringLiteral("备注")},
          {"2", "R1", QStringLiteral("产品B"), QStringLiteral("箱"), "1", "5.50", "5.50", ""}}},
        {"R3", {{"1", "R3", QStringLiteral("产品C"), QStringLiteral("个"), "1", "100.00", "100.00", ""}}},
        {"", {}},    // no current row: the empty receipt number
        {"R3 ", {}}, // taken as it stands
    };
    for (const auto &c : cases)
        EXPECT_EQ(model.receiptLines(c.receiptNO).rows, c.lines) << c.receiptNO.toStdString();

    StatWindowModel sales = shownModel(StatKinds::Sales());
    sales.run();
    EXPECT_TRUE(sales.receiptLines("R1").rows.isEmpty()) << "a product row is no receipt";
    model.setTrend(StatTrend::Monthly);
    model.run();
    EXPECT_TRUE(model.receiptLines("R1").rows.isEmpty()) << "a month is no receipt";
}

// A statement that fails is reported once, and a statistic the user
// cancelled shows nothing new: the result, its caption and the chart stay as
// the last good run left them.
TEST_P(StatWindowModelTest, FailedRunChangesNothing)
{
    for (StatShowStyle style : {StatShowStyle::Numeric, StatShowStyle::Bar}) {
        SCOPED_TRACE(StatShowStyles::Text(style).toStdString());
        StatWindowModel model = shownModel(StatKinds::Sales());
        model.run();
        model.setStyle(StatShowStyle::Pie);
        model.run();
        const StatWindowModel before = model;
        Database::Exec(SqlText().line(" drop table tb_ReceiptDetail "));

        model.setStyle(style);
        presenter().cancelNextRead();
        EXPECT_FALSE(model.run()) << "cancelled";
        EXPECT_EQ(presenter().reads().value(presenter().reads().size() - 1), QStringLiteral("正在统计，请稍候…"));
        EXPECT_TRUE(presenter().failureReports().isEmpty());
        EXPECT_THROW(model.run(), ClosedDataSetError);
        EXPECT_EQ(presenter().failureReports().size(), 1);
        presenter().clear();
        EXPECT_TRUE(model.showsChart());
        EXPECT_EQ(model.result().rows, before.result().rows);
        EXPECT_EQ(model.resultCaption(), before.resultCaption());
        EXPECT_EQ(model.chartData().labels, before.chartData().labels);
        EXPECT_EQ(model.exportTable()->rows, before.exportTable()->rows);

        db.reset();
        db = std::make_unique<TestDatabase>(GetParam());
        fillSampleData();
    }
}

// The grid shows the receipts a page at a time: an export or a print after
// the clerk scrolled to the end, sorted and scrolled again writes every row
// of the result, in the order the grid shows them, with the total the
// caption says.
TEST_P(StatWindowModelTest, ExportAfterPagingWritesEveryRowInTheOrderShown)
{
    AddManyReceipts(2 * PagedRows::PageSize + 37);
    StatWindowModel model = shownModel(StatKinds::Receipts());
    model.conditions().setIncludeVoided(true);
    ASSERT_TRUE(model.run());
    const std::shared_ptr<PagedRows> pages = model.pages();
    ASSERT_TRUE(pages);
    const qint64 count = pages->count();
    EXPECT_EQ(count, 3 + 2 * PagedRows::PageSize + 37);
    EXPECT_EQ(model.result().count, count);
    ASSERT_TRUE(pages->texts(count - 1));
    model.sortRows(7, Qt::DescendingOrder);
    EXPECT_EQ(pages->sortColumn(), 7);
    ASSERT_TRUE(pages->texts(PagedRows::PageSize + 5));

    const std::optional<ExportTable> table = model.exportTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(presenter().reads().value(presenter().reads().size() - 1), QStringLiteral("正在读取统计结果…"));
    ASSERT_EQ(table->rows.size(), count + 1);
    QList<QStringList> shown;
    for (qint64 r = 0; r < count; ++r) {
        QStringList row;
        for (int c = 0; c < int(model.columns().size()); ++c)
            row.append(pages->cell(c, r));
        shown.append(row);
    }
    EXPECT_EQ(table->rows.mid(1), shown);
    EXPECT_EQ(runningNumbers(table->rows.mid(1)), oneToN(count));
    EXPECT_EQ(table->totals.value(7), MyHelper::FormatMoney(model.result().total()));
    EXPECT_TRUE(table->totals.value(1).startsWith(QStringLiteral("共 %1 条").arg(count)))
        << table->totals.value(1).toStdString();
}

INSTANTIATE_ON_BACKENDS(StatWindowModelTest);

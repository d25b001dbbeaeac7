// The statistics statements run on each database kind: which receipts and
// lines every combination of conditions finds, the join rules, whole-day
// date bounds and values that carry quotes.

#include "RecordingPresenter.h"
#include "StatTestData.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "stats/StatColumn.h"
#include "stats/StatConditionSet.h"
#include "stats/StatQueries.h"
#include "stats/StatReceiptList.h"
#include "stats/StatResult.h"
#include "stats/StatTrend.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/PagedRows.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace TestSupport;
using namespace StatTestData;

namespace {

// Builds a receipt time. The samples sit on day boundaries to test whole-day date bounds.
QDateTime at(int y, int m, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Five receipts around the range 1 to 20 April 2015; R5's creator has been
// deleted, and its receipt still counts. Lines on every receipt and one whose header is missing.
void fillSampleData()
{
    AddAccount({"alice", QStringLiteral("张三")});
    AddAccount({"bob", QStringLiteral("李四")});
    const QString a = QStringLiteral("甲公司"), cash = QStringLiteral("现金"), wang = QStringLiteral("王会计"),
                  zhao = QStringLiteral("赵出纳");
    // R1 falls on the first second of 1 April, the start of the test range, so a date condition
    // must include it.
    AddReceipt({"R1", at(2015, 4, 1, 0, 0, 0), a, cash, wang, zhao, 100.0, QStringLiteral("首单"), "alice"});
    // R2 falls on the last second of 20 April, the end of the range. Its payer contains a quote,
    // which the conditions must bind rather than splice into the statement.
    AddReceipt({"R2", at(2015, 4, 20, 23, 59, 59), "O'Brien & Co", QStringLiteral("转账"), wang,
                QStringLiteral("钱出纳"), 250.5, "", "bob"});
    // R3 is one second past the range, so only the date condition leaves it out.
    AddReceipt({"R3", at(2015, 4, 21, 0, 0, 0), a, cash, QStringLiteral("李会计"), zhao, 30.0, "", "alice"});
    // R4 is one second before the range. Its creator ALICE2 differs from alice only by case and a
    // suffix, so a creator condition must never match it partly.
    AddReceipt({"R4", at(2015, 3, 31, 23, 59, 59), a, cash, wang, zhao, 40.0, "", "ALICE2"});
    AddAccount({"ALICE2", QStringLiteral("王五")});
    // R5's creator "ghost" has no account, so any join to the users must keep the receipt.
    AddReceipt({"R5", at(2015, 4, 10, 12, 0, 0), a, cash, wang, zhao, 999.99, "", "ghost"});

    const QString A = QStringLiteral("产品A"), B = QStringLiteral("产品B"), piece = QStringLiteral("件"),
                  box = QStringLiteral("箱");
    // Lines are product, unit, price and quantity. For example, R1's first line is 10.00 × 2 =
    // 20.00.
    AddLine({"R1", A, piece, 10.0, 2.0, ""});
    AddLine({"R1", B, box, 5.5, 1.0, ""});
    AddLine({"R2", A, piece, 10.0, 1.5, ""});
    AddLine({"R2", A, box, 10.0, 1.0, ""});
    AddLine({"R3", A, piece, 12.0, 1.0, ""});
    AddLine({"R4", B, box, 5.5, 3.0, ""});
    AddLine({"R5", A, piece, 10.0, 4.0, ""});
    // This line has no header receipt, so the statements, which join lines to headers, must never
    // count its quantity of 100.
    AddLine({"NOHEAD", A, piece, 10.0, 100.0, ""});
}

struct Case {
    const char *name;
    // Switches on and fills in only the conditions the case is about.
    std::function<void(StatConditionSet &)> set;
    QStringList receipts;      // receipt numbers the receipt statistics list
    QList<QStringList> groups; // product, unit, quantity, price, amount
};

// Only the conditions a case names are switched on.
StatConditionSet conditions(const Case &c)
{
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    // The dates are set for every case but count only when ReceiptDate is switched on. That is why
    // NoCondition lists R3 and R4, which lie outside them.
    set.setDates(QDate(2015, 4, 1), QDate(2015, 4, 20));
    c.set(set);
    return set;
}

// A null text leaves the stored text as it is. An empty string is not null, so it is set as the
// text, as EmptyListValueMatchesNothing needs.
void on(StatConditionSet &s, StatCondition c, const QString &text = QString())
{
    s.setChecked(c, true);
    if (!text.isNull())
        s.setText(c, text);
}

const QStringList A10 = {QStringLiteral("产品A"), QStringLiteral("件")};

QList<Case> cases()
{
    using C = StatCondition;
    // The product and unit are UTF-8 literals, converted here. The number columns are compared as
    // the texts the results show.
    const auto g = [](const char *product, const char *unit, const char *num, const char *price, const char *amount) {
        return QStringList{QString::fromUtf8(product), QString::fromUtf8(unit), num, price, amount};
    };
    // NoCondition traced: 产品A/件 at 10.00 sums R1's 2, R2's 1.5 and R5's 4 to 7.5 (75.00), and
    // 产品B/箱 sums R1's 1 and R4's 3 to 4 (22.00). The headless line is left out.
    return {
        {"NoCondition",
         [](StatConditionSet &) {},
         {"R1", "R2", "R3", "R4", "R5"},
         {g("产品A", "件", "7.5", "10.00", "75.00"), g("产品A", "件", "1", "12.00", "12.00"),
          g("产品A", "箱", "1", "10.00", "10.00"), g("产品B", "箱", "4", "5.50", "22.00")}},
        {"DateCoversWholeDays",
         [](StatConditionSet &s) { on(s, C::ReceiptDate); },
         {"R1", "R2", "R5"},
         {g("产品A", "件", "7.5", "10.00", "75.00"), g("产品A", "箱", "1", "10.00", "10.00"),
          g("产品B", "箱", "1", "5.50", "5.50")}},
        {"SingleDay",
         [](StatConditionSet &s) {
             // Switches the date condition on, then narrows the dates below to a single day.
             on(s, C::ReceiptDate);
             // A single day still runs from 00:00:00 to 23:59:59, so R2 at the last second of 20
             // April is found.
             s.setDates(QDate(2015, 4, 20), QDate(2015, 4, 20));
         },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"ReceiptNumberTrimmed",
         [](StatConditionSet &s) { on(s, C::ReceiptNO, " R2\t"); },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"ReceiptOfDeletedUser",
         [](StatConditionSet &s) { on(s, C::ReceiptNO, "R5"); },
         {"R5"},
         {g("产品A", "件", "4", "10.00", "40.00")}},
        {"PayUnitWithQuote",
         [](StatConditionSet &s) { on(s, C::PayUnit, "O'Brien & Co"); },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"PayType",
         [](StatConditionSet &s) { on(s, C::PayType, QStringLiteral("现金")); },
         {"R1", "R3", "R4", "R5"},
         {g("产品A", "件", "6", "10.00", "60.00"), g("产品A", "件", "1", "12.00", "12.00"),
          g("产品B", "箱", "4", "5.50", "22.00")}},
        {"Accountant",
         [](StatConditionSet &s) { on(s, C::Accountant, QStringLiteral("李会计")); },
         {"R3"},
         {g("产品A", "件", "1", "12.00", "12.00")}},
        {"ReceiptNumberIgnoringCase",
         [](StatConditionSet &s) { on(s, C::ReceiptNO, "r2"); },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"PayUnitIgnoringCase",
         [](StatConditionSet &s) { on(s, C::PayUnit, "o'BRIEN & co"); },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"Payee",
         [](StatConditionSet &s) { on(s, C::Payee, QStringLiteral("钱出纳")); },
         {"R2"},
         {g("产品A", "件", "1.5", "10.00", "15.00"), g("产品A", "箱", "1", "10.00", "10.00")}},
        {"EmptyListValueMatchesNothing", [](StatConditionSet &s) { on(s, C::Payee, ""); }, {}, {}},
        {"QuoteOnlyValue", [](StatConditionSet &s) { on(s, C::ReceiptNO, "R1' or '1'='1"); }, {}, {}},
        {"AllConditions",
         [](StatConditionSet &s) {
             // Every condition is chosen so that only R1 satisfies all of them at once.
             on(s, C::ReceiptDate);
             on(s, C::ReceiptNO, "R1");
             on(s, C::PayUnit, QStringLiteral("甲公司"));
             on(s, C::PayType, QStringLiteral("现金"));
             on(s, C::Accountant, QStringLiteral("王会计"));
             on(s, C::Payee, QStringLiteral("赵出纳"));
         },
         {"R1"},
         {g("产品A", "件", "2", "10.00", "20.00"), g("产品B", "箱", "1", "5.50", "5.50")}},
    };
}

QList<QStringList> sortedGroups(const StatResult &result)
{
    // Column 0, the running number, is dropped, so the groups compare without it.
    QList<QStringList> rows;
    for (const QStringList &row : result.rows)
        rows.append(row.mid(1));
    // Sorting by product, unit and then price as a number makes the comparison independent of the
    // order the database returns groups in.
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        return std::tuple(a[0], a[1], a[3].toDouble()) < std::tuple(b[0], b[1], b[3].toDouble());
    });
    return rows;
}

// Each amount is rounded to whole cents before adding, so sums of doubles compare exactly. For
// example, "250.50" gives 25050.
qint64 centsOf(const QList<QStringList> &rows, int column)
{
    qint64 sum = 0;
    for (const QStringList &row : rows)
        sum += std::llround(row.at(column).toDouble() * 100);
    return sum;
}

void expectRunningNumbers(const StatResult &result)
{
    // Running numbers must be 1, 2, 3 and so on in row order.
    for (int i = 0; i < result.rows.size(); ++i)
        EXPECT_EQ(result.rows.at(i).at(0), QString::number(i + 1));
}

} // namespace

class StatQueryTest : public ::testing::TestWithParam<Backend>
{
protected:
    // The default locale is set once for the suite, so any text formatted through a default
    // QLocale comes out the same on every machine.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }
    void SetUp() override
    {
        // Failure reports from an earlier test are cleared so TearDown sees only this test's
        // reports.
        RecordingPresenter::current().clear();
        // Each test gets a fresh database of the parameter's kind, filled with the same samples.
        db = std::make_unique<TestDatabase>(GetParam());
        fillSampleData();
    }
    void TearDown() override
    {
        // Any failure the presenter recorded during the test fails it, with the reports as the
        // message.
        EXPECT_TRUE(RecordingPresenter::current().failureReports().isEmpty())
            << RecordingPresenter::current().failureReports().join('\n').toStdString();
        db.reset();
    }
    // Runs a statement with its bound values and hands the data set to the StatResults readers.
    static DataSet open(const SqlText &sql)
    {
        DataSet query;
        ADOHelper::GetQuery(query, sql);
        return query;
    }

    std::unique_ptr<TestDatabase> db;
};

// Checks each case's receipt numbers, count, running numbers, and that the total equals the sum of
// the amounts shown.
TEST_P(StatQueryTest, ReceiptStatisticsFindTheReceiptsOfEveryCondition)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const StatResult result = StatResults::Receipts(open(StatQueries::ReceiptStatistics(conditions(c))));
        QStringList numbers;
        for (const QStringList &row : result.rows)
            numbers.append(row.at(1));
        numbers.sort();
        EXPECT_EQ(numbers, c.receipts);
        EXPECT_EQ(result.count, c.receipts.size());
        expectRunningNumbers(result);
        // Column 7 is the amount. No receipt is voided in this test, so the total must equal the
        // sum of that column.
        EXPECT_EQ(result.totalCents, centsOf(result.rows, 7));
    }
}

TEST_P(StatQueryTest, SaleStatisticsSumLinesPerProductUnitAndPrice)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const StatResult result = StatResults::Sales(open(StatQueries::SaleStatistics(conditions(c))));
        // The groups are compared after sortedGroups, so the order of the groups plays no part
        // here.
        EXPECT_EQ(sortedGroups(result), c.groups);
        EXPECT_EQ(result.count, c.groups.size());
        expectRunningNumbers(result);
        // Column 4 of the expected groups is the amount.
        EXPECT_EQ(result.totalCents, centsOf(c.groups, 4));
    }
}

TEST_P(StatQueryTest, VoidedReceiptsCountNowhereUnlessBroughtInAndThenAreMarkedOutsideTheTotal)
{
    // Marks R1 voided by writing the status straight into the table.
    ExecAdmin(db->settings(), QStringLiteral("update tb_ReceiptMain set Status = '作废' where ReceiptNO = 'R1'"));
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    // The lowercase "r1" still finds R1, because letter case is ignored.
    on(set, StatCondition::ReceiptNO, "r1");
    // While voided receipts are excluded, R1 appears in neither statistic.
    EXPECT_EQ(StatResults::Receipts(open(StatQueries::ReceiptStatistics(set))).count, 0);
    EXPECT_EQ(StatResults::Sales(open(StatQueries::SaleStatistics(set))).count, 0);

    set.setIncludeVoided(true);
    const StatResult receipts = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
    ASSERT_EQ(receipts.count, 1);
    // The last column of a receipt row is its status.
    EXPECT_EQ(receipts.rows.at(0).last(), QStringLiteral("作废"));
    // The voided receipt is listed but adds nothing to the total, and the caption says how many
    // rows were left out of it.
    EXPECT_EQ(receipts.totalCents, 0);
    EXPECT_EQ(receipts.caption(),
              QStringLiteral("统计结果 - 记录总数: 1    销售总额: 0.00    （其中作废 1 条，未计入销售总额）"));
    const StatResult sales = StatResults::Sales(open(StatQueries::SaleStatistics(set)));
    // Each voided group is kept apart from normal sales by the marker added to its product name.
    EXPECT_EQ(sortedGroups(sales),
              (QList<QStringList>{{QStringLiteral("产品A（作废）"), QStringLiteral("件"), "2", "10.00", "20.00"},
                                  {QStringLiteral("产品B（作废）"), QStringLiteral("箱"), "1", "5.50", "5.50"}}));
    EXPECT_EQ(sales.totalCents, 0);
    // voidedCount counts rows, so R1's two product groups count 2.
    EXPECT_EQ(sales.voidedCount, 2);
}

TEST_P(StatQueryTest, ReceiptRowShowsEveryColumnAndTheCreatorsFullName)
{
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    on(set, StatCondition::ReceiptNO, "R2");
    StatResult result = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
    ASSERT_EQ(result.rows.size(), 1);
    // Column order: running number, number, date, payer, pay type, accountant, payee, amount,
    // remark, the creator's full name from the accounts (bob's here), and the status text of a
    // receipt that is not voided.
    EXPECT_EQ(result.rows.at(0), (QStringList{"1", "R2", "2015/4/20 23:59:59", "O'Brien & Co", QStringLiteral("转账"),
                                              QStringLiteral("王会计"), QStringLiteral("钱出纳"), "250.50", "",
                                              QStringLiteral("李四"), QStringLiteral("正常")}));
    EXPECT_EQ(result.caption(), QStringLiteral("统计结果 - 记录总数: 1    销售总额: 250.50"));

    set.setText(StatCondition::ReceiptNO, "R1");
    result = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows.at(0).at(2), "2015/4/1") << "the time is left out at midnight";

    // A receipt whose creating account was deleted shows the stored login name.
    set.setText(StatCondition::ReceiptNO, "R5");
    result = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows.at(0).at(9), "ghost");
}

TEST_P(StatQueryTest, EmptyResultCountsZero)
{
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    // No receipt has this number, so both statistics are empty.
    on(set, StatCondition::ReceiptNO, "none");
    for (const StatResult &result : {StatResults::Receipts(open(StatQueries::ReceiptStatistics(set))),
                                     StatResults::Sales(open(StatQueries::SaleStatistics(set)))}) {
        EXPECT_TRUE(result.rows.isEmpty());
        // An empty result still shows a caption, with a count of 0 and a total of 0.00.
        EXPECT_EQ(result.caption(), QStringLiteral("统计结果 - 记录总数: 0    销售总额: 0.00"));
    }
}

TEST_P(StatQueryTest, ReceiptLinesComeInStoredOrder)
{
    // The lines are numbered from 1 in the order they were stored. R2's 件 line was added before
    // its 箱 line.
    StatResult lines = StatResults::ReceiptLines(open(StatQueries::ReceiptLines("R2")));
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows.at(0),
              (QStringList{"1", "R2", QStringLiteral("产品A"), QStringLiteral("件"), "1.5", "10.00", "15.00", ""}));
    EXPECT_EQ(lines.rows.at(1).mid(0, 4), (QStringList{"2", "R2", QStringLiteral("产品A"), QStringLiteral("箱")}));
    // An empty number finds no lines.
    EXPECT_TRUE(StatResults::ReceiptLines(open(StatQueries::ReceiptLines(""))).rows.isEmpty());
    EXPECT_TRUE(StatResults::ReceiptLines(open(StatQueries::ReceiptLines(" R2"))).rows.isEmpty())
        << "the clicked number is taken as it is";
}

TEST_P(StatQueryTest, ChartPointsFollowTheQuery)
{
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    on(set, StatCondition::PayUnit, "O'Brien & Co");
    const StatChartData receipts = StatResults::ReceiptChart(open(StatQueries::ReceiptStatistics(set)));
    // A chart label uses the same date text as the receipt grid, with the time kept because it is
    // not midnight.
    EXPECT_EQ(receipts.labels, QStringList{"2015/4/20 23:59:59"});
    EXPECT_EQ(receipts.values, QList<double>{250.5});
    const StatChartData sales = StatResults::SaleChart(open(StatQueries::SaleStatistics(set)));
    // There is one label per sales group, so the two units of 产品A give two points with the same
    // label.
    EXPECT_EQ(sales.labels, (QStringList{QStringLiteral("产品A"), QStringLiteral("产品A")}));
    double sum = 0;
    for (double v : sales.values)
        sum += v;
    // The points add up to R2's two lines: 15.00 + 10.00 = 25.00.
    EXPECT_DOUBLE_EQ(sum, 25.0);
}

// Texts that differ only in letter case are the same text for both
// statistics, as the database folds case: SQLite folds A to Z, a server every
// alphabet (full-width letters from a Chinese input method, Greek, Cyrillic).
TEST_P(StatQueryTest, LetterCaseMakesNoNewGroupOrCondition)
{
    // Only the server backend folds case beyond A to Z, so the expectations below split on this.
    const bool server = GetParam() == Backend::Pgsql;
    AddReceipt({"R6", at(2015, 4, 5, 8, 0, 0), QStringLiteral("ＡＢＣ公司"), QStringLiteral("ΚΑΡΤΑ"), "", "", 40.0, "",
                "alice"});
    const QString units[] = {QStringLiteral("ＢＯＸ"), QStringLiteral("ｂｏｘ")};
    // The units are full-width: ＢＯＸ and ｂｏｘ differ only by case, and only the server folds them
    // together.
    AddLine({"R6", "Widget", units[0], 5.0, 1.0, ""});
    AddLine({"R6", "WIDGET", units[1], 5.0, 2.0, ""});
    AddLine({"R6", QStringLiteral("ДОМ"), "", 5.0, 1.0, ""});
    AddLine({"R6", QStringLiteral("дом"), "", 5.0, 1.0, ""});
    // A different price always makes its own group, whatever the case of the name.
    AddLine({"R6", "widget", units[0], 6.0, 1.0, ""}); // another price: its own group

    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    on(set, StatCondition::ReceiptNO, "r6");
    const StatResult sales = StatResults::Sales(open(StatQueries::SaleStatistics(set)));
    // Server: Widget/box at 5 (3), widget/box at 6, ДОМ (2). SQLite: the
    // full-width units and the Cyrillic names stay apart.
    EXPECT_EQ(sales.count, server ? 3 : 5);
    // Traced: the server merges Widget/WIDGET at 5 (quantity 3) and ДОМ/дом into three groups in
    // all, while SQLite keeps five. The total is the same either way: 5 + 10 + 5 + 5 + 6 = 31.00.
    EXPECT_EQ(sales.totalCents, 3100);

    const struct {
        StatCondition condition;
        QString typed;
        bool foundOnSqlite;
    } conditions[] = {{StatCondition::ReceiptNO, "r6", true},
                      {StatCondition::PayUnit, QStringLiteral("ａｂｃ公司"), false},
                      {StatCondition::PayUnit, QStringLiteral("ＡＢＣ公司"), true},
                      {StatCondition::PayType, QStringLiteral("καρτα"), false}};
    for (const auto &c : conditions) {
        StatConditionSet one;
        for (StatCondition condition : AllStatConditions)
            one.setChecked(condition, false);
        on(one, c.condition, c.typed);
        // The server finds every typed value. SQLite finds only those whose case differs within A
        // to Z or not at all.
        const bool expected = server || c.foundOnSqlite;
        EXPECT_EQ(StatResults::Receipts(open(StatQueries::ReceiptStatistics(one))).count, expected ? 1 : 0)
            << c.typed.toStdString();
        EXPECT_EQ(StatResults::Sales(open(StatQueries::SaleStatistics(one))).totalCents, expected ? 3100 : 0)
            << c.typed.toStdString();
    }
}

// The account that made a receipt ("开单人") is compared as the program
// compares names, the product is looked for inside the name; both ignore
// letter case as the database folds it (SQLite A to Z, a server every
// alphabet, full-width letters from a Chinese input method included).
TEST_P(StatQueryTest, CreatorAndProductConditionsIgnoreLetterCaseAsClerksTypeThem)
{
    const bool server = GetParam() == Backend::Pgsql;
    // The login name is full-width, to test how creators written by a Chinese input method are
    // matched.
    AddAccount({QStringLiteral("Ｚｈａｎｇ"), QStringLiteral("张会计")});
    AddReceipt({"R6", at(2015, 4, 5, 8, 0, 0), "", "", "", "", 16.0, "", QStringLiteral("Ｚｈａｎｇ")});
    AddLine({"R6", QStringLiteral("ＵＳＢ数据线"), QStringLiteral("根"), 8.0, 2.0, ""});
    // This name holds % and _, which must match literally. Its price is 0, so it adds no cents
    // when found.
    AddLine({"R6", "50% Off_Box", "", 0.0, 1.0, ""});

    const struct {
        const char *name;
        StatCondition condition;
        QString typed;
        QStringList receipts;                  // receipt statistics (the product plays no part there)
        qint64 saleCents;                      // sales statistics
        std::optional<qint64> saleCentsSqlite; // where SQLite's A-to-Z folding finds less
        std::optional<QStringList> receiptsSqlite;
    } cases[] = {
        {"CreatorMixedCase", StatCondition::CreateUser, " aLiCe ", {"R1", "R3"}, 3750, {}, {}},
        {"CreatorOfAnotherCase", StatCondition::CreateUser, "alice2", {"R4"}, 1650, {}, {}},
        {"CreatorNeverPartly", StatCondition::CreateUser, "ali", {}, 0, {}, {}},
        {"CreatorDeleted", StatCondition::CreateUser, "GHOST", {"R5"}, 4000, {}, {}},
        {"CreatorFullWidthAsStored", StatCondition::CreateUser, QStringLiteral("Ｚｈａｎｇ"), {"R6"}, 1600, {}, {}},
        {"CreatorFullWidthOtherCase",
         StatCondition::CreateUser,
         QStringLiteral("ｚＨＡＮＧ"),
         {"R6"},
         1600,
         0,
         QStringList{}},
        {"ProductPartMixedCase",
         StatCondition::Product,
         QStringLiteral("品a"),
         {"R1", "R2", "R3", "R4", "R5", "R6"},
         9700,
         {},
         {}},
        {"ProductFullWidthOtherCase",
         StatCondition::Product,
         QStringLiteral("ｕｓｂ"),
         {"R1", "R2", "R3", "R4", "R5", "R6"},
         1600,
         0,
         {}},
        {"ProductWildcardsStandForThemselves",
         StatCondition::Product,
         "50% off_",
         {"R1", "R2", "R3", "R4", "R5", "R6"},
         0,
         {},
         {}},
        {"ProductNowhere", StatCondition::Product, "xyz", {"R1", "R2", "R3", "R4", "R5", "R6"}, 0, {}, {}},
        {"ProductPastedWithALineBreak",
         StatCondition::Product,
         QStringLiteral("品a\r\n"),
         {"R1", "R2", "R3", "R4", "R5", "R6"},
         9700,
         {},
         {}},
        {"ProductBetweenFullWidthBlanks",
         StatCondition::Product,
         QStringLiteral("\u3000品a\u3000"),
         {"R1", "R2", "R3", "R4", "R5", "R6"},
         9700,
         {},
         {}},
    };
    // The receipt statistics ignore the product condition, so product cases still list all six
    // receipts while the sales total shrinks.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatConditionSet set;
        for (StatCondition condition : AllStatConditions)
            set.setChecked(condition, false);
        on(set, c.condition, c.typed);
        const StatResult receipts = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
        QStringList numbers;
        for (const QStringList &row : receipts.rows)
            numbers.append(row.at(1));
        numbers.sort();
        // Where a case gives a separate SQLite expectation, SQLite uses it. Otherwise both
        // backends expect the same.
        EXPECT_EQ(numbers, !server && c.receiptsSqlite ? *c.receiptsSqlite : c.receipts);
        const StatResult sales = StatResults::Sales(open(StatQueries::SaleStatistics(set)));
        EXPECT_EQ(sales.totalCents, !server && c.saleCentsSqlite ? *c.saleCentsSqlite : c.saleCents);
    }
}

// Trends are grouped by the database, each with its own date expression,
// and the months or days without receipts are shown as zero. Voided
// receipts never count; the other conditions apply as to the rows.
TEST_P(StatQueryTest, MonthlyAndDailyTrendsCountEveryPeriodWithEmptyOnesAsZero)
{
    // R7 falls on the last second of June, so it must count in June and not July.
    AddReceipt({"R7", at(2015, 6, 30, 23, 59, 59), "", "", "", "", 7.25, "", "bob"});
    AddLine({"R7", QStringLiteral("产品C"), "", 7.25, 1.0, ""});
    AddReceipt({"R8", at(2015, 6, 1, 0, 0, 0), "", "", "", "", 1000.0, "", "bob"});
    // R8 is voided, and although voided receipts are brought in below, the trends must still leave
    // out its 1000.00.
    ExecAdmin(db->settings(), QStringLiteral("update tb_ReceiptMain set Status = '作废' where ReceiptNO = 'R8'"));

    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    set.setChecked(StatCondition::ReceiptDate, true);
    set.setDates(QDate(2015, 2, 1), QDate(2015, 7, 15));
    set.setIncludeVoided(true);
    // Reads the grouped rows, fills every period in the date range that has no receipts with zero,
    // and returns the rows as shown.
    const auto trend = [&](SqlText (*statement)(const StatConditionSet &, StatTrend), StatTrend unit) {
        const QList<StatTrendPoint> points = StatTrends::Fill(unit, StatTrends::Read(unit, open(statement(set, unit))),
                                                              StatDateRange{set.from(), set.to()});
        return StatTrends::Result(unit, points).rows;
    };
    // April traced: R1 100.00 + R5 999.99 + R2 250.50 + R3 30.00 = 1380.49 from four receipts. R3
    // counts here because the range now reaches 21 April.
    EXPECT_EQ(trend(&StatQueries::ReceiptTrend, StatTrend::Monthly),
              (QList<QStringList>{{"1", "2015-02", "0", "0.00"},
                                  {"2", "2015-03", "1", "40.00"},
                                  {"3", "2015-04", "4", "1380.49"},
                                  {"4", "2015-05", "0", "0.00"},
                                  {"5", "2015-06", "1", "7.25"},
                                  {"6", "2015-07", "0", "0.00"}}));
    // Sales trends sum the lines. April is R1 25.50 + R2 25.00 + R3 12.00 + R5 40.00 = 102.50, and
    // March is R4's 3 × 5.50 = 16.50.
    EXPECT_EQ(trend(&StatQueries::SaleTrend, StatTrend::Monthly), (QList<QStringList>{{"1", "2015-02", "0", "0.00"},
                                                                                      {"2", "2015-03", "1", "16.50"},
                                                                                      {"3", "2015-04", "4", "102.50"},
                                                                                      {"4", "2015-05", "0", "0.00"},
                                                                                      {"5", "2015-06", "1", "7.25"},
                                                                                      {"6", "2015-07", "0", "0.00"}}));

    // A three-day range with a creator condition tests daily grouping together with the other
    // conditions.
    set.setDates(QDate(2015, 4, 19), QDate(2015, 4, 21));
    set.setChecked(StatCondition::CreateUser, true);
    set.setText(StatCondition::CreateUser, "ALICE");
    EXPECT_EQ(trend(&StatQueries::ReceiptTrend, StatTrend::Daily),
              (QList<QStringList>{{"1", "2015-04-19", "0", "0.00"},
                                  {"2", "2015-04-20", "0", "0.00"},
                                  {"3", "2015-04-21", "1", "30.00"}}))
        << "R2 of 20 April is bob's";
    set.setChecked(StatCondition::CreateUser, false);
    EXPECT_EQ(trend(&StatQueries::ReceiptTrend, StatTrend::Daily).at(1),
              (QStringList{"2", "2015-04-20", "1", "250.50"}))
        << "the last second of the day counts in its day";
}

// Every row of a list read a page at a time, as a grid's cells give it.
QList<QStringList> shownRows(PagedRows &pages, int columns)
{
    // Rows are read cell by cell, as a grid would, so page fetching through cell() is what gets
    // tested.
    QList<QStringList> rows;
    for (qint64 r = 0; r < pages.count(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row.append(pages.cell(c, r));
        rows.append(row);
    }
    return rows;
}

// The grid reads the receipts a page at a time and its caption from the
// totals statement: together they must show what the whole list shows, row
// by row in its order (the date, then the number) with the same texts, for
// every combination of conditions, voided receipts brought in or not.
TEST_P(StatQueryTest, PagedReceiptsAndTheirTotalsShowWhatTheWholeListShows)
{
    // R2 is voided so the paged list and its totals also cover voided rows.
    ExecAdmin(db->settings(), QStringLiteral("update tb_ReceiptMain set Status = '作废' where ReceiptNO = 'R2'"));
    // Stored last, at R2's second: the number puts it before R2.
    AddReceipt({"R0", at(2015, 4, 20, 23, 59, 59), "O'Brien & Co", QStringLiteral("转账"), QStringLiteral("王会计"),
                QStringLiteral("钱出纳"), 0.01, "", "bob"});
    // A receipt written without a date by another program: listed first
    // when no date condition leaves it out.
    AddReceipt({"RX", QDateTime(), "", "", "", "", 1.0, "", "bob"});
    StatConditionSet all;
    for (StatCondition condition : AllStatConditions)
        all.setChecked(condition, false);
    all.setIncludeVoided(true);
    const StatResult everything = StatResults::Receipts(open(StatQueries::ReceiptStatistics(all)));
    QStringList numbers;
    for (const QStringList &row : everything.rows)
        numbers.append(row.at(1));
    // The undated RX comes first, then the receipts by date. R0 and R2 share a second, so the
    // number puts R0 first.
    EXPECT_EQ(numbers, (QStringList{"RX", "R4", "R1", "R5", "R0", "R2", "R3"}));

    for (const bool voided : {false, true}) {
        for (const Case &c : cases()) {
            SCOPED_TRACE(std::string(c.name) + (voided ? " with voided" : ""));
            StatConditionSet set = conditions(c);
            set.setIncludeVoided(voided);
            const StatResult whole = StatResults::Receipts(open(StatQueries::ReceiptStatistics(set)));
            const StatResult totals = StatResults::ReceiptTotals(open(StatQueries::ReceiptTotals(set)));
            // The totals statement returns no rows, only the count, total and voided count for the
            // caption.
            EXPECT_TRUE(totals.rows.isEmpty());
            EXPECT_EQ(totals.count, whole.count);
            EXPECT_EQ(totals.totalCents, whole.totalCents);
            EXPECT_EQ(totals.voidedCount, whole.voidedCount);
            EXPECT_EQ(totals.caption(), whole.caption());

            PagedRows pages(StatReceiptList::Pages(set));
            pages.open();
            EXPECT_EQ(pages.count(), whole.count);
            // Reading through the cells and reading all the texts must each give the whole list's
            // rows, running numbers included.
            EXPECT_EQ(shownRows(pages, int(StatColumns::ReceiptGrid().size())), whole.rows);
            EXPECT_EQ(pages.allTexts(), whole.rows);
        }
    }
}

// A caption click has the database sort the receipts: over several pages
// the grid then shows, from the first row to the last and back, the rows of
// the whole statement in the order of that column (ties in the list's own
// order), numbered from 1 in their new places.
TEST_P(StatQueryTest, SortedReceiptsAreTheWholeStatementInThatOrder)
{
    // There are more than two pages of receipts, so sorting must work across page fetches and the
    // partial last page.
    AddManyReceipts(2 * PagedRows::PageSize + 37);
    StatConditionSet set;
    // Only the date condition is on, and it is narrowed below to the whole of April.
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, condition == StatCondition::ReceiptDate);
    set.setDates(QDate(2015, 4, 1), QDate(2015, 4, 30));
    set.setIncludeVoided(true);
    const PagedRows::Definition list = StatReceiptList::Pages(set);
    const int columns = int(StatColumns::ReceiptGrid().size());
    // The definition needs one sort key per grid column, since the test sorts by each column in
    // turn.
    ASSERT_EQ(list.sortKeys.size(), columns);
    // With no column sorted, the order is the list's own order followed by the receipt key, so
    // ties always break the same way.
    const QString unsorted = (StatQueries::ReceiptOrder(set) << StatQueries::ReceiptKey()).join(QStringLiteral(", "));
    for (int column = 0; column < columns; ++column) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::to_string(column) + (descending ? " desc" : " asc"));
            // The running number's column: the list's own order, or turned round.
            QString order = column == 0 ? QString() : list.sortKeys.at(column) + (descending ? " desc, " : " asc, ");
            // Sorting the running number's column descending reverses every key of the list's own
            // order, the final key included.
            order += column == 0 && descending
                         ? QStringList(StatQueries::ReceiptOrder(set) << StatQueries::ReceiptKey())
                                   .join(QStringLiteral(" desc, "))
                               + QStringLiteral(" desc")
                         : unsorted;
            // The expected rows come from the same columns and from-part as the pages, in one
            // statement sorted as the grid should be.
            SqlText whole;
            whole.line(QStringLiteral(" select ") + StatQueries::ReceiptColumns());
            whole.append(StatQueries::ReceiptFrom(set));
            whole.line(QStringLiteral(" order by ") + order);
            const QList<QStringList> expected = StatResults::Receipts(open(whole)).rows;
            ASSERT_GT(expected.size(), 2 * PagedRows::PageSize);

            PagedRows pages(list);
            pages.open();
            // Sorting must succeed, because the rows compared below depend on it.
            ASSERT_TRUE(pages.sort(column, descending));
            EXPECT_EQ(shownRows(pages, columns), expected);
            QList<QStringList> upwards;
            // Reading from the last row back to the first fetches the pages in reverse, which must
            // give the same rows.
            for (qint64 r = pages.count() - 1; r >= 0; --r)
                upwards.prepend(*pages.texts(r));
            // Column 0 is set to each row's place, so the rows read backwards are compared with
            // the expected rows, numbered from 1.
            for (int r = 0; r < upwards.size(); ++r)
                upwards[r][0] = QString::number(r + 1);
            EXPECT_EQ(upwards, expected);
        }
    }
}

// The sales statistics sum the lines in two steps (as written, then case
// aside): names written in several ways still make one row, whichever way
// each line wrote it and whichever receipt it is on, and the row shows one
// of those ways.
TEST_P(StatQueryTest, ProductWrittenInSeveralWaysMakesOneRowOverManyReceipts)
{
    const QStringList ways = {"Widget", "WIDGET", "widget", "wIDGET"};
    // Eight receipts on 2 to 4 April each hold one line of price 2.50 and quantity 1 + i, with the
    // name and the unit case varying.
    for (int i = 0; i < 8; ++i) {
        const QString number = QStringLiteral("W%1").arg(i);
        AddReceipt({number, at(2015, 4, 2 + i % 3, 9, 0, 0), "", "", "", "", 5.0, "", "alice"});
        AddLine({number, ways.at(i % ways.size()), i % 2 ? "BOX" : "box", 2.5, 1.0 + i, ""});
    }
    // W7 is voided, and its line has quantity 8, worth 20.00.
    ExecAdmin(db->settings(), QStringLiteral("update tb_ReceiptMain set Status = '作废' where ReceiptNO = 'W7'"));
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, false);
    on(set, StatCondition::Product, "widget");
    for (const bool voided : {false, true}) {
        SCOPED_TRACE(voided ? "with voided" : "without voided");
        set.setIncludeVoided(voided);
        const StatResult sales = StatResults::Sales(open(StatQueries::SaleStatistics(set)));
        // Leaving voided receipts out gives one row. Bringing them in adds one marked row for W7.
        ASSERT_EQ(sales.count, voided ? 2 : 1);
        QStringList shown;
        for (const QStringList &row : sales.rows) {
            const bool voidedRow = StatResults::IsVoidedSaleRow(row);
            QString name = row.at(1);
            // The voided marker is removed so the name can be checked against the ways it was
            // written.
            if (voidedRow)
                name.chop(QStringLiteral("（作废）").size());
            EXPECT_TRUE(ways.contains(name)) << name.toStdString();
            EXPECT_TRUE(row.at(2) == "BOX" || row.at(2) == "box") << row.at(2).toStdString();
            EXPECT_EQ(row.at(4), "2.50");
            // 1 + 2 + ... + 7 lines' quantities, the voided receipt's 8 apart.
            EXPECT_EQ(row.at(3), voidedRow ? "8" : "28");
            EXPECT_EQ(row.at(5), voidedRow ? "20.00" : "70.00");
        }
        // The total is 70.00 either way, because the voided row is kept out of the total.
        EXPECT_EQ(sales.totalCents, 7000);
    }
}

TEST_P(StatQueryTest, ResultOfAFailedQueryThrowsClosedDataSet)
{
    DataSet closed;
    // A data set never opened makes every result reader throw instead of returning an empty
    // result.
    EXPECT_THROW(StatResults::Receipts(closed), ClosedDataSetError);
    EXPECT_THROW(StatResults::Sales(closed), ClosedDataSetError);
    EXPECT_THROW(StatResults::SaleChart(closed), ClosedDataSetError);
    EXPECT_THROW(StatResults::ReceiptTotals(closed), ClosedDataSetError);
}

// Runs every test in this suite once for each database backend.
INSTANTIATE_ON_BACKENDS(StatQueryTest);

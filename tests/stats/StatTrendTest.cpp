// Trends without a database: the periods between two dates with the empty
// ones as zero, across month ends, a leap year and the turn of a year, and
// the refusals of a daily trend.

#include "stats/StatTrend.h"
#include "stats/StatReport.h"

#include <gtest/gtest.h>

namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Maps each point's start date to its period label.
QStringList labels(StatTrend trend, const QList<StatTrendPoint> &points)
{
    QStringList out;
    for (const StatTrendPoint &p : points)
        out.append(StatTrends::Label(trend, p.start));
    return out;
}

} // namespace

TEST(StatTrendTest, MonthlyTrendShowsEveryMonthOfTheRangeWithEmptyOnesAsZero)
{
    // February 2016 appears twice and arrives after November 2015. The range 31 Oct 2015 – 1 Mar
    // 2016 widens to whole months, October through March, making six points.
    const QList<StatTrendPoint> found{{d(2016, 2, 1), 3, 12345}, {d(2015, 11, 1), 1, 100}, {d(2016, 2, 1), 1, 5}};
    const QList<StatTrendPoint> points =
        StatTrends::Fill(StatTrend::Monthly, found, StatDateRange{d(2015, 10, 31), d(2016, 3, 1)});
    EXPECT_EQ(labels(StatTrend::Monthly, points),
              (QStringList{"2015-10", "2015-11", "2015-12", "2016-01", "2016-02", "2016-03"}));
    EXPECT_EQ(points.at(0), (StatTrendPoint{d(2015, 10, 1), 0, 0}));
    EXPECT_EQ(points.at(1), (StatTrendPoint{d(2015, 11, 1), 1, 100}));
    EXPECT_EQ(points.at(2), (StatTrendPoint{d(2015, 12, 1), 0, 0}));
    // 3 + 1 = 4 receipts and 12345 + 5 = 12350 cents.
    EXPECT_EQ(points.at(4), (StatTrendPoint{d(2016, 2, 1), 4, 12350})) << "the same month adds up";

    const StatResult result = StatTrends::Result(StatTrend::Monthly, points);
    EXPECT_EQ(result.rows.at(1), (QStringList{"2", "2015-11", "1", "1.00"}));
    EXPECT_EQ(result.rows.at(2), (QStringList{"3", "2015-12", "0", "0.00"}));
    EXPECT_EQ(result.rows.at(4), (QStringList{"5", "2016-02", "4", "123.50"}));
    // Count is 1 + 4 receipts, and the total is 100 + 12350 = 12450 cents. Rows show cents as
    // money, so 12350 becomes "123.50".
    EXPECT_EQ(result.count, 5);
    EXPECT_EQ(result.totalCents, 12450);
    const StatChartData chart = StatTrends::Chart(StatTrend::Monthly, points);
    EXPECT_EQ(chart.labels.size(), 6);
    EXPECT_EQ(chart.values, (QList<double>{0, 1.0, 0, 0, 123.5, 0}));
    EXPECT_EQ(StatColumns::Headers(StatTrends::Columns(StatTrend::Monthly)),
              (QStringList{QStringLiteral("序号"), QStringLiteral("月份"), QStringLiteral("收据数"),
                           QStringLiteral("金额")}));
}

TEST(StatTrendTest, WithoutARangeTheTrendRunsFromTheFirstToTheLastPeriodFound)
{
    // Without a range or any period found, the result is empty. With found periods and no range,
    // it runs from the earliest to the latest found month.
    EXPECT_TRUE(StatTrends::Fill(StatTrend::Monthly, {}, std::nullopt).isEmpty());
    const QList<StatTrendPoint> points =
        StatTrends::Fill(StatTrend::Monthly, {{d(2016, 1, 1), 1, 1}, {d(2015, 11, 1), 2, 2}}, std::nullopt);
    EXPECT_EQ(labels(StatTrend::Monthly, points), (QStringList{"2015-11", "2015-12", "2016-01"}));
    // A range with nothing in it still shows its periods, all zero.
    const QList<StatTrendPoint> empty =
        StatTrends::Fill(StatTrend::Daily, {{d(2016, 3, 5), 1, 1}}, StatDateRange{d(2016, 2, 27), d(2016, 3, 1)});
    EXPECT_EQ(labels(StatTrend::Daily, empty), (QStringList{"2016-02-27", "2016-02-28", "2016-02-29", "2016-03-01"}));
    for (const StatTrendPoint &p : empty)
        EXPECT_EQ(p.count, 0) << "a day outside the range is dropped";
}

TEST(StatTrendTest, KeysOfTheDatabaseNameTheirPeriods)
{
    EXPECT_EQ(StatTrends::KeyStart(StatTrend::Monthly, "2016-02"), d(2016, 2, 1));
    EXPECT_EQ(StatTrends::KeyStart(StatTrend::Daily, "2016-02-29"), d(2016, 2, 29));
    // A trailing blank is tolerated, 29 February 2015 does not exist, and an empty key is invalid.
    // The key lengths match "yyyy-MM" and "yyyy-MM-dd".
    EXPECT_EQ(StatTrends::KeyStart(StatTrend::Daily, "2016-02-29 "), d(2016, 2, 29)) << "a padded char column";
    EXPECT_FALSE(StatTrends::KeyStart(StatTrend::Daily, "2015-02-29").isValid());
    EXPECT_FALSE(StatTrends::KeyStart(StatTrend::Monthly, "").isValid());
    EXPECT_EQ(StatTrends::KeyLength(StatTrend::Monthly), 7);
    EXPECT_EQ(StatTrends::KeyLength(StatTrend::Daily), 10);
}

TEST(StatTrendTest, DailyTrendNeedsTheDateConditionAndAtMost62Days)
{
    // 1 January to 3 March 2016 is 63 days (a leap year); to 2 March 62.
    EXPECT_FALSE(StatTrends::Refusal(StatTrend::Daily, true, d(2016, 1, 1), d(2016, 3, 2)));
    // Counted inclusively, 1 January to 3 March 2016 is 31 + 29 + 3 = 63 days, one over the limit.
    EXPECT_EQ(StatTrends::Refusal(StatTrend::Daily, true, d(2016, 1, 1), d(2016, 3, 3)),
              QStringLiteral("按日汇总的期间不能超过62天，请缩短开单日期或选择按月汇总。"));
    // A daily trend without the date condition is refused even for a single day.
    EXPECT_EQ(StatTrends::Refusal(StatTrend::Daily, false, d(2016, 1, 1), d(2016, 1, 1)),
              QStringLiteral("按日汇总需要勾选开单日期，期间不能超过62天。"));
    // Monthly trends and no trend are never refused here, whatever the span.
    EXPECT_FALSE(StatTrends::Refusal(StatTrend::Monthly, false, d(2000, 1, 1), d(2016, 1, 1)));
    EXPECT_FALSE(StatTrends::Refusal(StatTrend::None, true, d(2000, 1, 1), d(2016, 1, 1)));
}

// An exported or printed trend ends with its own total row: the receipts and
// the amounts of every period added up, to the cent.
TEST(StatTrendTest, ATrendTotalsItsReceiptsAndAmounts)
{
    // Receipts add up to 0 + 1 + 4 + 2 = 7, and amounts to 0 + 40.00 + 1380.49 + 0.01 = 1420.50.
    // The second cell counts the 4 rows.
    const QList<QStringList> rows{{"1", "2015-02", "0", "0.00"},
                                  {"2", "2015-03", "1", "40.00"},
                                  {"3", "2015-04", "4", "1380.49"},
                                  {"4", "2015-05", "2", "0.01"}};
    for (StatTrend trend : {StatTrend::Monthly, StatTrend::Daily})
        EXPECT_EQ(StatReport::TotalRow(StatTrends::Columns(trend), rows),
                  (QStringList{QStringLiteral("合计"), QStringLiteral("共 4 条"), "7", "1420.50"}));
}

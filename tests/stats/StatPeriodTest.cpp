// The quick periods beside the statistics dates, on fixed days where
// calendars go wrong: month ends, a leap day, the turn of a year, a Sunday.

#include "stats/StatPeriod.h"

#include <gtest/gtest.h>

namespace {

using P = StatQuickPeriod;

struct Case {
    QDate today;
    P period;
    QDate from;
    QDate to;
};

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

TEST(StatPeriodTest, EveryQuickPeriodCoversItsWholeCalendarDays)
{
    const Case cases[] = {
        // 29 February 2016, a Monday and a leap day.
        {d(2016, 2, 29), P::Today, d(2016, 2, 29), d(2016, 2, 29)},
        {d(2016, 2, 29), P::ThisWeek, d(2016, 2, 29), d(2016, 3, 6)},
        {d(2016, 2, 29), P::ThisMonth, d(2016, 2, 1), d(2016, 2, 29)},
        {d(2016, 2, 29), P::LastMonth, d(2016, 1, 1), d(2016, 1, 31)},
        {d(2016, 2, 29), P::ThisQuarter, d(2016, 1, 1), d(2016, 3, 31)},
        {d(2016, 2, 29), P::ThisYear, d(2016, 1, 1), d(2016, 12, 31)},
        {d(2016, 2, 29), P::LastYear, d(2015, 1, 1), d(2015, 12, 31)},
        // Month ends whose previous month is shorter.
        {d(2016, 3, 31), P::LastMonth, d(2016, 2, 1), d(2016, 2, 29)},
        {d(2015, 3, 31), P::LastMonth, d(2015, 2, 1), d(2015, 2, 28)},
        {d(2015, 3, 31), P::ThisMonth, d(2015, 3, 1), d(2015, 3, 31)},
        {d(2015, 4, 30), P::ThisQuarter, d(2015, 4, 1), d(2015, 6, 30)},
        // New Year's Day, a Thursday: the week and last month lie in the old year.
        {d(2015, 1, 1), P::ThisWeek, d(2014, 12, 29), d(2015, 1, 4)},
        {d(2015, 1, 1), P::LastMonth, d(2014, 12, 1), d(2014, 12, 31)},
        {d(2015, 1, 1), P::ThisQuarter, d(2015, 1, 1), d(2015, 3, 31)},
        {d(2015, 1, 1), P::LastYear, d(2014, 1, 1), d(2014, 12, 31)},
        // New Year's Eve: the week reaches into the new year.
        {d(2015, 12, 31), P::ThisWeek, d(2015, 12, 28), d(2016, 1, 3)},
        {d(2015, 12, 31), P::ThisQuarter, d(2015, 10, 1), d(2015, 12, 31)},
        // A Sunday ends its week; it does not start the next.
        {d(2015, 4, 19), P::ThisWeek, d(2015, 4, 13), d(2015, 4, 19)},
        {d(2015, 4, 20), P::ThisWeek, d(2015, 4, 20), d(2015, 4, 26)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + StatPeriods::Text(c.period).toStdString());
        const StatDateRange range = StatPeriods::Range(c.period, c.today);
        EXPECT_EQ(range.from, c.from);
        EXPECT_EQ(range.to, c.to);
    }
}

TEST(StatPeriodTest, EveryPeriodContainsOrPrecedesTodayAndHasItsText)
{
    const QStringList texts{QStringLiteral("今天"), QStringLiteral("本周"),   QStringLiteral("本月"),
                            QStringLiteral("上月"), QStringLiteral("本季度"), QStringLiteral("本年"),
                            QStringLiteral("上年")};
    for (QDate today = d(2015, 12, 20); today <= d(2016, 3, 10); today = today.addDays(1)) {
        for (std::size_t i = 0; i < AllStatQuickPeriods.size(); ++i) {
            const P period = AllStatQuickPeriods.at(i);
            EXPECT_EQ(StatPeriods::Text(period), texts.at(qsizetype(i)));
            const StatDateRange range = StatPeriods::Range(period, today);
            ASSERT_LE(range.from, range.to);
            EXPECT_FALSE(StatPeriods::RangeRefusal(range.from, range.to));
            const bool before = period == P::LastMonth || period == P::LastYear;
            if (before)
                EXPECT_LT(range.to, today);
            else
                EXPECT_TRUE(range.from <= today && today <= range.to) << today.toString().toStdString();
        }
    }
}

TEST(StatPeriodTest, StartAfterEndIsRefusedWithAHint)
{
    EXPECT_FALSE(StatPeriods::RangeRefusal(d(2015, 4, 20), d(2015, 4, 20)));
    const auto refusal = StatPeriods::RangeRefusal(d(2015, 4, 21), d(2015, 4, 20));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, QStringLiteral("开始日期不能晚于结束日期，请重新选择统计期间。"));
}

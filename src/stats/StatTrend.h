#pragma once

#include "stats/StatColumn.h"
#include "stats/StatPeriod.h"
#include "stats/StatResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class DataSet;

// A statistic summed per calendar month or day instead of listed row by row
// ("汇总方式"). None: the window's own rows.
enum class StatTrend { None, Monthly, Daily };

inline constexpr std::array<StatTrend, 3> AllStatTrends{StatTrend::None, StatTrend::Monthly, StatTrend::Daily};

// One month or day of a trend: its first day, the receipts counted in it
// and their summed amount in cents.
struct StatTrendPoint {
    QDate start;
    int count = 0;
    qint64 totalCents = 0;
    bool operator==(const StatTrendPoint &) const = default;
};

namespace StatTrends {

// "不汇总", "按月汇总", "按日汇总".
QString Text(StatTrend trend);

// A daily trend covers at most this many days, so that its grid and chart
// stay readable.
inline constexpr int MaxDays = 62;

// The hint that refuses a trend before any query; nullopt when it can run.
// A daily trend needs the date condition and a range of at most MaxDays days.
std::optional<QString> Refusal(StatTrend trend, bool dateChecked, const QDate &from, const QDate &to);

// The number of characters of "yyyy-MM-dd hh:mm:ss" that name the period
// (7 for a month, 10 for a day): the argument of
// SqlDialect::dateTextPrefixExpression.
int KeyLength(StatTrend trend);
// The first day of the period that a key of that length names ("2015-04",
// "2015-04-05"); invalid for anything else.
QDate KeyStart(StatTrend trend, const QString &key);
// The period's label in the grid and on the chart: "2015-04", "2015-04-05".
QString Label(StatTrend trend, const QDate &start);

// Every period from the one holding `range.from` to the one holding
// `range.to`, with the points found where there are some and zero where
// there are none, in time order. Without a range the periods run from the
// earliest to the latest point found (none when nothing was found). Points
// of the same period add up; points outside the range are dropped.
QList<StatTrendPoint> Fill(StatTrend trend, const QList<StatTrendPoint> &found,
                           const std::optional<StatDateRange> &range);

// The points a trend statement returns: columns "Period" (the key),
// "ReceiptCount" and "Total". Throws as StatResults do.
QList<StatTrendPoint> Read(StatTrend trend, const DataSet &query);

// The grid of a trend: 序号, 月份 or 日期, 收据数, 金额.
const QList<StatColumn> &Columns(StatTrend trend);
// One row per period; count is the number of receipts over all periods,
// the total their summed amount.
StatResult Result(StatTrend trend, const QList<StatTrendPoint> &points);
// One point per period: label against amount.
StatChartData Chart(StatTrend trend, const QList<StatTrendPoint> &points);

} // namespace StatTrends

/*
 * Builds per-month or per-day summaries. Read turns the rows of a trend statement into points
 * keyed by period start. Fill merges points of the same period and adds zero points for the
 * periods between the ends. Result and Chart turn the filled points into grid rows or chart
 * points, both labelled through Label so that the grid and the chart use the same text.
 */
#include "stats/StatTrend.h"

#include "money/Money.h"
#include "storage/DataSet.h"

#include <cmath>
#include <map>

namespace StatTrends {

namespace {

QDate periodStart(StatTrend trend, const QDate &day)
{
    // A monthly period starts on the first of its month: 2015-04-17 gives 2015-04-01; a daily
    // period is the day itself.
    return trend == StatTrend::Monthly ? QDate(day.year(), day.month(), 1) : day;
}

QDate nextPeriod(StatTrend trend, const QDate &start)
{
    return trend == StatTrend::Monthly ? start.addMonths(1) : start.addDays(1);
}

} // namespace

QString Text(StatTrend trend)
{
    switch (trend) {
    case StatTrend::None:
        break;
    case StatTrend::Monthly:
        return QStringLiteral("按月汇总");
    case StatTrend::Daily:
        return QStringLiteral("按日汇总");
    }
    return QStringLiteral("不汇总");
}

std::optional<QString> Refusal(StatTrend trend, bool dateChecked, const QDate &from, const QDate &to)
{
    if (trend != StatTrend::Daily)
        return std::nullopt;
    if (!dateChecked)
        return QStringLiteral("按日汇总需要勾选开单日期，期间不能超过%1天。").arg(MaxDays);
    // The count includes both ends. For example, 1 Jan to 3 Mar in a non-leap year is 61 + 1 = 62
    // days and is allowed, while 4 Mar makes 63 and is refused. Invalid dates skip this check.
    if (from.isValid() && to.isValid() && from.daysTo(to) + 1 > MaxDays)
        return QStringLiteral("按日汇总的期间不能超过%1天，请缩短开单日期或选择按月汇总。").arg(MaxDays);
    return std::nullopt;
}

int KeyLength(StatTrend trend)
{
    // "yyyy-MM" is 7 characters and "yyyy-MM-dd" is 10.
    return trend == StatTrend::Daily ? 10 : 7;
}

QDate KeyStart(StatTrend trend, const QString &key)
{
    const QString text = key.trimmed();
    if (trend == StatTrend::Monthly)
        return text.size() == 7 ? QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate) : QDate();
    return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
}

QString Label(StatTrend trend, const QDate &start)
{
    return start.toString(trend == StatTrend::Monthly ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
}

QList<StatTrendPoint> Fill(StatTrend trend, const QList<StatTrendPoint> &found,
                           const std::optional<StatDateRange> &range)
{
    std::map<QDate, StatTrendPoint> byStart;
    for (const StatTrendPoint &point : found) {
        // Points whose key did not parse are dropped here.
        if (!point.start.isValid())
            continue;
        // The map is ordered by period start, so two points of the same month add into one entry
        // and the extremes are its first and last keys.
        StatTrendPoint &sum = byStart[periodStart(trend, point.start)];
        sum.count += point.count;
        sum.totalCents += point.totalCents;
    }
    QDate first, last;
    if (range) {
        // With a range, only periods between its ends are visited, so points outside it are never
        // emitted.
        first = periodStart(trend, range->from);
        last = periodStart(trend, range->to);
    } else if (!byStart.empty()) {
        first = byStart.begin()->first;
        last = byStart.rbegin()->first;
    }
    QList<StatTrendPoint> points;
    // No range and nothing found leaves no valid end, and so no points.
    if (!first.isValid() || !last.isValid())
        return points;
    // For example, a monthly range of 2015-01-15..2015-03-02 gives three points: January, February
    // and March, with zeros where nothing was found.
    for (QDate start = first; start <= last; start = nextPeriod(trend, start)) {
        const auto it = byStart.find(start);
        StatTrendPoint point = it == byStart.end() ? StatTrendPoint{} : it->second;
        point.start = start;
        points.append(point);
    }
    return points;
}

QList<StatTrendPoint> Read(StatTrend trend, const DataSet &query)
{
    const int period = query.fieldIndex(QStringLiteral("Period"));
    const int count = query.fieldIndex(QStringLiteral("ReceiptCount"));
    const int total = query.fieldIndex(QStringLiteral("Total"));
    // All three columns are checked before any row is read, so a missing column throws even on an
    // empty result.
    for (const auto &[index, name] : {std::pair{period, "Period"}, {count, "ReceiptCount"}, {total, "Total"}}) {
        if (index < 0)
            query.fieldByName(QString::fromLatin1(name)); // throws: closed, or the column is missing
    }
    QList<StatTrendPoint> points;
    const int records = query.recordCount();
    points.reserve(records);
    for (int r = 0; r < records; ++r) {
        StatTrendPoint point;
        point.start = KeyStart(trend, Field(query.value(r, period)).asString());
        point.count = int(Field(query.value(r, count)).asInteger());
        // Each amount was stored with two decimals: their sum is a whole
        // number of cents, whatever a floating sum left behind.
        point.totalCents = std::llround(Field(query.value(r, total)).asFloat() * 100.0);
        points.append(point);
    }
    return points;
}

const QList<StatColumn> &Columns(StatTrend trend)
{
    using K = StatColumnKind;
    // Built once; the two grids differ only in the second header.
    static const QList<StatColumn> monthly{{QStringLiteral("序号"), 60, K::RunningNumber},
                                           {QStringLiteral("月份"), 120, K::Text},
                                           {QStringLiteral("收据数"), 100, K::Quantity, true},
                                           {QStringLiteral("金额"), 140, K::Money, true}};
    static const QList<StatColumn> daily{{QStringLiteral("序号"), 60, K::RunningNumber},
                                         {QStringLiteral("日期"), 120, K::Text},
                                         {QStringLiteral("收据数"), 100, K::Quantity, true},
                                         {QStringLiteral("金额"), 140, K::Money, true}};
    return trend == StatTrend::Daily ? daily : monthly;
}

StatResult Result(StatTrend trend, const QList<StatTrendPoint> &points)
{
    StatResult result;
    result.rows.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const StatTrendPoint &p = points.at(i);
        // count sums receipts over all periods, not the number of rows.
        result.count += p.count;
        result.totalCents += p.totalCents;
        result.rows.append({QString::number(i + 1), Label(trend, p.start), QString::number(p.count),
                            MyHelper::FormatMoney(double(p.totalCents) / 100.0)});
    }
    return result;
}

StatChartData Chart(StatTrend trend, const QList<StatTrendPoint> &points)
{
    StatChartData data;
    for (const StatTrendPoint &p : points) {
        data.labels.append(Label(trend, p.start));
        data.values.append(double(p.totalCents) / 100.0);
    }
    return data;
}

} // namespace StatTrends

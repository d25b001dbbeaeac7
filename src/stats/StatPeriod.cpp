#include "stats/StatPeriod.h"

namespace StatPeriods {

namespace {

QDate monthStart(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate monthEnd(const QDate &day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

} // namespace

QString Text(StatQuickPeriod period)
{
    switch (period) {
    case StatQuickPeriod::Today:
        break;
    case StatQuickPeriod::ThisWeek:
        return QStringLiteral("本周");
    case StatQuickPeriod::ThisMonth:
        return QStringLiteral("本月");
    case StatQuickPeriod::LastMonth:
        return QStringLiteral("上月");
    case StatQuickPeriod::ThisQuarter:
        return QStringLiteral("本季度");
    case StatQuickPeriod::ThisYear:
        return QStringLiteral("本年");
    case StatQuickPeriod::LastYear:
        return QStringLiteral("上年");
    }
    return QStringLiteral("今天");
}

QString ButtonName(StatQuickPeriod period)
{
    switch (period) {
    case StatQuickPeriod::Today:
        break;
    case StatQuickPeriod::ThisWeek:
        return QStringLiteral("btnPeriodThisWeek");
    case StatQuickPeriod::ThisMonth:
        return QStringLiteral("btnPeriodThisMonth");
    case StatQuickPeriod::LastMonth:
        return QStringLiteral("btnPeriodLastMonth");
    case StatQuickPeriod::ThisQuarter:
        return QStringLiteral("btnPeriodThisQuarter");
    case StatQuickPeriod::ThisYear:
        return QStringLiteral("btnPeriodThisYear");
    case StatQuickPeriod::LastYear:
        return QStringLiteral("btnPeriodLastYear");
    }
    return QStringLiteral("btnPeriodToday");
}

StatDateRange Range(StatQuickPeriod period, const QDate &today)
{
    switch (period) {
    case StatQuickPeriod::Today:
        break;
    case StatQuickPeriod::ThisWeek: {
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case StatQuickPeriod::ThisMonth:
        return {monthStart(today), monthEnd(today)};
    case StatQuickPeriod::LastMonth: {
        const QDate previous = monthStart(today).addDays(-1);
        return {monthStart(previous), previous};
    }
    case StatQuickPeriod::ThisQuarter: {
        const int first = (today.month() - 1) / 3 * 3 + 1;
        const QDate start(today.year(), first, 1);
        return {start, monthEnd(start.addMonths(2))};
    }
    case StatQuickPeriod::ThisYear:
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case StatQuickPeriod::LastYear:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    }
    return {today, today};
}

std::optional<QString> RangeRefusal(const QDate &from, const QDate &to)
{
    if (from.isValid() && to.isValid() && from > to)
        return QStringLiteral("开始日期不能晚于结束日期，请重新选择统计期间。");
    return std::nullopt;
}

} // namespace StatPeriods

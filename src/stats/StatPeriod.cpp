/*
 * Maps each quick period to its caption, button name and date range. Text and ButtonName look the
 * period up in the Names table. Range works from a today the caller passes, and RangeRefusal only
 * checks that the two ends are in order.
 */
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

namespace {

struct PeriodNames {
    StatQuickPeriod period;
    const char *text;
    const char *button;
};

constexpr PeriodNames Names[] = {
    {StatQuickPeriod::Today, "今天", "btnPeriodToday"},
    {StatQuickPeriod::ThisWeek, "本周", "btnPeriodThisWeek"},
    {StatQuickPeriod::ThisMonth, "本月", "btnPeriodThisMonth"},
    {StatQuickPeriod::LastMonth, "上月", "btnPeriodLastMonth"},
    {StatQuickPeriod::ThisQuarter, "本季度", "btnPeriodThisQuarter"},
    {StatQuickPeriod::ThisYear, "本年", "btnPeriodThisYear"},
    {StatQuickPeriod::LastYear, "上年", "btnPeriodLastYear"},
};

const PeriodNames &namesOf(StatQuickPeriod period)
{
    for (const PeriodNames &names : Names)
        if (names.period == period)
            return names;
    // A value missing from the table falls back to the first entry.
    return Names[0];
}

} // namespace

QString Text(StatQuickPeriod period)
{
    return QString::fromUtf8(namesOf(period).text);
}

QString ButtonName(StatQuickPeriod period)
{
    return QString::fromLatin1(namesOf(period).button);
}

StatDateRange Range(StatQuickPeriod period, const QDate &today)
{
    switch (period) {
    case StatQuickPeriod::Today:
        // Today leaves the switch and takes the closing {today, today}.
        break;
    case StatQuickPeriod::ThisWeek: {
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday); on a Sunday 1 - 7 = -6 steps back to its
        // Monday.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case StatQuickPeriod::ThisMonth:
        return {monthStart(today), monthEnd(today)};
    case StatQuickPeriod::LastMonth: {
        // The day before this month's first is last month's last day, and in January it falls in
        // the previous year.
        const QDate previous = monthStart(today).addDays(-1);
        return {monthStart(previous), previous};
    }
    case StatQuickPeriod::ThisQuarter: {
        // In month 5, (5 - 1) / 3 * 3 + 1 = 4, so the quarter starts in April; two months later is
        // June, whose last day ends it.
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
    // An invalid end is not refused here, and equal ends pass.
    if (from.isValid() && to.isValid() && from > to)
        return QStringLiteral("开始日期不能晚于结束日期，请重新选择统计期间。");
    return std::nullopt;
}

} // namespace StatPeriods

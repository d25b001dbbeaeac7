#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The quick choices beside the statistics dates, in the order they are
// shown. Each names whole calendar days around today; a week starts on
// Monday, a quarter on 1 January, 1 April, 1 July or 1 October.
enum class StatQuickPeriod { Today, ThisWeek, ThisMonth, LastMonth, ThisQuarter, ThisYear, LastYear };

inline constexpr std::array<StatQuickPeriod, 7> AllStatQuickPeriods{
    StatQuickPeriod::Today,       StatQuickPeriod::ThisWeek, StatQuickPeriod::ThisMonth, StatQuickPeriod::LastMonth,
    StatQuickPeriod::ThisQuarter, StatQuickPeriod::ThisYear, StatQuickPeriod::LastYear};

// A range of whole days, both ends included.
struct StatDateRange {
    QDate from;
    QDate to;
    bool operator==(const StatDateRange &) const = default;
};

namespace StatPeriods {

// "今天", "本周", "本月", "上月", "本季度", "本年", "上年".
QString Text(StatQuickPeriod period);
// The button's objectName ("btnPeriodToday").
QString ButtonName(StatQuickPeriod period);

// The first and last day of the period that contains today (or came before
// it, for 上月 and 上年).
StatDateRange Range(StatQuickPeriod period, const QDate &today);

// The hint that refuses a range whose start lies after its end; nullopt
// when the range can be run.
std::optional<QString> RangeRefusal(const QDate &from, const QDate &to);

} // namespace StatPeriods

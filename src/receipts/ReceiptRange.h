#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The range filter of the receipt list: which receipts, by ReceiptDate,
// both ends included.
namespace ReceiptRange {

// The values are what the settings file remembers: they never change.
enum Filter { All = 0, Today = 1, ThisMonth = 2, AroundToday = 3 };

// The entries of the range list, top to bottom.
inline constexpr Filter AllFilters[] = {All, Today, ThisMonth, AroundToday};

// The text of a filter's entry in the range list.
QString FilterName(Filter filter);

// A stored value that names no filter (or an unreadable one) falls back to
// "全部单据".
Filter ValidFilter(int stored);

struct Span {
    QDateTime from; // 00:00:00 of the first day
    QDateTime to;   // 23:59:59 of the last day
};

// Whole days, first to last: 00:00:00 of the first to 23:59:59 of the last.
Span Days(const QDate &first, const QDate &last);

// The span of a filter on the given day; nullopt for "全部单据". The month is
// the calendar month of today; "最近一个月单据" runs from 15 days before today
// to 15 days after it, a 31-day window centred on today.
std::optional<Span> SpanFor(int filter, const QDate &today);

} // namespace ReceiptRange

#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>

// The range filter of the receipt list: which receipts, by ReceiptDate,
// both ends included.
namespace ReceiptRange {

enum Filter { All = 0, Today = 1, ThisMonth = 2, AroundToday = 3 };
inline constexpr int FilterCount = 4;

// The entries of the range list, in position order.
QStringList FilterNames();

// A stored position outside the list (or an unreadable one) falls back to
// "全部单据".
int ValidPosition(int stored);

struct Span {
    QDateTime from; // 00:00:00 of the first day
    QDateTime to;   // 23:59:59 of the last day
};

// The span of a filter on the given day; nullopt for "全部单据". The month is
// the calendar month of today; "最近一个月单据" runs from 15 days before today
// to 15 days after it, a 31-day window centred on today.
std::optional<Span> SpanFor(int filter, const QDate &today);

} // namespace ReceiptRange

/*
 * Turns the receipt list's range filters into their list texts, maps a stored number back to a
 * filter, and gives the span of whole days a filter covers on a given date.
 */
#include "receipts/ReceiptRange.h"

namespace ReceiptRange {

QString FilterName(Filter filter)
{
    switch (filter) {
    case Today:
        return QStringLiteral("当天单据");
    case ThisMonth:
        return QStringLiteral("当月单据");
    case AroundToday:
        return QStringLiteral("最近一个月单据");
    case All:
        break;
    }
    return QStringLiteral("全部单据");
}

// Any number not among AllFilters, such as 7 or -1, gives All.
Filter ValidFilter(int stored)
{
    for (Filter filter : AllFilters) {
        if (stored == filter)
            return filter;
    }
    return All;
}

Span Days(const QDate &first, const QDate &last)
{
    return Span{QDateTime(first, QTime(0, 0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

std::optional<Span> SpanFor(int filter, const QDate &today)
{
    switch (filter) {
    case Today:
        return Days(today, today);
    case ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        // In a 29-day February, the span runs from the 1st to first.addDays(28), the 29th.
        return Days(first, first.addDays(today.daysInMonth() - 1));
    }
    case AroundToday:
        return Days(today.addDays(-15), today.addDays(15));
    // All and any other number give no span, so no date limit applies.
    default:
        return std::nullopt;
    }
}

} // namespace ReceiptRange

#include "receipts/ReceiptRange.h"

namespace ReceiptRange {

QStringList FilterNames()
{
    return {QStringLiteral("全部单据"), QStringLiteral("当天单据"), QStringLiteral("当月单据"),
            QStringLiteral("最近一个月单据")};
}

int ValidPosition(int stored)
{
    return stored >= 0 && stored < FilterCount ? stored : All;
}

std::optional<Span> SpanFor(int filter, const QDate &today)
{
    const auto span = [](const QDate &first, const QDate &last) {
        return Span{QDateTime(first, QTime(0, 0, 0)), QDateTime(last, QTime(23, 59, 59))};
    };
    switch (filter) {
    case Today:
        return span(today, today);
    case ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        return span(first, first.addDays(today.daysInMonth() - 1));
    }
    case AroundToday:
        return span(today.addDays(-15), today.addDays(15));
    default:
        return std::nullopt;
    }
}

} // namespace ReceiptRange

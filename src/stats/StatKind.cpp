/*
 * Builds each statistics description once, as a function-local static, and hands out references to
 * it. The receipt kind fills every member, including paging and totals.
 */
#include "stats/StatKind.h"

#include "stats/StatQueries.h"
#include "stats/StatReceiptList.h"
#include "storage/SqlText.h"

namespace StatKinds {

const StatKind &Receipts()
{
    static const StatKind kind{
        QStringLiteral("收据统计"),       &StatColumns::ReceiptGrid,   &StatQueries::ReceiptStatistics,
        &StatResults::Receipts,           &StatResults::ReceiptChart,  1,
        &StatResults::IsVoidedReceiptRow, &StatQueries::ReceiptTrend,  false,
        &StatReceiptList::Pages,          &StatQueries::ReceiptTotals, &StatResults::ReceiptTotals};
    return kind;
}

const StatKind &Sales()
{
    // -1 because sales rows are no receipts; pages, totals and totalsResult stay null, so the
    // sales grid is read whole.
    static const StatKind kind{QStringLiteral("销量统计"),    &StatColumns::SaleGrid,  &StatQueries::SaleStatistics,
                               &StatResults::Sales,           &StatResults::SaleChart, -1,
                               &StatResults::IsVoidedSaleRow, &StatQueries::SaleTrend, true};
    return kind;
}

} // namespace StatKinds

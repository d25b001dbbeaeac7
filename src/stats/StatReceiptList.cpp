/*
 * Builds the paged-list definition of the receipt grid from the same StatQueries pieces that make
 * ReceiptStatistics, so reading by page gives the same rows in the same order.
 */
#include "stats/StatReceiptList.h"

#include "stats/StatQueries.h"
#include "stats/StatResult.h"

namespace StatReceiptList {

PagedRows::Definition Pages(const StatConditionSet &conditions)
{
    PagedRows::Definition list;
    list.columns = StatQueries::ReceiptColumns();
    list.from = StatQueries::ReceiptFrom(conditions);
    list.countFrom = StatQueries::ReceiptCountFrom(conditions);
    list.rowKey = StatQueries::ReceiptKey();
    list.newestFirst = false;
    list.order = StatQueries::ReceiptOrder(conditions);
    list.numberColumn = 0;
    // sortKeys follow the grid's columns. The running number has no key. The date reuses the
    // order's first expression, so its null handling matches the default order. Text columns go
    // through TextSortKey.
    const auto text = &PagedRows::TextSortKey;
    // Per column of StatColumns::ReceiptGrid.
    list.sortKeys = {QString(),
                     text(QStringLiteral("a.ReceiptNO")),
                     list.order.at(0),
                     text(QStringLiteral("a.PayUnit")),
                     text(QStringLiteral("a.PayType")),
                     text(QStringLiteral("a.Accountant")),
                     text(QStringLiteral("a.Payee")),
                     QStringLiteral("coalesce(a.TotalMoney, 0)"),
                     text(QStringLiteral("a.Remark")),
                     QStringLiteral("Lower(coalesce(b.RealName, a.CreateUser, ''))"),
                     text(QStringLiteral("a.Status"))};
    // Each page's records become row texts exactly as the whole-result reader writes them.
    list.readTexts = &StatResults::ReceiptRows;
    return list;
}

} // namespace StatReceiptList

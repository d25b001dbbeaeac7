#include "stats/StatReceiptList.h"

#include "stats/StatQueries.h"
#include "stats/StatResult.h"

namespace StatReceiptList {

PagedRows::Spec Spec(const StatConditionSet &conditions)
{
    PagedRows::Spec spec;
    spec.columns = StatQueries::ReceiptColumns();
    spec.from = StatQueries::ReceiptFrom(conditions);
    spec.countFrom = StatQueries::ReceiptCountFrom(conditions);
    spec.rowKey = StatQueries::ReceiptKey();
    spec.newestFirst = false;
    spec.order = StatQueries::ReceiptOrder(conditions);
    spec.numberColumn = 0;
    const auto text = &PagedRows::TextSortKey;
    // Per column of StatColumns::ReceiptGrid.
    spec.sortKeys = {QString(),
                     text(QStringLiteral("a.ReceiptNO")),
                     spec.order.at(0),
                     text(QStringLiteral("a.PayUnit")),
                     text(QStringLiteral("a.PayType")),
                     text(QStringLiteral("a.Accountant")),
                     text(QStringLiteral("a.Payee")),
                     QStringLiteral("coalesce(a.TotalMoney, 0)"),
                     text(QStringLiteral("a.Remark")),
                     QStringLiteral("Lower(coalesce(b.RealName, a.CreateUser, ''))"),
                     text(QStringLiteral("a.Status"))};
    spec.texts = &StatResults::ReceiptRow;
    return spec;
}

} // namespace StatReceiptList

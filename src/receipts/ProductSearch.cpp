#include "receipts/ProductSearch.h"

#include "money/Money.h"
#include "storage/Database.h"
#include "storage/InputText.h"
#include "storage/TextMatch.h"

namespace ProductSearch {

QList<ProductRow> SearchProducts(const QString &text)
{
    const QString t = MyHelper::TrimBlanks(text);
    SqlText sql;
    sql.line(QStringLiteral(" select Code, Name, Unit, Price, Remark ")).line(QStringLiteral(" from tb_Product "));
    if (!t.isEmpty()) {
        const QString pattern = u'%' + t + u'%';
        sql.line(QStringLiteral(" where ") + TextMatch::MatchesPattern(QStringLiteral("Code")), {pattern})
            .line(QStringLiteral(" or    ") + TextMatch::MatchesPattern(QStringLiteral("Name")), {pattern});
    }
    sql.line(QStringLiteral(" order by id desc "));
    const DataSet rows = Database::Query(sql);
    QList<ProductRow> out;
    const int count = rows.recordCount();
    out.reserve(count);
    for (int r = 0; r < count; ++r) {
        // A product stored without a price is offered at 0.00.
        const QVariant &price = rows.value(r, 3);
        out.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                    MyHelper::FormatMoney(price.isNull() ? 0.0 : price.toDouble()), rows.value(r, 4).toString()});
    }
    return out;
}

} // namespace ProductSearch

#include "receipts/ProductSearch.h"

#include "money/Money.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/InputText.h"
#include "storage/TextMatch.h"

namespace ProductSearch {

namespace {

// " from tb_Product" with the search's conditions.
SqlText productsFound(const QString &text)
{
    const QString t = MyHelper::TrimBlanks(text);
    SqlText sql;
    sql.line(QStringLiteral(" from tb_Product "));
    if (!t.isEmpty()) {
        const QString pattern = u'%' + t + u'%';
        sql.line(QStringLiteral(" where (") + TextMatch::MatchesPattern(QStringLiteral("Code")), {pattern})
            .line(QStringLiteral(" or    ") + TextMatch::MatchesPattern(QStringLiteral("Name")) + u')', {pattern});
    }
    return sql;
}

// A product stored without a price is offered at 0.00.
QString offeredPrice(const QVariant &price)
{
    return MyHelper::FormatMoney(price.isNull() ? 0.0 : price.toDouble());
}

} // namespace

QList<ProductRow> SearchProducts(const QString &text)
{
    SqlText sql;
    sql.line(QStringLiteral(" select Code, Name, Unit, Price, Remark ")).append(productsFound(text));
    sql.line(QStringLiteral(" order by id desc "));
    const DataSet rows = Database::Query(sql);
    QList<ProductRow> out;
    const int count = rows.recordCount();
    out.reserve(count);
    for (int r = 0; r < count; ++r)
        out.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                    offeredPrice(rows.value(r, 3)), rows.value(r, 4).toString()});
    return out;
}

PagedRows::Spec PagesSpec(const QString &text)
{
    PagedRows::Spec spec;
    spec.columns = QStringLiteral(" Code, Name, Unit, Price, Remark ");
    spec.from = productsFound(text);
    spec.rowKey = QStringLiteral("ID");
    spec.numberColumn = 0;
    spec.texts = [](const DataSet &rows, int r) {
        return QStringList{QString(),
                           rows.value(r, 0).toString(),
                           rows.value(r, 1).toString(),
                           rows.value(r, 2).toString(),
                           offeredPrice(rows.value(r, 3)),
                           rows.value(r, 4).toString()};
    };
    return spec;
}

std::shared_ptr<PagedRows> OpenPages(const QString &text)
{
    auto pages = std::make_shared<PagedRows>(PagesSpec(text));
    pages->open();
    return pages;
}

} // namespace ProductSearch

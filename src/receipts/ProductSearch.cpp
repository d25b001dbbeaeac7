#include "receipts/ProductSearch.h"

#include "money/Money.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/InputText.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <algorithm>

namespace ProductSearch {

namespace {

// The rarer grams are told from the common ones by a sample of the
// products: this many stretches of IDs, spread evenly from the oldest
// product to the newest, each of SampleWidth IDs. Codes and names often
// follow the IDs (numbered codes, products keyed in by kind), so the newest
// products alone would misjudge a gram; the sample costs the same whatever
// the number of products.
constexpr int SampleStretches = 16;
constexpr qint64 SampleWidth = 250;
// A long text asks for at most this many of its grams, spread over it: a
// few pairs leave few candidates already, and the LIKE decides anyway.
constexpr qsizetype MostGrams = 8;

// A search made ready: the pattern and, where the index serves it, the
// grams every product found holds, the rarest first.
struct Search {
    QString pattern; // empty: every product
    QStringList grams;
    // The pattern asks for nothing but its one gram ("%打%", "%ab%"):
    // a product holds the gram exactly when its code or name matches, so the
    // index alone counts the products found.
    bool gramDecides = false;
};

// The grams ordered by how many sampled products hold them, the rarest
// first: the search walks the first one's products. firstId and lastId
// bound the products' IDs.
QStringList rarestFirst(const QStringList &grams, qint64 firstId, qint64 lastId)
{
    QList<std::pair<qint64, qint64>> stretches;
    const qint64 span = lastId - firstId + 1;
    if (span <= SampleStretches * SampleWidth) {
        stretches.append({firstId, lastId});
    } else {
        for (int k = 0; k < SampleStretches; ++k) {
            const qint64 from = firstId + span * k / SampleStretches;
            stretches.append({from, from + SampleWidth - 1});
        }
    }
    SqlText sql;
    for (qsizetype i = 0; i < grams.size(); ++i)
        for (const auto &[from, to] : std::as_const(stretches))
            sql.line(QStringLiteral("%1 select %2, count(*) from tb_ProductGram where Gram = ?"
                                    " and ProductID between ? and ?")
                         .arg(sql.isEmpty() ? QString() : QStringLiteral(" union all"))
                         .arg(i),
                     {grams.at(i), from, to});
    const DataSet counts = Database::Query(sql);
    QList<std::pair<qint64, qsizetype>> order;
    for (qsizetype i = 0; i < grams.size(); ++i)
        order.append({0, i});
    for (int r = 0; r < counts.recordCount(); ++r)
        order[counts.value(r, 0).toLongLong()].first += counts.value(r, 1).toLongLong();
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &o : order)
        out.append(grams.at(o.second));
    return out;
}

Search prepare(const QString &text, Path path)
{
    Search search;
    const QString t = MyHelper::TrimBlanks(text);
    if (t.isEmpty())
        return search;
    search.pattern = u'%' + t + u'%';
    if (path == Path::Scan || !Database::CurrentDialect().indexesProductText())
        return search;
    // Cut the pattern as the database lowers it, so that its grams are
    // pieces of what the LIKE compares.
    const DataSet lowered = Database::Query(SqlText().line(
        QStringLiteral(" select Lower(?), (select min(ID) from tb_Product), (select max(ID) from tb_Product)"),
        {search.pattern}));
    const QString loweredPattern = lowered.value(0, 0).toString();
    search.grams = TextMatch::PatternGrams(loweredPattern);
    if (search.grams.size() > MostGrams) {
        QStringList spread;
        for (qsizetype k = 0; k < MostGrams; ++k)
            spread.append(search.grams.at(k * (search.grams.size() - 1) / (MostGrams - 1)));
        search.grams = spread;
    }
    search.gramDecides = search.grams.size() == 1 && loweredPattern == u'%' + search.grams.first() + u'%';
    if (search.grams.size() > 1 && !lowered.value(0, 1).isNull())
        search.grams = rarestFirst(search.grams, lowered.value(0, 1).toLongLong(), lowered.value(0, 2).toLongLong());
    return search;
}

// The from and where of the search, with the product's columns as p when
// withProduct; the key column (the product's ID) is returned. With grams,
// the products are walked through the rarest gram's index rows in ID
// order, each checked for the other grams and then by the LIKE of the scan,
// which reads the product by its ID. The LIKE stands in a subquery of its
// own, not as a condition on p: a planner that thinks it rare would rather
// read every product first than follow the index.
QString addSource(SqlText &sql, const Search &search, bool withProduct)
{
    const auto addLike = [&](const QString &joiner, const QString &table) {
        sql.line(joiner + u'(' + TextMatch::MatchesPattern(table + QStringLiteral(".Code")), {search.pattern})
            .line(QStringLiteral(" or    ") + TextMatch::MatchesPattern(table + QStringLiteral(".Name")) + u')',
                  {search.pattern});
    };
    if (search.grams.isEmpty()) {
        sql.line(QStringLiteral(" from tb_Product p "));
        if (!search.pattern.isEmpty())
            addLike(QStringLiteral(" where "), QStringLiteral("p"));
        return QStringLiteral("p.ID");
    }
    sql.line(withProduct ? QStringLiteral(" from tb_ProductGram g cross join tb_Product p ")
                         : QStringLiteral(" from tb_ProductGram g "))
        .line(QStringLiteral(" where g.Gram = ? "), {search.grams.first()});
    if (withProduct)
        sql.line(QStringLiteral(" and p.ID = g.ProductID "));
    for (qsizetype i = 1; i < search.grams.size(); ++i)
        sql.line(QStringLiteral(" and exists (select 1 from tb_ProductGram h%1 where h%1.Gram = ?"
                                " and h%1.ProductID = g.ProductID) ")
                     .arg(i),
                 {search.grams.at(i)});
    addLike(QStringLiteral(" and (select "), QStringLiteral("q"));
    sql.line(QStringLiteral(" from tb_Product q where q.ID = g.ProductID) "));
    return QStringLiteral("g.ProductID");
}

// A product stored without a price is offered at 0.00.
QString offeredPrice(const QVariant &price)
{
    return MyHelper::FormatMoney(price.isNull() ? 0.0 : price.toDouble());
}

// " from ..." of the count: the one gram where it decides alone.
SqlText countSource(const Search &search)
{
    SqlText sql;
    if (search.gramDecides)
        // The grams are cut by the same Lower as the LIKE compares, so
        // holding the one gram is matching: no product need be read.
        sql.line(QStringLiteral(" from tb_ProductGram where Gram = ?"), {search.grams.first()});
    else
        addSource(sql, search, false);
    return sql;
}

} // namespace

PagedRows::Definition PagesDefinition(const QString &text, Path path)
{
    const Search search = prepare(text, path);
    PagedRows::Definition definition;
    definition.columns = QStringLiteral(" p.Code, p.Name, p.Unit, p.Price, p.Remark ");
    definition.rowKey = addSource(definition.from, search, true);
    definition.countFrom = countSource(search);
    definition.numberColumn = 0;
    definition.texts = [](const DataSet &rows, int r) {
        return QStringList{QString(),
                           rows.value(r, 0).toString(),
                           rows.value(r, 1).toString(),
                           rows.value(r, 2).toString(),
                           offeredPrice(rows.value(r, 3)),
                           rows.value(r, 4).toString()};
    };
    return definition;
}

std::shared_ptr<PagedRows> OpenPages(const QString &text)
{
    return PagedRows::OpenFirstPage(PagesDefinition(text));
}

QList<ProductRow> SearchProducts(const QString &text, Path path)
{
    QList<ProductRow> rows;
    for (const QStringList &texts : PagedRows(PagesDefinition(text, path)).allTexts())
        rows.append(ProductPicker::FromTexts(texts));
    return rows;
}

qint64 CountProducts(const QString &text, Path path)
{
    return Database::Query(PagedRows(PagesDefinition(text, path)).countStatement()).value(0, 0).toLongLong();
}

} // namespace ProductSearch

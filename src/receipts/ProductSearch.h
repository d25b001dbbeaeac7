#pragma once

#include "receipts/ProductPicker.h"
#include "storage/PagedRows.h"

#include <QList>
#include <QString>
#include <memory>

// The product picker's search: the products whose code or name contains the
// trimmed text, newest first (by ID); all products for an empty text. The
// text is a LIKE pattern as typed ("%" and "_" act as wildcards), bound as a
// value, never part of the statement, and compared without regard to letter
// case as the database folds it (TextMatch). Where the database keeps the
// index of the products' characters (SqlDialect::indexesProductText), the
// candidates come from there and the same LIKE decides among them, so the
// products found are exactly those a scan of every product finds. A failing
// statement throws DatabaseError.
namespace ProductSearch {

// How the products are looked for; the result is the same either way.
enum class Path {
    // The character index where the database has it, else the scan.
    Best,
    // Every product read and compared (the way before the index; kept for
    // comparison and for databases without the index).
    Scan,
};

QList<ProductRow> SearchProducts(const QString &text);
// The same products a page at a time, as the picker shows them: running
// number, code, name, unit, price as an amount, remark. Opened: the first
// page read, the count pending when that page is full (the picker counts
// while it shows the page).
std::shared_ptr<PagedRows> OpenPages(const QString &text);
PagedRows::Definition PagesDefinition(const QString &text);

// One page of the search's products, for a picker that loads as it scrolls.
struct ProductPage {
    QList<ProductRow> rows;
    // The ID of the last row, to be given as belowId for the next page;
    // 0 when the page is empty.
    qint64 lastId = 0;
};
// At most limit products (limit >= 1) with an ID below belowId (0: from the
// newest), newest first: the next page starts where the last one ended,
// however many products were added or deleted meanwhile.
ProductPage SearchProductPage(const QString &text, int limit, qint64 belowId = 0, Path path = Path::Best);
// How many products the search finds in all.
qint64 CountProducts(const QString &text, Path path = Path::Best);

} // namespace ProductSearch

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

// The products a page at a time, as the picker shows them: running number,
// code, name, unit, price as an amount (0.00 for a product without a price),
// remark. Opened: the first page read, the count pending when that page is
// full (the picker counts while it shows the page).
std::shared_ptr<PagedRows> OpenPages(const QString &text);
PagedRows::Definition PagesDefinition(const QString &text, Path path = Path::Best);
// Every product found in one read, and how many there are (checks and
// comparisons of the two ways).
QList<ProductRow> SearchProducts(const QString &text, Path path = Path::Best);
qint64 CountProducts(const QString &text, Path path = Path::Best);

} // namespace ProductSearch

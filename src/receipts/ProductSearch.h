#pragma once

#include "receipts/ProductPicker.h"
#include "storage/PagedRows.h"

#include <QList>
#include <QString>
#include <memory>

namespace ProductSearch {

// The products whose code or name contains the trimmed text, newest first;
// all products for an empty text. The text is a LIKE pattern as typed ("%"
// and "_" act as wildcards), bound as a value, never part of the statement.
// A failing statement throws DatabaseError.
QList<ProductRow> SearchProducts(const QString &text);
// The same products a page at a time, as the picker shows them: running
// number, code, name, unit, price as an amount, remark. Opened: counted and
// the first page read.
std::shared_ptr<PagedRows> OpenPages(const QString &text);
PagedRows::Spec PagesSpec(const QString &text);

} // namespace ProductSearch

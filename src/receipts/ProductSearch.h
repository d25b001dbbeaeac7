#pragma once

#include "receipts/ProductPicker.h"

#include <QList>
#include <QString>

namespace ProductSearch {

// The products whose code or name contains the trimmed text, newest first;
// all products for an empty text. The text is a LIKE pattern as typed ("%"
// and "_" act as wildcards), bound as a value, never part of the statement.
// A failing statement throws DatabaseError.
QList<ProductRow> SearchProducts(const QString &text);

} // namespace ProductSearch

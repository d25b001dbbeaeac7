#pragma once

#include "masterdata/ProductList.h"

#include <QString>
#include <optional>

// The operations on tb_Product. Values travel bound; the price must be a
// decimal number ("12", "-3.5", ".5", "7."): any other price text is
// refused before a statement is built, and the operation gives false.
namespace MyHelper {

// The products, newest first. Throws ClosedDataSetError when the list
// could not be read.
ProductList LoadProductList();

// True when a row was inserted / changed / deleted.
bool InsertProduct(const QString &code, const QString &name, const QString &unit, const QString &price,
                   const QString &remark);
bool UpdateProduct(const QString &id, const QString &code, const QString &name, const QString &unit,
                   const QString &price, const QString &remark);
bool DeleteProduct(const QString &id);

// The price as the statements bind it: an optional minus sign, digits and at
// most one decimal point, with at least one digit ("-.5" becomes "-0.5",
// "7." becomes "7"); nullopt for anything else (a lone "-", a letter, a
// second point, blanks inside, the empty text).
std::optional<QString> DecimalPrice(const QString &price);

} // namespace MyHelper

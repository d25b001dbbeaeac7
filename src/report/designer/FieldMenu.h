#pragma once

#include "report/ReportData.h"

#include <QString>
#include <functional>

class QMenu;

// The picker of expressions for a text object: one submenu per dataset with
// its fields ([frxDsMain."ReceiptNO"]), and the report's own values (row
// number, page, date ...). Choosing an entry hands its expression on.
namespace FieldMenu {

// Fills menu (emptied first); insert receives the chosen expression.
void fill(QMenu *menu, const ReportData &data, const std::function<void(const QString &)> &insert);

// "[frxDsMain."ReceiptNO"]"
QString fieldExpression(const QString &dataSet, const QString &field);

} // namespace FieldMenu

#pragma once

#include <QString>

// The look the receipt window's grids share: teal rows with white text, a
// green selection, white cell editors.
namespace ReceiptStyle {

inline QString GridStyleSheet()
{
    return QStringLiteral("QTableView { background: #1f7a7a; color: white; gridline-color: #5aa5a5;"
                          " selection-background-color: #43a047; selection-color: white; }"
                          "QTableView QLineEdit, QTableView QComboBox { background: white; color: black; }"
                          "QHeaderView::section { background: #155e5e; color: white; border: 0;"
                          " border-right: 1px solid #1f7a7a; border-bottom: 1px solid #1f7a7a; padding: 2px; }");
}

} // namespace ReceiptStyle

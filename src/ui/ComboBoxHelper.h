#pragma once

#include "storage/SqlText.h"

#include <QString>

class QComboBox;

// The combo box operations of the database helper. They live with the
// widgets because they take a combo box. Both fill or select without
// emitting the combo box's change signals, as any change the program makes
// itself (only the user's own choices reach the windows' change handlers).
namespace ADOHelper {

// Replaces the items with the column's text of every row and selects the
// first; the number of rows. A statement that fails or a server that cannot
// be reached leaves the box empty, shows the failure report
// "函数名：BindComboBox1…" and gives 0.
int BindComboBox1(QComboBox *combo, const SqlText &sql, const QString &column);

// Selects the first item equal to text (exact, case-sensitive); when there
// is none, no item is selected and an editable box shows text in its field.
void SetComboBoxItemIndex(QComboBox *combo, const QString &text);

} // namespace ADOHelper

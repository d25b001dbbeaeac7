#pragma once

#include <QString>

class QComboBox;

namespace MyHelper {

// Refills the drop-down with the list's names in the order they were
// entered and selects the first; an empty list leaves it empty with nothing
// selected. A failure leaves it empty after the failure report
// ("函数名：BindComboBox1…"). The box's change signals are not emitted.
void BindNameList(const QString &table, QComboBox *combo);

} // namespace MyHelper

#pragma once

#include <QString>
#include <QStringList>

// How a statistics run shows its result: the numeric grid or one of five
// charts. The position in the list "显示方式" is remembered in StatShowStyle,
// shared by both windows.
enum class StatShowStyle { Numeric, Bar, Pie, Line, Area, Point };

namespace StatShowStyles {

// "数值显示", "条型图表", "饼型图表", "折线图表", "区域图表", "点型图表".
const QStringList &Texts();
// The style a shown text stands for; Numeric for any other text.
StatShowStyle FromText(const QString &text);

// The remembered position (0 when absent); the caller clamps it to the list.
int ReadPosition();
bool WritePosition(int position);

} // namespace StatShowStyles

#pragma once

#include <QString>
#include <array>

// How a statistics run shows its result: the numeric grid or one of five
// charts, in the order of the list "显示方式". The chosen style is remembered
// in StatShowStyle (section Main) as its position in that list, shared by
// both windows.
enum class StatShowStyle { Numeric, Bar, Pie, Line, Area, Point };

inline constexpr std::array<StatShowStyle, 6> AllStatShowStyles{StatShowStyle::Numeric, StatShowStyle::Bar,
                                                                StatShowStyle::Pie,     StatShowStyle::Line,
                                                                StatShowStyle::Area,    StatShowStyle::Point};

namespace StatShowStyles {

// "数值显示", "条型图表", "饼型图表", "折线图表", "区域图表", "点型图表".
QString Text(StatShowStyle style);

// The remembered style; the grid when the key is absent or names no style.
StatShowStyle Read();
// False when the settings file could not be written.
bool Write(StatShowStyle style);

} // namespace StatShowStyles

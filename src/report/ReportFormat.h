#pragma once

#include <QString>

// How a text object shows the values of its expressions. Number patterns are
// printf-like with our own letters ("%2.2n": two decimals and thousands
// separators); date patterns use yyyy, MM, dd, hh, nn/mm, ss and literal text
// ("yyyy 年 MM 月 dd 日"). See DisplayFormatter.
struct ReportFormat {
    enum class Kind { None, Number, DateTime };

    Kind kind = Kind::None;
    QString pattern;

    bool operator==(const ReportFormat &) const = default;
};

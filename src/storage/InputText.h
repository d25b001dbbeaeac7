#pragma once

#include <QString>

namespace MyHelper {

// The text without its leading and trailing characters of code 32 or lower
// (blanks, tabs, line breaks, other control characters). Other blanks, such
// as the full-width one, are part of the text.
inline QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace MyHelper

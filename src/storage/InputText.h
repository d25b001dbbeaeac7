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

// Whether the text holds nothing but blanks of any kind, the full-width
// blank of a Chinese input method and line breaks included: a required
// text that is only blanks was not given.
inline bool IsBlankText(const QString &text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c.unicode() > 32)
            return false;
    return true;
}

} // namespace MyHelper

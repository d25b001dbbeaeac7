#pragma once

#include <QString>

namespace MyHelper {

namespace InputTextDetail {

template <typename IsEdge>
QString TrimWhere(const QString &text, IsEdge isEdge)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isEdge(text.at(begin)))
        ++begin;
    while (end > begin && isEdge(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

inline bool IsControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace InputTextDetail

// The text without its leading and trailing characters of code 32 or lower
// (blanks, tabs, line breaks, other control characters). Other blanks, such
// as the full-width one, are part of the text.
inline QString TrimBlanks(const QString &text)
{
    return InputTextDetail::TrimWhere(text, InputTextDetail::IsControlOrBlank);
}

// A text to search for, without what TrimBlanks takes away and without the
// full-width blanks (U+3000) around it either. A stored value keeps them,
// but a search looks for texts that contain the term, and every text that
// contains the term with its outer blanks also contains it without them:
// leaving them off loses no match, while keeping them would hide every
// receipt from a clerk whose input method typed a blank before the term.
inline QString TrimSearchText(const QString &text)
{
    return InputTextDetail::TrimWhere(
        text, [](QChar c) { return InputTextDetail::IsControlOrBlank(c) || c.unicode() == 0x3000; });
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

/*
 * Cleans cell text for the XML and HTML writers and recognises plain decimal numbers. Both
 * functions are pure and keep no state between calls.
 */
#include "stats/ExportCells.h"

namespace ExportCells {

QString XmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is a valid pair (a character beyond U+FFFF), so
        // both halves are copied and the low half is skipped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // Lone surrogates and the noncharacters U+FFFE and U+FFFF are dropped.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        out += c;
    }
    return out;
}

std::optional<double> Number(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else if (!(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    // A text such as "-" or "." passes the character check but holds no digit.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace ExportCells

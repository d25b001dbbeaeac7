/*
 * Keeps the caption row at index zero and later rows beneath it, flattening each added cell to one
 * line. text() first measures the widest cell of each column, then pads every cell to that width
 * with a two-blank gap and draws a rule under the captions. The caption row fixes the column
 * count.
 */
#include "TextTable.h"

#include <algorithm>

namespace {

bool isWide(char32_t c)
{
    static constexpr struct {
        char32_t first, last;
    } Wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
        {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    // A character inside any listed range counts two columns; every other code point counts one.
    return std::any_of(std::begin(Wide), std::end(Wide), [c](const auto &r) { return c >= r.first && c <= r.last; });
}

QString oneLine(const QString &cell)
{
    QString out = cell;
    // Replacing the pair first makes a Windows line break one blank rather than two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return out;
}

} // namespace

TextTable::TextTable(QStringList captions)
{
    m_rows.append(std::move(captions));
}

void TextTable::addRow(const QStringList &cells)
{
    QStringList row;
    for (const QString &cell : cells)
        row.append(oneLine(cell));
    m_rows.append(row);
}

int TextTable::DisplayWidth(const QString &text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

QString TextTable::text() const
{
    const qsizetype columns = m_rows.first().size();
    QList<int> widths(columns, 0);
    for (const QStringList &row : m_rows)
        for (qsizetype c = 0; c < columns && c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row.at(c)));
    const auto line = [&](const QStringList &row) {
        QString out;
        for (qsizetype c = 0; c < columns; ++c) {
            const QString cell = c < row.size() ? row.at(c) : QString();
            out += cell;
            if (c + 1 < columns)
                out += QString(widths[c] - DisplayWidth(cell) + 2, u' ');
        }
        // The last column is not padded; blanks at the end of a line are noise.
        while (out.endsWith(u' '))
            out.chop(1);
        return out + u'\n';
    };
    // Widths 3, 4 and 10 give 2·2 + 17 = 21 dashes.
    int total = 2 * int(columns - 1);
    for (int w : widths)
        total += w;
    // A long last column (the log's detail) need not draw a rule across
    // the whole screen and beyond.
    constexpr int LongestRule = 120;
    QString out = line(m_rows.first());
    out += QString(std::min(total, LongestRule), u'-') + u'\n';
    for (qsizetype r = 1; r < m_rows.size(); ++r)
        out += line(m_rows.at(r));
    return out;
}

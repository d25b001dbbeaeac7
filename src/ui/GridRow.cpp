/*
 * Packs a row's cells into one string with cumulative end offsets: the cells "ab", "", "cde" are
 * m_chars "abcde" with m_ends {2, 2, 5}, and cellView(2) is mid(2, 3).
 */
#include "ui/GridRow.h"

QStringView GridRow::cellView(int col) const
{
    if (col < 0 || col >= int(m_ends.size()))
        return {};
    const quint32 start = col == 0 ? 0 : m_ends[col - 1];
    return QStringView(m_chars).mid(start, m_ends[col] - start);
}

void GridRow::setCell(int col, QStringView text, int colCount)
{
    if (col < 0 || col >= colCount)
        return;
    if (int(m_ends.size()) != colCount) {
        // An empty row given an empty text stays unallocated.
        if (m_chars.isEmpty()) {
            if (text.isEmpty())
                return;
            m_ends.assign(std::size_t(colCount), 0);
        } else {
            setColCount(colCount);
        }
    }
    const quint32 start = col == 0 ? 0 : m_ends[col - 1];
    const quint32 end = m_ends[col];
    const qint64 delta = qint64(text.size()) - qint64(end - start);
    if (end == quint32(m_chars.size())) {
        m_chars.truncate(start);
        m_chars.append(text);
    } else {
        m_chars.replace(start, end - start, text.toString());
    }
    // Every later end moves by the change in length: writing "xy" into cell 1 above gives
    // "abxycde" with ends {2, 4, 7}.
    if (delta != 0)
        for (int c = col; c < colCount; ++c)
            m_ends[c] = quint32(qint64(m_ends[c]) + delta);
    // A row whose texts are all empty gives back both buffers.
    if (m_chars.isEmpty())
        clear();
}

void GridRow::setColCount(int colCount)
{
    if (m_chars.isEmpty()) {
        clear();
        return;
    }
    const quint32 last = m_ends.empty() ? 0 : m_ends.back();
    if (colCount < int(m_ends.size()))
        m_chars.truncate(colCount > 0 ? m_ends[colCount - 1] : 0);
    // New cells end where the last kept one does, so they are empty.
    m_ends.resize(std::size_t(colCount), last);
    if (m_chars.isEmpty())
        clear();
}

void GridRow::clear()
{
    m_chars = QString();
    std::vector<quint32>().swap(m_ends);
}

void GridRow::squeeze()
{
    if (m_chars.capacity() > m_chars.size())
        m_chars.squeeze();
}

/*
 * Holds the picker's products either as a list or as a PagedRows source, never both: each fill
 * clears the other source, and count, rowAt and selectedRow read whichever one is set. The
 * selection is 0 after a fill that found products and -1 otherwise, and select ignores any index
 * outside 0..count()-1.
 */
#include "receipts/ProductPicker.h"

#include "storage/PagedRows.h"

void ProductPicker::fill(QList<ProductRow> rows)
{
    m_pages.reset();
    m_rows = std::move(rows);
    m_selected = m_rows.isEmpty() ? -1 : 0;
}

void ProductPicker::fill(std::shared_ptr<PagedRows> pages)
{
    m_rows.clear();
    m_pages = std::move(pages);
    m_selected = count() > 0 ? 0 : -1;
}

qint64 ProductPicker::count() const
{
    return m_pages ? m_pages->count() : m_rows.size();
}

std::optional<ProductRow> ProductPicker::rowAt(qint64 index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    if (!m_pages)
        return m_rows.at(index);
    const QStringList *texts = m_pages->texts(index);
    // A paged row that is not available yields nullopt, the same as an index out of range.
    if (!texts)
        return std::nullopt;
    return FromTexts(*texts);
}

ProductRow ProductPicker::FromTexts(const QStringList &texts)
{
    // Column 0 holds the running number and is skipped; a missing column gives an empty string.
    return {texts.value(1), texts.value(2), texts.value(3), texts.value(4), texts.value(5)};
}

void ProductPicker::select(qint64 index)
{
    if (index >= 0 && index < count())
        m_selected = index;
}

std::optional<ProductRow> ProductPicker::selectedRow() const
{
    return rowAt(m_selected);
}

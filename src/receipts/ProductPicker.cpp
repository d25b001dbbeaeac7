#include "receipts/ProductPicker.h"

void ProductPicker::fill(QList<ProductRow> rows)
{
    m_rows = std::move(rows);
    m_selected = m_rows.isEmpty() ? -1 : 0;
}

void ProductPicker::select(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_selected = index;
}

std::optional<ProductRow> ProductPicker::selectedRow() const
{
    if (m_selected < 0 || m_selected >= m_rows.size())
        return std::nullopt;
    return m_rows.at(m_selected);
}

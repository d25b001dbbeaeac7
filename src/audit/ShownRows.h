#pragma once

#include "stats/ExportTable.h"
#include "stats/StatColumn.h"
#include "ui/GridSortOrder.h"

#include <QList>
#include <QStringList>
#include <Qt>

// The rows of a check's last run in the order its list shows them. Cells
// gives the texts of a row's cells as the list and the exports show them.
template <typename Row, QStringList (*Cells)(const Row &)>
class ShownRows
{
public:
    const QList<Row> &rows() const { return m_rows; }
    void set(QList<Row> rows) { m_rows = std::move(rows); }

    QList<QStringList> cells() const
    {
        QList<QStringList> out;
        out.reserve(m_rows.size());
        for (const Row &row : m_rows)
            out.append(Cells(row));
        return out;
    }

    // Follows the list's sorting by one of its columns.
    void sort(int column, Qt::SortOrder order)
    {
        if (column >= 0 && !m_rows.isEmpty() && column < Cells(m_rows.constFirst()).size())
            GridSortOrder::SortRows(
                m_rows, [column](const Row &row) { return Cells(row).at(column); }, order);
    }

    ExportTable exportTable(const QString &title, const QList<StatColumn> &columns) const
    {
        return ExportTable::Of(title, columns, cells());
    }

private:
    QList<Row> m_rows;
};

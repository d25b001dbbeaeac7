#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>
#include <vector>

// The order in which a grid shows its rows when sorted by one column. The
// column's texts decide how they compare: when every non-empty text is a
// number (amounts, quantities, running numbers; "," grouping allowed) they
// compare by value; when every one is a date or date-time ("2015-04-20",
// "2015/04/20 08:30:00", "2015年04月"...) in time order; otherwise as Chinese
// text. Empty texts come first in ascending order. Equal texts keep their
// order, so sorting by a second column keeps the first one's order within it.
namespace GridSortOrder {

enum class Kind { Number, DateTime, Text };

Kind KindOf(const std::vector<QStringView> &texts);

// The permutation: result[i] is the index in texts of the row shown i-th.
std::vector<int> Sorted(const std::vector<QStringView> &texts, Qt::SortOrder order);

// Puts rows in the order a grid shows them when sorted by the column whose
// text of each row textOf gives: a model follows its grid with this.
template <typename Row, typename TextOf>
void SortRows(QList<Row> &rows, TextOf textOf, Qt::SortOrder order)
{
    std::vector<QString> keys;
    keys.reserve(std::size_t(rows.size()));
    for (const Row &row : rows)
        keys.push_back(textOf(row));
    const std::vector<QStringView> texts(keys.begin(), keys.end());
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (int index : Sorted(texts, order))
        sorted.append(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace GridSortOrder

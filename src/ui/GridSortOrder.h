#pragma once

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

} // namespace GridSortOrder

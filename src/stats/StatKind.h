#pragma once

#include "stats/StatColumn.h"
#include "stats/StatCondition.h"
#include "stats/StatResult.h"
#include "stats/StatTrend.h"
#include "storage/PagedRows.h"

#include <QList>
#include <QString>

class DataSet;
class SqlText;
class StatConditionSet;

// What tells the two statistics apart: the window's caption, the columns of
// the result grid, the statement run over the conditions and how its records
// become grid rows and chart points.
struct StatKind {
    QString caption;
    const QList<StatColumn> &(*columns)();
    SqlText (*statement)(const StatConditionSet &conditions);
    StatResult (*result)(const DataSet &query);
    StatChartData (*chart)(const DataSet &query);
    // The column holding the number of the receipt a result row stands for;
    // -1 when rows are no receipts (and have no lines to show).
    int receiptNOColumn = -1;
    // Whether a result row stands for voided receipts, which are listed but
    // not summed; null when the kind has none.
    bool (*voided)(const QStringList &row) = nullptr;
    // The statement of a monthly or daily trend over the conditions.
    SqlText (*trend)(const StatConditionSet &conditions, StatTrend trend) = nullptr;
    // Whether the statement has a product condition ("产品"): the sales only.
    bool productCondition = false;
    // A kind with a row per receipt shows its grid a page at a time (the
    // rows over the conditions) and its caption from a statement of its own
    // (the totals, read into count, total and voided count); null: the rows
    // are read whole.
    PagedRows::Definition (*pages)(const StatConditionSet &conditions) = nullptr;
    SqlText (*totals)(const StatConditionSet &conditions) = nullptr;
    StatResult (*totalsResult)(const DataSet &query) = nullptr;

    bool hasCondition(StatCondition condition) const { return condition != StatCondition::Product || productCondition; }
};

namespace StatKinds {
const StatKind &Receipts(); // "收据统计": one row per receipt
const StatKind &Sales();    // "销量统计": one row per product, unit and price
} // namespace StatKinds

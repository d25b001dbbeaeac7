#pragma once

#include "stats/StatTrend.h"
#include "storage/SqlText.h"

class StatConditionSet;

// The statements of the two statistics windows, every value bound.
namespace StatQueries {

// One row per receipt whose creating user still exists in tb_User, with the
// user's full name ("RealName").
SqlText ReceiptStatistics(const StatConditionSet &conditions);

// Quantity ("TotalNum") and amount ("SubTotal") summed per product, unit and
// price over the lines of the receipts that satisfy the conditions; the
// creating user plays no part.
SqlText SaleStatistics(const StatConditionSet &conditions);

// Receipts counted ("ReceiptCount") and amounts summed ("Total") per month
// or day ("Period", the key StatTrends::KeyStart reads), grouped by the
// database. Voided receipts never count in a trend. The receipt trend sums
// the receipts' totals, the sales trend their lines' amounts and counts the
// receipts that have lines.
SqlText ReceiptTrend(const StatConditionSet &conditions, StatTrend trend);
SqlText SaleTrend(const StatConditionSet &conditions, StatTrend trend);

// The lines of one receipt in the order they were stored, the number
// compared as it is.
SqlText ReceiptLines(const QString &receiptNO);

} // namespace StatQueries

#pragma once

#include "stats/StatTrend.h"
#include "storage/SqlText.h"

class StatConditionSet;

// The statements of the two statistics windows, every value bound.
namespace StatQueries {

// One row per receipt, with the creating user's full name ("RealName"; the
// stored login name when the account is gone), in the order of the receipt
// date and number (ReceiptOrder).
SqlText ReceiptStatistics(const StatConditionSet &conditions);
// The pieces ReceiptStatistics is made of, so that a list read a page at a
// time shows the same rows in the same order: the select list (without
// "select"); " from ..." with the conditions; the same receipts without the
// creators' join, for counting them; the order (expressions never null:
// the date, then the unique number); the receipt header's ID, last in it.
// Under the date condition every receipt listed has a date, and the order
// takes the date as stored, which its index gives in order: the first
// screen is read without sorting every receipt of the period.
QString ReceiptColumns();
SqlText ReceiptFrom(const StatConditionSet &conditions);
SqlText ReceiptCountFrom(const StatConditionSet &conditions);
QStringList ReceiptOrder(const StatConditionSet &conditions);
QString ReceiptKey();
// One row over the receipts ReceiptStatistics lists: how many
// ("ReceiptCount"), the sum of the totals of those not voided ("Total";
// null when none) and how many are voided ("VoidedCount"; null when none).
SqlText ReceiptTotals(const StatConditionSet &conditions);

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

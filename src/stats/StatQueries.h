#pragma once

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

// The lines of one receipt in the order they were stored, the number
// compared as it is.
SqlText ReceiptLines(const QString &receiptNO);

} // namespace StatQueries

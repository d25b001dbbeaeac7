#pragma once

#include "storage/PagedRows.h"

class StatConditionSet;

// The receipt statistics' grid read a page at a time: the rows of
// StatQueries::ReceiptStatistics in its order, each written as
// StatResults::Receipts writes it, column 0 the running number; a caption
// click sorts on the database.
namespace StatReceiptList {

PagedRows::Definition Pages(const StatConditionSet &conditions);

} // namespace StatReceiptList

#pragma once

#include "receipts/ReceiptListSearch.h"
#include "receipts/ReceiptRange.h"

#include <optional>

class SqlText;

// Which stored receipts the receipt list shows: those of a date range that
// the search finds.
struct ReceiptListQuery {
    std::optional<ReceiptRange::Span> span; // nullopt: every date
    ReceiptListSearch search;
    // Only the receipt of this number (as stored, letter case included),
    // when it is among those listed.
    QString number;

    // The conditions of the list's statement, each value bound: a "where"
    // line and "and" lines after it, or no line when every receipt is taken.
    // They name only the header's columns (alias a), so that the list can
    // be counted without its creators.
    void appendConditions(SqlText &sql) const;
};

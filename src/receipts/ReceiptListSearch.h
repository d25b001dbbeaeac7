#pragma once

#include <QString>
#include <optional>

// What the receipt list is searched for besides its date range: a text that
// the receipt number, the paying unit or the remark contains (letter case
// aside), and a range of totals, both ends included. An empty part takes in
// every receipt.
struct ReceiptListSearch {
    QString text;     // without the blanks around it; empty: any text
    QString minMoney; // two-decimal amount text; empty: no lower end
    QString maxMoney; // two-decimal amount text; empty: no upper end

    struct Reading;
    // The text is trimmed as search texts are (TrimSearchText); an amount
    // must be a number as ParseMoney reads it and is taken to the cent; the
    // lower end must not lie above the upper one.
    static Reading Read(const QString &text, const QString &minMoney, const QString &maxMoney);

    bool operator==(const ReceiptListSearch &) const = default;
};

// What became of the three search fields as the clerk typed them: the
// search, or the refusal to show (naming the field) and no search.
struct ReceiptListSearch::Reading {
    std::optional<ReceiptListSearch> search;
    QString refusal;
};

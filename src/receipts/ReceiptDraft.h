#pragma once

#include "receipts/ReceiptValues.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class ReceiptNumbering;

// A receipt as a clerk would type it into the receipt window, coming from
// elsewhere (a file given to the command line): the texts of the header and
// of each line, quantities and prices as decimal texts. collect() types it
// into the window's own editor and collects it with the window's own rules,
// so line amounts, the places of each amount, the total and the total in
// words are exactly those the window would store.
struct ReceiptDraft {
    struct Line {
        QString product;
        QString proUnit;
        QString num;
        QString price;
        QString remark;
    };

    QString receiptNO; // empty: the number the numbering gives now
    QDateTime receiptDate;
    QString payUnit;
    QString payType;
    QString accountant;
    QString payee;
    QString remark;
    QList<Line> lines;

    // What the window could never be given and so refuses here, naming the
    // line or field: more lines than the editor has, a quantity or price
    // that is no storable number, a line whose amount is 0.00 (the window
    // would leave it out, and a receipt must not silently lose a line), a
    // date outside the date fields' range, a text longer than its column.
    // Empty when the draft can be typed in.
    QString refusal() const;

    // The values the window would store for this receipt, created by the
    // logged-in account; nullopt after the refusal was shown through the
    // presenter (the refusal above, or the window's own: a total of 0.00).
    // The number is receiptNO, or the one numbering composes when none is
    // given. Throws ConversionError when the numbering settings cannot
    // compose a number.
    std::optional<ReceiptValues> collect(ReceiptNumbering &numbering) const;
};

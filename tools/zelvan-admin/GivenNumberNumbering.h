#pragma once

#include "receipts/ReceiptNumbering.h"

#include <QString>

// The workstation's numbering for a receipt that may come with a number of
// its own. The counter counts the numbers the numbering composes: it is
// advanced when the receipt is stored under a composed number (none was
// given, the one given was taken, or it is the very number the settings
// compose now), and left alone when the receipt keeps a number of its own,
// so that number does not leave an unused counter value behind that a gap
// check would report as missing.
class GivenNumberNumbering final : public ReceiptNumbering
{
public:
    // numbering is not owned. given: the receipt's own number, or empty.
    GivenNumberNumbering(ReceiptNumbering &numbering, const QString &given);
    QString compose() override;
    void advance() override;

private:
    ReceiptNumbering &m_numbering;
    bool m_composedUsed = false;
};

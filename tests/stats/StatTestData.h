#pragma once

#include <QDateTime>
#include <QString>

// Rows the statistics tests and benchmarks put into a test database directly,
// independent of the receipt window's own store.
namespace StatTestData {

struct Receipt {
    QString receiptNO;
    QDateTime date;
    QString payUnit;
    QString payType;
    QString accountant;
    QString payee;
    double total = 0;
    QString remark;
    QString createUser;
};

struct Line {
    QString receiptNO;
    QString product;
    QString unit;
    double price = 0;
    double num = 0;
    QString remark;
};

void AddReceipt(const Receipt &receipt);
void AddLine(const Line &line); // SubTotal = price * num, rounded to cents
void AddName(const QString &table, const QString &name);
// `count` receipts over the first week of April 2015, numbered "P0001" on
// against the order they are stored in, many sharing a second with others;
// paying units written in different letter case or empty, totals and
// remarks repeating, creators of whom one has no account any more (the
// accounts are not added here), every tenth voided: enough rows for several
// pages and ties in every column.
void AddManyReceipts(int count);

} // namespace StatTestData

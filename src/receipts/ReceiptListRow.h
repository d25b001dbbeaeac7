#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// One stored receipt as the receipt list shows it; every text is what the
// list's cell holds.
struct ReceiptListRow {
    QString receiptNO;
    QString receiptDate; // DateText()
    QString totalMoney;  // two-decimal amount text
    QString payUnit;
    QString payType;
    QString accountant;
    QString payee;
    QString remark;
    QString createUser; // the creator's RealName
    QString status;     // "正常" or "作废"
    QString voidReason; // why it was voided; empty unless it was
    bool isVoided() const;

    // The list's one date form: "yyyy-MM-dd HH:mm:ss", just "yyyy-MM-dd" at
    // exactly midnight.
    static QString DateText(const QDateTime &moment);
    static QString DateText(const QDate &date, const QTime &time);
    // The list text of a stored ReceiptDate as the driver hands it over: a
    // date-time, or the "yyyy-MM-dd hh:mm:ss" text of the embedded database.
    static QString DateText(const QVariant &stored);
    // Reads DateText back; an invalid date-time when the text is neither form.
    static QDateTime ParseDateText(const QString &text);
};

// One stored item line as it is loaded back into the editor's grid.
struct StoredReceiptLine {
    QString product;
    QString proUnit;
    QString num;      // the stored quantity's plain text ("2.5", "1")
    QString price;    // two-decimal amount text
    QString subTotal; // two-decimal amount text
    QString remark;
};

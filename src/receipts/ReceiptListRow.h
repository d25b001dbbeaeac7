#pragma once

#include <QDateTime>
#include <QString>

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
    QString createUser;  // the creator's RealName

    // The list's one date form: "yyyy-MM-dd HH:mm:ss", just "yyyy-MM-dd" at
    // exactly midnight.
    static QString DateText(const QDateTime &moment);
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

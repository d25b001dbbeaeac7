#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// One item line as it is stored in tb_ReceiptDetail: texts trimmed, numbers
// rounded to two decimals, the nine place characters of the amount.
struct ReceiptLineValues {
    int index = 0; // 1, 2, 3 ... among the stored lines
    QString product;
    QString proUnit;
    double price = 0;
    double num = 0;
    double subTotal = 0;
    QString remark;
    std::array<QString, 9> money; // money[0] is Money1 (分) ... money[8] is Money9

    // The stored form of a grid line. Throws ConversionError naming the
    // text when the quantity, price or amount is no number.
    static ReceiptLineValues fromTexts(int index, const QString &product, const QString &unit, const QString &quantity,
                                       const QString &price, const QString &amount, const QString &remark);

    // Whether a quantity, price or amount text (blanks around it aside) is a
    // number the database holds to the cent. Throws ConversionError naming
    // the line (row 1-40) and the field ("数量") when it is not.
    static void RequireStorableNumber(int row, const QString &field, const QString &text);
};

// A whole receipt as it is stored: the header row of tb_ReceiptMain and its
// lines. Header texts are kept untrimmed, as shown.
struct ReceiptValues {
    QString receiptNO;
    QDateTime receiptDate;
    QString payUnit;
    QString payType;
    QString accountant;
    QString payee;
    double totalMoney = 0;
    QString totalMoneyBig; // "￥" + the amount in words
    QString remark;
    QString createUser;
    QList<ReceiptLineValues> lines;
};

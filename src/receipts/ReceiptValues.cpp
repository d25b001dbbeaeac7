#include "ReceiptValues.h"

#include "InputText.h"
#include "Money.h"

namespace {

// The amount as it is written: rounded to the two decimals of its text.
double rounded(const QString &text, QString *formatted = nullptr)
{
    const QString s = MyHelper::FormatMoney(MyHelper::ParseMoney(text));
    if (formatted)
        *formatted = s;
    return MyHelper::ParseMoney(s);
}

} // namespace

ReceiptLineValues ReceiptLineValues::fromTexts(int index, const QString &product, const QString &unit,
                                               const QString &quantity, const QString &price,
                                               const QString &amount, const QString &remark)
{
    ReceiptLineValues line;
    line.index = index;
    line.product = MyHelper::TrimBlanks(product);
    line.proUnit = MyHelper::TrimBlanks(unit);
    line.price = rounded(price);
    line.num = rounded(quantity);
    QString s;
    line.subTotal = rounded(amount, &s);
    line.remark = MyHelper::TrimBlanks(remark);
    // Positions counted from the right of the amount text; position 3 is the
    // decimal point and has no box.
    static constexpr int Positions[9] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        line.money[i] = MyHelper::GetMoneyDigit(s, Positions[i]);
    return line;
}

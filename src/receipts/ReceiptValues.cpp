/*
 * Turns the texts of one grid line into its stored form, and checks a quantity, price or amount
 * text before it is stored. fromTexts trims the texts and rounds each number by formatting it and
 * parsing the result back. It then splits the formatted amount into place characters.
 * RequireStorableNumber throws ConversionError naming the row and the field.
 */
#include "receipts/ReceiptValues.h"

#include "core/AppError.h"
#include "money/Money.h"
#include "storage/InputText.h"

#include <algorithm>

namespace {

// The amount as it is written: rounded to the two decimals of its text.
double rounded(const QString &text, QString *formatted = nullptr)
{
    // Formatting and then parsing the formatted text gives the value that the shown text stands
    // for, so the stored number and the text agree.
    const QString s = MyHelper::FormatMoney(MyHelper::ParseMoney(text));
    if (formatted)
        *formatted = s;
    return MyHelper::ParseMoney(s);
}

} // namespace

ReceiptLineValues ReceiptLineValues::fromTexts(int index, const QString &product, const QString &unit,
                                               const QString &quantity, const QString &price, const QString &amount,
                                               const QString &remark)
{
    ReceiptLineValues line;
    line.index = index;
    line.product = MyHelper::TrimBlanks(product);
    line.proUnit = MyHelper::TrimBlanks(unit);
    line.price = rounded(price);
    line.num = rounded(quantity);
    QString s;
    // The formatted amount is kept, so that the place characters come from the same rounded text
    // as subTotal.
    line.subTotal = rounded(amount, &s);
    line.remark = MyHelper::TrimBlanks(remark);
    const QStringList places = MyHelper::MoneyPlaces(s);
    // Places are copied in order, starting at money[0].
    std::copy(places.cbegin(), places.cend(), line.money.begin());
    return line;
}

void ReceiptLineValues::RequireStorableNumber(int row, const QString &field, const QString &text)
{
    const QString t = MyHelper::TrimBlanks(text);
    bool storable = false;
    try {
        storable = MyHelper::IsStorableMoney(t);
    } catch (const ConversionError &) {
        throw ConversionError(QStringLiteral("第 %1 行的%2“%3”不是有效的数字").arg(row).arg(field, text));
    }
    if (!storable)
        throw ConversionError(QStringLiteral("第 %1 行的%2“%3”超出可保存的范围（绝对值不能超过 %4）")
                                  .arg(row)
                                  .arg(field, t, MyHelper::MaxStorableMoney()));
}

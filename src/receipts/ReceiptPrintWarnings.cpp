#include "receipts/ReceiptPrintWarnings.h"

#include "core/AppError.h"
#include "money/Money.h"

namespace ReceiptPrintWarnings {

namespace {

// The digit boxes of a printed line: MoneyPlaces fills this many.
constexpr int AmountBoxes = 9;

} // namespace

bool FitsAmountBoxes(const QString &amountText)
{
    if (amountText.isEmpty())
        return true;
    QString rounded;
    try {
        rounded = MyHelper::RoundMoneyText(amountText);
    } catch (const ConversionError &) {
        return true;
    }
    // The rounded text has no leading zeros: its digits, and the minus of a
    // negative amount, are all it shows, each in a box of its own. A minus
    // without a box would put a negative amount on paper as a positive one.
    return rounded.size() - 1 <= AmountBoxes;
}

QString OversizedLines(const QList<int> &lineNumbers)
{
    QStringList numbers;
    for (int n : lineNumbers)
        numbers.append(QString::number(n));
    return QStringLiteral("第 %1 行金额超过九位金额格，打印时高位将丢失").arg(numbers.join(u'、'));
}

QString Sheets(int lineCount, int rowsPerSheet)
{
    if (rowsPerSheet <= 0 || lineCount <= rowsPerSheet)
        return QString();
    const int sheets = (lineCount + rowsPerSheet - 1) / rowsPerSheet;
    return QStringLiteral("本收据共 %1 行，所选模板每页 %2 行，将打印 %3 页")
        .arg(lineCount)
        .arg(rowsPerSheet)
        .arg(sheets);
}

QStringList Warnings::texts() const
{
    QStringList out;
    for (const QString &text : {oversizedLines, sheets})
        if (!text.isEmpty())
            out.append(text);
    return out;
}

Warnings BeforePrinting(const QStringList &lineAmounts, int rowsPerSheet)
{
    Warnings warnings;
    QList<int> oversized;
    for (int i = 0; i < lineAmounts.size(); ++i)
        if (!FitsAmountBoxes(lineAmounts.at(i)))
            oversized.append(i + 1);
    if (!oversized.isEmpty())
        warnings.oversizedLines = OversizedLines(oversized);
    warnings.sheets = Sheets(int(lineAmounts.size()), rowsPerSheet);
    return warnings;
}

QString PrintQuestion(const Warnings &warnings)
{
    QString text;
    for (const QString &warning : warnings.texts())
        text += warning + QStringLiteral("。\r");
    return text + QStringLiteral("仍要打印吗？");
}

} // namespace ReceiptPrintWarnings

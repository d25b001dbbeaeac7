#include "receipts/ReceiptListSearch.h"

#include "core/AppError.h"
#include "money/Money.h"
#include "storage/InputText.h"

namespace {

// The amount typed into one end of the range: its two-decimal text, empty
// for an open end, nullopt when it is no number.
std::optional<QString> amountEnd(const QString &typed)
{
    const QString t = MyHelper::TrimSearchText(typed);
    if (t.isEmpty())
        return QString();
    try {
        return MyHelper::RoundMoneyText(t);
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

} // namespace

ReceiptListSearch::Reading ReceiptListSearch::Read(const QString &text, const QString &minMoney,
                                                   const QString &maxMoney)
{
    const std::optional<QString> low = amountEnd(minMoney);
    if (!low)
        return {std::nullopt, QStringLiteral("金额下限不是有效金额！")};
    const std::optional<QString> high = amountEnd(maxMoney);
    if (!high)
        return {std::nullopt, QStringLiteral("金额上限不是有效金额！")};
    if (!low->isEmpty() && !high->isEmpty() && MyHelper::ParseMoney(*low) > MyHelper::ParseMoney(*high))
        return {std::nullopt, QStringLiteral("金额下限大于上限！")};
    return {ReceiptListSearch{MyHelper::TrimSearchText(text), *low, *high}, QString()};
}

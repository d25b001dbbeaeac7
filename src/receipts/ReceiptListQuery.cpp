#include "receipts/ReceiptListQuery.h"

#include "money/Money.h"
#include "storage/SqlText.h"
#include "storage/TextMatch.h"

namespace {

// Stored totals are whole cents. Bounds half a cent outside the range take
// in exactly the cents from its low end to its high end, whichever way the
// database rounds the binary fraction of a bound double.
constexpr double HalfCent = 0.005;

} // namespace

void ReceiptListQuery::appendConditions(SqlText &sql) const
{
    QString keyword = QStringLiteral(" where ");
    const auto condition = [&](const QString &fragment, const QList<QVariant> &values) {
        sql.lineWithValues(keyword + fragment, values);
        keyword = QStringLiteral(" and ");
    };
    if (!number.isEmpty())
        condition(QStringLiteral("a.ReceiptNO = ?"), {number});
    if (span)
        condition(QStringLiteral("(ReceiptDate between ? and ?)"), {span->from, span->to});
    if (!search.text.isEmpty()) {
        const QString pattern = TextMatch::ContainsPattern(search.text);
        condition(QStringLiteral("(") + TextMatch::ContainsText(QStringLiteral("a.ReceiptNO")) + QStringLiteral(" or ")
                      + TextMatch::ContainsText(QStringLiteral("a.PayUnit")) + QStringLiteral(" or ")
                      + TextMatch::ContainsText(QStringLiteral("a.Remark")) + QStringLiteral(")"),
                  {pattern, pattern, pattern});
    }
    if (!search.minMoney.isEmpty())
        condition(QStringLiteral("a.TotalMoney >= ?"), {MyHelper::ParseMoney(search.minMoney) - HalfCent});
    if (!search.maxMoney.isEmpty())
        condition(QStringLiteral("a.TotalMoney <= ?"), {MyHelper::ParseMoney(search.maxMoney) + HalfCent});
}

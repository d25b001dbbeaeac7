/*
 * Checks a ReceiptDraft against the limits the receipt window enforces, then types it into a fresh
 * ReceiptWindowModel and collects the values that model would store. The refusal checks run in a
 * fixed order: first the line count, then the header fields, then each line from the first; the
 * first failure is returned. collect only builds the model when refusal() is empty, so the editor
 * is never given a draft it would reject.
 */
#include "receipts/ReceiptDraft.h"

#include "core/AppError.h"
#include "money/Money.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptWindowModel.h"
#include "storage/ADOHelper.h"
#include "storage/DateColumns.h"
#include "storage/InputText.h"
#include "storage/TextColumns.h"

namespace {

QString notSaved(const QString &reason)
{
    // Every refusal ends with the same "receipt not saved" sentence.
    return reason + QStringLiteral("，收据没有保存。");
}

// The stored text (trimmed as the window stores it) longer than its column.
QString tooLong(const QString &label, const QString &text, const TextColumn &column)
{
    // Width is checked on the trimmed text, the form that is stored. For example, a column of
    // width 20 with a text of 21 characters after trimming is refused.
    if (MyHelper::TrimBlanks(text).size() <= column.width)
        return QString();
    return notSaved(QStringLiteral("%1超过 %2 个字符").arg(label).arg(column.width));
}

QString headerRefusal(const ReceiptDraft &d)
{
    if (!d.receiptDate.isValid())
        return notSaved(QStringLiteral("收据日期无效"));
    // Both limits are inclusive: a date equal to Earliest() or Latest() passes.
    if (d.receiptDate.date() < DateColumns::Earliest() || d.receiptDate.date() > DateColumns::Latest())
        return notSaved(QStringLiteral("收据日期 %1 不在 %2 至 %3 之间")
                            .arg(d.receiptDate.date().toString(Qt::ISODate),
                                 DateColumns::Earliest().toString(Qt::ISODate),
                                 DateColumns::Latest().toString(Qt::ISODate)));
    // The label is copied, but text and column are references into d and TextColumns, which
    // outlive this loop.
    const struct {
        QString label;
        const QString &text;
        const TextColumn &column;
    } fields[] = {
        {QStringLiteral("收据编号"), d.receiptNO, TextColumns::ReceiptNO},
        {QStringLiteral("付款单位"), d.payUnit, TextColumns::PayUnit},
        // Pay type, accountant and payee are picked from the name lists.
        {QStringLiteral("付款方式"), d.payType, TextColumns::ListName},
        {QStringLiteral("会计"), d.accountant, TextColumns::ListName},
        {QStringLiteral("收款人"), d.payee, TextColumns::ListName},
        {QStringLiteral("收据备注"), d.remark, TextColumns::ReceiptRemark},
    };
    for (const auto &field : fields)
        if (const QString refusal = tooLong(field.label, field.text, field.column); !refusal.isEmpty())
            return refusal;
    return QString();
}

QString lineRefusal(int row, const ReceiptDraft::Line &line)
{
    // The row number is 1-based, as the caller passes i + 1.
    const QString prefix = QStringLiteral("第 %1 行的").arg(row);
    const struct {
        int column;
        const QString &text;
        const TextColumn &width;
    } texts[] = {
        {ReceiptEntry::ColName, line.product, TextColumns::LineProduct},
        {ReceiptEntry::ColUnit, line.proUnit, TextColumns::LineUnit},
        {ReceiptEntry::ColRemark, line.remark, TextColumns::LineRemark},
    };
    for (const auto &text : texts)
        if (const QString refusal = tooLong(prefix + ReceiptEntry::caption(text.column), text.text, text.width);
            !refusal.isEmpty())
            return refusal;
    // RequireStorableNumber reports by throwing ConversionError; the message is caught here and
    // returned as a refusal instead.
    try {
        ReceiptLineValues::RequireStorableNumber(row, ReceiptEntry::caption(ReceiptEntry::ColQuantity), line.num);
        ReceiptLineValues::RequireStorableNumber(row, ReceiptEntry::caption(ReceiptEntry::ColPrice), line.price);
    } catch (const ConversionError &error) {
        return notSaved(error.message());
    }
    // The window leaves a line of amount 0.00 out of the receipt; a line
    // given here is meant to be on it.
    const QString amount = MyHelper::MultiplyMoney(MyHelper::TrimBlanks(line.num), MyHelper::TrimBlanks(line.price));
    if (amount == QLatin1String("0.00"))
        return notSaved(prefix + QStringLiteral("金额为 0.00（数量 × 单价），这样的行不会保存"));
    return QString();
}

} // namespace

QString ReceiptDraft::refusal() const
{
    // Checked first, so an oversized draft is reported without a field-by-field check.
    if (lines.size() > ReceiptEntry::LineCount)
        return notSaved(
            QStringLiteral("收据最多有 %1 行明细，这里有 %2 行").arg(ReceiptEntry::LineCount).arg(lines.size()));
    if (const QString refusal = headerRefusal(*this); !refusal.isEmpty())
        return refusal;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const QString refusal = lineRefusal(int(i) + 1, lines.at(i)); !refusal.isEmpty())
            return refusal;
    return QString();
}

std::optional<ReceiptValues> ReceiptDraft::collect(ReceiptNumbering &numbering) const
{
    // A refusal is shown through ADOHelper and reported as nullopt; nothing is typed in.
    if (const QString text = refusal(); !text.isEmpty()) {
        ADOHelper::ShowError(text);
        return std::nullopt;
    }
    // No product list: every text is taken as given, none is looked up.
    ReceiptWindowModel model(numbering, [](const QString &) { return QList<ProductRow>(); });
    ReceiptEntry &entry = model.entry();
    const QString number = MyHelper::TrimBlanks(receiptNO);
    // A draft number that is only blanks counts as none, and numbering.compose() supplies one.
    entry.setNumber(number.isEmpty() ? numbering.compose() : number);
    entry.setDate(receiptDate.date());
    // The time field of the window holds whole seconds.
    const QTime time = receiptDate.time();
    // Sub-second parts are dropped; for example 10:15:30.750 becomes 10:15:30.
    entry.setTime(QTime(time.hour(), time.minute(), time.second()));
    entry.setHeader(ReceiptEntry::Header::PayUnit, payUnit);
    entry.setHeader(ReceiptEntry::Header::PayType, payType);
    entry.setHeader(ReceiptEntry::Header::Accountant, accountant);
    entry.setHeader(ReceiptEntry::Header::Payee, payee);
    entry.setHeader(ReceiptEntry::Header::RemarkMain, remark);
    // Draft line i goes to editor row i + 1, which refusal() has already kept within LineCount.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        const int row = int(i) + 1;
        entry.setCell(row, ReceiptEntry::ColName, line.product);
        entry.setCell(row, ReceiptEntry::ColUnit, line.proUnit);
        entry.setCell(row, ReceiptEntry::ColQuantity, line.num);
        entry.setCell(row, ReceiptEntry::ColPrice, line.price);
        entry.setCell(row, ReceiptEntry::ColRemark, line.remark);
        // As a clerk's last key in the price column: the amount and the
        // total follow.
        entry.setCurrentCell(row, ReceiptEntry::ColPrice);
        entry.recalcAmounts();
    }
    // The model applies the window's own rules here, including its refusal of a 0.00 total.
    return model.CollectReceiptValues();
}

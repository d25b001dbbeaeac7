/*
 * Converts receipts between JSON objects and the program's values. Stored reads one header row and
 * its item lines from the database, and FromValues builds the same shape from values about to be
 * stored. Compact writes an object as one line, and State hashes that line. ReadDraft checks a
 * draft in a fixed order: unknown keys, the texts, the date, then the lines. It stops at the first
 * problem, with a refusal naming the field and line. Amounts are written through
 * MyHelper::FormatMoney, times through the one TimeFormat.
 */
#include "receipts/ReceiptJson.h"

#include "money/Money.h"
#include "receipts/ReceiptListRow.h"
#include "receipts/ReceiptStore.h"
#include "storage/Database.h"

#include "storage/InputText.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

namespace ReceiptJson {

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString storedTime(const QVariant &value)
{
    // A driver may return the column as a QDateTime or as text; text is passed on unchanged.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(TimeFormat);
    return value.toString();
}

QString plainNumber(double value)
{
    // Up to 15 significant digits without trailing zeros: 2.5 gives "2.5" and 1.0 gives "1".
    return QString::number(value, 'g', 15);
}

// What a draft field reads as; the refusal names the field.
struct Field {
    QString text;
    QString refusal;
};

QString fieldName(const QString &line, const QString &key)
{
    // With line "Lines 第 2 行的 " and key "Num" this gives "Lines 第 2 行的 Num"; a header field is
    // named by its bare key.
    return line.isEmpty() ? key : line + key;
}

// A text field: absent and null are the empty text.
Field textField(const QJsonObject &o, const QString &key, const QString &line = QString())
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    // A number, boolean, array or object is refused.
    if (!v.isString())
        return {QString(), QStringLiteral("%1 必须是文本").arg(fieldName(line, key))};
    return {v.toString(), QString()};
}

// A quantity or price: a decimal text, or a JSON number written back in
// its shortest exact form (9999999.99 stays 9999999.99).
Field numberField(const QJsonObject &o, const QString &key, const QString &line)
{
    const QJsonValue v = o.value(key);
    // Unlike a text field, a missing or null quantity or price is refused.
    if (v.isUndefined() || v.isNull())
        return {QString(), QStringLiteral("缺少 %1").arg(fieldName(line, key))};
    if (v.isString())
        return {v.toString(), QString()};
    if (v.isDouble())
        return {QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest), QString()};
    return {QString(), QStringLiteral("%1 必须是数字或文本").arg(fieldName(line, key))};
}

QString unknownKey(const QJsonObject &o, const QStringList &known, const QString &line = QString())
{
    // Returns the first key not in the list, in the object's key order, so only one unknown key is
    // named even when there are several.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            return QStringLiteral("不认识的字段 %1（可用的字段：%2）")
                .arg(fieldName(line, it.key()), known.join(u", "));
    return QString();
}

// "yyyy-MM-dd hh:mm:ss", optionally with milliseconds; exactly that form.
QDateTime readTime(const QString &text)
{
    // A text is taken only when formatting the parsed time back gives the same text, so anything
    // fromString reads loosely but writes differently is refused; the form without milliseconds is
    // tried first.
    for (const QString &format : {TimeFormat, TimeFormat + QStringLiteral(".zzz")}) {
        const QDateTime t = QDateTime::fromString(text, format);
        if (t.isValid() && t.toString(format) == text)
            return t;
    }
    return QDateTime();
}

QString readLines(const QJsonValue &value, QList<ReceiptDraft::Line> &lines)
{
    // Absent or null Lines is no refusal and leaves lines empty.
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isArray())
        return QStringLiteral("Lines 必须是数组");
    const QStringList known = {QStringLiteral("Product"), QStringLiteral("ProUnit"), QStringLiteral("Num"),
                               QStringLiteral("Price"), QStringLiteral("Remark")};
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // The line numbers in refusals are one-based: array element 0 is "第 1 行".
        const QString where = QStringLiteral("Lines 第 %1 行的 ").arg(i + 1);
        if (!array.at(i).isObject())
            return QStringLiteral("Lines 第 %1 行必须是对象").arg(i + 1);
        const QJsonObject o = array.at(i).toObject();
        if (const QString refusal = unknownKey(o, known, where); !refusal.isEmpty())
            return refusal;
        // All five fields are read before any refusal is returned, and the first refusal in this
        // order wins; the indexes follow known's order, and the append below relies on the same
        // order.
        const Field fields[] = {textField(o, known[0], where), textField(o, known[1], where),
                                numberField(o, known[2], where), numberField(o, known[3], where),
                                textField(o, known[4], where)};
        for (const Field &f : fields)
            if (!f.refusal.isEmpty())
                return f.refusal;
        // On a refusal in a later line, the lines already read stay appended, but ReadDraft then
        // drops the draft.
        lines.append({fields[0].text, fields[1].text, fields[2].text, fields[3].text, fields[4].text});
    }
    return QString();
}

} // namespace

DraftReading ReadDraft(const QJsonObject &o)
{
    const QStringList known = {QStringLiteral("ReceiptNO"), QStringLiteral("ReceiptDate"), QStringLiteral("PayUnit"),
                               QStringLiteral("PayType"),   QStringLiteral("Accountant"),  QStringLiteral("Payee"),
                               QStringLiteral("Remark"),    QStringLiteral("Lines")};
    if (const QString refusal = unknownKey(o, known); !refusal.isEmpty())
        return {std::nullopt, refusal};
    ReceiptDraft draft;
    // known[1] (ReceiptDate) and known[7] (Lines) are left out here and read after the texts, so a
    // refusal of a text field comes before one of the date.
    const std::pair<QString, QString *> texts[] = {{known[0], &draft.receiptNO}, {known[2], &draft.payUnit},
                                                   {known[3], &draft.payType},   {known[4], &draft.accountant},
                                                   {known[5], &draft.payee},     {known[6], &draft.remark}};
    for (const auto &[key, target] : texts) {
        const Field f = textField(o, key);
        if (!f.refusal.isEmpty())
            return {std::nullopt, f.refusal};
        *target = f.text;
    }
    const Field date = textField(o, known[1]);
    if (!date.refusal.isEmpty())
        return {std::nullopt, date.refusal};
    // A date of only blanks counts as missing. The trimmed text is parsed, but the refusal quotes
    // the text as given.
    if (MyHelper::TrimBlanks(date.text).isEmpty())
        return {std::nullopt, QStringLiteral("缺少 ReceiptDate（收据日期，格式 yyyy-MM-dd hh:mm:ss）")};
    draft.receiptDate = readTime(MyHelper::TrimBlanks(date.text));
    if (!draft.receiptDate.isValid())
        return {std::nullopt,
                QStringLiteral("ReceiptDate“%1”不是有效的日期时间（格式 yyyy-MM-dd hh:mm:ss）").arg(date.text)};
    if (const QString refusal = readLines(o.value(QStringLiteral("Lines")), draft.lines); !refusal.isEmpty())
        return {std::nullopt, refusal};
    return {draft, QString()};
}

DraftReading ReadDraft(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // error.offset counts from zero; the refusal reports a position counted from one.
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                QStringLiteral("不是有效的 JSON：%1（第 %2 个字符处）").arg(error.errorString()).arg(error.offset + 1)};
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("JSON 必须是一个对象（一张收据）")};
    return ReadDraft(document.object());
}

QString State(const QJsonObject &stored)
{
    // QJsonObject writes its keys in sorted order, so the same values always give the same text
    // and hash, however they were inserted.
    return QString::fromLatin1(QCryptographicHash::hash(Compact(stored).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString StoredState(const QString &number)
{
    const std::optional<QJsonObject> stored = Stored(number);
    // A number with no stored receipt gives the empty state.
    return stored ? State(*stored) : QString();
}

std::optional<QJsonObject> Stored(const QString &number)
{
    const DataSet header = Database::Query(
        SqlText()
            .line(QStringLiteral(" select ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, Payee, Remark,"))
            .line(QStringLiteral(" TotalMoney, TotalMoneyBig, CreateUser, Status, VoidReason, PrintCount"))
            .line(QStringLiteral(" from tb_ReceiptMain"))
            .line(QStringLiteral(" where ReceiptNO=?"), {number}));
    // Both no row and more than one row give nullopt.
    if (header.recordCount() != 1)
        return std::nullopt;
    QJsonObject o;
    o.insert(QStringLiteral("ReceiptNO"), header.value(0, 0).toString());
    o.insert(QStringLiteral("ReceiptDate"), storedTime(header.value(0, 1)));
    o.insert(QStringLiteral("PayUnit"), header.value(0, 2).toString());
    o.insert(QStringLiteral("PayType"), header.value(0, 3).toString());
    o.insert(QStringLiteral("Accountant"), header.value(0, 4).toString());
    o.insert(QStringLiteral("Payee"), header.value(0, 5).toString());
    o.insert(QStringLiteral("Remark"), header.value(0, 6).toString());
    // The stored total is written as a two-decimal text, while PrintCount stays a JSON number.
    o.insert(QStringLiteral("TotalMoney"), MyHelper::FormatMoney(header.value(0, 7).toDouble()));
    o.insert(QStringLiteral("TotalMoneyBig"), header.value(0, 8).toString());
    o.insert(QStringLiteral("CreateUser"), header.value(0, 9).toString());
    o.insert(QStringLiteral("Status"), header.value(0, 10).toString());
    o.insert(QStringLiteral("VoidReason"), header.value(0, 11).toString());
    o.insert(QStringLiteral("PrintCount"), header.value(0, 12).toInt());
    QJsonArray lines;
    // Lines are read by the number as the header row holds it.
    for (const StoredReceiptLine &line : ReceiptStore().lines(header.value(0, 0).toString())) {
        QJsonObject l;
        l.insert(QStringLiteral("Product"), line.product);
        l.insert(QStringLiteral("ProUnit"), line.proUnit);
        l.insert(QStringLiteral("Num"), line.num);
        l.insert(QStringLiteral("Price"), line.price);
        l.insert(QStringLiteral("SubTotal"), line.subTotal);
        l.insert(QStringLiteral("Remark"), line.remark);
        lines.append(l);
    }
    o.insert(QStringLiteral("Lines"), lines);
    return o;
}

// Status, VoidReason and PrintCount are not written; only the stored form has them.
QJsonObject FromValues(const ReceiptValues &v)
{
    QJsonObject o;
    o.insert(QStringLiteral("ReceiptNO"), v.receiptNO);
    o.insert(QStringLiteral("ReceiptDate"), v.receiptDate.toString(TimeFormat));
    o.insert(QStringLiteral("PayUnit"), v.payUnit);
    o.insert(QStringLiteral("PayType"), v.payType);
    o.insert(QStringLiteral("Accountant"), v.accountant);
    o.insert(QStringLiteral("Payee"), v.payee);
    o.insert(QStringLiteral("Remark"), v.remark);
    o.insert(QStringLiteral("TotalMoney"), MyHelper::FormatMoney(v.totalMoney));
    o.insert(QStringLiteral("TotalMoneyBig"), v.totalMoneyBig);
    o.insert(QStringLiteral("CreateUser"), v.createUser);
    QJsonArray lines;
    for (const ReceiptLineValues &line : v.lines) {
        QJsonObject l;
        l.insert(QStringLiteral("Product"), line.product);
        l.insert(QStringLiteral("ProUnit"), line.proUnit);
        // Num keeps up to 15 significant digits; Price and SubTotal are two-decimal texts like
        // TotalMoney.
        l.insert(QStringLiteral("Num"), plainNumber(line.num));
        l.insert(QStringLiteral("Price"), MyHelper::FormatMoney(line.price));
        l.insert(QStringLiteral("SubTotal"), MyHelper::FormatMoney(line.subTotal));
        l.insert(QStringLiteral("Remark"), line.remark);
        lines.append(l);
    }
    o.insert(QStringLiteral("Lines"), lines);
    return o;
}

QString Compact(const QJsonObject &object)
{
    // The compact form has no spaces or line breaks, so a receipt fits one log line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace ReceiptJson

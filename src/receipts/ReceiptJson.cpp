#include "receipts/ReceiptJson.h"

#include "money/Money.h"
#include "receipts/ReceiptListRow.h"
#include "receipts/ReceiptStore.h"
#include "storage/Database.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ReceiptJson {

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString storedTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(TimeFormat);
    return value.toString();
}

QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

std::optional<QJsonObject> Stored(const QString &number)
{
    const DataSet header = Database::Query(
        SqlText()
            .line(QStringLiteral(" select ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, Payee, Remark,"))
            .line(QStringLiteral(" TotalMoney, TotalMoneyBig, CreateUser, Status, VoidReason, PrintCount"))
            .line(QStringLiteral(" from tb_ReceiptMain"))
            .line(QStringLiteral(" where ReceiptNO=?"), {number}));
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
    o.insert(QStringLiteral("TotalMoney"), MyHelper::FormatMoney(header.value(0, 7).toDouble()));
    o.insert(QStringLiteral("TotalMoneyBig"), header.value(0, 8).toString());
    o.insert(QStringLiteral("CreateUser"), header.value(0, 9).toString());
    o.insert(QStringLiteral("Status"), header.value(0, 10).toString());
    o.insert(QStringLiteral("VoidReason"), header.value(0, 11).toString());
    o.insert(QStringLiteral("PrintCount"), header.value(0, 12).toInt());
    QJsonArray lines;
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
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace ReceiptJson

#pragma once

#include "receipts/ReceiptValues.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A receipt as JSON, its values named as the columns are: ReceiptNO,
// ReceiptDate ("yyyy-MM-dd hh:mm:ss"), PayUnit, PayType, Accountant, Payee,
// Remark, TotalMoney and TotalMoneyBig, CreateUser, Status, VoidReason,
// PrintCount, and Lines, each with Product, ProUnit, Num, Price, SubTotal and
// Remark. Amounts are two-decimal texts, so no cent is lost to a binary
// fraction. The log keeps receipts in this form, and the command line
// prints it.
namespace ReceiptJson {

// The stored receipt of that number (exactly), read on the calling thread's
// connection; nullopt when there is none. Throws DatabaseError.
std::optional<QJsonObject> Stored(const QString &number);
// The values a receipt is about to be stored with (no status, no count).
QJsonObject FromValues(const ReceiptValues &values);
// One line of text, as the log keeps it.
QString Compact(const QJsonObject &object);

} // namespace ReceiptJson

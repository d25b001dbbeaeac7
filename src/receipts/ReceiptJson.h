#pragma once

#include "receipts/ReceiptDraft.h"
#include "receipts/ReceiptValues.h"

#include <QByteArray>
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
// A stored receipt's state: SHA-256 (lower-case hex) of its compact text,
// every value and line included. Two reads give the same state exactly when
// nothing of the receipt changed between them.
QString State(const QJsonObject &stored);
// The state of the stored receipt of that number; empty when there is none.
QString StoredState(const QString &number);

// A receipt to be stored, given in the same form: ReceiptDate required
// ("yyyy-MM-dd hh:mm:ss", milliseconds allowed and dropped), ReceiptNO,
// PayUnit, PayType, Accountant, Payee and Remark optional texts, and Lines,
// each with the texts Product, ProUnit and Remark and the quantity Num and
// price Price as decimal texts or JSON numbers. What the program works out
// itself (TotalMoney, SubTotal, CreateUser, Status ...) and every name it
// does not know are refused, so a misspelt field is never silently dropped.
struct DraftReading {
    std::optional<ReceiptDraft> draft;
    QString refusal; // naming the field (and line); empty when read
};
DraftReading ReadDraft(const QJsonObject &object);
// The same from the text of a file, which must hold one JSON object.
DraftReading ReadDraft(const QByteArray &json);

} // namespace ReceiptJson

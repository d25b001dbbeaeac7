#pragma once

#include <QString>

// Statement fragments that every reader of stored receipts shares, so the
// receipt list and the statistics can never disagree on which receipts exist.
namespace ReceiptSql {

// The receipt headers (alias a) with the account that created each (alias
// b). A receipt whose creating account was deleted or renamed stays: its
// account columns are then null.
QString ReceiptsWithCreators();
// The creator's real name as column RealName; the stored login name when
// the account is gone.
QString CreatorName();

// The values of tb_ReceiptMain.Status.
inline QString NormalStatus()
{
    return QStringLiteral("正常");
}
inline QString VoidStatus()
{
    return QStringLiteral("作废");
}
// "<alias>.Status <> ?", bound to VoidStatus(): the receipts that count.
QString NotVoided(const QString &alias = QStringLiteral("a"));

} // namespace ReceiptSql

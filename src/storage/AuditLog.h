#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The operation log: who did what to receipts, accounts, print settings and
// templates, when (the database's time) and from which workstation. Rows are
// only ever added. Each row carries a SHA-256 over its own values and the
// previous row's hash, so a row edited or removed in the database afterwards
// breaks the chain, and Verify() names the first row where it breaks.
namespace AuditLog {

// The actions, as the log stores and shows them.
namespace Action {
inline QString ReceiptCreated()
{
    return QStringLiteral("新增收据");
}
inline QString ReceiptChanged()
{
    return QStringLiteral("修改收据");
}
inline QString ReceiptVoided()
{
    return QStringLiteral("作废收据");
}
inline QString ReceiptDeleted()
{
    return QStringLiteral("删除收据");
}
inline QString ReceiptPrinted()
{
    return QStringLiteral("打印收据");
}
inline QString ReceiptPreviewed()
{
    return QStringLiteral("预览收据");
}
inline QString ReceiptPdf()
{
    return QStringLiteral("导出PDF");
}
inline QString AccountAdded()
{
    return QStringLiteral("新增用户");
}
inline QString AccountChanged()
{
    return QStringLiteral("修改用户");
}
inline QString AccountDeleted()
{
    return QStringLiteral("删除用户");
}
inline QString AccountRights()
{
    return QStringLiteral("修改权限");
}
inline QString NumberingChanged()
{
    return QStringLiteral("修改编号设置");
}
inline QString PrintSettingsChanged()
{
    return QStringLiteral("修改打印设置");
}
inline QString TemplateChanged()
{
    return QStringLiteral("修改模板");
}
inline QString DatabaseBackedUp()
{
    return QStringLiteral("备份数据库");
}
inline QString DatabaseRestored()
{
    return QStringLiteral("还原数据库");
}
inline QString DatabaseMigrated()
{
    return QStringLiteral("迁移数据库");
}
inline QString LoggedIn()
{
    return QStringLiteral("登录");
}
inline QString LoginFailed()
{
    return QStringLiteral("登录失败");
}
// Every action in the order the log window offers them.
QStringList All();
} // namespace Action

struct Entry {
    QString action;
    QString receiptNO; // the receipt concerned; empty for other actions
    // What was done: for a change or a delete the values before (and
    // after), as compact JSON text.
    QString detail;
    // The account named in the row; empty means the account logged in on
    // this workstation (a failed login names the name that was tried).
    QString userName;
};

// Adds one row on the calling thread's connection, inside the transaction
// the caller has begun, so the row is kept exactly when the write it
// describes is. Holds other writers of the log off until that transaction
// ends, so the chain never forks. Throws DatabaseError.
void Append(const Entry &entry);
// Adds one row in a transaction of its own (actions that write nothing
// else: a preview, a login). Throws DatabaseError.
void Record(const Entry &entry);

// The workstation named in new rows: the host name.
QString Workstation();

// One stored row.
struct Row {
    qint64 id = 0;
    QString logTime; // "yyyy-MM-dd hh:mm:ss.zzz"
    QString userName;
    QString workstation;
    QString action;
    QString receiptNO;
    QString detail;
    QString prevHash;
    QString hash;
};

// The hash a row must carry: SHA-256 (lower-case hex) over the previous
// row's hash and the row's values, each preceded by its length.
QString HashOf(const QString &prevHash, const Row &row);
// The previous hash of the first row.
QString FirstPrevHash();

// Adds a row whose time, account and workstation are given (sample data,
// tests of chosen times) to the end of the chain: its previous hash and its
// hash are set here. The program's own rows go through Append, which takes
// the database's time. Throws DatabaseError.
void AppendRow(Row row);

struct Filter {
    QDateTime from;    // inclusive; invalid: no lower end
    QDateTime to;      // exclusive; invalid: no upper end
    QString userName;  // the same account, case aside; empty: all
    QString action;    // exactly; empty: all
    QString receiptNO; // contained, case aside; empty: all
};
// The rows the filter lets through, oldest first.
QList<Row> List(const Filter &filter);

struct Verification {
    bool whole = true;
    qint64 rowsChecked = 0;
    qint64 brokenId = 0;  // the first row where the chain breaks
    QString brokenReason; // why, in Chinese
    // "日志完整", or the first broken row and why.
    QString message() const;
};
// Reads the whole log in the order written, a block of rows at a time, and
// checks every row's hash and its link to the row before. progress (when
// given) receives the rows checked so far now and then.
Verification Verify(const std::function<void(qint64 rowsChecked)> &progress = {});

// What the log knows of a receipt number: its rows, oldest first.
QList<Row> RowsOfReceipt(const QString &receiptNO);

} // namespace AuditLog

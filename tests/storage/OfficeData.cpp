/*
 * Fills the current database with awkward values clerks type and reads every table back in a
 * comparable form. contents() walks the backup format's table list, selects each table's columns
 * sorted by its order column and turns every cell into the canonical value for its column's kind.
 * fillOffice() inserts through exec(), which binds each value to a placeholder, and ends with an
 * account and an audit record; withoutLog() drops the audit table from such a snapshot.
 */
#include "OfficeData.h"

#include "TestSupport.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"

#include <QDateTime>

using namespace TestSupport;
using BackupFormat::Value;

namespace OfficeData {

Contents contents()
{
    Contents out;
    for (const BackupFormat::Table &table : BackupFormat::Tables()) {
        // The fixed order column makes the rows come back in the same sequence from any database,
        // so two snapshots compare row by row.
        const DataSet rows = Database::Query(
            SqlText().line(QStringLiteral(" select %1 from %2 order by %3")
                               .arg(table.statementNames().join(u','), table.name, table.orderColumn())));
        for (int r = 0; r < rows.recordCount(); ++r) {
            QList<Value> row;
            for (int c = 0; c < table.columns.size(); ++c)
                row.append(BackupFormat::Canonical(rows.value(r, c), table.columns.at(c).kind));
            out[table.name].append(row);
        }
    }
    return out;
}

Contents withoutLog(Contents c)
{
    c.remove(QStringLiteral("tb_AuditLog"));
    return c;
}

void exec(const QString &statement, const QList<QVariant> &values)
{
    Database::Exec(SqlText().lineWithValues(statement, values));
}

qint64 newId(const QString &table)
{
    exec(QStringLiteral(" insert into %1 (Name) values (?)").arg(table), {QStringLiteral("新")});
    // The new row's ID is read back as the table's largest ID.
    return Database::Query(SqlText().line(QStringLiteral(" select max(ID) from ") + table)).value(0, 0).toLongLong();
}

void fillOffice()
{
    // Fifteen significant digits, as many as a double keeps exactly, so this text and the stored
    // amount agree.
    const QString largest = QStringLiteral("9999999999999.99");
    // First receipt: a full-width receipt number, the last second of a leap day, a payer with a
    // leading full-width blank and a CRLF, Payee and VoidReason as NULL typed as text, and an
    // empty Remark beside those NULLs.
    exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, Payee,"
                        " TotalMoney, TotalMoneyBig, Remark, CreateUser, Status, VoidReason, PrintCount)"
                        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("ＳＫ160229001"), QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)),
          QStringLiteral("　甲公司\r\n（北京）"), QStringLiteral("现金"), QStringLiteral("张三"),
          QVariant(QMetaType::fromType<QString>()), largest.toDouble(), QStringLiteral("￥玖仟玖佰玖拾玖亿"),
          QStringLiteral(""), QStringLiteral("admin"), QStringLiteral("正常"), QVariant(QMetaType::fromType<QString>()),
          qint64(3)});
    // Second receipt: the earliest date used here, a negative cent and a void reason ending in a
    // full-width blank.
    exec(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, CreateUser, Status,"
                        " VoidReason) values (?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("SK190101002"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QStringLiteral("乙"), -0.01,
          QStringLiteral("clerk"), QStringLiteral("作废"), QStringLiteral("开错了　")});
    // The first eight values: index 1 under the first receipt's number, the largest amount as
    // price and subtotal, and a remark ending in a newline.
    QList<QVariant> detail{qint64(1),
                           QStringLiteral("ＳＫ160229001"),
                           QStringLiteral("笔记本　A4"),
                           QStringLiteral("本"),
                           largest.toDouble(),
                           1.0,
                           largest.toDouble(),
                           QStringLiteral("第一行\n")};
    // Nine one-character texts fill Money1 to Money9, bringing the list to the 17 values the
    // insert's placeholders need.
    for (const char *digit : {"9", "9", "9", "9", "9", "9", "9", "9", "￥"})
        detail.append(QString::fromUtf8(digit));
    exec(QStringLiteral(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num, SubTotal,"
                        " Remark, Money1, Money2, Money3, Money4, Money5, Money6, Money7, Money8, Money9)"
                        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         detail);
    exec(QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price, Remark) values (?, ?, ?, ?, ?)"),
         {QStringLiteral("BJB"), QStringLiteral("笔记本　A4"), QStringLiteral("本"), 12.3456,
          QVariant(QMetaType::fromType<QString>())});
    // The settings row with id 1 is updated rather than inserted, here with a Windows path holding
    // Chinese names.
    exec(QStringLiteral(" update tb_PrintSetting set Logo = ? where id = 1"), {QStringLiteral("C:\\图片\\徽标.png")});
    // Each of the five name lists gets the same name with a full-width blank and a CRLF inside it.
    for (const char *table : {"tb_ProductUnit", "tb_PayType", "tb_Accountant", "tb_Payee", "tb_Remark"})
        exec(QStringLiteral(" insert into %1 (Name) values (?)").arg(QLatin1String(table)),
             {QStringLiteral("名称　\r\n第二行")});
    // 2147483000 is 647 below 2147483647, the top of a signed 32-bit counter.
    exec(QStringLiteral(" insert into tb_PayUnit (ID, Name) values (?, ?)"),
         {qint64(2147483000), QStringLiteral("编号最大的单位")});
    AddAccount({QStringLiteral("clerk"), QStringLiteral("收款员　甲"), QStringLiteral("secret")});
    // A log row tied to the first receipt; withoutLog removes it together with every other row of
    // the log table.
    AuditLog::Record({AuditLog::Action::ReceiptCreated(), QStringLiteral("ＳＫ160229001"),
                      QStringLiteral("{\"TotalMoney\":\"9999999999999.99\"}"), QString()});
}

} // namespace OfficeData

/*
 * Writes statistics test rows straight into the receipt tables with `Database::Exec`, binding
 * every value as a parameter except `AddName`'s table name. `AddReceipt` and `AddLine` store one
 * row each. `AddManyReceipts` builds many receipts from their index and then voids some of them
 * with one update. Receipts and their lines are written independently, so callers add a receipt's
 * lines themselves.
 */
#include "StatTestData.h"

#include "storage/Database.h"
#include "storage/SqlText.h"

#include <QStringList>
#include <cmath>

namespace StatTestData {

void AddReceipt(const Receipt &r)
{
    // `Status` is not written, so each receipt gets the column's default.
    Database::Exec(SqlText()
                       .line(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant,")
                       .line(" Payee, TotalMoney, TotalMoneyBig, Remark, CreateUser)")
                       .line(" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.receiptNO, r.date, r.payUnit, r.payType, r.accountant, r.payee, r.total,
                              QStringLiteral("￥"), r.remark, r.createUser}));
}

void AddLine(const Line &l)
{
    // Rounds the subtotal to cents, for example 3.333 × 3 = 9.999 → 999.9 → 1000 → 10.00. The
    // `[index]` column is always written as 1.
    const double subTotal = std::round(l.price * l.num * 100.0) / 100.0;
    Database::Exec(SqlText()
                       .line(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num,")
                       .line(" SubTotal, Remark)")
                       .line(" values (?, ?, ?, ?, ?, ?, ?, ?)",
                             {1, l.receiptNO, l.product, l.unit, l.price, l.num, subTotal, l.remark}));
}

void AddName(const QString &table, const QString &name)
{
    // The table name is pasted into the statement, and only the name value is bound.
    Database::Exec(SqlText().line(" insert into " + table + " (Name) values (?)", {name}));
}

void AddManyReceipts(int count)
{
    const QStringList units{QStringLiteral("Acme"), QStringLiteral("ACME"), QStringLiteral("甲公司"),
                            QStringLiteral("乙公司\u3000"), QString()};
    const QStringList creators{QStringLiteral("alice"), QStringLiteral("ghost"), QStringLiteral("ALICE")};
    for (int i = 0; i < count; ++i) {
        // Receipt i falls on day 1 + i % 7 at second (i / 7) % 3, so i = 9 gives 3 April at
        // 9:00:01.
        const QDateTime date(QDate(2015, 4, 1 + i % 7), QTime(9, 0, (i / 7) % 3));
        // Numbers count down from `count` and are padded to four digits, so the first receipt
        // stored gets the highest number. The total for i = 14 is 10 + 1 + 2 × 0.25 = 11.25.
        AddReceipt({QStringLiteral("P%1").arg(count - i, 4, 10, QLatin1Char('0')), date, units.at(i % units.size()),
                    i % 2 ? QStringLiteral("现金") : QStringLiteral("转账"), QStringLiteral("王会计"),
                    QStringLiteral("赵出纳"), 10.0 + i % 13 + (i % 3) * 0.25,
                    i % 4 ? QString() : QStringLiteral("备注%1").arg(i % 5), creators.at(i % creators.size())});
    }
    // Voids every receipt whose number ends in 0.
    Database::Exec(SqlText().line(" update tb_ReceiptMain set Status = ? where ReceiptNO like ? ",
                                  {QStringLiteral("作废"), QStringLiteral("P%0")}));
}

} // namespace StatTestData

#include "StatTestData.h"

#include "storage/Database.h"
#include "storage/SqlText.h"

#include <cmath>

namespace StatTestData {

void AddUser(const QString &userName, const QString &realName)
{
    Database::Exec(SqlText()
                       .line(" insert into tb_User (UserName, RealName, PWD, Power, Status)")
                       .line(" values (?, ?, ?, ?, ?)",
                             {userName, realName, QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"),
                              QStringLiteral("普通用户"), QStringLiteral("有效")}));
}

void AddReceipt(const Receipt &r)
{
    Database::Exec(SqlText()
                       .line(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant,")
                       .line(" Payee, TotalMoney, TotalMoneyBig, Remark, CreateUser)")
                       .line(" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.receiptNO, r.date, r.payUnit, r.payType, r.accountant, r.payee, r.total,
                              QStringLiteral("￥"), r.remark, r.createUser}));
}

void AddLine(const Line &l)
{
    const double subTotal = std::round(l.price * l.num * 100.0) / 100.0;
    Database::Exec(SqlText()
                       .line(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num,")
                       .line(" SubTotal, Remark)")
                       .line(" values (?, ?, ?, ?, ?, ?, ?, ?)",
                             {1, l.receiptNO, l.product, l.unit, l.price, l.num, subTotal, l.remark}));
}

void AddName(const QString &table, const QString &name)
{
    Database::Exec(SqlText().line(" insert into " + table + " (Name) values (?)", {name}));
}

} // namespace StatTestData

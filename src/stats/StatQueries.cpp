#include "StatQueries.h"

#include "StatConditionSet.h"

namespace StatQueries {

SqlText ReceiptStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select ReceiptNO, ReceiptDate, PayUnit,  PayType, "))
        .line(QStringLiteral(" Accountant, Payee, TotalMoney, Remark, b.RealName "))
        .line(QStringLiteral(" from tb_ReceiptMain a, tb_User b "))
        .line(QStringLiteral(" where a.CreateUser = b.UserName "));
    conditions.appendConditionLine(sql, QStringLiteral("ReceiptNO"));
    return sql;
}

SqlText SaleStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select Product, ProUnit, Price,  "))
        .line(QStringLiteral(" sum(Num) as TotalNum,  sum(SubTotal) as SubTotal "))
        .line(QStringLiteral(" from tb_ReceiptMain as m, tb_ReceiptDetail as d "))
        .line(QStringLiteral(" where m.ReceiptNO = d.ReceiptNO "));
    conditions.appendConditionLine(sql, QStringLiteral("m.ReceiptNO"));
    sql.line(QStringLiteral(" group by Product, ProUnit, Price  "));
    return sql;
}

SqlText ReceiptLines(const QString &receiptNO)
{
    return SqlText()
        .line(QStringLiteral(" select * "))
        .line(QStringLiteral(" from tb_ReceiptDetail "))
        .line(QStringLiteral(" where ReceiptNO =?"), {receiptNO})
        .line(QStringLiteral(" order by ID asc "));
}

} // namespace StatQueries

#include "stats/StatQueries.h"

#include "stats/StatConditionSet.h"
#include "storage/Database.h"
#include "storage/ReceiptSql.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

namespace StatQueries {

SqlText ReceiptStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select ReceiptNO, ReceiptDate, PayUnit,  PayType, "))
        .line(QStringLiteral(" Accountant, Payee, TotalMoney, Remark, ") + ReceiptSql::CreatorName()
              + QStringLiteral(", a.Status as Status"))
        .line(QStringLiteral(" from ") + ReceiptSql::ReceiptsWithCreators())
        .line(QStringLiteral(" where 1=1 "));
    conditions.appendConditionLine(
        sql, {QStringLiteral("ReceiptNO"), QStringLiteral("a.Status"), QStringLiteral("a.CreateUser"), QString()});
    return sql;
}

SqlText SaleStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    // Names that differ only in letter case are one product, as everywhere
    // else in the program; the row shows one of the ways it was written.
    sql.line(QStringLiteral(" select min(Product) as Product, min(ProUnit) as ProUnit, Price,  "))
        .line(QStringLiteral(" sum(Num) as TotalNum,  sum(SubTotal) as SubTotal, m.Status as Status "))
        .line(QStringLiteral(" from tb_ReceiptMain as m, tb_ReceiptDetail as d "))
        .line(QStringLiteral(" where m.ReceiptNO = d.ReceiptNO "));
    conditions.appendConditionLine(sql, {QStringLiteral("m.ReceiptNO"), QStringLiteral("m.Status"),
                                         QStringLiteral("m.CreateUser"), QStringLiteral("d.Product")});
    // Lines of voided receipts, when they are brought in, add up apart.
    sql.line(QStringLiteral(" group by ") + TextMatch::GroupKey(QStringLiteral("Product")) + QStringLiteral(", ")
             + TextMatch::GroupKey(QStringLiteral("ProUnit")) + QStringLiteral(", Price, m.Status  "));
    return sql;
}

namespace {

QString periodKey(const QString &dateColumn, StatTrend trend)
{
    return Database::CurrentDialect().dateTextPrefixExpression(dateColumn, StatTrends::KeyLength(trend));
}

StatConditionSet withoutVoided(const StatConditionSet &conditions)
{
    StatConditionSet valid = conditions;
    valid.setIncludeVoided(false);
    return valid;
}

} // namespace

SqlText ReceiptTrend(const StatConditionSet &conditions, StatTrend trend)
{
    const QString key = periodKey(QStringLiteral("a.ReceiptDate"), trend);
    SqlText sql;
    sql.line(QStringLiteral(" select ") + key + QStringLiteral(" as Period, count(*) as ReceiptCount, "))
        .line(QStringLiteral(" sum(TotalMoney) as Total "))
        .line(QStringLiteral(" from tb_ReceiptMain a "))
        .line(QStringLiteral(" where 1=1 "));
    withoutVoided(conditions)
        .appendConditionLine(
            sql, {QStringLiteral("ReceiptNO"), QStringLiteral("a.Status"), QStringLiteral("a.CreateUser"), QString()});
    sql.line(QStringLiteral(" group by ") + key);
    return sql;
}

SqlText SaleTrend(const StatConditionSet &conditions, StatTrend trend)
{
    const QString key = periodKey(QStringLiteral("m.ReceiptDate"), trend);
    SqlText sql;
    sql.line(QStringLiteral(" select ") + key
             + QStringLiteral(" as Period, count(distinct m.ReceiptNO) as ReceiptCount, "))
        .line(QStringLiteral(" sum(SubTotal) as Total "))
        .line(QStringLiteral(" from tb_ReceiptMain as m, tb_ReceiptDetail as d "))
        .line(QStringLiteral(" where m.ReceiptNO = d.ReceiptNO "));
    withoutVoided(conditions)
        .appendConditionLine(sql, {QStringLiteral("m.ReceiptNO"), QStringLiteral("m.Status"),
                                   QStringLiteral("m.CreateUser"), QStringLiteral("d.Product")});
    sql.line(QStringLiteral(" group by ") + key);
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

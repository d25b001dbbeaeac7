#include "stats/StatQueries.h"

#include "stats/StatConditionSet.h"
#include "storage/Database.h"
#include "storage/ReceiptSql.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

namespace StatQueries {

namespace {

// The receipts that satisfy the conditions, a = tb_ReceiptMain.
void appendReceiptConditions(SqlText &sql, const StatConditionSet &conditions)
{
    sql.line(QStringLiteral(" where 1=1 "));
    conditions.appendConditionLine(
        sql, {QStringLiteral("ReceiptNO"), QStringLiteral("a.Status"), QStringLiteral("a.CreateUser"), QString()});
}

} // namespace

QString ReceiptColumns()
{
    return QStringLiteral(" ReceiptNO, ReceiptDate, PayUnit,  PayType, Accountant, Payee, TotalMoney, Remark, ")
           + ReceiptSql::CreatorName() + QStringLiteral(", a.Status as Status ");
}

SqlText ReceiptFrom(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" from ") + ReceiptSql::ReceiptsWithCreators());
    appendReceiptConditions(sql, conditions);
    return sql;
}

SqlText ReceiptCountFrom(const StatConditionSet &conditions)
{
    // The creators play no part in which receipts count: the list joins them
    // only to show their names.
    SqlText sql;
    sql.line(QStringLiteral(" from tb_ReceiptMain a "));
    appendReceiptConditions(sql, conditions);
    return sql;
}

QStringList ReceiptOrder(const StatConditionSet &conditions)
{
    // Otherwise a receipt without a date stands first, on every kind of database.
    const QString date = conditions.isChecked(StatCondition::ReceiptDate)
                             ? QStringLiteral("a.ReceiptDate")
                             : QStringLiteral("coalesce(a.ReceiptDate, '1900-01-01 00:00:00')");
    return {date, QStringLiteral("a.ReceiptNO")};
}

QString ReceiptKey()
{
    return QStringLiteral("a.ID");
}

SqlText ReceiptStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select ") + ReceiptColumns());
    sql.append(ReceiptFrom(conditions));
    sql.line(QStringLiteral(" order by ") + (ReceiptOrder(conditions) << ReceiptKey()).join(QStringLiteral(", ")));
    return sql;
}

SqlText ReceiptTotals(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select count(*) as ReceiptCount, "))
        .line(QStringLiteral(" sum(case when a.Status <> ? then TotalMoney else 0 end) as Total, "),
              {ReceiptSql::VoidStatus()})
        .line(QStringLiteral(" sum(case when a.Status = ? then 1 else 0 end) as VoidedCount "),
              {ReceiptSql::VoidStatus()});
    sql.append(ReceiptCountFrom(conditions));
    return sql;
}

SqlText SaleStatistics(const StatConditionSet &conditions)
{
    // The lines are summed per product, unit and price as written first, by
    // the cheapest comparison (per line), then those few sums per product
    // with letter case aside: the sums and the smallest names come out as if
    // every line had been grouped by the folded name, while the folding runs
    // once per written name and not once per line. Within a first group
    // every name is written alike, so it is taken as it stands, compared
    // with no other.
    SqlText sql;
    sql.line(QStringLiteral(" select min(Product) as Product, min(ProUnit) as ProUnit, Price,  "))
        .line(QStringLiteral(" sum(TotalNum) as TotalNum,  sum(SubTotal) as SubTotal, Status "))
        .line(QStringLiteral(" from (select d.Product as Product, d.ProUnit as ProUnit, d.Price as Price, "))
        .line(QStringLiteral(" sum(d.Num) as TotalNum, sum(d.SubTotal) as SubTotal, m.Status as Status "))
        .line(QStringLiteral(" from tb_ReceiptMain as m, tb_ReceiptDetail as d "))
        .line(QStringLiteral(" where m.ReceiptNO = d.ReceiptNO "));
    conditions.appendConditionLine(sql, {QStringLiteral("m.ReceiptNO"), QStringLiteral("m.Status"),
                                         QStringLiteral("m.CreateUser"), QStringLiteral("d.Product")});
    const SqlDialect &dialect = Database::CurrentDialect();
    sql.line(QStringLiteral(" group by ") + dialect.exactTextKey(QStringLiteral("d.Product")) + QStringLiteral(", ")
             + dialect.exactTextKey(QStringLiteral("d.ProUnit")) + QStringLiteral(", d.Price, m.Status) s "));
    // Names that differ only in letter case are one product, as everywhere
    // else in the program; the row shows one of the ways it was written.
    // Lines of voided receipts, when they are brought in, add up apart.
    sql.line(QStringLiteral(" group by ") + TextMatch::GroupKey(QStringLiteral("Product")) + QStringLiteral(", ")
             + TextMatch::GroupKey(QStringLiteral("ProUnit")) + QStringLiteral(", Price, Status  "));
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

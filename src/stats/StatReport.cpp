/*
 * Assembles the title block, the total row and the export table shared by every statistics output.
 * Heading joins the receipt title, PeriodText, ConditionText and the maker line. TotalRow sums a
 * grid's summed columns and counts its rows. Table fills an ExportTable from the kind's caption
 * with both of them.
 */
#include "stats/StatReport.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "money/Money.h"
#include "stats/StatConditionSet.h"
#include "stats/StatDateText.h"
#include "stats/StatKind.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/SqlText.h"

#include <cmath>

namespace StatReport {

namespace {

// "收据编号" from the box caption "收据编号:", "会计" from "会       计:".
QString conditionName(StatCondition condition)
{
    QString name = StatConditions::BoxCaption(condition);
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char(':'));
    name.remove(QChar(u'：'));
    return name;
}

// A sum of quantities as a plain number: no float noise, no exponent.
QString quantityText(double sum)
{
    // Rounding to six decimals removes float noise, and 'f' rules out an exponent. For example,
    // 0.1 + 0.2 gives "0.300000", which is trimmed to "0.3"; a tiny negative sum ends as "-0" and
    // is shown as "0".
    QString text = QString::number(std::round(sum * 1e6) / 1e6, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString ReceiptTitle()
{
    try {
        const DataSet query =
            Database::Query(SqlText().line(QStringLiteral(" select ReceiptTitle from tb_PrintSetting where id = 1 ")));
        // Only the first record's title is read.
        if (query.isOpen() && query.recordCount() > 0)
            return query.fieldByName(QStringLiteral("ReceiptTitle")).asString().trimmed();
    } catch (const std::exception &) {
        // The title block goes without the receipt title rather than no export at all.
    }
    return {};
}

StatReportSource Current()
{
    return {ReceiptTitle(), AppContext::instance().clock().now(), AppContext::instance().login().userName()};
}

QString PeriodText(const StatConditionSet &conditions)
{
    if (!conditions.isChecked(StatCondition::ReceiptDate))
        return QStringLiteral("统计期间：全部日期");
    // A default StatDateText uses the default locale, so the period's dates read like the grid's.
    const StatDateText dates;
    return QStringLiteral("统计期间：") + dates.dateText(conditions.from()) + QStringLiteral(" 至 ")
           + dates.dateText(conditions.to());
}

QString ConditionText(const StatConditionSet &conditions, const StatKind *kind)
{
    QStringList parts;
    for (StatCondition condition : AllStatConditions) {
        // The date is left to PeriodText; without a kind every checked condition is listed.
        if (condition == StatCondition::ReceiptDate || !conditions.isChecked(condition)
            || (kind && !kind->hasCondition(condition)))
            continue;
        // The product is looked for inside the names; the others are the same name.
        parts.append(conditionName(condition)
                     + (condition == StatCondition::Product ? QStringLiteral(" 包含 ") : QStringLiteral(" = "))
                     + conditions.value(condition));
    }
    // Including voided receipts is listed whatever the kind.
    if (conditions.includeVoided())
        parts.append(QStringLiteral("包含作废收据"));
    return QStringLiteral("统计条件：") + (parts.isEmpty() ? QStringLiteral("无") : parts.join(QStringLiteral("；")));
}

QStringList Heading(const StatConditionSet &conditions, const StatReportSource &source, const StatKind *kind)
{
    QStringList lines;
    if (!source.receiptTitle.isEmpty())
        lines.append(source.receiptTitle);
    lines.append(PeriodText(conditions));
    lines.append(ConditionText(conditions, kind));
    // The time of making uses a fixed format, not the locale.
    lines.append(QStringLiteral("制表时间：") + source.madeAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                 + QStringLiteral("    制表人：")
                 + (source.account.isEmpty() ? QStringLiteral("（未登录）") : source.account));
    return lines;
}

QStringList TotalRow(const StatKind &kind, const QList<QStringList> &rows)
{
    return TotalRow(kind.columns(), rows, kind.voided);
}

QStringList TotalRow(const QList<StatColumn> &columns, const QList<QStringList> &rows,
                     bool (*isVoided)(const QStringList &row))
{
    // Amounts add up as whole cents in integers so that totals come out exact; quantities stay
    // double.
    QList<qint64> cents(columns.size(), 0);
    QList<double> quantities(columns.size(), 0.0);
    int voided = 0;
    for (const QStringList &row : rows) {
        // A voided row is skipped before summing but still counts in rows.size().
        if (isVoided && isVoided(row)) {
            ++voided;
            continue;
        }
        for (int c = 0; c < columns.size(); ++c) {
            // row.value gives an empty text for a missing cell, so short rows and blanks add
            // nothing.
            if (!columns.at(c).summed || row.value(c).trimmed().isEmpty())
                continue;
            if (columns.at(c).kind == StatColumnKind::Money)
                cents[c] += std::llround(MyHelper::ParseMoney(row.at(c)) * 100.0);
            else
                quantities[c] += row.at(c).trimmed().toDouble();
        }
    }

    QStringList total;
    bool counted = false;
    for (int c = 0; c < columns.size(); ++c) {
        const StatColumn &column = columns.at(c);
        // Column 0 always holds "合计", even when it is summed.
        if (c == 0) {
            total.append(QStringLiteral("合计"));
        } else if (column.summed) {
            total.append(column.kind == StatColumnKind::Money ? MyHelper::FormatMoney(double(cents.at(c)) / 100.0)
                                                              : quantityText(quantities.at(c)));
        } else if (!counted && column.kind == StatColumnKind::Text) {
            counted = true;
            QString count = QStringLiteral("共 %1 条").arg(rows.size());
            if (voided > 0)
                count += QStringLiteral("（作废 %1 条未计入）").arg(voided);
            total.append(count);
        } else {
            // Other columns get blanks, so the total row has one cell per column.
            total.append(QString());
        }
    }
    return total;
}

ExportTable Table(const StatKind &kind, const StatConditionSet &conditions, const QList<QStringList> &rows,
                  const StatReportSource &source)
{
    // The kind's own columns and voided test are used.
    return Table(kind, kind.columns(), conditions, rows, source, kind.voided);
}

ExportTable Table(const StatKind &kind, const QList<StatColumn> &columns, const StatConditionSet &conditions,
                  const QList<QStringList> &rows, const StatReportSource &source,
                  bool (*voided)(const QStringList &row))
{
    ExportTable table = ExportTable::Of(kind.caption, columns, rows);
    // Passing the kind drops the conditions it does not have from the heading.
    table.heading = Heading(conditions, source, &kind);
    table.totals = TotalRow(columns, rows, voided);
    return table;
}

} // namespace StatReport

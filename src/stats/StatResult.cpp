/*
 * Converts open statistics queries into grid rows with their count and total, and into chart
 * points. Columns resolves field positions once per query. It defers any missing-field error to
 * the first read through DataSet::fieldByName, so a missing column throws only where it is used.
 * Receipts formats through ReceiptRows, then numbers the rows and tallies voided rows apart from
 * the total. Totals are kept in cents, parsed back from each amount as the grid writes it.
 * IsVoidedReceiptRow and IsVoidedSaleRow later recognise voided rows by the status text or the
 * product mark that these functions write.
 */
#include "stats/StatResult.h"

#include "money/Money.h"
#include "stats/StatDateText.h"
#include "storage/DataSet.h"
#include "storage/ReceiptSql.h"

#include <cmath>

QString StatResult::caption() const
{
    // For example, count 3 with totalCents 1250 gives the count and the formatted 12.5 amount. A
    // note on voided rows follows only when there are some.
    QString text = QStringLiteral("统计结果 - 记录总数: ") + QString::number(count) + QStringLiteral("    销售总额: ")
                   + MyHelper::FormatMoney(total());
    if (voidedCount > 0)
        text += QStringLiteral("    （其中作废 %1 条，未计入销售总额）").arg(voidedCount);
    return text;
}

namespace StatResults {

namespace {

// Column positions looked up once, so that filling many rows costs no name
// look-ups.
class Columns
{
public:
    // Each name's index is looked up here; a name the result lacks is kept as a negative index
    // until at() asks for it.
    Columns(const DataSet &query, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            m_names.append(QString::fromLatin1(name));
            m_index.append(query.fieldIndex(m_names.last()));
        }
    }
    // The column of the i-th name; throws when the result lacks it.
    int at(int i, const DataSet &query) const
    {
        const int index = m_index.at(i);
        if (index < 0)
            query.fieldByName(m_names.at(i)); // throws the unknown-field error
        return index;
    }

private:
    QStringList m_names;
    QList<int> m_index;
};

QString text(const DataSet &query, int row, int column)
{
    return Field(query.value(row, column)).asString();
}

QString money(const DataSet &query, int row, int column)
{
    // The amount text as the grid shows it, formatted from the field's floating value.
    return MyHelper::FormatMoney(Field(query.value(row, column)).asFloat());
}

// The product of voided receipts' lines carries this mark.
QString voidedMark()
{
    return QStringLiteral("（作废）");
}

qint64 cents(const QString &moneyText)
{
    // The amount is parsed back from its text so that the total matches what the grid shows.
    // llround keeps "12.35" at 1235, where a truncation of 1234.999… would lose a cent.
    return std::llround(MyHelper::ParseMoney(moneyText) * 100.0);
}

// The status of a row; a result without the column holds no voided rows.
QString status(const DataSet &query, int row, int column)
{
    // An empty status is later read as the normal status.
    return column < 0 ? QString() : query.value(row, column).toString();
}

} // namespace

namespace {

// The columns of a receipt row and their formats, looked up once per query.
class ReceiptRowFormat
{
public:
    // Status is looked up on its own rather than through Columns: a result without it must not
    // throw, it simply has no voided rows.
    explicit ReceiptRowFormat(const DataSet &query)
        : m_columns(query, {"ReceiptNO", "ReceiptDate", "PayUnit", "PayType", "Accountant", "Payee", "TotalMoney",
                            "Remark", "RealName"}),
          m_status(query.fieldIndex(QStringLiteral("Status")))
    {
    }

    // The texts of the row, column 0 holding `number`.
    QStringList texts(const DataSet &query, int r, const QString &number) const
    {
        const Columns &c = m_columns;
        const QString state = status(query, r, m_status);
        // Eleven texts in the grid's order: number, receipt columns 1–9, then the status.
        // Positions 7 and 10 must stay where AmountColumn and StatusColumn point.
        return {number,
                text(query, r, c.at(0, query)),
                m_dates.format(query.value(r, c.at(1, query))),
                text(query, r, c.at(2, query)),
                text(query, r, c.at(3, query)),
                text(query, r, c.at(4, query)),
                text(query, r, c.at(5, query)),
                money(query, r, c.at(6, query)),
                text(query, r, c.at(7, query)),
                text(query, r, c.at(8, query)),
                state.isEmpty() ? ReceiptSql::NormalStatus() : state};
    }

private:
    Columns m_columns;
    int m_status;
    StatDateText m_dates;
};

// The columns of ReceiptRowFormat's texts that the totals read.
constexpr int AmountColumn = 7;
constexpr int StatusColumn = 10;

} // namespace

QList<QStringList> ReceiptRows(const DataSet &query)
{
    const int count = query.recordCount();
    const ReceiptRowFormat format(query);
    QList<QStringList> rows;
    rows.reserve(count);
    // Running numbers stay empty here; Receipts fills them, and a paged list numbers rows by their
    // place.
    for (int r = 0; r < count; ++r)
        rows.append(format.texts(query, r, QString()));
    return rows;
}

StatResult Receipts(const DataSet &query)
{
    StatResult result;
    result.rows = ReceiptRows(query);
    result.count = int(result.rows.size());
    for (qsizetype r = 0; r < result.rows.size(); ++r) {
        QStringList &row = result.rows[r];
        // Numbers start at 1 in query order: row r = 0 shows "1".
        row[0] = QString::number(r + 1);
        // A voided receipt still counts in `count`, but its amount stays out of totalCents.
        if (row.at(StatusColumn) == ReceiptSql::VoidStatus())
            ++result.voidedCount;
        else
            result.totalCents += cents(row.at(AmountColumn));
    }
    return result;
}

StatResult ReceiptTotals(const DataSet &query)
{
    StatResult result;
    const Columns c(query, {"ReceiptCount", "Total", "VoidedCount"});
    const int count = c.at(0, query), total = c.at(1, query), voided = c.at(2, query);
    // The columns are resolved before the empty check, so a missing column throws even when the
    // query returned no row; no row gives zeros.
    if (query.recordCount() < 1)
        return result;
    result.count = static_cast<int>(Field(query.value(0, count)).asInteger());
    // The total is rounded through its amount text, as Receipts rounds each row.
    result.totalCents = cents(money(query, 0, total));
    result.voidedCount = static_cast<int>(Field(query.value(0, voided)).asInteger());
    return result;
}

StatResult Sales(const DataSet &query)
{
    StatResult result;
    result.count = query.recordCount();
    const Columns c(query, {"Product", "ProUnit", "TotalNum", "Price", "SubTotal"});
    const int statusColumn = query.fieldIndex(QStringLiteral("Status"));
    result.rows.reserve(result.count);
    for (int r = 0; r < result.count; ++r) {
        const QString amount = money(query, r, c.at(4, query));
        QString product = text(query, r, c.at(0, query));
        // The voided line stays listed with its amount, but its product text gets the mark and its
        // amount is left out of the total.
        if (status(query, r, statusColumn) == ReceiptSql::VoidStatus()) {
            ++result.voidedCount;
            product += voidedMark();
        } else {
            result.totalCents += cents(amount);
        }
        result.rows.append({QString::number(r + 1), product, text(query, r, c.at(1, query)),
                            text(query, r, c.at(2, query)), money(query, r, c.at(3, query)), amount});
    }
    return result;
}

StatResult ReceiptLines(const DataSet &query)
{
    StatResult result;
    result.count = query.recordCount();
    const Columns c(query, {"ReceiptNO", "Product", "ProUnit", "Num", "Price", "SubTotal", "Remark"});
    result.rows.reserve(result.count);
    for (int r = 0; r < result.count; ++r) {
        const QString amount = money(query, r, c.at(5, query));
        // Every line counts towards the total; lines carry no voided check here.
        result.totalCents += cents(amount);
        result.rows.append({QString::number(r + 1), text(query, r, c.at(0, query)), text(query, r, c.at(1, query)),
                            text(query, r, c.at(2, query)), text(query, r, c.at(3, query)),
                            money(query, r, c.at(4, query)), amount, text(query, r, c.at(6, query))});
    }
    return result;
}

StatChartData ReceiptChart(const DataSet &query)
{
    StatChartData data;
    const int count = query.recordCount();
    const Columns c(query, {"ReceiptDate", "TotalMoney"});
    const StatDateText dates;
    for (int r = 0; r < count; ++r) {
        // Labels use the same date formatting as the receipt grid's date column.
        data.labels.append(dates.format(query.value(r, c.at(0, query))));
        // Chart values are the raw floating amounts, not rounded through their text.
        data.values.append(Field(query.value(r, c.at(1, query))).asFloat());
    }
    return data;
}

StatChartData SaleChart(const DataSet &query)
{
    StatChartData data;
    const int count = query.recordCount();
    const Columns c(query, {"Product", "SubTotal"});
    for (int r = 0; r < count; ++r) {
        data.labels.append(text(query, r, c.at(0, query)));
        data.values.append(Field(query.value(r, c.at(1, query))).asFloat());
    }
    return data;
}

bool IsVoidedReceiptRow(const QStringList &row)
{
    // A row shorter than eleven texts gives an empty value, so it is not voided.
    return row.value(StatusColumn) == ReceiptSql::VoidStatus();
}

bool IsVoidedSaleRow(const QStringList &row)
{
    // Sale rows have no status column; the mark at the end of the product text (column 1) is what
    // identifies them.
    return row.value(1).endsWith(voidedMark());
}

} // namespace StatResults

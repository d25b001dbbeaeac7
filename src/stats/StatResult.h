#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DataSet;

// The rows of a statistics grid (without its caption row) with the count and
// the total that the result caption shows.
struct StatResult {
    QList<QStringList> rows;
    int count = 0;
    // The total of the amount column as written (each amount rounded to two
    // decimals first), in cents so that it adds up exactly.
    qint64 totalCents = 0;
    // Rows of voided receipts ("包含作废收据"): listed and marked, but
    // their amounts are not in the total.
    int voidedCount = 0;

    double total() const { return static_cast<double>(totalCents) / 100.0; }
    // "统计结果 - 记录总数: " + count + "    销售总额: " + the total as an amount
    // text, and how many voided rows it leaves out of the total.
    QString caption() const;
};

// The points of a chart: one per record, in the order of the query.
struct StatChartData {
    QStringList labels;
    QList<double> values;
};

// Turning an open statistics query into grid rows or chart points. A query
// that did not open throws ClosedDataSetError before anything is produced;
// an amount that is no number throws ConversionError.
namespace StatResults {

// sgMain: 序号, 收据编号, 开单日期, 交款单位, 付款方式, 会计, 收款人, 总金额, 收据备注, 创建用户, 状态.
StatResult Receipts(const DataSet &query);
// The rows of Receipts() as it writes them, the running numbers left empty:
// a list read a page at a time numbers its rows by their place.
QList<QStringList> ReceiptRows(const DataSet &query);
// sg1: 序号, 产品名称, 产品单位, 数量, 单价, 金额; the product of voided
// receipts' lines marked "（作废）".
StatResult Sales(const DataSet &query);
// The count, total and voided count of StatQueries::ReceiptTotals' row, as
// Receipts() makes them from every row; no rows.
StatResult ReceiptTotals(const DataSet &query);
// sgDetail: 序号, 收据编号, 产品名称, 单位, 数量, 单价, 金额, 明细备注.
StatResult ReceiptLines(const DataSet &query);

// Receipt date (as the grid writes it) against total amount.
StatChartData ReceiptChart(const DataSet &query);
// Product against summed line amount.
StatChartData SaleChart(const DataSet &query);

// Whether a row of Receipts() or Sales() stands for voided receipts.
bool IsVoidedReceiptRow(const QStringList &row);
bool IsVoidedSaleRow(const QStringList &row);

} // namespace StatResults

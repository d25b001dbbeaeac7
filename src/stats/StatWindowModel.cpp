/*
 * Holds one statistics window's state: the conditions, the show style, the trend and the last
 * numeric result and chart. The result and the chart each keep the conditions and trend they were
 * run under. prepare and rereadShared load the settings that both windows share, and runRefusal is
 * meant to be asked before run. run reads everything on a long read and only then commits it, so
 * sorting, export and receipt detail all read committed state. A numeric run may hold a paged list
 * in m_pages instead of rows in m_result, and the readers check m_pages first.
 */
#include "stats/StatWindowModel.h"

#include "money/Money.h"

#include "stats/ExportFormat.h"
#include "stats/StatQueries.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "storage/SqlText.h"
#include "ui/GridSortOrder.h"

#include <vector>

StatWindowModel::StatWindowModel(const StatKind &kind) : m_kind(&kind)
{
}

void StatWindowModel::prepare(const QDate &today)
{
    // prepare also resets the dates to today; rereadShared keeps them and reloads only the shared
    // style and switches.
    m_style = StatShowStyles::Read();
    m_conditions.resetDates(today);
    m_conditions.loadSwitches();
}

void StatWindowModel::rereadShared()
{
    m_style = StatShowStyles::Read();
    m_conditions.loadSwitches();
}

bool StatWindowModel::switchCondition(StatCondition condition, bool on)
{
    m_conditions.setChecked(condition, on);
    // The switch changes in memory either way; the return says only whether it could be stored.
    return m_conditions.storeSwitch(condition);
}

bool StatWindowModel::chooseStyle(StatShowStyle style)
{
    m_style = style;
    // Exports are allowed only while the numeric grid is the chosen style.
    m_exportsAllowed = style == StatShowStyle::Numeric;
    return StatShowStyles::Write(style);
}

namespace {

// The grid of a run: the kind's, or the trend's when it was summed by period.
const QList<StatColumn> &columnsOf(const StatKind &kind, StatTrend trend)
{
    return trend == StatTrend::None ? kind.columns() : StatTrends::Columns(trend);
}

} // namespace

const QList<StatColumn> &StatWindowModel::columns() const
{
    return columnsOf(*m_kind, m_resultTrend);
}

std::optional<QString> StatWindowModel::runRefusal() const
{
    const bool dated = m_conditions.isChecked(StatCondition::ReceiptDate);
    // A bad date range is refused first; a daily trend is then refused when the date condition is
    // off, or when the range is too long.
    if (dated) {
        if (auto refusal = StatPeriods::RangeRefusal(m_conditions.from(), m_conditions.to()))
            return refusal;
    }
    return StatTrends::Refusal(m_trend, dated, m_conditions.from(), m_conditions.to());
}

bool StatWindowModel::run()
{
    // The read takes copies only: a cancelled statistic finishes unseen.
    const StatKind *kind = m_kind;
    const StatTrend trend = m_trend;
    const SqlText statement =
        trend == StatTrend::None ? kind->statement(m_conditions) : kind->trend(m_conditions, trend);
    // Periods without receipts are shown as zero across the chosen dates.
    std::optional<StatDateRange> range;
    if (m_conditions.isChecked(StatCondition::ReceiptDate))
        range = StatDateRange{m_conditions.from(), m_conditions.to()};
    const bool numeric = m_style == StatShowStyle::Numeric;
    // Receipts without a trend are too many to read whole: the grid reads
    // them a page at a time, the caption from their totals.
    std::optional<PagedRows::Definition> list;
    SqlText totals;
    // Only a numeric run without a trend, of a kind that offers pages, reads a paged list plus a
    // totals statement.
    if (numeric && trend == StatTrend::None && kind->pages) {
        list = kind->pages(m_conditions);
        totals = kind->totals(m_conditions);
    }
    struct Reading {
        StatResult result;
        std::shared_ptr<PagedRows> pages;
        StatChartData chart;
    };
    std::optional<Reading> reading = ADOHelper::ReadLong(
        QStringLiteral("正在统计，请稍候…"), [kind, statement, numeric, trend, range, list, totals] {
            Reading read;
            if (list) {
                read.result = kind->totalsResult(Database::Query(totals));
                // The totals counted the same receipts: the list takes their
                // number rather than counting them again.
                read.pages = PagedRows::OpenFirstPage(*list);
                // The count is set only when the list has not counted its rows itself.
                if (read.pages->countPending())
                    read.pages->setCounted(read.result.count);
                return read;
            }
            const DataSet query = Database::Query(statement);
            if (trend != StatTrend::None) {
                // Fill pads the periods with zeros across the chosen dates when the date condition
                // is on.
                const QList<StatTrendPoint> points = StatTrends::Fill(trend, StatTrends::Read(trend, query), range);
                if (numeric)
                    read.result = StatTrends::Result(trend, points);
                else
                    read.chart = StatTrends::Chart(trend, points);
            } else if (numeric) {
                read.result = kind->result(query);
            } else {
                read.chart = kind->chart(query);
            }
            return read;
        });
    // Everything is read before anything changes: a statistic that failed or
    // was cancelled leaves the result, the chart and what is shown as they were.
    if (!reading)
        return false;
    // A numeric run replaces only the result side and a chart run only the chart side, so the
    // other stays available.
    if (numeric) {
        m_result = std::move(reading->result);
        m_pages = std::move(reading->pages);
        // Export and detail use these copies, not the conditions as edited since the run.
        m_resultConditions = m_conditions;
        m_resultTrend = trend;
        m_hasResult = true;
        m_showsChart = false;
    } else {
        m_chart = std::move(reading->chart);
        m_chartConditions = m_conditions;
        m_chartTrend = trend;
        m_showsChart = true;
    }
    return true;
}

QString StatWindowModel::resultCaption() const
{
    // Before the first successful numeric run, only the plain caption shows.
    return m_hasResult ? m_result.caption() : QStringLiteral("统计结果");
}

void StatWindowModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns().size())
        return;
    if (m_pages) {
        const bool descending = order == Qt::DescendingOrder;
        // A paged list sorts itself, and only when the column or the direction actually changes.
        if (m_pages->sortColumn() != column || m_pages->sortDescending() != descending)
            m_pages->sort(column, descending);
        return;
    }
    if (m_result.rows.size() < 2)
        return;
    GridSortOrder::SortRows(
        m_result.rows, [column](const QStringList &row) { return column < row.size() ? row.at(column) : QString(); },
        order);
}

std::optional<QList<QStringList>> StatWindowModel::resultRows() const
{
    if (!m_pages)
        return m_result.rows;
    // The paged list reads every row on a long read; nullopt when that read does not finish.
    return ADOHelper::ReadLong(QStringLiteral("正在读取统计结果…"), [pages = m_pages] { return pages->allTexts(); });
}

StatResult StatWindowModel::receiptLines(const QString &receiptNO) const
{
    // Receipt lines are looked up only when the kind has a receipt-number column and the result is
    // not per period.
    if (m_kind->receiptNOColumn < 0 || m_resultTrend != StatTrend::None)
        return {};
    DataSet query;
    ADOHelper::GetQuery(query, StatQueries::ReceiptLines(receiptNO));
    return StatResults::ReceiptLines(query);
}

std::optional<ExportTable> StatWindowModel::exportTable(const StatReportSource &source) const
{
    const std::optional<QList<QStringList>> rows = resultRows();
    if (!rows)
        return std::nullopt;
    // Before the first run the (empty) result stands under the conditions shown.
    // A trend's rows are periods, none of them voided.
    return StatReport::Table(*m_kind, columns(), m_hasResult ? m_resultConditions : m_conditions, *rows, source,
                             m_resultTrend == StatTrend::None ? m_kind->voided : nullptr);
}

ExportTable StatWindowModel::chartTable(const StatReportSource &source, const QImage &picture) const
{
    // The name and the amount as the grid of the same run heads them.
    const QList<StatColumn> &grid = columnsOf(*m_kind, m_chartTrend);
    QString name;
    QString amount = QStringLiteral("金额");
    // The first Text column names the label and the last Money column names the amount. For a
    // monthly trend, this gives "月份" and "金额".
    for (const StatColumn &column : grid) {
        if (column.kind == StatColumnKind::Text && name.isEmpty())
            name = column.header;
        if (column.kind == StatColumnKind::Money)
            amount = column.header;
    }
    if (name.isEmpty())
        name = QStringLiteral("名称");
    const QList<StatColumn> columns{{QStringLiteral("序号"), 60, StatColumnKind::RunningNumber},
                                    {name, 240, StatColumnKind::Text},
                                    {amount, 140, StatColumnKind::Money, true}};
    QList<QStringList> rows;
    rows.reserve(m_chart.labels.size());
    for (qsizetype i = 0; i < m_chart.labels.size(); ++i)
        rows.append({QString::number(i + 1), m_chart.labels.at(i), MyHelper::FormatMoney(m_chart.values.value(i))});
    ExportTable table = StatReport::Table(*m_kind, columns, m_chartConditions, rows, source);
    // The picture rides along with the table; the report places it under the rows.
    table.chart = picture;
    return table;
}

QString StatWindowModel::proposedExportName(const QDate &today) const
{
    // The name is derived from the window's caption and the given day.
    return ExportFormats::ProposedName(caption(), today);
}

#include "stats/StatWindowModel.h"

#include "stats/ExportFormat.h"
#include "stats/StatQueries.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"
#include "ui/GridSortOrder.h"

#include <vector>

StatWindowModel::StatWindowModel(const StatKind &kind) : m_kind(&kind)
{
}

void StatWindowModel::prepare(const QDate &today)
{
    m_style = StatShowStyles::Read();
    m_conditions.resetDates(today);
    m_conditions.loadSwitches();
}

bool StatWindowModel::switchCondition(StatCondition condition, bool on)
{
    m_conditions.setChecked(condition, on);
    return m_conditions.storeSwitch(condition);
}

bool StatWindowModel::chooseStyle(StatShowStyle style)
{
    m_style = style;
    m_exportsAllowed = style == StatShowStyle::Numeric;
    return StatShowStyles::Write(style);
}

void StatWindowModel::run()
{
    DataSet query;
    ADOHelper::GetQuery(query, m_kind->statement(m_conditions));
    // Everything is read before anything changes: a query that did not open
    // leaves the result, the chart and what is shown as they were.
    if (m_style == StatShowStyle::Numeric) {
        StatResult result = m_kind->result(query);
        m_result = std::move(result);
        m_hasResult = true;
        m_showsChart = false;
    } else {
        StatChartData chart = m_kind->chart(query);
        m_chart = std::move(chart);
        m_showsChart = true;
    }
}

QString StatWindowModel::resultCaption() const
{
    return m_hasResult ? m_result.caption() : QStringLiteral("统计结果");
}

void StatWindowModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns().size() || m_result.rows.size() < 2)
        return;
    GridSortOrder::SortRows(
        m_result.rows, [column](const QStringList &row) { return column < row.size() ? row.at(column) : QString(); },
        order);
}

StatResult StatWindowModel::receiptLines(int row) const
{
    const int column = m_kind->receiptNOColumn;
    if (column < 0)
        return {};
    const QList<QStringList> &rows = m_result.rows;
    const QString receiptNO = row >= 0 && row < rows.size() ? rows.at(row).value(column) : QString();
    DataSet query;
    ADOHelper::GetQuery(query, StatQueries::ReceiptLines(receiptNO));
    return StatResults::ReceiptLines(query);
}

ExportTable StatWindowModel::exportTable() const
{
    return ExportTable::Of(caption(), columns(), m_result.rows);
}

QString StatWindowModel::proposedExportName(const QDate &today) const
{
    return ExportFormats::ProposedName(caption(), today);
}

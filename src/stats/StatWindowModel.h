#pragma once

#include "stats/ExportTable.h"
#include "stats/StatConditionSet.h"
#include "stats/StatKind.h"
#include "stats/StatReport.h"
#include "stats/StatResult.h"
#include "stats/StatShowStyle.h"
#include "stats/StatTrend.h"

#include <QDate>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>

class PagedRows;

// The state and rules of a statistics window, without a widget: the
// conditions, the display style, the result of the last grid run with the
// caption the window shows for it, the points of the last chart run, and the
// table the three exports write. The window reads its fields into the
// conditions and the style, runs, and shows what the model holds.
class StatWindowModel
{
public:
    // kind must outlive the model (the kinds of StatKinds are static).
    explicit StatWindowModel(const StatKind &kind);

    const StatKind &kind() const { return *m_kind; }
    const QString &caption() const { return m_kind->caption; }
    // The columns of the result: the kind's own, or those of the trend the
    // last grid run summed.
    const QList<StatColumn> &columns() const;

    StatConditionSet &conditions() { return m_conditions; }
    const StatConditionSet &conditions() const { return m_conditions; }

    // What every showing of the window starts from: the dates from a month
    // before today to today, the remembered switches and the remembered style.
    void prepare(const QDate &today);
    // What the other statistics window may have changed meanwhile: the
    // switches and the style, reread; the dates and texts stay.
    void rereadShared();
    // The user switched a condition: it is remembered for both windows.
    // False when the settings file could not be written.
    bool switchCondition(StatCondition condition, bool on);

    StatShowStyle style() const { return m_style; }
    // The style the list shows; the next run uses it.
    void setStyle(StatShowStyle style) { m_style = style; }
    // The user chose a style: it is remembered, and the exports are allowed
    // only with the grid. Nothing is redrawn before the next run. False when
    // the settings file could not be written.
    bool chooseStyle(StatShowStyle style);
    // True until the user chooses a chart style; a remembered chart style
    // selected when the window is shown does not forbid them.
    bool exportsAllowed() const { return m_exportsAllowed; }

    // "汇总方式": the next run lists the kind's rows or sums them per month or day.
    StatTrend trend() const { return m_trend; }
    void setTrend(StatTrend trend) { m_trend = trend; }
    // The trend of the result shown (None: the kind's own rows).
    StatTrend resultTrend() const { return m_resultTrend; }

    // The hint that refuses the next run before any query: a start after the
    // end (when the date condition is on), a daily trend without the date
    // condition or over more than StatTrends::MaxDays days. nullopt: it runs.
    std::optional<QString> runRefusal() const;

    // Runs the statement over the conditions. With the grid style the result
    // is replaced (rows in the order of the query; for a kind that reads its
    // rows a page at a time without a trend, the pages and the totals); with
    // a chart style the chart points are, and the result stays as it was. The statement runs
    // as a long read (off the interface thread, with "取消"); false when the
    // user cancelled. Throws ClosedDataSetError when it failed (the failure
    // has been reported: a statement refused, an amount that is no number).
    // Either way nothing changes.
    bool run();
    // Whether the last run drew a chart; false before any run.
    bool showsChart() const { return m_showsChart; }

    // The result of the last grid run; empty before the first. Its rows are
    // empty when the rows are read a page at a time (pages()); count, total
    // and voided count are there either way.
    const StatResult &result() const { return m_result; }
    // The rows of the last grid run read a page at a time, shared with the
    // grid that shows them; null when the result holds its rows.
    std::shared_ptr<PagedRows> pages() const { return m_pages; }
    // Every row of the last grid run in the order shown: the result's rows,
    // or the pages read whole as a long read. nullopt when the user
    // cancelled; throws ClosedDataSetError when the read failed (reported).
    std::optional<QList<QStringList>> resultRows() const;
    // The result group's caption: "统计结果" before the first grid run, then
    // with the count and the total of the result.
    QString resultCaption() const;
    // The points of the last chart run.
    const StatChartData &chartData() const { return m_chart; }

    // Puts the result rows in the order of one column by the rule the grid
    // sorts with, so that the rows here stay the rows the grid shows; pages
    // are sorted on the database, unless the grid showing them already did.
    // Throws DatabaseError when a page read fails.
    void sortRows(int column, Qt::SortOrder order);

    // Receipt statistics: the lines of the receipt numbered receiptNO (as a
    // row of the result shows it; empty: no row), the number taken as it
    // stands. A kind whose rows are no receipts, or a trend, has no lines
    // (and runs no query). Throws as run().
    StatResult receiptLines(const QString &receiptNO) const;

    // What the three exports and the print write: the title block made by
    // source and the conditions of the last run, the caption row, then the
    // result rows as the grid shows them (resultRows) with the kind and
    // width of every column, and the total row (StatReport::Table). nullopt
    // when the user cancelled reading the rows; throws as resultRows().
    std::optional<ExportTable> exportTable(const StatReportSource &source = {}) const;
    // What a printed chart shows: the title block of the chart's own run,
    // its points as rows (a running number, the name, the amount) with their
    // total, and the picture of the chart.
    ExportTable chartTable(const StatReportSource &source, const QImage &picture) const;
    // caption + "(统计时间yyyy年MM月dd日)", without extension.
    QString proposedExportName(const QDate &today) const;

private:
    const StatKind *m_kind;
    StatConditionSet m_conditions;
    // The conditions the result was made under: the fields may have changed since.
    StatConditionSet m_resultConditions;
    StatShowStyle m_style = StatShowStyle::Numeric;
    bool m_exportsAllowed = true;
    bool m_showsChart = false;
    bool m_hasResult = false;
    StatTrend m_trend = StatTrend::None;
    StatTrend m_resultTrend = StatTrend::None;
    StatResult m_result;
    std::shared_ptr<PagedRows> m_pages;
    StatChartData m_chart;
    StatConditionSet m_chartConditions;
    StatTrend m_chartTrend = StatTrend::None;
};

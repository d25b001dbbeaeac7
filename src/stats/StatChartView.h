#pragma once

#include "stats/StatChartLayout.h"
#include "stats/StatResult.h"
#include "stats/StatShowStyle.h"

#include <QChartView>
#include <QList>

class QAbstractSeries;
class QBarCategoryAxis;
class QGraphicsSimpleTextItem;

// The chart of a statistics window (objectName "dbcht1"): one series
// ("Series1") of the chosen kind fed with one point per record, each point
// in its own colour, flat, its value written beside it. Category labels turn
// and thin out so that they never overlap; a pie writes name, amount and
// share beside every slice and gathers the tiny ones. Hovering a point shows
// its label and value.
class StatChartView : public QChartView
{
    Q_OBJECT

public:
    explicit StatChartView(QWidget *parent = nullptr);

    // Replaces the series with one of the style's kind titled title, fed with
    // data; the chart's title becomes title as well. Numeric draws nothing.
    void draw(StatShowStyle style, const QString &title, const StatChartData &data);

    StatShowStyle style() const { return m_style; }
    QAbstractSeries *series() const { return m_series; }
    QString seriesTitle() const;
    int pointCount() const { return int(m_data.values.size()); }
    // The category labels as the axis writes them (invisible ones empty,
    // the lines of a wrapped one apart by "\n").
    QStringList visibleCategories() const;
    int categoryAngle() const;
    bool categoriesTruncated() const;
    // The value marks currently written (those shown).
    QStringList valueMarks() const;

    // More points than this get no value marks: they would cover the chart.
    static constexpr int MaxValueMarks = 80;
    // Up to this many points a zero value keeps its mark.
    static constexpr int ZeroMarksUpTo = 12;
    // Up to this many bars each get their own colour.
    static constexpr int MaxColouredBars = 60;

private:
    void clearChart();
    void buildBars();
    void buildXY();
    void buildPie();
    void addAxes();
    void relayout();
    void placeMarks();
    void showTip(int index, bool state);
    static QColor colourAt(int index);

    StatShowStyle m_style = StatShowStyle::Bar;
    QString m_title;
    StatChartData m_data;
    QAbstractSeries *m_series = nullptr;
    QBarCategoryAxis *m_categoryAxis = nullptr;
    StatChartLayout::AxisLabels m_fit;
    QStringList m_shownLabels; // the axis' labels as written, before Categories()
    QList<QGraphicsSimpleTextItem *> m_marks;
    QGraphicsSimpleTextItem *m_note = nullptr;
    bool m_relayouting = false;
};

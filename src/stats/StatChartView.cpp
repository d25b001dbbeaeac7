/*
 * Draws a statistics result as a bar, pie, line, area or point chart inside a chart view. draw()
 * replaces the whole chart through clearChart(), keeps style, title and data, and hands off to one
 * builder; the bar and XY builders then call addAxes(), while the pie gets no axes. relayout()
 * closes every draw and runs again on each plot-area change of the current chart: it fits the
 * category labels through StatChartLayout, then places the value marks and the pie note. m_series,
 * m_categoryAxis, m_marks and m_note all point into the current chart and are reset whenever it is
 * replaced.
 */
#include "stats/StatChartView.h"

#include "money/Money.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace {

// Formats the text of every value mark, pie label and tool tip with MyHelper::FormatMoney.
QString markText(double value)
{
    return MyHelper::FormatMoney(value);
}

} // namespace

StatChartView::StatChartView(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("dbcht1"));
    setRenderHint(QPainter::Antialiasing);
    // Until the first chart run: an empty bar series titled after the field it shows.
    draw(StatShowStyle::Bar, QStringLiteral("TotalMoney"), {});
    // draw() gave the placeholder chart the field name as its title; blanking it leaves the first
    // chart untitled while its series still carries that name.
    chart()->setTitle(QString());
}

// Example: index 0 gives hue 210, index 1 gives 347.508 cut to 347, and index 2 gives 485.016 mod
// 360, cut to 125; saturation and value stay fixed, so only the hue tells colours apart.
QColor StatChartView::colourAt(int index)
{
    // Hues a golden angle apart: neighbours always differ clearly.
    return QColor::fromHsv(int(std::fmod(210.0 + index * 137.508, 360.0)), 150, 215);
}

void StatChartView::clearChart()
{
    // A fresh chart each time: axes removed from a shown chart leave their
    // drawn labels and grid lines behind in the scene.
    auto *c = new QChart;
    c->setTheme(QChart::ChartThemeLight);
    c->setBackgroundRoundness(0);
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->hide();
    QFont titleFont = c->titleFont();
    titleFont.setPointSizeF(13);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);
    // Each change of the plot area reruns relayout(), so labels and marks follow the new geometry.
    connect(c, &QChart::plotAreaChanged, this, [this] { relayout(); });
    // The marks and the note belong to the old chart and go with it.
    m_marks.clear();
    // These pointers lead into the old chart, which is deleted below; m_fit is emptied so the new
    // axis' first fit counts as a change.
    m_note = nullptr;
    m_series = nullptr;
    m_categoryAxis = nullptr;
    m_fit = {};
    // The old chart's connections to this view are cut before it is swapped out and deleted, so
    // nothing it emits on the way out reaches relayout().
    QChart *old = chart();
    old->disconnect(this);
    setChart(c);
    delete old;
}

void StatChartView::draw(StatShowStyle style, const QString &title, const StatChartData &data)
{
    // Numeric returns before clearChart(), so the chart already shown stays as it was.
    if (style == StatShowStyle::Numeric)
        return;
    clearChart();
    // The builders read m_style, m_title and m_data, so these must be stored before the switch.
    m_style = style;
    m_title = title;
    m_data = data;
    chart()->setTitle(title);
    switch (style) {
    case StatShowStyle::Bar:
        buildBars();
        break;
    case StatShowStyle::Pie:
        buildPie();
        break;
    case StatShowStyle::Line:
    case StatShowStyle::Area:
    case StatShowStyle::Point:
        buildXY();
        break;
    case StatShowStyle::Numeric:
        break;
    }
    // Labels name every point; a legend would only repeat them.
    chart()->legend()->setVisible(false);
    // Every builder sets m_series; seriesTitle() reads the title back from the series name.
    if (m_series) {
        m_series->setObjectName(QStringLiteral("Series1"));
        m_series->setName(title);
    }
    // Lays out labels and marks for the new chart at once instead of waiting for a plot-area
    // change.
    relayout();
}

QString StatChartView::seriesTitle() const
{
    return m_series ? m_series->name() : QString();
}

// Needs at least as many labels as values. Up to MaxColouredBars points builds n stacked sets,
// each zero except at its own index; with n = 3, set 0 holds {v0, 0, 0}, set 1 {0, v1, 0} and set
// 2 {0, 0, v2}, so each category shows one coloured bar. Above that limit, one plain set in the
// first colour carries every value.
void StatChartView::buildBars()
{
    const int n = pointCount();
    QAbstractBarSeries *bars = nullptr;
    if (n <= MaxColouredBars) {
        // One set per point, stacked, so that every bar has its own colour
        // and stands centred on its category.
        bars = new QStackedBarSeries;
        for (int i = 0; i < n; ++i) {
            auto *set = new QBarSet(m_data.labels.at(i));
            QList<qreal> values(n, 0.0);
            values[i] = m_data.values.at(i);
            set->append(values);
            set->setColor(colourAt(i));
            set->setBorderColor(colourAt(i).darker(130));
            bars->append(set);
        }
    } else {
        bars = new QBarSeries;
        auto *set = new QBarSet(m_title);
        QList<qreal> values;
        values.reserve(n);
        for (double v : m_data.values)
            values.append(v);
        set->append(values);
        set->setColor(colourAt(0));
        set->setBorderColor(colourAt(0).darker(130));
        bars->append(set);
    }
    bars->setBarWidth(0.7);
    // In both layouts the hovered index is the category, which is also the index into m_data.
    connect(bars, &QAbstractBarSeries::hovered, this,
            [this](bool state, int index, QBarSet *) { showTip(index, state); });
    chart()->addSeries(bars);
    m_series = bars;
    // addAxes() attaches the axes to m_series, so the series must be set first.
    addAxes();
}

// Point i is placed at x = i, matching the category index used by the axis, the marks and the tool
// tip.
void StatChartView::buildXY()
{
    const int n = pointCount();
    QXYSeries *xy = nullptr;
    QLineSeries *line = nullptr;
    if (m_style == StatShowStyle::Point) {
        auto *scatter = new QScatterSeries;
        scatter->setMarkerSize(11);
        scatter->setBorderColor(Qt::white);
        xy = scatter;
    } else {
        line = new QLineSeries;
        // Dots on a line are drawn only up to MaxValueMarks points, the same limit as the value
        // marks.
        line->setPointsVisible(n <= MaxValueMarks);
        xy = line;
    }
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i)
        points.append(QPointF(i, m_data.values.at(i)));
    xy->replace(points);
    const QColor colour = colourAt(0);
    xy->setColor(colour);
    // Only scatter points get a colour each, and only up to MaxValueMarks; beyond that they all
    // keep the first colour.
    if (m_style == StatShowStyle::Point && n <= MaxValueMarks) {
        for (int i = 0; i < n; ++i)
            xy->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, colourAt(i));
    }
    // The hover position is rounded to the nearest index; x = 2.4 gives point 2.
    const auto hover = [this, xy](const QPointF &point, bool state) { showTip(int(std::lround(point.x())), state); };

    if (m_style == StatShowStyle::Area) {
        // Only the area goes into the chart; the line series serves as its upper boundary.
        auto *area = new QAreaSeries(line);
        QColor fill = colour;
        fill.setAlpha(110);
        area->setBrush(fill);
        area->setPen(QPen(colour.darker(120), 2));
        area->setPointsVisible(n <= MaxValueMarks);
        connect(area, &QAreaSeries::hovered, this, hover);
        chart()->addSeries(area);
        m_series = area;
    } else {
        QPen pen(colour, 2.5);
        // A scatter keeps its white marker border; only a line gets the 2.5 px pen.
        if (line)
            xy->setPen(pen);
        connect(xy, &QXYSeries::hovered, this, hover);
        chart()->addSeries(xy);
        m_series = xy;
    }
    addAxes();
}

void StatChartView::buildPie()
{
    int skipped = 0;
    // PieSlices returns the slices to draw and counts the left-out ones in skipped; arms holds one
    // arm length per slice, by the same index.
    const QList<StatChartLayout::PieSlice> slices = StatChartLayout::PieSlices(m_data.labels, m_data.values, &skipped);
    auto *pie = new QPieSeries;
    pie->setPieSize(0.58);
    QFont font = this->font();
    font.setPointSizeF(9);
    const QList<double> arms = StatChartLayout::PieLabelArms(slices);
    for (int i = 0; i < slices.size(); ++i) {
        const StatChartLayout::PieSlice &s = slices.at(i);
        auto *slice = new QPieSlice(s.label, s.value);
        slice->setLabel(
            QStringLiteral("%1  %2（%3%）").arg(s.label, markText(s.value), QString::number(s.share * 100.0, 'f', 1)));
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(arms.at(i));
        slice->setLabelFont(font);
        slice->setColor(colourAt(i));
        slice->setBorderColor(Qt::white);
        // The slice is pulled out while the pointer is over it.
        connect(slice, &QPieSlice::hovered, this, [slice](bool state) {
            slice->setExploded(state);
            if (state)
                QToolTip::showText(QCursor::pos(), slice->label());
        });
        pie->append(slice);
    }
    chart()->addSeries(pie);
    m_series = pie;
    if (skipped > 0) {
        // The note is a child item of the chart, so it goes with the chart; relayout() places it.
        m_note =
            new QGraphicsSimpleTextItem(QStringLiteral("另有 %1 项金额不大于零，饼图中未画出。").arg(skipped), chart());
        m_note->setBrush(QColor(0x80, 0x40, 0x00));
    }
}

// The y range always includes zero, because low and high both start at 0. Values {-50, 200} give
// low -50 and high 200, so the range becomes -50 to 230 (12 % of 250 added on top) before
// applyNiceNumbers rounds it; empty or all-zero data gives 0 to 1.12.
void StatChartView::addAxes()
{
    auto *x = new QBarCategoryAxis;
    x->append(StatChartLayout::Categories(m_data.labels));
    // m_shownLabels records the labels as written, so relayout() can tell when they need
    // rewriting.
    m_shownLabels = m_data.labels;
    QFont labelFont = x->labelsFont();
    labelFont.setPointSizeF(8.5);
    x->setLabelsFont(labelFont);
    x->setGridLineVisible(false);
    // Labels are thinned out instead: a cut label ("…") tells nothing.
    x->setTruncateLabels(false);
    auto *y = new QValueAxis;
    double low = 0, high = 0;
    for (double v : m_data.values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (high <= low)
        high = low + 1;
    y->setRange(low, high + (high - low) * 0.12); // room for the value marks
    y->applyNiceNumbers();
    // A span under 10 gets two decimals on the axis, a wider span none.
    y->setLabelFormat(high - low < 10 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    m_series->attachAxis(x);
    m_series->attachAxis(y);
    m_categoryAxis = x;
}

void StatChartView::relayout()
{
    // The axis changes below can change the plot area and so call relayout() again; the flag stops
    // that call from running inside this one.
    if (m_relayouting)
        return;
    m_relayouting = true;
    if (m_categoryAxis) {
        const QFontMetrics metrics(m_categoryAxis->labelsFont());
        int widest = 0;
        for (const QString &label : m_data.labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const int axisLength = int(chart()->plotArea().width());
        // FitLabels picks a step (thinning) and an angle from the widest label, the label height
        // and the axis length.
        StatChartLayout::AxisLabels fit =
            StatChartLayout::FitLabels(pointCount(), widest, metrics.height(), axisLength);
        // Too long to stand side by side: a few lines each where the slots
        // are wide enough (a few long product names), else turned.
        QStringList shown = m_data.labels;
        if (fit.angle != 0) {
            const QStringList wrapped = StatChartLayout::WrappedLabels(
                m_data.labels, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); },
                metrics.height(), axisLength);
            // An empty result means wrapping does not fit; the turned, thinned fit then stays. A
            // usable wrap replaces it with the default fit.
            if (!wrapped.isEmpty()) {
                fit = {};
                shown = wrapped;
            }
        }
        // The axis is refilled only when the step or the texts changed, so repeated plot-area
        // signals do not rebuild it.
        if (fit.step != m_fit.step || shown != m_shownLabels) {
            m_categoryAxis->clear();
            m_categoryAxis->append(StatChartLayout::Categories(shown, fit.step));
            m_shownLabels = shown;
        }
        if (fit.angle != m_fit.angle)
            m_categoryAxis->setLabelsAngle(fit.angle);
        m_fit = fit;
    }
    placeMarks();
    if (m_note) {
        const QRectF plot = chart()->plotArea();
        // The note sits at the bottom-left corner inside the plot area.
        m_note->setPos(plot.left(), plot.bottom() - m_note->boundingRect().height());
    }
    m_relayouting = false;
}

void StatChartView::placeMarks()
{
    const int n = pointCount();
    // A pie, a missing series, or more than MaxValueMarks points gets no marks at all.
    if (!m_series || m_style == StatShowStyle::Pie || n > MaxValueMarks) {
        qDeleteAll(m_marks);
        m_marks.clear();
        return;
    }
    // clearChart() empties m_marks, so every new draw creates marks again; later calls only move
    // them.
    if (m_marks.size() != n) {
        qDeleteAll(m_marks);
        m_marks.clear();
        QFont font = this->font();
        font.setPointSizeF(8);
        for (int i = 0; i < n; ++i) {
            auto *mark = new QGraphicsSimpleTextItem(markText(m_data.values.at(i)), chart());
            mark->setFont(font);
            mark->setBrush(QColor(0x33, 0x33, 0x33));
            mark->setZValue(10);
            m_marks.append(mark);
        }
    }
    const QRectF plot = chart()->plotArea();
    // A slot is the plot width shared by all points; 600 px over 12 points gives 50 px.
    const double slot = n > 0 ? plot.width() / n : plot.width();
    int widest = 0;
    for (const QGraphicsSimpleTextItem *mark : m_marks)
        widest = std::max(widest, int(mark->boundingRect().width()));
    // Marks stand upright above their points while they fit, else they turn.
    const bool turned = widest + 4 > slot;
    for (int i = 0; i < n; ++i) {
        QGraphicsSimpleTextItem *mark = m_marks.at(i);
        const double value = m_data.values.at(i);
        const QPointF at = chart()->mapToPosition(QPointF(i, value), m_series);
        const QRectF box = mark->boundingRect();
        // Bar marks sit 3 px from the value, marks on lines and points 7 px.
        const double lift = m_style == StatShowStyle::Bar ? 3 : 7;
        mark->setRotation(turned ? -90 : 0);
        if (turned) {
            // Turned -90°, the text runs upward from its position, so its width becomes its
            // height. A positive value starts lift above the point; a negative one starts lift
            // plus the text width below it, so the text ends lift below.
            const double y = value >= 0 ? at.y() - lift : at.y() + lift + box.width();
            mark->setPos(at.x() - box.height() / 2, y);
        } else {
            const double y = value >= 0 ? at.y() - lift - box.height() : at.y() + lift;
            mark->setPos(at.x() - box.width() / 2, y);
        }
        // Over many points (every day of a month) "0.00" over each empty
        // period only hides the marks that count; the tool tip still tells.
        mark->setVisible(plot.adjusted(-2, -40, 2, 40).contains(at) && !(value == 0 && n > ZeroMarksUpTo));
    }
}

void StatChartView::showTip(int index, bool state)
{
    // An index outside 0..pointCount()-1, such as a rounded hover position past the last point,
    // hides the tip instead.
    if (!state || index < 0 || index >= pointCount()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(),
                       m_data.labels.at(index) + QStringLiteral("：") + markText(m_data.values.at(index)));
}

// Empty when there is no category axis, as for a pie.
QStringList StatChartView::visibleCategories() const
{
    QStringList out;
    if (!m_categoryAxis)
        return out;
    for (QString label : m_categoryAxis->categories()) {
        // Strips the word joiner and zero-width space and non-joiner characters that the axis
        // texts may carry.
        label.remove(QChar(0x2060));
        label.remove(QChar(0x200B));
        label.remove(QChar(0x200C));
        if (label.startsWith(QStringLiteral("<div"))) // wrapped, as rich text
            label = QTextDocumentFragment::fromHtml(label).toPlainText().replace(QChar::LineSeparator, u'\n');
        out.append(label);
    }
    return out;
}

bool StatChartView::categoriesTruncated() const
{
    // addAxes() turns truncation off, so this reports what the axis itself says.
    return m_categoryAxis && m_categoryAxis->labelsTruncated();
}

int StatChartView::categoryAngle() const
{
    return m_categoryAxis ? m_categoryAxis->labelsAngle() : 0;
}

QStringList StatChartView::valueMarks() const
{
    QStringList out;
    // Only marks shown count; hidden zeros and marks outside the plot are left out.
    for (const QGraphicsSimpleTextItem *mark : m_marks)
        if (mark->isVisible())
            out.append(mark->text());
    return out;
}

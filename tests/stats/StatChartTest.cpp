// The chart stays legible: category labels turn and thin out instead of
// overlapping, repeated labels keep their own categories, a pie gathers its
// tiny slices and leaves out what a pie cannot show.

#include "stats/StatChartLayout.h"
#include "stats/StatChartView.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QPieSeries>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(StatChartLayoutTest, CategoriesStayUniqueAndThinOut)
{
    const QStringList labels{"A", "B", "A", "C", "A"};
    const QStringList all = StatChartLayout::Categories(labels);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), labels.size());
    EXPECT_EQ(all.at(0), "A");
    EXPECT_TRUE(all.at(2).startsWith("A"));

    const QStringList thinned = StatChartLayout::Categories(labels, 2);
    EXPECT_EQ(QSet<QString>(thinned.begin(), thinned.end()).size(), labels.size());
    EXPECT_TRUE(thinned.at(1).trimmed().remove(QRegularExpression("[\\x{200B}\\x{200C}\\x{2060}]")).isEmpty());
}

TEST(StatChartLayoutTest, LabelsTurnThenThinOutAsPointsGrow)
{
    const auto fit = [](int count) { return StatChartLayout::FitLabels(count, 120, 14, 900); };
    EXPECT_EQ(fit(5).angle, 0);
    EXPECT_EQ(fit(20).angle, -45);
    EXPECT_EQ(fit(50).angle, -90);
    EXPECT_EQ(fit(50).step, 1);
    const StatChartLayout::AxisLabels many = fit(2000);
    EXPECT_EQ(many.angle, -90);
    // Every written label has at least its line height of room.
    EXPECT_GE(900.0 / 2000 * many.step, 14.0);
}

TEST(StatChartLayoutTest, PieGathersTinySlicesAndSkipsNonPositiveValues)
{
    QStringList labels;
    QList<double> values;
    for (int i = 0; i < 10; ++i) {
        labels << QStringLiteral("大%1").arg(i);
        values << 1000;
    }
    for (int i = 0; i < 40; ++i) {
        labels << QStringLiteral("小%1").arg(i);
        values << 5;
    }
    labels << "refund"
           << "zero";
    values << -50 << 0;
    int skipped = 0;
    const QList<StatChartLayout::PieSlice> slices = StatChartLayout::PieSlices(labels, values, &skipped);
    EXPECT_EQ(skipped, 2);
    ASSERT_EQ(slices.size(), 11);
    EXPECT_EQ(slices.last().label, QStringLiteral("其他（40项）"));
    EXPECT_DOUBLE_EQ(slices.last().value, 200);
    double share = 0;
    for (const auto &s : slices)
        share += s.share;
    EXPECT_NEAR(share, 1.0, 1e-9);

    // A few slices are all shown, however small.
    const QList<StatChartLayout::PieSlice> few = StatChartLayout::PieSlices({"a", "b"}, {1000, 1});
    EXPECT_EQ(few.size(), 2);
}

// Two narrow neighbours near the top or bottom of the pie: the label nearer
// that pole reaches further out; beside the pie labels keep the short arm.
TEST(StatChartLayoutTest, NarrowNeighboursNearTopOrBottomPartTheirLabels)
{
    using namespace StatChartLayout;
    struct Case {
        const char *name;
        QList<double> values;
        QList<double> arms;
    };
    const double S = ShortArm, L = LongArm;
    const Case cases[] = {
        // The last two end just left of the top; the last is nearer to it.
        {"top", {256, 18, 680, 471, 68, 50}, {S, S, S, S, S, L}},
        // Around the bottom the first of the two is nearer to it.
        {"bottom", {47, 4, 4, 45}, {S, L, S, S}},
        {"beside", {20, 4, 4, 72}, {S, S, S, S}},
        {"wide neighbours", {10, 80, 10}, {S, S, S}},
    };
    for (const Case &c : cases) {
        QStringList labels;
        for (int i = 0; i < c.values.size(); ++i)
            labels << QString::number(i);
        EXPECT_EQ(PieLabelArms(PieSlices(labels, c.values)), c.arms) << c.name;
    }
}

TEST(StatChartViewTest, FiftyDatedBarsKeepTheirLabelsApartAndShowTheirValues)
{
    StatChartView view;
    view.resize(1000, 600);
    view.show();
    StatChartData data;
    for (int i = 0; i < 50; ++i) {
        data.labels << QStringLiteral("2015/4/%1 12:30:00").arg(1 + i % 28);
        data.values << 100.0 + i * 37.25;
    }
    view.draw(StatShowStyle::Bar, QStringLiteral("收据统计"), data);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.categoryAngle(), -90);
    EXPECT_FALSE(view.categoriesTruncated());
    const QStringList written = view.visibleCategories();
    ASSERT_EQ(written.size(), 50);
    // Turned labels need a line of height each: the written ones fit the axis.
    const QFontMetrics metrics(QFont(view.font().family(), 9));
    int shown = 0;
    for (const QString &label : written)
        shown += label.isEmpty() ? 0 : 1;
    EXPECT_LE(shown * metrics.height(), view.chart()->plotArea().width() * 1.05);
    EXPECT_EQ(view.valueMarks().size(), 50);
    EXPECT_EQ(view.valueMarks().at(1), "137.25");

    view.draw(StatShowStyle::Line, QStringLiteral("收据统计"), data);
    EXPECT_EQ(view.series()->type(), QAbstractSeries::SeriesTypeLine);
    EXPECT_EQ(view.valueMarks().size(), 50);
    view.draw(StatShowStyle::Area, QStringLiteral("收据统计"), data);
    EXPECT_EQ(view.series()->type(), QAbstractSeries::SeriesTypeArea);
    view.draw(StatShowStyle::Point, QStringLiteral("收据统计"), data);
    EXPECT_EQ(view.series()->type(), QAbstractSeries::SeriesTypeScatter);
    EXPECT_EQ(view.seriesTitle(), QStringLiteral("收据统计"));
}

// Switching a shown chart from bars to a pie leaves nothing of the bars'
// axes on the screen: the scene holds what a new view showing the pie holds.
TEST(StatChartViewTest, PieAfterBarsShowsNoLeftOverAxis)
{
    StatChartData data;
    data.labels = QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    data.values = {1, 2, 3};
    const auto visibleItems = [](StatChartView &view) {
        int n = 0;
        for (QGraphicsItem *item : view.scene()->items())
            n += item->isVisible() ? 1 : 0;
        return n;
    };
    StatChartView fresh;
    fresh.resize(900, 500);
    fresh.draw(StatShowStyle::Pie, QStringLiteral("销量统计"), data);
    fresh.show();
    QApplication::processEvents();

    StatChartView used;
    used.resize(900, 500);
    used.show();
    used.draw(StatShowStyle::Bar, QStringLiteral("销量统计"), data);
    QApplication::processEvents();
    used.draw(StatShowStyle::Pie, QStringLiteral("销量统计"), data);
    QApplication::processEvents();
    EXPECT_TRUE(used.chart()->axes().isEmpty());
    EXPECT_EQ(visibleItems(used), visibleItems(fresh));
}

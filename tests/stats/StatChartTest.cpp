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

// Long names where there is room beside each other are written in a few
// lines, whole; where there is not, they are turned as before.
TEST(StatChartLayoutTest, LongNamesWrapIntoTheirSlotsOrAreTurned)
{
    // Every character 10 wide, lines 14 high.
    const auto width = [](const QString &text) { return int(text.size()) * 10; };
    const QStringList names{QStringLiteral("得力复印纸七十克五百张每包五包每箱"), QStringLiteral("HP LaserJet CF230A"),
                            QStringLiteral("胶水<强力>&快干")};
    // 3 slots of 300, 293 to write in: one to two lines each.
    const QStringList wrapped = StatChartLayout::WrappedLabels(names, width, 14, 900);
    ASSERT_EQ(wrapped.size(), 3);
    const QString centred = QStringLiteral("<div align=\"center\">%1</div>");
    EXPECT_EQ(wrapped.at(0), centred.arg(QStringLiteral("得力复印纸七十克五百张每包五包每箱")));
    // 3 slots of 100 (93 to write in): nine characters a line, words kept
    // whole, centred under the bar.
    const QStringList narrow = StatChartLayout::WrappedLabels(names, width, 14, 300);
    ASSERT_EQ(narrow.size(), 3);
    EXPECT_EQ(narrow.at(0), centred.arg(QStringLiteral("得力复印纸七十克五<br>百张每包五包每箱")));
    EXPECT_EQ(narrow.at(1), centred.arg(QStringLiteral("HP<br>LaserJet<br>CF230A")));
    EXPECT_EQ(narrow.at(2), centred.arg(QStringLiteral("胶水&lt;强力&gt;&amp;快干")));
    // Four lines needed, or slots narrower than three lines are high: turned.
    EXPECT_TRUE(StatChartLayout::WrappedLabels(names, width, 14, 180).isEmpty());
    EXPECT_TRUE(
        StatChartLayout::WrappedLabels(QStringList(20, QStringLiteral("很长的产品名称")), width, 14, 900).isEmpty());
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

// A month of days shows the values of the days that had receipts, not
// "0.00" over every empty one; a short chart keeps its zero.
TEST(StatChartViewTest, EmptyDaysOfALongTrendCarryNoZeroMark)
{
    StatChartView view;
    view.resize(1000, 560);
    view.show();
    StatChartData days;
    for (int day = 1; day <= 30; ++day) {
        days.labels << QStringLiteral("2015-04-%1").arg(day, 2, 10, QLatin1Char('0'));
        days.values << (day == 20 ? 1151.0 : day == 21 ? 534.0 : 0.0);
    }
    view.draw(StatShowStyle::Bar, QStringLiteral("收据统计"), days);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.valueMarks(), (QStringList{"1151.00", "534.00"}));

    StatChartData few;
    few.labels = QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    few.values = {5.0, 0.0, 7.5};
    view.draw(StatShowStyle::Bar, QStringLiteral("收据统计"), few);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.valueMarks(), (QStringList{"5.00", "0.00", "7.50"}));
}

// A few long product names stand under their bars whole, in lines,
// instead of turned and cut off at the chart's lower edge.
TEST(StatChartViewTest, FewLongNamesAreWrittenWholeUnderTheirBars)
{
    StatChartView view;
    view.resize(1000, 560);
    view.show();
    StatChartData data;
    const QStringList names{QStringLiteral("得力 A4 复印纸 70g 500张/包 5包/箱 整箱装"), QStringLiteral("订书机"),
                            QStringLiteral("办公桌椅套装（含转椅、文件柜、屏风隔断）"), QStringLiteral("胶水")};
    for (int i = 0; i < names.size(); ++i) {
        data.labels << names.at(i);
        data.values << 100.0 * (i + 1);
    }
    view.draw(StatShowStyle::Bar, QStringLiteral("销售统计"), data);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.categoryAngle(), 0);
    EXPECT_FALSE(view.categoriesTruncated());
    const QStringList written = view.visibleCategories();
    ASSERT_EQ(written.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QString whole = written.at(i);
        EXPECT_EQ(whole.remove(u'\n').remove(u' '), QString(names.at(i)).remove(u' ')) << i;
    }
    EXPECT_TRUE(written.at(0).contains(u'\n'));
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

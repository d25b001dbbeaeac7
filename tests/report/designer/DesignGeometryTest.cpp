/*
 * Tests the designer's geometry and naming helpers on small hand-built templates. The cases cover
 * half-millimetre snapping, bands stacked from the top margin and mapping between band and paper
 * coordinates, alignment to the first rect, dragging resize handles, and where new bands are
 * inserted and how they are named.
 */
#include "report/designer/DesignGeometry.h"
#include "report/designer/DesignNames.h"

#include <gtest/gtest.h>

namespace {

using namespace DesignGeometry;

TEST(DesignGeometry, SnapsToHalfMillimetres)
{
    // The default grid is 0.5: 162.3 rounds to 162.5 and 162.2 rounds to 162.0.
    EXPECT_DOUBLE_EQ(snap(162.3), 162.5);
    EXPECT_DOUBLE_EQ(snap(162.2), 162.0);
    // −0.2 rounds to −0, which must come out as +0.
    EXPECT_DOUBLE_EQ(snap(-0.2), 0.0);
    EXPECT_FALSE(std::signbit(snap(-0.2))) << "no -0 written into files";
    EXPECT_DOUBLE_EQ(snap(7.26, 0), 7.26) << "a zero grid leaves the value";
}

// A page with 5 mm margins and bands 35, 7 and 25 mm high, in that order.
ReportTemplate threeBands()
{
    ReportTemplate t;
    t.page = ReportPageSetup{218, 130, 5, 5, 5, 5};
    for (double h : {35.0, 7.0, 25.0}) {
        ReportBand b;
        b.height = h;
        t.bands.append(b);
    }
    return t;
}

TEST(DesignGeometry, BandsStackFromTheTopMargin)
{
    const ReportTemplate t = threeBands();
    // Band 2 starts at 5 + 35 + 7 = 47. The design height is 5 + 67 + 5 = 77, counting both
    // margins.
    EXPECT_DOUBLE_EQ(bandTop(t, 0), 5);
    EXPECT_DOUBLE_EQ(bandTop(t, 2), 47);
    EXPECT_DOUBLE_EQ(designHeight(t), 77);
    // 4.9 lies in the top margin. 72 = 5 + 67 is the lower edge of the last band, which no band
    // owns.
    EXPECT_EQ(bandAt(t, 4.9), -1);
    EXPECT_EQ(bandAt(t, 39.9), 0);
    EXPECT_EQ(bandAt(t, 40), 1) << "a band's lower edge belongs to the next";
    EXPECT_EQ(bandAt(t, 72), -1);
    // Band 1 starts at 40 and the left margin is 5, so (10, 1) maps to (15, 41).
    EXPECT_EQ(toPaper(t, 1, QRectF(10, 1, 5, 5)), QRectF(15, 41, 5, 5));
    EXPECT_EQ(toBand(t, 1, QRectF(15, 41, 5, 5)), QRectF(10, 1, 5, 5));
}

TEST(DesignGeometry, AlignsToTheFirstRect)
{
    const QList<QRectF> rects = {QRectF(10, 10, 20, 4), QRectF(3, 30, 10, 8)};
    // The first rect has right edge 30, centre (20, 12) and bottom 14, so the second rect's x
    // becomes 20 for right alignment and 15 for centring, and its y becomes 8 for centring and 6
    // for bottom alignment.
    EXPECT_EQ(align(rects, Align::Left).at(1), QRectF(10, 30, 10, 8));
    EXPECT_EQ(align(rects, Align::Right).at(1), QRectF(20, 30, 10, 8));
    EXPECT_EQ(align(rects, Align::HCenter).at(1), QRectF(15, 30, 10, 8));
    EXPECT_EQ(align(rects, Align::VCenter).at(1), QRectF(3, 8, 10, 8));
    EXPECT_EQ(align(rects, Align::Bottom).at(1), QRectF(3, 6, 10, 8));
    EXPECT_EQ(align(rects, Align::SameSize).at(1), QRectF(3, 30, 20, 4));
    EXPECT_EQ(align(rects, Align::Top).at(0), rects.at(0)) << "the first stays";
}

TEST(DesignGeometry, DraggingAHandleSnapsAndNeverTurnsTheBoxInsideOut)
{
    const QRectF box(10, 10, 20, 10);
    // The mouse snaps to (40, 26), so the right and bottom edges move there: 30 wide, 16 high.
    EXPECT_EQ(dragHandle(box, false, 4, QPointF(40.2, 25.9)), QRectF(10, 10, 30, 16));
    // Dragging the left edge past the right edge at 30 stops it 0.5 short, leaving the minimum
    // width.
    EXPECT_EQ(dragHandle(box, false, 7, QPointF(50, 99)), QRectF(29.5, 10, 0.5, 10))
        << "left edge stops at the right one";
    EXPECT_EQ(dragHandle(box, false, 1, QPointF(0, 2.1)), QRectF(10, 2, 20, 18));
    // A line's end follows the mouse; its start stays.
    const QRectF line(5, 7, 185, 0);
    EXPECT_EQ(dragHandle(line, true, 1, QPointF(150.1, 7.2)), QRectF(QPointF(5, 7), QPointF(150, 7)));
}

TEST(DesignNames, NewBandsGoWhereTheyPrint)
{
    ReportTemplate t;
    const auto add = [&t](ReportBandType type, const char *name) {
        ReportBand b;
        b.type = type;
        b.name = QString::fromLatin1(name);
        t.bands.append(b);
    };
    add(ReportBandType::ReportTitle, "ReportTitle1");
    add(ReportBandType::MasterData, "MasterData1");
    add(ReportBandType::DataFooter, "Footer1");
    // The results show a page header following the report title, and a child following the current
    // band only when that band is the master.
    EXPECT_EQ(DesignNames::bandInsertPosition(t, ReportBandType::PageHeader, 0), 1);
    EXPECT_EQ(DesignNames::bandInsertPosition(t, ReportBandType::Child, 1), 2)
        << "child right after the current master";
    EXPECT_EQ(DesignNames::bandInsertPosition(t, ReportBandType::Child, 0), 3);
    EXPECT_EQ(DesignNames::bandInsertPosition(t, ReportBandType::PageFooter, 1), 3);
    EXPECT_EQ(DesignNames::bandInsertPosition(t, ReportBandType::ReportTitle, 2), 1);
    EXPECT_EQ(DesignNames::uniqueBandName(t, ReportBandType::MasterData), QStringLiteral("MasterData2"));
    // Names count per type and use a type prefix that can differ from the enum name.
    EXPECT_EQ(DesignNames::uniqueBandName(t, ReportBandType::Summary), QStringLiteral("ReportSummary1"));
}

} // namespace

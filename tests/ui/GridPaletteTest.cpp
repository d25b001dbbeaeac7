/*
 * Checks that grid colours meet the WCAG 2 contrast minimum of 4.5 to 1. It tests GridPalette's
 * declared colour pairs and also the pixels a StringGrid of each kind actually draws.
 * relativeLuminance and contrastRatio implement the formula and are tested first against known
 * values. mostContrasting finds the drawn text colour within a rectangle of a grabbed image.
 */
#include "ui/GridPalette.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance of an sRGB colour as WCAG 2 defines it.
double relativeLuminance(const QColor &colour)
{
    // Linearises one sRGB channel. For example, 0x77 is 119, c ≈ 0.467, and
    // ((0.467+0.055)/1.055)^2.4 ≈ 0.185. Since the weights add to 1, a grey's luminance equals its
    // channel value.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Order-independent and between 1 and 21: white on black gives 1.05/0.05 = 21. Grey 0x77 on
    // white gives 1.05/(0.185+0.05) ≈ 4.48.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(GridPaletteTest, ContrastRatioFollowsTheWcagFormula)
{
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::white, Qt::black, 21.0},
        {Qt::black, Qt::white, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << c.b.name().toStdString();
}

TEST(GridPaletteTest, EveryTextReadsAtLeastFourAndAHalfToOneOnItsBackground)
{
    const QList<GridPalette::ColourPair> pairs = GridPalette::AllPairs();
    ASSERT_FALSE(pairs.isEmpty());
    for (const GridPalette::ColourPair &pair : pairs) {
        EXPECT_TRUE(pair.text.isValid() && pair.background.isValid()) << pair.role.toStdString();
        EXPECT_GE(contrastRatio(pair.text, pair.background), 4.5)
            << pair.role.toStdString() << ": " << pair.text.name().toStdString() << " on "
            << pair.background.name().toStdString();
    }
}

// The colour of the rect's pixels that stands out most from its background:
// the drawn text.
QColor mostContrasting(const QImage &image, const QRect &rect, const QColor &background)
{
    // Starting from the background means a rectangle with no text returns the background itself.
    // That gives a ratio of 1, which fails the check.
    QColor best = background;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Strictly greater, so among pixels of equal contrast the first one scanned is kept.
            if (contrastRatio(pixel, background) > contrastRatio(best, background))
                best = pixel;
        }
    return best;
}

// What is drawn, not only what is set: a grid of each kind with a fixed
// column shows its captions and row numbers on the caption colour, with text
// that reads against it.
TEST(GridPaletteTest, CaptionsAndRowNumbersAreDrawnReadablyInEveryKindOfGrid)
{
    for (GridPalette::Kind kind : {GridPalette::Kind::List, GridPalette::Kind::Receipt, GridPalette::Kind::Picker}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StringGrid grid;
        grid.setStyleSheet(GridPalette::StyleSheet(kind));
        grid.setColCount(3);
        grid.setRowCount(4);
        // One fixed column makes column 0 a row-number column, which is expected to be painted in
        // the caption colour like the header.
        grid.setFixedCols(1);
        grid.setCaptions({QStringLiteral("序号"), QStringLiteral("名称及规格"), QStringLiteral("单价")});
        for (int r = 1; r < 4; ++r) {
            grid.setCells(0, r, QString::number(r));
            grid.setCells(1, r, QStringLiteral("打印纸"));
        }
        grid.resize(400, 200);
        grid.show();
        QApplication::processEvents();
        const QImage shot = grid.grab().toImage();
        const QColor caption = GridPalette::Caption().background;

        // visualRect is in viewport coordinates; shifting it by the viewport's position puts it in
        // the grid's coordinates, which are those of the grabbed image.
        const QRect numberCell = grid.visualRect(grid.model()->index(1, 0)).translated(grid.viewport()->pos());
        ASSERT_TRUE(numberCell.isValid());
        // Sampled a couple of pixels inside the cell, away from its edge lines, where only
        // background should be.
        EXPECT_EQ(shot.pixelColor(numberCell.topLeft() + QPoint(2, 2)).name(), caption.name());
        EXPECT_GE(contrastRatio(mostContrasting(shot, numberCell.adjusted(1, 1, -1, -1), caption), caption), 4.5);

        QHeaderView *header = grid.horizontalHeader();
        // The header has no cell rectangle of its own. It is built from the header's position, the
        // section's offset and size, and the header's height.
        const QRect captionCell(header->pos() + QPoint(header->sectionViewportPosition(1), 0),
                                QSize(header->sectionSize(1), header->height()));
        EXPECT_EQ(shot.pixelColor(captionCell.topLeft() + QPoint(3, 2)).name(), caption.name());
        EXPECT_GE(contrastRatio(mostContrasting(shot, captionCell.adjusted(1, 1, -2, -2), caption), caption), 4.5);

        // Data cells are measured against their kind's own cell background rather than the caption
        // colour.
        const GridPalette::ColourPair cells = GridPalette::Cells(kind);
        const QRect dataCell = grid.visualRect(grid.model()->index(1, 1)).translated(grid.viewport()->pos());
        EXPECT_GE(
            contrastRatio(mostContrasting(shot, dataCell.adjusted(1, 1, -1, -1), cells.background), cells.background),
            4.5);
    }
}

} // namespace

/*
 * Checks font resolution and ReportTextLayout, the measuring step that places text in a box.
 * FontResolver turns the face a template names into installed families, and the test confirms that
 * a receipt's characters then get real glyphs. ReportTextLayout::layout takes text, a
 * ReportTextStyle and a box size in millimetres and returns lines with baselines and widths in
 * layout units, the frame, the point size used and whether the text overflows. The tests cover
 * scaling with point size, alignment within padding, wrapping and shrinking, kept line breaks,
 * turned text and upright vertical text, converting with ReportUnits.
 */
#include "report/FontResolver.h"
#include "report/ReportTextLayout.h"
#include "report/ReportUnits.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// A style in the face 宋体 at the given point size, everything else left at its defaults.
ReportTextStyle style(double size = 10)
{
    ReportTextStyle s;
    s.font = ReportFont{QStringLiteral("宋体"), size};
    return s;
}

// Every face a template may name resolves to an installed face, and the
// glyphs of a receipt (Chinese, digits, the currency sign, the circled
// numbers) come from real glyphs, never from empty boxes.
TEST(FontResolver, EveryTemplateFaceDrawsChineseWithRealGlyphs)
{
    const QString sample = QStringLiteral("收款收据①存根（白）￥1,234.50 NO.");
    // The list includes a vertical face written with a leading '@' and a face that does not exist;
    // each must still resolve to at least one family whose first entry is installed.
    for (const char *face : {"宋体", "新宋体", "@新宋体", "黑体", "楷体", "仿宋", "微软雅黑", "Tahoma", "Arial",
                             "Times New Roman", "NoSuchFace"}) {
        const QString name = QString::fromUtf8(face);
        const QStringList families = FontResolver::families(name);
        ASSERT_FALSE(families.isEmpty()) << face;
        EXPECT_TRUE(QFontDatabase::hasFamily(families.first())) << face << " -> " << families.first().toStdString();
        const ReportTextLayout::Result r =
            ReportTextLayout::layout(sample, ReportTextStyle{ReportFont{name, 10}}, QSizeF(200, 10));
        ASSERT_FALSE(r.lines.isEmpty());
        // Glyph index 0 is a font's missing-character glyph, so any zero means some character of
        // the sample would print as an empty box.
        for (const QGlyphRun &run : r.lines.first().runs) {
            for (quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << face << " in " << run.rawFont().familyName().toStdString();
        }
    }
    // The Chinese serif faces, including the '@' form, map to Noto Serif CJK SC, while 黑体 and the
    // Latin face Tahoma map to Noto Sans CJK SC.
    EXPECT_EQ(FontResolver::families(QStringLiteral("宋体")).first(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(FontResolver::families(QStringLiteral("@新宋体")).first(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(FontResolver::families(QStringLiteral("黑体")).first(), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(FontResolver::families(QStringLiteral("Tahoma")).first(), QStringLiteral("Noto Sans CJK SC"));
}

TEST(TextLayout, FractionalPointSizesMeasureInProportion)
{
    const QString text = QStringLiteral("收款收据收款收据");
    const double w10 = ReportTextLayout::layout(text, style(10), QSizeF(200, 20)).lines.first().width;
    const double w105 = ReportTextLayout::layout(text, style(10.5), QSizeF(200, 20)).lines.first().width;
    // Eight ideographs are eight ems: 10 pt = 3.528 mm each.
    EXPECT_NEAR(w10 / ReportUnits::kUnitsPerMm, 8 * 10 * ReportUnits::kMmPerPoint, 0.05);
    // The 10.5 pt width must be 1.05 times the 10 pt width within 0.002, so fractional sizes are
    // not rounded to whole points.
    EXPECT_NEAR(w105 / w10, 1.05, 0.002);
}

TEST(TextLayout, AlignsWithinTheBoxAndItsPadding)
{
    ReportTextStyle s = style();
    const QSizeF box(50, 10);
    const double u = ReportUnits::kUnitsPerMm;
    s.hAlign = ReportHAlign::Left;
    const auto left = ReportTextLayout::layout(QStringLiteral("数量"), s, box);
    // Widths and baselines are in layout units, so padding in millimetres is multiplied by
    // kUnitsPerMm before comparing.
    EXPECT_NEAR(left.lines.first().baseline.x(), ReportTextLayout::kPaddingX * u, 1e-6);
    s.hAlign = ReportHAlign::Right;
    const auto right = ReportTextLayout::layout(QStringLiteral("数量"), s, box);
    EXPECT_NEAR(right.lines.first().baseline.x() + right.lines.first().width, (50 - ReportTextLayout::kPaddingX) * u,
                1e-6);
    s.hAlign = ReportHAlign::Center;
    s.vAlign = ReportVAlign::Center;
    const auto centred = ReportTextLayout::layout(QStringLiteral("数量"), s, box);
    // Twice the start plus the width equal to the box width means the space left and right of the
    // text is the same.
    EXPECT_NEAR(centred.lines.first().baseline.x() * 2 + centred.lines.first().width, 50 * u, 1e-6);
    EXPECT_FALSE(centred.overflows);
}

TEST(TextLayout, WrapsLongTextInsideTheWidthAndShrinksItToFitTheBox)
{
    const QString name = QStringLiteral("激光打印机硒鼓 CF226A 原装正品高容量超长型号名称");
    ReportTextStyle s = style();
    s.wordWrap = true;
    const QSizeF cell(54, 7);
    const auto wrapped = ReportTextLayout::layout(name, s, cell);
    ASSERT_GE(wrapped.lines.size(), 2);
    for (const auto &line : wrapped.lines)
        EXPECT_LE(line.width, (54 - 2 * ReportTextLayout::kPaddingX) * ReportUnits::kUnitsPerMm + 0.1);
    EXPECT_TRUE(wrapped.overflows) << "two lines of 10 pt are taller than 7 mm";

    // With shrinkToFit the size drops until the wrapped text fits, never below kMinShrinkPoints.
    s.shrinkToFit = true;
    const auto shrunk = ReportTextLayout::layout(name, s, cell);
    EXPECT_LT(shrunk.pointSize, 10);
    EXPECT_GE(shrunk.pointSize, ReportTextLayout::kMinShrinkPoints);
    EXPECT_FALSE(shrunk.overflows);

    const auto shortText = ReportTextLayout::layout(QStringLiteral("订书机"), s, cell);
    // Text that already fits keeps the style's 10 pt and a single line.
    EXPECT_EQ(shortText.pointSize, 10) << "text that fits keeps its size";
    EXPECT_EQ(shortText.lines.size(), 1);
}

TEST(TextLayout, KeepsLineBreaksOfTheText)
{
    // Both CRLF and a bare LF end a line, giving three lines whose baselines run downwards.
    const auto r = ReportTextLayout::layout(QStringLiteral("第一行\r\n第二行\n第三行"), style(), QSizeF(100, 30));
    ASSERT_EQ(r.lines.size(), 3);
    EXPECT_LT(r.lines.at(0).baseline.y(), r.lines.at(1).baseline.y());
    EXPECT_LT(r.lines.at(1).baseline.y(), r.lines.at(2).baseline.y());
}

TEST(TextLayout, TurnedTextLaysOutAlongTheBoxHeight)
{
    ReportTextStyle s = style();
    s.rotation = 270;
    const auto r = ReportTextLayout::layout(QStringLiteral("存根"), s, QSizeF(5, 64));
    const double u = ReportUnits::kUnitsPerMm;
    // For turned text the frame swaps the box's sides: the 5 by 64 box becomes a 64 by 5 frame in
    // layout units, for 270 and 90 alike.
    EXPECT_EQ(r.frame, QSizeF(64 * u, 5 * u));
    EXPECT_FALSE(r.overflows);
    s.rotation = 90;
    EXPECT_EQ(ReportTextLayout::layout(QStringLiteral("存根"), s, QSizeF(5, 64)).frame, QSizeF(64 * u, 5 * u));
}

TEST(TextLayout, UprightVerticalTextStacksCharactersDownOneColumn)
{
    ReportTextStyle s = style(9);
    s.rotation = 270;
    s.upright = true;
    s.hAlign = ReportHAlign::Center;
    s.vAlign = ReportVAlign::Center;
    s.wordWrap = true;
    const QString text = QStringLiteral("①存根(白)  ②客户(红)  ③财务(黄)");
    const auto r = ReportTextLayout::layout(text, s, QSizeF(5, 64));
    // The sample holds four blanks, two pairs, which take room but get no line, so every other
    // character gets one line of its own.
    EXPECT_EQ(r.lines.size(), text.size() - 4) << "one line per character, blanks only take room";
    EXPECT_FALSE(r.overflows);
    for (qsizetype i = 1; i < r.lines.size(); ++i) {
        EXPECT_GT(r.lines.at(i).baseline.y(), r.lines.at(i - 1).baseline.y());
        const double centre = r.lines.at(i).baseline.x() + r.lines.at(i).width / 2;
        // Each character's centre must sit within 0.05 mm of the middle of the 5 mm column.
        EXPECT_NEAR(centre, 2.5 * ReportUnits::kUnitsPerMm, 0.05 * ReportUnits::kUnitsPerMm)
            << "centred in the 5 mm column";
    }
    // Doubled, the text is too tall for one column, and since a second column does not fit in 5 mm
    // the layout overflows.
    const auto tooLong = ReportTextLayout::layout(text + text, s, QSizeF(5, 64));
    EXPECT_TRUE(tooLong.overflows) << "a second column does not fit 5 mm";
}

} // namespace

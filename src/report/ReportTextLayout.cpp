/*
 * Lays out report text in reference units without painting. layout picks the frame from the
 * rotation, then hands the text to layoutHorizontal (lines) or layoutUpright (columns). Both
 * functions split the text into paragraphs and shape it at the current size. With shrinkToFit they
 * lower the size by half a point until the text fits or reaches kMinShrinkPoints. They then place
 * the text by alignment and set overflows when anything stands outside the frame.
 */
#include "report/ReportTextLayout.h"

#include "report/FontResolver.h"
#include "report/ReportUnits.h"
#include "report/TextShaper.h"

namespace {

using Line = ReportTextLayout::Line;
using Result = ReportTextLayout::Result;
using ReportUnits::kUnitsPerMm;

constexpr double kPadX = ReportTextLayout::kPaddingX * kUnitsPerMm;
constexpr double kPadY = ReportTextLayout::kPaddingY * kUnitsPerMm;
constexpr double kEpsilon = 0.1; // a hundredth of a millimetre

QStringList paragraphs(const QString &text)
{
    // CRLF is replaced before a lone CR, so "a\r\nb" gives two paragraphs and not three. A text
    // without any break, including an empty one, is returned as one paragraph.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return {text};
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

// The lines of the text at this font, wrapped at `available` when asked.
QList<TextShaper::Line> shapeText(const QString &text, const QFont &font, bool wrap, double available)
{
    QList<TextShaper::Line> lines;
    for (const QString &para : paragraphs(text)) {
        QList<TextShaper::Line> shaped = TextShaper::shape(para, font);
        // The paragraph is wrapped only when its unwrapped first line is too wide. An empty result
        // becomes one blank line, so blank paragraphs keep their height.
        if (wrap && !shaped.isEmpty() && shaped.first().width > available + kEpsilon)
            shaped = TextShaper::shape(para, font, available);
        if (shaped.isEmpty())
            shaped.append(TextShaper::Line());
        lines.append(shaped);
    }
    return lines;
}

void layoutHorizontal(const QString &text, const ReportTextStyle &style, Result &result)
{
    const double availW = qMax(0.0, result.frame.width() - 2 * kPadX);
    const double availH = qMax(0.0, result.frame.height() - 2 * kPadY);
    double size = style.font.size;
    QFont font;
    QList<TextShaper::Line> lines;
    TextShaper::Metrics fm;
    for (;;) {
        font = FontResolver::referenceFont(style.font, size);
        fm = TextShaper::metrics(font);
        lines = shapeText(text, font, style.wordWrap, availW);
        // Shrinking stops when it is off, at the minimum size, or when the widest line and the
        // whole block fit. A single line skips the height test. Example: 12 pt that does not fit
        // is tried at 11.5, 11 and so on, down to 5.
        if (!style.shrinkToFit || size <= ReportTextLayout::kMinShrinkPoints)
            break;
        double widest = 0;
        for (const TextShaper::Line &l : lines)
            widest = qMax(widest, l.width);
        const bool heightOk = lines.size() <= 1 || fm.blockHeight(lines.size()) <= availH + kEpsilon;
        if (widest <= availW + kEpsilon && heightOk)
            break;
        size = qMax(ReportTextLayout::kMinShrinkPoints, size - 0.5);
    }
    result.pointSize = size;

    const double lh = fm.pitch();
    const double blockH = fm.blockHeight(lines.size());
    double top = kPadY;
    // Center uses the whole frame height and ignores the padding. A block that starts above the
    // frame counts as overflow.
    if (style.vAlign == ReportVAlign::Center)
        top = (result.frame.height() - blockH) / 2;
    else if (style.vAlign == ReportVAlign::Bottom)
        top = result.frame.height() - kPadY - blockH;
    result.overflows = blockH > result.frame.height() + kEpsilon || top < -kEpsilon;

    result.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TextShaper::Line &l = lines.at(i);
        double x = kPadX;
        if (style.hAlign == ReportHAlign::Center)
            x = (result.frame.width() - l.width) / 2;
        else if (style.hAlign == ReportHAlign::Right)
            x = result.frame.width() - kPadX - l.width;
        if (l.width > result.frame.width() + kEpsilon || x < -kEpsilon)
            result.overflows = true;
        // Blank lines emit nothing but still take their pitch, because i keeps counting.
        if (!l.runs.isEmpty())
            result.lines.append({QPointF(x, top + i * lh + fm.ascent), l.width, l.runs});
    }
}

// Maps each listed character to another code point and returns any other character unchanged. It
// receives single UTF-16 units only.
QChar verticalForm(QChar c)
{
    switch (c.unicode()) {
    case '(':
    case 0xFF08:
        return QChar(0xFE35);
    case ')':
    case 0xFF09:
        return QChar(0xFE36);
    case 0x3010:
        return QChar(0xFE3B);
    case 0x3011:
        return QChar(0xFE3C);
    case 0x300A:
        return QChar(0xFE3D);
    case 0x300B:
        return QChar(0xFE3E);
    case 0x2014:
        return QChar(0xFE31);
    case 0x2026:
        return QChar(0xFE19);
    default:
        return c;
    }
}

struct UprightChar {
    QString text;
    double advance; // down the column
};

// Vertical writing: characters stand upright one under the other; a column
// that is full continues in the next one to its left.
void layoutUpright(const QString &text, const ReportTextStyle &style, Result &result)
{
    const double availLen = qMax(0.0, result.frame.height() - 2 * kPadY);
    const double availAcross = qMax(0.0, result.frame.width() - 2 * kPadX);
    double size = style.font.size;
    QFont font;
    QList<QList<UprightChar>> columns;
    double em = 0;
    for (;;) {
        font = FontResolver::referenceFont(style.font, size);
        em = size * ReportUnits::kMmPerPoint * kUnitsPerMm;
        columns.clear();
        for (const QString &para : paragraphs(text)) {
            columns.append(QList<UprightChar>());
            double used = 0;
            for (qsizetype i = 0; i < para.size(); ++i) {
                // A surrogate pair is kept whole, so it never splits across columns. A space
                // advances half an em; every other character advances a full em.
                const qsizetype len = para.at(i).isHighSurrogate() && i + 1 < para.size() ? 2 : 1;
                const QString ch = len == 1 ? QString(verticalForm(para.at(i))) : para.mid(i, 2);
                i += len - 1;
                const double advance = ch == QLatin1String(" ") ? em / 2 : em;
                // A new column starts only when the current one already holds something. A
                // character longer than the column therefore goes in alone. Each paragraph starts
                // its own column.
                if (style.wordWrap && used + advance > availLen + kEpsilon && used > 0) {
                    columns.append(QList<UprightChar>());
                    used = 0;
                }
                columns.last().append({ch, advance});
                used += advance;
            }
        }
        if (!style.shrinkToFit || size <= ReportTextLayout::kMinShrinkPoints)
            break;
        double longest = 0;
        for (const auto &col : std::as_const(columns)) {
            double len = 0;
            for (const UprightChar &c : col)
                len += c.advance;
            longest = qMax(longest, len);
        }
        // The first column is one em wide and each further column adds 1.2 em. Example: 3 columns
        // at an em of 40 units give 40 + 2 × 48 = 136.
        const double across = em + (columns.size() - 1) * em * 1.2;
        if (longest <= availLen + kEpsilon && across <= availAcross + kEpsilon)
            break;
        size = qMax(ReportTextLayout::kMinShrinkPoints, size - 0.5);
    }
    result.pointSize = size;
    const double columnPitch = em * 1.2;
    const double blockW = em + (columns.size() - 1) * columnPitch;
    // Columns run from right to left; the block sits at the right (the top
    // of the turned frame), in the middle or at the left.
    double right = result.frame.width() - kPadX;
    // vAlign works across the width here, because the right side of the box is the top of the
    // turned frame.
    if (style.vAlign == ReportVAlign::Center)
        right = (result.frame.width() + blockW) / 2;
    else if (style.vAlign == ReportVAlign::Bottom)
        right = kPadX + blockW;
    if (blockW > result.frame.width() + kEpsilon)
        result.overflows = true;
    // The ideographic em box stands 0.88 em above the baseline.
    const double baselineInEm = 0.88 * em;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const auto &col = columns.at(c);
        double len = 0;
        for (const UprightChar &ch : col)
            len += ch.advance;
        double y = kPadY;
        if (style.hAlign == ReportHAlign::Center)
            y = (result.frame.height() - len) / 2;
        else if (style.hAlign == ReportHAlign::Right)
            y = result.frame.height() - kPadY - len;
        if (len > result.frame.height() + kEpsilon || y < -kEpsilon)
            result.overflows = true;
        // Column c is centred c pitches left of the first column. Each glyph is centred on that
        // line, with its baseline 0.88 em below y.
        const double centre = right - em / 2 - c * columnPitch;
        for (const UprightChar &ch : col) {
            if (ch.text != QLatin1String(" ")) {
                const QList<TextShaper::Line> shaped = TextShaper::shape(ch.text, font);
                if (!shaped.isEmpty()) {
                    const TextShaper::Line &glyph = shaped.first();
                    result.lines.append({QPointF(centre - glyph.width / 2, y + (ch.advance - em) / 2 + baselineInEm),
                                         glyph.width, glyph.runs});
                }
            }
            y += ch.advance;
        }
    }
}

} // namespace

ReportTextLayout::Result ReportTextLayout::layout(const QString &text, const ReportTextStyle &style,
                                                  const QSizeF &boxMm)
{
    Result result;
    const QSizeF box(boxMm.width() * kUnitsPerMm, boxMm.height() * kUnitsPerMm);
    // Only 90 and 270 swap the frame's sides. Example: a 30 × 10 mm box at 90 gives a frame 10 mm
    // wide and 30 mm tall. Upright text keeps the unturned box, because its columns run down the
    // box itself.
    const bool turned = style.rotation == 90 || style.rotation == 270;
    if (turned && style.upright) {
        result.frame = box;
        layoutUpright(text, style, result);
    } else {
        result.frame = turned ? box.transposed() : box;
        layoutHorizontal(text, style, result);
    }
    return result;
}

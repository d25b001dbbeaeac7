#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

// Shapes text at the reference resolution (ReportUnits) into glyph runs that
// the painter draws as they are, so that every text is shaped once: the
// measured width and the drawn glyphs are the same. Results are cached per
// thread (receipts repeat their captions, digits and names); the cache is
// bounded.
namespace TextShaper {

struct Line {
    QList<QGlyphRun> runs; // glyph positions relative to the start of the baseline
    double width = 0;      // reference units
};

// Line metrics from the em box, as Chinese typography sets lines: the
// ideographic em box stands 0.88 em above the baseline and 0.12 em below,
// and lines follow each other at 1.15 em. The faces' own ascent and descent
// (the Noto faces reserve almost half an em more) would make a line too
// tall for the 5 to 7 mm boxes that receipt forms give one line of text.
struct Metrics {
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;
    double height() const { return ascent + descent; }
    double pitch() const { return ascent + descent + lineGap; }
    // Height of a block of n lines.
    double blockHeight(qsizetype n) const { return n <= 0 ? 0 : n * height() + (n - 1) * lineGap; }
};

// The lines of one paragraph (no line breaks inside): one line, or lines
// broken at wrapWidth (reference units) when wrapWidth >= 0.
QList<Line> shape(const QString &paragraph, const QFont &font, double wrapWidth = -1);

Metrics metrics(const QFont &font);

// Empties this thread's cache (also done when the application ends).
void clearCache();

} // namespace TextShaper

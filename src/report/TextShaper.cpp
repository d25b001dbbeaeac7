/*
 * Shapes text with QTextLayout on the reference device and caches, per thread, the shaped lines
 * and the em-based metrics for each font. shape looks up a key made of text, font and rounded wrap
 * width. On a miss, shapeUncached lays out the paragraph, keepDigitsMapped puts character-mapped
 * glyphs back for digits, and the runs are shifted so positions start at the baseline. Each
 * thread's Cache is created on first use; the main thread's is dropped by a post routine, and
 * clearCache drops the calling thread's earlier.
 */
#include "report/TextShaper.h"

#include "report/ReportUnits.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextLayout>
#include <QThread>

#include <memory>

namespace {

// When a map reaches this size it is emptied completely before the next insert, not trimmed, so it
// then holds one entry.
constexpr int kMaxEntries = 4096;

struct Key {
    QString text;
    QFont font;
    // For example, a wrap width of 1234.567 gives 123457, so widths closer than about 0.005 share
    // one entry.
    qint64 wrap; // hundredths of a unit, -1 without wrapping

    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.wrap);
}

struct Cache {
    QHash<Key, QList<TextShaper::Line>> lines;
    QHash<QFont, TextShaper::Metrics> metrics;
};

thread_local std::unique_ptr<Cache> threadCache;

void clearMainThreadCache()
{
    threadCache.reset();
}

Cache &cache()
{
    // The post routine is registered only from the main thread, since it resets the thread_local
    // of the thread that runs it.
    if (!threadCache) {
        threadCache = std::make_unique<Cache>();
        // Glyph runs hold font engines, which must go before the application.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine(clearMainThreadCache);
    }
    return *threadCache;
}

// After Latin letters the faces give digits their tabular forms, glyphs
// that no character maps to. A PDF then cannot tell which characters they
// stand for: copying or searching a receipt number in a printed PDF finds
// nothing. Each such digit gets its own glyph back, at the place shaping
// gave it (runs is the line's runs, before they are moved to the origin).
void keepDigitsMapped(const QTextLine &line, const QString &text, QList<QGlyphRun> &runs)
{
    // Skips a digit unless it shaped to exactly one glyph whose cmap glyph is non-zero and
    // differs. The replacement must match both glyph index and position within 0.01 units, so only
    // the glyph shaped for that digit changes, not an equal glyph elsewhere.
    const int end = line.textStart() + line.textLength();
    for (int i = line.textStart(); i < end && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            continue;
        const QList<QGlyphRun> own = line.glyphRuns(i, 1);
        if (own.size() != 1 || own.first().glyphIndexes().size() != 1)
            continue;
        const quint32 shaped = own.first().glyphIndexes().first();
        const QPointF at = own.first().positions().first();
        const QList<quint32> mapped = own.first().rawFont().glyphIndexesForString(QString(QChar(c)));
        if (mapped.size() != 1 || mapped.first() == 0 || mapped.first() == shaped)
            continue;
        for (QGlyphRun &run : runs) {
            if (run.rawFont() != own.first().rawFont())
                continue;
            QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                if (glyphs.at(g) == shaped && qAbs(positions.at(g).x() - at.x()) < 0.01
                    && qAbs(positions.at(g).y() - at.y()) < 0.01) {
                    glyphs[g] = mapped.first();
                    run.setGlyphIndexes(glyphs);
                    break;
                }
            }
        }
    }
}

QList<TextShaper::Line> shapeUncached(const QString &text, const QFont &font, double wrapWidth)
{
    QList<TextShaper::Line> out;
    // On the reference device every width and position is in hundredths of a millimetre; design
    // metrics keep advances fractional instead of hinted.
    QTextLayout layout(text, font, ReportUnits::referenceDevice());
    QTextOption option;
    option.setWrapMode(wrapWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (wrapWidth >= 0)
            line.setLineWidth(wrapWidth);
        // All lines sit at the origin; each line's positions are made relative to its own (x,
        // ascent) below, so placing lines vertically is left to the caller.
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        TextShaper::Line shaped;
        shaped.width = line.naturalTextWidth();
        const QPointF origin(line.x(), line.ascent());
        QList<QGlyphRun> runs = line.glyphRuns();
        keepDigitsMapped(line, text, runs);
        for (QGlyphRun run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p -= origin;
            run.setPositions(positions);
            // Copies the font's underline onto each run, since drawn glyph runs carry their own
            // underline flag.
            run.setUnderline(font.underline());
            shaped.runs.append(run);
        }
        out.append(shaped);
    }
    return out;
}

} // namespace

namespace TextShaper {

QList<Line> shape(const QString &paragraph, const QFont &font, double wrapWidth)
{
    Cache &c = cache();
    const Key key{paragraph, font, wrapWidth < 0 ? -1 : qint64(qRound64(wrapWidth * 100))};
    auto it = c.lines.constFind(key);
    if (it != c.lines.cend())
        return *it;
    if (c.lines.size() >= kMaxEntries)
        c.lines.clear();
    // The layout uses the caller's unrounded wrap width, and the result is then reused for every
    // width that rounds to the same key.
    QList<Line> lines = shapeUncached(paragraph, font, wrapWidth);
    c.lines.insert(key, lines);
    return lines;
}

Metrics metrics(const QFont &font)
{
    Cache &c = cache();
    auto it = c.metrics.constFind(font);
    if (it != c.metrics.cend())
        return *it;
    // For a 10 pt font, em is 10 × 25.4/72 × 100 ≈ 352.78 units, giving ascent 310.4, descent 42.3
    // and line gap 52.9.
    const double em = font.pointSizeF() * ReportUnits::kMmPerPoint * ReportUnits::kUnitsPerMm;
    const Metrics m{0.88 * em, 0.12 * em, 0.15 * em};
    if (c.metrics.size() >= kMaxEntries)
        c.metrics.clear();
    c.metrics.insert(font, m);
    return m;
}

void clearCache()
{
    // Drops only the calling thread's cache; other threads keep theirs.
    threadCache.reset();
}

} // namespace TextShaper

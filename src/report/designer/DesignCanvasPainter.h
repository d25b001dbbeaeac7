#pragma once

#include "report/ReportTemplate.h"
#include "report/designer/ObjectRef.h"

#include <QMap>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Draws the design surface: the paper at scale with its margins, the bands
// stacked one under the other and named in a column left of the paper, the
// objects as they will print (text objects show their expressions), the
// selection handles, and the rulers. Knows nothing of mouse or keys.
struct DesignView {
    const ReportTemplate *report = nullptr;
    double pixelsPerMm = 4;
    QPointF paperOrigin; // viewport pixels of the paper's top-left corner
    ObjectRefs selection;
    int currentBand = -1;
    QMap<ObjectRef, QRectF> overrides; // band rects of objects being dragged
    int resizingBand = -1;             // band whose height is being dragged
    double resizingHeight = 0;

    QPointF toPixels(QPointF paperMm) const { return paperOrigin + paperMm * pixelsPerMm; }
    QPointF toPaper(QPointF pixels) const { return (pixels - paperOrigin) / pixelsPerMm; }
    QRectF toPixels(const QRectF &paperMm) const
    {
        return QRectF(toPixels(paperMm.topLeft()), paperMm.size() * pixelsPerMm);
    }
    // The report as shown now: with dragged rects and band heights applied.
    ReportTemplate shownReport() const;
};

namespace DesignCanvasPainter {

constexpr int kGutter = 118; // pixels left of the paper for the band names
constexpr int kHandle = 6;   // selection handle, pixels

// What a text object shows on the design surface: its text, the
// expressions rather than their values; a single field expression
// ([frxDsDetail."Money9"]) too wide for its box shows the field's name alone
// (Money9), or when that is too wide as well, the number it ends in (9), so
// the narrow digit boxes of an amount stay readable.
QString shownText(const ReportObject &o);

void paint(QPainter &painter, const DesignView &view, const QRect &viewport);
void paintHorizontalRuler(QPainter &painter, const DesignView &view, const QRect &rect);
void paintVerticalRuler(QPainter &painter, const DesignView &view, const QRect &rect);

} // namespace DesignCanvasPainter

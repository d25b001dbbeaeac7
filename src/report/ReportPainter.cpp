/*
 * Paints the primitives of a laid-out page onto any QPainter. paintPage applies the printer
 * offset, scales the painter so reference units (kUnitsPerMm per millimetre) map to device dots,
 * and hands each primitive to paintPrimitive in list order, so later primitives cover earlier
 * ones. The helpers convert each primitive's millimetre box to units with toUnits and draw text,
 * frames, lines, rectangles and images.
 */
#include "report/ReportPainter.h"

#include "report/ReportTextLayout.h"
#include "report/ReportUnits.h"

namespace {

using ReportUnits::kUnitsPerMm;

QRectF toUnits(const QRectF &mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

// Any style other than Dash or Dot falls through to a solid line.
Qt::PenStyle penStyle(ReportLineStyle style)
{
    switch (style) {
    case ReportLineStyle::Dash:
        return Qt::DashLine;
    case ReportLineStyle::Dot:
        return Qt::DotLine;
    case ReportLineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// The width is converted from millimetres to units; miter joins give a frame drawn as one
// rectangle sharp corners.
QPen linePen(const ReportPrimitive &p)
{
    // Square caps let rules that meet at a corner close it.
    return QPen(p.lineColor, p.lineWidth * kUnitsPerMm, penStyle(p.lineStyle), Qt::SquareCap, Qt::MiterJoin);
}

void paintFrame(QPainter &painter, const ReportPrimitive &p, const QRectF &r)
{
    // A frame with no sides or a non-positive width draws nothing; the fill and text are
    // unaffected.
    if (p.frameSides == FrameNone || p.lineWidth <= 0)
        return;
    painter.setPen(linePen(p));
    // All four sides go as one rectangle so the corners join; the brush is cleared so the
    // painter's current brush does not fill it.
    if (p.frameSides == FrameAll) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        return;
    }
    if (p.frameSides & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (p.frameSides & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (p.frameSides & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (p.frameSides & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Qt's raster engine draws an underlined run's line a second time near the
// device's origin (a short dash at the top left of the sheet on screen and
// in images, not in PDF), so the line is drawn here, alike everywhere.
void drawRun(QPainter &painter, QPointF origin, QGlyphRun run)
{
    if (!run.underline()) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    // The run is drawn without its underline, then a line of the font's own thickness is drawn at
    // the font's underline position below the baseline, spanning the run's bounding box; flat caps
    // keep it from reaching past the glyphs, and save/restore returns the text pen.
    run.setUnderline(false);
    painter.drawGlyphRun(origin, run);
    const QRawFont font = run.rawFont();
    const QRectF box = run.boundingRect();
    const double y = origin.y() + font.underlinePosition();
    painter.save();
    painter.setPen(QPen(painter.pen().color(), font.lineThickness(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(origin.x() + box.left(), y), QPointF(origin.x() + box.right(), y));
    painter.restore();
}

void paintText(QPainter &painter, const ReportPrimitive &p)
{
    const QRectF r = toUnits(p.rect);
    // Order: fill, then text, then frame, so the frame is drawn over both; empty text leaves only
    // fill and frame.
    if (p.fillColor.alpha() > 0)
        painter.fillRect(r, p.fillColor);
    if (!p.text.isEmpty()) {
        const ReportTextStyle &style = p.textStyle;
        // The layout is given the box size in millimetres, not in units.
        const ReportTextLayout::Result text = ReportTextLayout::layout(p.text, style, p.rect.size());
        const bool turned = (style.rotation == 90 || style.rotation == 270) && !style.upright;
        painter.setPen(style.color);
        // Straight text that fits is drawn at the box's corner plus each line's baseline, without
        // saving the painter state.
        if (!turned && !text.overflows) {
            for (const ReportTextLayout::Line &line : text.lines) {
                for (const QGlyphRun &run : line.runs)
                    drawRun(painter, r.topLeft() + line.baseline, run);
            }
        } else {
            painter.save();
            // IntersectClip keeps any clip already set, such as the sheet clip of the page view.
            if (text.overflows)
                painter.setClipRect(r, Qt::IntersectClip);
            // For 270 the origin moves to the top-right corner and the painter turns 90°
            // clockwise, so lines run down the box; for 90 it moves to the bottom-left and turns
            // back 90°, so lines run up.
            if (turned && style.rotation == 270) {
                painter.translate(r.right(), r.top());
                painter.rotate(90);
            } else if (turned) {
                painter.translate(r.left(), r.bottom());
                painter.rotate(-90);
            } else {
                painter.translate(r.topLeft());
            }
            for (const ReportTextLayout::Line &line : text.lines) {
                for (const QGlyphRun &run : line.runs)
                    drawRun(painter, line.baseline, run);
            }
            painter.restore();
        }
    }
    paintFrame(painter, p, r);
}

void paintImage(QPainter &painter, const ReportPrimitive &p)
{
    QRectF target = toUnits(p.rect);
    if (p.keepAspectRatio && !p.image.isNull()) {
        // Scaled to fit inside the box and centred: a 400 × 200 image in a 100 × 100 box becomes
        // 100 × 50, placed 25 units from the top.
        const QSizeF fitted = QSizeF(p.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    painter.drawImage(target, p.image);
}

} // namespace

void ReportPainter::paintPrimitive(QPainter &painter, const ReportPrimitive &p)
{
    switch (p.kind) {
    case ReportPrimitive::Kind::Text:
        // Tilt turns the whole text box, fill and frame included, about its centre; a positive
        // tilt turns it counterclockwise.
        if (p.textStyle.tilt != 0) {
            const QPointF centre = toUnits(p.rect).center();
            painter.save();
            painter.translate(centre);
            painter.rotate(-p.textStyle.tilt); // the painter turns clockwise
            painter.translate(-centre);
            paintText(painter, p);
            painter.restore();
        } else {
            paintText(painter, p);
        }
        break;
    case ReportPrimitive::Kind::Line:
        if (p.lineWidth > 0) {
            painter.setPen(linePen(p));
            const QRectF r = toUnits(p.rect);
            // The line runs from one corner of its box to the other; the box is not normalised, so
            // a negative width or height gives the line's direction.
            painter.drawLine(r.topLeft(), r.bottomRight());
        }
        break;
    case ReportPrimitive::Kind::Rectangle: {
        const QRectF r = toUnits(p.rect);
        if (p.fillColor.alpha() > 0)
            painter.fillRect(r, p.fillColor);
        if (p.lineWidth > 0) {
            painter.setPen(linePen(p));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
        break;
    }
    case ReportPrimitive::Kind::Image:
        paintImage(painter, p);
        break;
    }
}

void ReportPainter::paintPage(QPainter &painter, const ReportDocumentPage &page, double dotsPerMm, QPointF offsetMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The offset is translated before scaling, in device dots: 1 mm at 1200 dpi moves everything
    // about 47 dots.
    painter.translate(offsetMm * dotsPerMm);
    // After this, one unit covers dotsPerMm / kUnitsPerMm device dots, so primitives stay in units
    // whatever the device.
    const double scale = dotsPerMm / kUnitsPerMm;
    painter.scale(scale, scale);
    for (const ReportPrimitive &p : page.primitives)
        paintPrimitive(painter, p);
    painter.restore();
}

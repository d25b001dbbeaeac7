/*
 * Builds band objects of each kind with the name and box filled in; every other field keeps the
 * struct's defaults, so callers set font, format, frame or image data afterwards.
 */
#include "report/ReportObject.h"

ReportObject ReportObject::makeText(const QString &name, const QRectF &rect, const QString &text)
{
    ReportObject o;
    o.kind = ReportObjectKind::Text;
    o.name = name;
    o.setRect(rect);
    o.text = text;
    return o;
}

ReportObject ReportObject::makeLine(const QString &name, QPointF from, QPointF to, double width)
{
    ReportObject o;
    o.kind = ReportObjectKind::Line;
    o.name = name;
    o.x = from.x();
    o.y = from.y();
    // A line keeps its end as an offset from its start, so width and height may be negative: from
    // (10, 5) to (10, 30) gives width 0 and height 25, a vertical rule.
    o.width = to.x() - from.x();
    o.height = to.y() - from.y();
    o.lineWidth = width;
    return o;
}

ReportObject ReportObject::makeRectangle(const QString &name, const QRectF &rect, double lineWidth)
{
    ReportObject o;
    o.kind = ReportObjectKind::Rectangle;
    o.name = name;
    o.setRect(rect);
    o.lineWidth = lineWidth;
    return o;
}

ReportObject ReportObject::makePicture(const QString &name, const QRectF &rect)
{
    ReportObject o;
    o.kind = ReportObjectKind::Picture;
    o.name = name;
    o.setRect(rect);
    return o;
}

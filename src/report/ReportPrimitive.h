#pragma once

#include "report/ReportObject.h"

#include <QImage>
#include <QRectF>
#include <QString>

// How a laid-out text is drawn (the text parts of a ReportObject).
struct ReportTextStyle {
    ReportFont font;
    QColor color = QColor(Qt::black);
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;
    bool wordWrap = false;
    bool shrinkToFit = false;
    int rotation = 0;
    bool upright = false;
    // Degrees the whole box (fill, text and frame) is turned counter-
    // clockwise about its centre: a stamp laid across the page. Template
    // objects keep 0 and turn their text with rotation.
    double tilt = 0;

    bool operator==(const ReportTextStyle &) const = default;
};

// One positioned thing on a laid-out page: the output of ReportLayout and
// the input of ReportPainter. Lengths are millimetres from the top-left
// corner of the paper. A line runs from rect.topLeft() to rect.bottomRight().
struct ReportPrimitive {
    enum class Kind { Text, Line, Rectangle, Image };

    Kind kind = Kind::Text;
    QString objectName; // the template object it came from
    QRectF rect;

    QString text; // with every expression replaced by its value
    ReportTextStyle textStyle;
    int frameSides = FrameNone;

    double lineWidth = 0.2;
    QColor lineColor = QColor(Qt::black);
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    QColor fillColor = QColor(Qt::transparent);

    QImage image;
    bool keepAspectRatio = false;
};

// A primitive of an object's kind, place and form, at rect (paper
// millimetres); the text and the image are the caller's: the layout puts
// in values, the designer the expressions.
inline ReportPrimitive primitiveOf(const ReportObject &o, const QRectF &rect)
{
    ReportPrimitive p;
    p.objectName = o.name;
    p.rect = rect;
    p.lineWidth = o.lineWidth;
    p.lineColor = o.lineColor;
    p.lineStyle = o.lineStyle;
    p.fillColor = o.fillColor;
    switch (o.kind) {
    case ReportObjectKind::Text:
        p.kind = ReportPrimitive::Kind::Text;
        p.textStyle =
            ReportTextStyle{o.font, o.textColor, o.hAlign, o.vAlign, o.wordWrap, o.shrinkToFit, o.rotation, o.upright};
        p.frameSides = o.frameSides;
        break;
    case ReportObjectKind::Line:
        p.kind = ReportPrimitive::Kind::Line;
        break;
    case ReportObjectKind::Rectangle:
        p.kind = ReportPrimitive::Kind::Rectangle;
        break;
    case ReportObjectKind::Picture:
        p.kind = ReportPrimitive::Kind::Image;
        p.keepAspectRatio = o.keepAspectRatio;
        break;
    }
    return p;
}

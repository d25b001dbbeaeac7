#pragma once

#include "ReportObject.h"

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

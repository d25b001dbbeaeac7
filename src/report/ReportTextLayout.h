#pragma once

#include "report/ReportPrimitive.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Breaks and places the text of a text primitive, measured at the reference
// resolution (ReportUnits), without painting. The painter draws the result
// as it stands; tests check it directly.
//
// Lines are placed in the text's own frame: the box itself for rotation 0,
// the box turned by the rotation otherwise (its width is then the box's
// height). Upright (vertical-writing) text is placed in the box itself, one
// character under the other, columns from right to left; each character is
// then a line of its own.
class ReportTextLayout
{
public:
    struct Line {
        QPointF baseline; // start of the baseline in the frame, reference units
        double width = 0; // advance, reference units
        QList<QGlyphRun> runs;
    };

    struct Result {
        double pointSize = 0; // after shrinking
        QSizeF frame;         // reference units
        QList<Line> lines;
        bool overflows = false; // something stands outside the box
    };

    // Inner space between a box's edges and its text, millimetres.
    static constexpr double kPaddingX = 0.5;
    static constexpr double kPaddingY = 0.25;
    static constexpr double kMinShrinkPoints = 5.0;

    static Result layout(const QString &text, const ReportTextStyle &style, const QSizeF &boxMm);
};

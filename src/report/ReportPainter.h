#pragma once

#include "report/ReportDocument.h"

#include <QPainter>
#include <QPointF>

// Draws laid-out pages on any paint device: screen, printer, PDF, image.
class ReportPainter
{
public:
    // Draws one page with the paper's top-left corner at the painter's
    // current origin. dotsPerMm: units of the painter's current coordinate
    // system per millimetre (printer resolution / 25.4, zoomed screen dots).
    // offsetMm shifts everything (the workstation's printer offset; positive
    // x to the right, positive y down). The painter's state is restored.
    static void paintPage(QPainter &painter, const ReportDocumentPage &page, double dotsPerMm, QPointF offsetMm = {});

    // Draws one primitive in reference units (the painter already scaled).
    static void paintPrimitive(QPainter &painter, const ReportPrimitive &primitive);
};

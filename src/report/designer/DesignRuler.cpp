/*
 * Draws a ruler strip on each paint event by passing the canvas's current view and this widget's
 * rectangle to the DesignCanvasPainter routine for its orientation.
 */
#include "report/designer/DesignRuler.h"

#include "report/designer/DesignCanvas.h"

#include <QPainter>

DesignRuler::DesignRuler(Qt::Orientation orientation, DesignCanvas *canvas)
    : QWidget(canvas), m_orientation(orientation), m_canvas(canvas)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("rulerTop") : QStringLiteral("rulerLeft"));
}

void DesignRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The view is fetched at every paint, so the ruler matches the canvas after each repaint.
    const DesignView view = m_canvas->view();
    if (m_orientation == Qt::Horizontal)
        DesignCanvasPainter::paintHorizontalRuler(painter, view, rect());
    else
        DesignCanvasPainter::paintVerticalRuler(painter, view, rect());
}

#pragma once

#include <QWidget>

class DesignCanvas;

// A millimetre ruler beside the design surface; it draws what the canvas's
// current mapping gives (DesignCanvasPainter) and follows its scrolling.
class DesignRuler : public QWidget
{
    Q_OBJECT

public:
    DesignRuler(Qt::Orientation orientation, DesignCanvas *canvas);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    DesignCanvas *m_canvas;
};

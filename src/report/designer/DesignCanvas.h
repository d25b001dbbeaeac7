#pragma once

#include "report/ReportObject.h"
#include "report/designer/DesignCanvasPainter.h"
#include "report/designer/ObjectRef.h"

#include <QAbstractScrollArea>

class DesignDocument;
class DesignRuler;

// The design surface of the designer: the page at a zoom factor, with
// rulers in millimetres along the top and the left.
//
// Mouse: a click selects an object (Shift or Ctrl adds and removes), a drag
// moves the selection (an object dropped in another band goes over to it,
// keeping its place on the page; locked objects stay), a handle of a single
// selected object resizes it, the lower edge of a band changes its height, a
// drag over empty space selects every object it touches, and a click on
// empty space makes that band the current one; the right button selects the
// object under it for the window's context menu. With an insert tool, a
// click or drag in a band places a new object there. Everything snaps to the
// 0.5 mm grid; Alt drags freely.
//
// Keys: arrows move the selection one grid step, Shift+arrows resize it,
// Ctrl+arrows move by 0.1 mm, Tab and Shift+Tab walk the objects, Delete
// removes them, Escape ends a drag or clears the selection. Ctrl+wheel zooms.
//
// Every finished gesture is one undo command; while dragging, the canvas
// only shows where the objects would go.
class DesignCanvas : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Tool { Select, Text, Line, Rectangle, Picture };

    explicit DesignCanvas(DesignDocument *document, QWidget *parent = nullptr);

    DesignDocument *document() const { return m_document; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    Tool tool() const { return m_tool; }
    void setTool(Tool tool);

    // Screen pixels per millimetre at the current zoom.
    double pixelsPerMm() const;
    // The mapping of the viewport (pixels) to the paper (millimetres).
    DesignView view() const;
    QPoint toViewport(QPointF paperMm) const { return view().toPixels(paperMm).toPoint(); }
    // Scrolls as little as needed to bring the object into sight.
    void ensureVisible(ObjectRef ref);

    static constexpr int kRuler = 22;
    static constexpr int kDesk = 16;

Q_SIGNALS:
    void zoomChanged(double zoom);
    void toolChanged(Tool tool);
    // The mouse over the paper, millimetres from the left margin and from
    // the top of the band under it (band -1 outside every band).
    void cursorMoved(int band, QPointF bandMm);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber, Insert };

    void layoutChanged();
    void updateScrollBars();
    void placeRulers();
    void refresh();

    ObjectRef objectAt(QPointF viewportPos) const;
    int handleAt(QPointF viewportPos) const;
    int bandEdgeAt(QPointF viewportPos) const;
    void updateCursor(QPointF viewportPos);
    void finishInsert(QPointF endPaper);
    void selectByRubber(const QRectF &viewportRect, bool add);
    void walkSelection(bool forward);
    void cancelDrag();

    DesignDocument *m_document;
    DesignRuler *m_hRuler;
    DesignRuler *m_vRuler;
    double m_zoom = 1.0;
    Tool m_tool = Tool::Select;

    Drag m_drag = Drag::None;
    QPointF m_pressPaper;  // paper mm where the drag began
    QPointF m_pressPixels; // viewport pixels where the drag began
    QRectF m_rubber;       // viewport pixels
    int m_handle = -1;
    int m_band = -1;
    QMap<ObjectRef, QRectF> m_startRects;
    QMap<ObjectRef, QRectF> m_overrides;
    double m_bandHeight = 0;
    ObjectRefs m_selectionAtPress;
};

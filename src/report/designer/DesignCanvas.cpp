/*
 * Scrollable design surface that paints the report page through DesignCanvasPainter and turns
 * mouse and key input into document edits. A press picks the kind of drag (insert, resize, move,
 * band height or rubber band) from the tool and from what lies under the mouse. Moves only update
 * preview state (m_overrides, m_bandHeight, m_rubber), which view() hands to the painter. The
 * release turns that state into one undoable edit. Paper coordinates are millimetres, and view()
 * converts them to viewport pixels from zoom, screen DPI and scroll position.
 */
#include "report/designer/DesignCanvas.h"

#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/DesignGeometry.h"
#include "report/designer/DesignRuler.h"
#include "report/designer/SetGeometryCommand.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

using DesignGeometry::kGrid;
using DesignGeometry::snap;

// Projects p onto segment ab and clamps the parameter to 0..1, so points beyond an end measure to
// that end; a zero-length segment measures to a. For a=(0,0), b=(10,0), p=(15,3): t clamps from
// 1.5 to 1 and the distance is hypot(5,3) ≈ 5.83.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / len2, 1.0) : 0.0;
    const QPointF d = p - (a + ab * t);
    return std::hypot(d.x(), d.y());
}

// One grid step in a direction, landing on the grid: 162.3 goes to 162.5
// to the right and to 162.0 to the left.
double gridStep(double value, int direction)
{
    // The 1e-9 margin keeps a value that is on the grid but a hair below it in floating point from
    // dropping a whole cell. Otherwise the step would come out as 0 and the arrow key would not
    // move the object.
    const double onGrid =
        direction > 0 ? std::floor(value / kGrid + 1e-9) * kGrid : std::ceil(value / kGrid - 1e-9) * kGrid;
    return onGrid + direction * kGrid - value;
}

// Size in millimetres for an object inserted with a click instead of a drag. A line has zero
// height, so it runs across.
QSizeF defaultSize(DesignCanvas::Tool tool)
{
    switch (tool) {
    case DesignCanvas::Tool::Text:
        return {30, 6};
    case DesignCanvas::Tool::Line:
        return {40, 0};
    case DesignCanvas::Tool::Rectangle:
        return {30, 15};
    case DesignCanvas::Tool::Picture:
        return {40, 10};
    case DesignCanvas::Tool::Select:
        break;
    }
    return {};
}

// Text is also the fallback for Select, which never gets here, because an insert drag starts only
// for the other tools.
ReportObjectKind kindOf(DesignCanvas::Tool tool)
{
    switch (tool) {
    case DesignCanvas::Tool::Line:
        return ReportObjectKind::Line;
    case DesignCanvas::Tool::Rectangle:
        return ReportObjectKind::Rectangle;
    case DesignCanvas::Tool::Picture:
        return ReportObjectKind::Picture;
    case DesignCanvas::Tool::Text:
    case DesignCanvas::Tool::Select:
        break;
    }
    return ReportObjectKind::Text;
}

} // namespace

DesignCanvas::DesignCanvas(DesignDocument *document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document), m_hRuler(new DesignRuler(Qt::Horizontal, this)),
      m_vRuler(new DesignRuler(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("designCanvas"));
    // Left and top margins free a strip for the rulers, which placeRulers positions there.
    setViewportMargins(kRuler, kRuler, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive without a button held, so mouseMoveEvent can update the cursor shape and report
    // the position.
    viewport()->setMouseTracking(true);
    // Qt does not clear the viewport before painting, so the painter has to cover the whole
    // exposed rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Only a structure change alters the content size and needs the scroll bars updated; object
    // and selection changes just repaint.
    connect(document, &DesignDocument::structureChanged, this, &DesignCanvas::layoutChanged);
    connect(document, &DesignDocument::objectChanged, this, &DesignCanvas::refresh);
    connect(document, &DesignDocument::selectionChanged, this, &DesignCanvas::refresh);
    updateScrollBars();
}

double DesignCanvas::pixelsPerMm() const
{
    // Logical DPI divided by 25.4 mm per inch, times zoom: at 96 DPI and zoom 1 that is about 3.78
    // pixels per mm.
    return logicalDpiX() / 25.4 * m_zoom;
}

void DesignCanvas::setZoom(double zoom)
{
    // A request that clamps to the current zoom does nothing, so Ctrl+wheel beyond a limit emits
    // no zoomChanged.
    zoom = qBound(0.25, zoom, 4.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    layoutChanged();
    Q_EMIT zoomChanged(m_zoom);
}

void DesignCanvas::setTool(Tool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    viewport()->setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    Q_EMIT toolChanged(tool);
}

DesignView DesignCanvas::view() const
{
    DesignView v;
    v.report = &m_document->report();
    v.pixelsPerMm = pixelsPerMm();
    // The paper's top-left corner sits a gutter plus a desk margin from the left and a desk margin
    // from the top, shifted back by the scroll offsets.
    v.paperOrigin = QPointF(DesignCanvasPainter::kGutter + kDesk - horizontalScrollBar()->value(),
                            kDesk - verticalScrollBar()->value());
    v.selection = m_document->selection();
    v.currentBand = m_document->currentBand();
    v.overrides = m_overrides;
    // During a band-edge drag the document still holds the old height, so the painter is given the
    // preview height instead.
    if (m_drag == Drag::BandHeight) {
        v.resizingBand = m_band;
        v.resizingHeight = m_bandHeight;
    }
    return v;
}

void DesignCanvas::ensureVisible(ObjectRef ref)
{
    if (!m_document->object(ref))
        return;
    constexpr int margin = 20;
    const QRectF px = view().toPixels(DesignGeometry::paperRect(m_document->report(), ref)).normalized();
    const QRect vp = viewport()->rect();
    const auto scroll = [](QScrollBar *bar, double low, double high, int size) {
        // Scrolls just enough to bring the far edge inside a 20 px margin without pushing the near
        // edge past it. With an object spanning 790..850 in an 800 px viewport, the step is
        // ceil(min(70, 770)) = 70. An object starting left of the margin scrolls back to show its
        // start.
        if (high + margin > size && low - margin > 0)
            bar->setValue(bar->value() + int(std::ceil(qMin(high + margin - size, low - margin))));
        else if (low - margin < 0)
            bar->setValue(bar->value() + int(std::floor(low - margin)));
    };
    scroll(horizontalScrollBar(), px.left(), px.right(), vp.width());
    scroll(verticalScrollBar(), px.top(), px.bottom(), vp.height());
}

void DesignCanvas::layoutChanged()
{
    updateScrollBars();
    refresh();
}

void DesignCanvas::refresh()
{
    viewport()->update();
    m_hRuler->update();
    m_vRuler->update();
}

void DesignCanvas::updateScrollBars()
{
    const ReportTemplate &report = m_document->report();
    const double s = pixelsPerMm();
    // Content width is the gutter, a desk margin on each side and the paper width. The height uses
    // the larger of the page height and the bands' design height, so bands taller than a page stay
    // reachable.
    const int width = DesignCanvasPainter::kGutter + 2 * kDesk + int(std::ceil(report.page.width * s));
    const int height = 2 * kDesk + int(std::ceil(qMax(report.page.height, DesignGeometry::designHeight(report)) * s));
    const QSize vp = viewport()->size();
    // The range is the content size minus the viewport size, never below 0.
    horizontalScrollBar()->setRange(0, qMax(0, width - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, qMax(0, height - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
}

void DesignCanvas::placeRulers()
{
    const QRect vp = viewport()->geometry();
    m_hRuler->setGeometry(vp.left(), vp.top() - kRuler, vp.width(), kRuler);
    m_vRuler->setGeometry(vp.left() - kRuler, vp.top(), kRuler, vp.height());
}

void DesignCanvas::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeRulers();
    updateScrollBars();
}

// Everything is drawn from view(), which reads the scroll bars, so a scroll only needs a repaint
// rather than moving pixels.
void DesignCanvas::scrollContentsBy(int, int)
{
    refresh();
}

void DesignCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    DesignCanvasPainter::paint(painter, view(), event->rect());
    // The dashed rectangle is drawn over the page both for rubber-band selection and for an insert
    // drag.
    if (m_drag == Drag::Rubber || m_drag == Drag::Insert) {
        painter.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 0, Qt::DashLine));
        painter.setBrush(QColor(0x1e, 0x6f, 0xd9, 30));
        painter.drawRect(m_rubber);
    }
}

// --- hit testing ------------------------------------------------------------

ObjectRef DesignCanvas::objectAt(QPointF pos) const
{
    // Lines are hit within 4 px of their segment, and other objects within their rectangle grown
    // by 2 px on each side.
    const DesignView v = view();
    const ReportTemplate &report = m_document->report();
    const ObjectRefs refs = m_document->allObjects();
    // The last drawn lies on top.
    for (qsizetype i = refs.size() - 1; i >= 0; --i) {
        const ObjectRef ref = refs.at(i);
        const ReportObject &o = *m_document->object(ref);
        // A line's rectangle runs from its start to its end point, possibly with a negative size,
        // so its corners are the endpoints. Other shapes are normalized first.
        const QRectF px = v.toPixels(DesignGeometry::toPaper(report, ref.band, o.rect()));
        if (o.kind == ReportObjectKind::Line) {
            if (distanceToSegment(pos, px.topLeft(), px.bottomRight()) <= 4)
                return ref;
        } else if (px.normalized().adjusted(-2, -2, 2, 2).contains(pos)) {
            return ref;
        }
    }
    return {};
}

int DesignCanvas::handleAt(QPointF pos) const
{
    // Handles exist only for a single selected, unlocked object. Each handle is hit within half
    // the handle size plus 2 px on both axes, and the result is its index in
    // DesignGeometry::handles.
    if (m_document->selection().size() != 1)
        return -1;
    const ObjectRef ref = m_document->selection().first();
    const ReportObject &o = *m_document->object(ref);
    if (o.locked)
        return -1;
    const DesignView v = view();
    const QRectF px = v.toPixels(DesignGeometry::toPaper(m_document->report(), ref.band, o.rect()));
    const QList<QPointF> handles = DesignGeometry::handles(px, o.kind == ReportObjectKind::Line);
    for (int i = 0; i < handles.size(); ++i) {
        const QPointF d = handles.at(i) - pos;
        if (qAbs(d.x()) <= DesignCanvasPainter::kHandle / 2.0 + 2
            && qAbs(d.y()) <= DesignCanvasPainter::kHandle / 2.0 + 2)
            return i;
    }
    return -1;
}

int DesignCanvas::bandEdgeAt(QPointF pos) const
{
    const DesignView v = view();
    const ReportTemplate &report = m_document->report();
    const double left = v.paperOrigin.x() - DesignCanvasPainter::kGutter;
    const double right = v.toPixels(QPointF(report.page.width, 0)).x();
    if (pos.x() < left || pos.x() > right)
        return -1;
    for (int b = 0; b < report.bands.size(); ++b) {
        // A band's bottom edge is the top of the next band. It is hit within 3 px vertically,
        // between the gutter's left edge and the paper's right edge.
        const double bottom = v.toPixels(QPointF(0, DesignGeometry::bandTop(report, b + 1))).y();
        if (qAbs(pos.y() - bottom) <= 3)
            return b;
    }
    return -1;
}

void DesignCanvas::updateCursor(QPointF pos)
{
    if (m_tool != Tool::Select) {
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
    // Priority is handle, then object, then band edge; a line's handles all get the cross cursor.
    const int handle = handleAt(pos);
    if (handle >= 0) {
        const ReportObject &o = *m_document->object(m_document->selection().first());
        static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                                 Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        viewport()->setCursor(o.kind == ReportObjectKind::Line ? Qt::CrossCursor : shapes[handle]);
    } else if (objectAt(pos).isValid()) {
        viewport()->setCursor(Qt::SizeAllCursor);
    } else if (bandEdgeAt(pos) >= 0) {
        viewport()->setCursor(Qt::SplitVCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

// --- mouse --------------------------------------------------------------------

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // A right click outside a drag selects the object under it unless that object is already
    // selected, so a multiple selection survives a right click on one of its members.
    if (event->button() == Qt::RightButton && m_drag == Drag::None) {
        // The context menu acts on the object under the mouse.
        const ObjectRef hit = objectAt(event->position());
        if (hit.isValid() && !m_document->selection().contains(hit))
            m_document->setSelection({hit});
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    const ReportTemplate &report = m_document->report();
    // The press is kept in pixels for the rubber rectangle and in paper millimetres for moves and
    // inserts.
    m_pressPixels = pos;
    m_pressPaper = view().toPaper(pos);
    m_overrides.clear();
    m_startRects.clear();

    // With an insert tool, a press starts an insert only over a band. Elsewhere nothing happens
    // and the tool stays active.
    if (m_tool != Tool::Select) {
        m_band = DesignGeometry::bandAt(report, m_pressPaper.y());
        if (m_band >= 0) {
            m_drag = Drag::Insert;
            m_rubber = QRectF(pos, pos);
        }
        return;
    }
    const ObjectRefs selection = m_document->selection();
    const int handle = handleAt(pos);
    // A handle of the single selected object wins over the object beneath it.
    if (handle >= 0) {
        m_drag = Drag::Resize;
        m_handle = handle;
        m_startRects.insert(selection.first(), m_document->object(selection.first())->rect());
        return;
    }
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const ObjectRef hit = objectAt(pos);
    if (hit.isValid()) {
        if (adding) {
            ObjectRefs refs = selection;
            // With Shift or Ctrl, clicking a selected object removes it and starts no drag.
            if (refs.contains(hit)) {
                refs.removeAll(hit);
                m_document->setSelection(refs);
                return;
            }
            refs.append(hit);
            m_document->setSelection(refs);
        } else if (!selection.contains(hit)) {
            m_document->setSelection({hit});
        }
        // Locked objects are selected but stay where they are.
        for (const ObjectRef &ref : m_document->selection()) {
            if (!m_document->object(ref)->locked)
                m_startRects.insert(ref, m_document->object(ref)->rect());
        }
        // If every selected object is locked, no move drag starts.
        if (!m_startRects.isEmpty())
            m_drag = Drag::Move;
        return;
    }
    // Checked after objects, so an object lying across a band edge takes the click.
    const int edge = bandEdgeAt(pos);
    if (edge >= 0) {
        m_drag = Drag::BandHeight;
        m_band = edge;
        m_bandHeight = report.bands.at(edge).height;
        m_document->setCurrentBand(edge);
        return;
    }
    // An empty-area press starts a rubber band. The selection at press time is kept, so a Shift or
    // Ctrl rubber band adds to it.
    if (!adding)
        m_document->clearSelection();
    const int band = DesignGeometry::bandAt(report, m_pressPaper.y());
    if (band >= 0)
        m_document->setCurrentBand(band);
    m_selectionAtPress = m_document->selection();
    m_drag = Drag::Rubber;
    m_rubber = QRectF(pos, pos);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    const QPointF paper = view().toPaper(pos);
    const ReportTemplate &report = m_document->report();
    const int bandUnder = DesignGeometry::bandAt(report, paper.y());
    // The position is reported relative to the band under the mouse, with the left margin and band
    // top subtracted, or in page coordinates outside all bands.
    Q_EMIT cursorMoved(
        bandUnder,
        bandUnder >= 0 ? paper - QPointF(report.page.marginLeft, DesignGeometry::bandTop(report, bandUnder)) : paper);
    // Holding Alt passes a grid of 0 instead of kGrid to the snapping below.
    const double grid = event->modifiers() & Qt::AltModifier ? 0 : kGrid;
    switch (m_drag) {
    case Drag::None:
        updateCursor(pos);
        return;
    case Drag::Move: {
        const QPointF raw = paper - m_pressPaper;
        const QRectF start = m_startRects.first();
        // Only the first start rectangle is snapped, and the same offset moves all the others, so
        // their positions relative to one another are kept even when they are off the grid.
        const double dx = snap(start.x() + raw.x(), grid) - start.x();
        const double dy = snap(start.y() + raw.y(), grid) - start.y();
        m_overrides.clear();
        for (auto it = m_startRects.cbegin(); it != m_startRects.cend(); ++it)
            m_overrides.insert(it.key(), it.value().translated(dx, dy));
        break;
    }
    case Drag::Resize: {
        const ObjectRef ref = m_startRects.firstKey();
        const QRectF start = m_startRects.first();
        const bool line = m_document->object(ref)->kind == ReportObjectKind::Line;
        // The pointer is converted to band-local coordinates, the space that object rectangles are
        // stored in.
        const QPointF inBand = paper - QPointF(report.page.marginLeft, DesignGeometry::bandTop(report, ref.band));
        m_overrides.insert(ref, DesignGeometry::dragHandle(start, line, m_handle, inBand, grid));
        break;
    }
    case Drag::BandHeight:
        // The stored height plus the vertical drag, snapped and held to at least one grid step.
        m_bandHeight = qMax(kGrid, snap(report.bands.at(m_band).height + paper.y() - m_pressPaper.y(), grid));
        updateScrollBars();
        break;
    case Drag::Rubber:
    case Drag::Insert:
        // Normalized so that dragging up or to the left still gives a positive rectangle.
        m_rubber = QRectF(m_pressPixels, pos).normalized();
        break;
    }
    refresh();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = m_drag;
    // Cleared before the edit, so view() stops reporting a band resize once the document holds the
    // new height.
    m_drag = Drag::None;
    const QPointF paper = view().toPaper(event->position());
    switch (drag) {
    case Drag::Move:
    case Drag::Resize: {
        ObjectRefs refs;
        QList<QRectF> rects;
        bool changed = false;
        for (auto it = m_overrides.cbegin(); it != m_overrides.cend(); ++it) {
            refs.append(it.key());
            rects.append(it.value());
            // A press without movement leaves m_overrides empty or equal to the start rectangles,
            // so nothing is pushed.
            changed = changed || it.value() != m_startRects.value(it.key());
        }
        m_overrides.clear();
        if (changed && drag == Drag::Move)
            DesignEdits::moveObjects(*m_document, refs, rects);
        else if (changed)
            m_document->push(new SetGeometryCommand(m_document, refs, rects, QStringLiteral("调整大小")));
        break;
    }
    case Drag::BandHeight: {
        const double height = m_bandHeight;
        DesignEdits::changeBand(*m_document, m_band, QStringLiteral("调整区域高度"),
                                [height](ReportBand &b) { b.height = height; });
        break;
    }
    case Drag::Rubber:
        // A rubber band no bigger than 3 px either way counts as a click on empty paper, leaving
        // the selection as the press left it.
        if (m_rubber.width() > 3 || m_rubber.height() > 3)
            selectByRubber(m_rubber, event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        break;
    case Drag::Insert:
        finishInsert(paper);
        break;
    case Drag::None:
        break;
    }
    // Always laid out again, since a height change or an insert can change the content size.
    layoutChanged();
}

void DesignCanvas::finishInsert(QPointF endPaper)
{
    const ReportTemplate &report = m_document->report();
    // Both ends are converted to band-local millimetres before snapping.
    const QPointF offset(report.page.marginLeft, DesignGeometry::bandTop(report, m_band));
    const QPointF start(snap(m_pressPaper.x() - offset.x()), snap(m_pressPaper.y() - offset.y()));
    QPointF end(snap(endPaper.x() - offset.x()), snap(endPaper.y() - offset.y()));
    QRectF rect;
    // A drag under 1 mm in both directions counts as a click and uses the tool's default size at
    // the press point.
    if (qAbs(end.x() - start.x()) < 1 && qAbs(end.y() - start.y()) < 1) {
        rect = QRectF(start, defaultSize(m_tool));
    } else if (m_tool == Tool::Line) {
        // Rules run straight across or down.
        if (qAbs(end.x() - start.x()) >= qAbs(end.y() - start.y()))
            end.setY(start.y());
        else
            end.setX(start.x());
        rect = QRectF(start, end);
    } else {
        rect = QRectF(start, end).normalized();
    }
    const ReportObject object = DesignEdits::newObject(report, kindOf(m_tool), rect);
    DesignEdits::addObject(*m_document, m_band, object);
    // Each insert ends the tool, returning to Select.
    setTool(Tool::Select);
}

void DesignCanvas::selectByRubber(const QRectF &rubber, bool add)
{
    const DesignView v = view();
    ObjectRefs refs = add ? m_selectionAtPress : ObjectRefs();
    for (const ObjectRef &ref : m_document->allObjects()) {
        // Grown by 1 px because a straight line's rectangle has zero height or width, and an empty
        // rectangle never intersects the rubber band.
        const QRectF px =
            v.toPixels(DesignGeometry::paperRect(m_document->report(), ref)).normalized().adjusted(-1, -1, 1, 1);
        if (rubber.intersects(px) && !refs.contains(ref))
            refs.append(ref);
    }
    m_document->setSelection(refs);
}

void DesignCanvas::cancelDrag()
{
    // No edit is pushed before release, so dropping the preview state leaves the document's
    // geometry unchanged.
    m_drag = Drag::None;
    m_overrides.clear();
    layoutChanged();
}

// --- keys -------------------------------------------------------------------

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Arrows act only outside a drag. Shift resizes by one grid step, Ctrl moves by 0.1 mm, and a
    // plain arrow moves to the next grid line.
    if (arrow && !m_document->selection().isEmpty() && m_drag == Drag::None) {
        const int dirX = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dirY = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if (event->modifiers() & Qt::ShiftModifier) {
            DesignEdits::resizeSelection(*m_document, dirX * kGrid, dirY * kGrid);
        } else if (event->modifiers() & Qt::ControlModifier) {
            DesignEdits::moveSelection(*m_document, dirX * 0.1, dirY * 0.1);
        } else {
            const QRectF r = m_document->object(m_document->selection().first())->rect();
            // The step comes from the first selected object and is applied to the whole selection:
            // x = 162.3 moving right gives 0.2.
            DesignEdits::moveSelection(*m_document, dirX ? gridStep(r.x(), dirX) : 0, dirY ? gridStep(r.y(), dirY) : 0);
        }
        return;
    }
    if (key == Qt::Key_Delete) {
        DesignEdits::deleteSelection(*m_document);
        return;
    }
    if (key == Qt::Key_Escape) {
        // A step back at a time; with nothing left to undo here, Esc is the
        // designer's own and closes it.
        if (m_drag != Drag::None)
            cancelDrag();
        else if (m_tool != Tool::Select)
            setTool(Tool::Select);
        else if (!m_document->selection().isEmpty())
            m_document->clearSelection();
        else
            event->ignore();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool DesignCanvas::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab walk through the objects instead of leaving the canvas, unless there are
    // no objects.
    if (m_document->allObjects().isEmpty())
        return QAbstractScrollArea::focusNextPrevChild(next);
    walkSelection(next);
    return true;
}

void DesignCanvas::walkSelection(bool forward)
{
    const ObjectRefs all = m_document->allObjects();
    const ObjectRefs selection = m_document->selection();
    qsizetype at = selection.isEmpty() ? -1 : all.indexOf(selection.first());
    if (at < 0)
        at = forward ? all.size() - 1 : 0;
    // Adding size minus one steps back by one modulo size. With 5 objects, going back from index 0
    // gives (0+4)%5 = 4. With no selection, forward starts from 4 and lands on 0.
    at = (at + (forward ? 1 : all.size() - 1)) % all.size();
    m_document->setSelection({all.at(at)});
}

void DesignCanvas::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Each wheel event multiplies or divides the zoom by 1.25, so 1.0 goes up to 1.25 or down
        // to 0.8, and setZoom clamps the result.
        setZoom(event->angleDelta().y() > 0 ? m_zoom * 1.25 : m_zoom / 1.25);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

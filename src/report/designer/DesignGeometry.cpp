/*
 * Millimetre arithmetic over a ReportTemplate and plain rectangles, with no state. Band positions
 * come from adding band heights downward from the top margin, and toPaper and toBand translate by
 * the left margin and a band's top, each undoing the other. align and dragHandle work on bare
 * rects, so callers convert to paper coordinates first when objects of several bands meet.
 */
#include "report/designer/DesignGeometry.h"

#include <cmath>

namespace DesignGeometry {

// A grid of 0 or less turns snapping off. std::round rounds halves away from zero: with a grid of
// 0.5, 1.25 gives 1.5 and -0.3 gives -0.5. -0.2 rounds to -0, which compares equal to 0 and so
// comes back as plain 0.
double snap(double mm, double grid)
{
    if (grid <= 0)
        return mm;
    const double snapped = std::round(mm / grid) * grid;
    return snapped == 0 ? 0 : snapped; // no "-0" in files
}

// The loop also stops at the band count, so any index past the last band gives the bottom of the
// last band. Example: top margin 10 and heights 20 and 7 give band 0 at 10, band 1 at 30 and band
// 2 at 37.
double bandTop(const ReportTemplate &report, int band)
{
    double y = report.page.marginTop;
    for (int i = 0; i < band && i < report.bands.size(); ++i)
        y += report.bands.at(i).height;
    return y;
}

double designHeight(const ReportTemplate &report)
{
    return bandTop(report, int(report.bands.size())) + report.page.marginBottom;
}

// Each band covers [top, bottom), so a y on a boundary belongs to the lower band. A zero-height
// band is never found, and y above the first band or below the last gives -1.
int bandAt(const ReportTemplate &report, double y)
{
    double top = report.page.marginTop;
    for (int i = 0; i < report.bands.size(); ++i) {
        const double bottom = top + report.bands.at(i).height;
        if (y >= top && y < bottom)
            return i;
        top = bottom;
    }
    return -1;
}

QRectF toPaper(const ReportTemplate &report, int band, const QRectF &bandRect)
{
    return bandRect.translated(report.page.marginLeft, bandTop(report, band));
}

QRectF toBand(const ReportTemplate &report, int band, const QRectF &paperRect)
{
    return paperRect.translated(-report.page.marginLeft, -bandTop(report, band));
}

// Returns an empty rect for a ref outside the bands or outside the band's objects.
QRectF paperRect(const ReportTemplate &report, ObjectRef ref)
{
    if (ref.band < 0 || ref.band >= report.bands.size())
        return {};
    const QList<ReportObject> &objects = report.bands.at(ref.band).objects;
    if (ref.index < 0 || ref.index >= objects.size())
        return {};
    return toPaper(report, ref.band, objects.at(ref.index).rect());
}

// The first rect is copied before the loop and passes through unchanged, being its own anchor.
// Centering uses both sizes: an anchor at left 10 and 40 wide, with a rect 20 wide, gives 10 + (40
// - 20) / 2 = 20. Size changes keep each rect's top-left corner.
QList<QRectF> align(const QList<QRectF> &rects, Align how)
{
    if (rects.size() < 2)
        return rects;
    const QRectF anchor = rects.first();
    QList<QRectF> out;
    out.reserve(rects.size());
    for (QRectF r : rects) {
        switch (how) {
        case Align::Left:
            r.moveLeft(anchor.left());
            break;
        case Align::HCenter:
            r.moveLeft(anchor.left() + (anchor.width() - r.width()) / 2);
            break;
        case Align::Right:
            r.moveLeft(anchor.right() - r.width());
            break;
        case Align::Top:
            r.moveTop(anchor.top());
            break;
        case Align::VCenter:
            r.moveTop(anchor.top() + (anchor.height() - r.height()) / 2);
            break;
        case Align::Bottom:
            r.moveTop(anchor.bottom() - r.height());
            break;
        case Align::SameWidth:
            r.setWidth(anchor.width());
            break;
        case Align::SameHeight:
            r.setHeight(anchor.height());
            break;
        case Align::SameSize:
            r.setSize(anchor.size());
            break;
        }
        out.append(r);
    }
    return out;
}

// The eight box handles run clockwise from the top-left, in the numbering that dragHandle reads.
QList<QPointF> handles(const QRectF &r, bool line)
{
    if (line)
        return {r.topLeft(), r.bottomRight()};
    const double cx = r.center().x();
    const double cy = r.center().y();
    return {r.topLeft(),     QPointF(cx, r.top()),    r.topRight(),   QPointF(r.right(), cy),
            r.bottomRight(), QPointF(cx, r.bottom()), r.bottomLeft(), QPointF(r.left(), cy)};
}

// For a line, handle 0 sets the start and any other index sets the end, with no minimum length.
// For a box, only the edges belonging to the handle move, each clamped kMinSize away from the
// opposite edge. Example: with right at 20, dragging the left handle to 25 gives left = min(25,
// 19.5) = 19.5.
QRectF dragHandle(const QRectF &rect, bool line, int handle, QPointF to, double grid)
{
    const QPointF p(snap(to.x(), grid), snap(to.y(), grid));
    if (line) {
        QPointF start = rect.topLeft();
        QPointF end = rect.bottomRight();
        (handle == 0 ? start : end) = p;
        return QRectF(start, end);
    }
    double left = rect.left();
    double top = rect.top();
    double right = rect.right();
    double bottom = rect.bottom();
    const bool moveLeft = handle == 0 || handle == 6 || handle == 7;
    const bool moveRight = handle == 2 || handle == 3 || handle == 4;
    const bool moveTop = handle == 0 || handle == 1 || handle == 2;
    const bool moveBottom = handle == 4 || handle == 5 || handle == 6;
    if (moveLeft)
        left = qMin(p.x(), right - kMinSize);
    if (moveRight)
        right = qMax(p.x(), left + kMinSize);
    if (moveTop)
        top = qMin(p.y(), bottom - kMinSize);
    if (moveBottom)
        bottom = qMax(p.y(), top + kMinSize);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace DesignGeometry

#pragma once

#include "report/ReportTemplate.h"
#include "report/designer/ObjectRef.h"

#include <QList>
#include <QRectF>

// Millimetre geometry of the design surface: where bands stand on the page,
// the snapping grid, and the arithmetic of aligning and resizing.
namespace DesignGeometry {

// Every position the mouse or the arrow keys give snaps to this grid.
constexpr double kGrid = 0.5;
// The smallest width and height a box may be resized to.
constexpr double kMinSize = 0.5;

double snap(double mm, double grid = kGrid);

// The top of a band, millimetres from the top of the paper: the bands stand
// one under the other from the top margin. Band heights may be given to
// override the model's (a band being resized).
double bandTop(const ReportTemplate &report, int band);
// The height of the whole design: top margin, every band, bottom margin.
double designHeight(const ReportTemplate &report);
// The band whose vertical extent contains y (paper millimetres), or -1.
int bandAt(const ReportTemplate &report, double y);

// An object's box in paper millimetres (lines: from its start to its end,
// which may make the size negative).
QRectF paperRect(const ReportTemplate &report, ObjectRef ref);
QRectF toPaper(const ReportTemplate &report, int band, const QRectF &bandRect);
QRectF toBand(const ReportTemplate &report, int band, const QRectF &paperRect);

enum class Align { Left, HCenter, Right, Top, VCenter, Bottom, SameWidth, SameHeight, SameSize };

// The rects after aligning them (paper millimetres, so that objects of
// different bands line up on the page) to the first one, which stays.
QList<QRectF> align(const QList<QRectF> &rects, Align how);

// Handles of a box: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right,
// 5 bottom, 6 bottom-left, 7 left. Lines have two: 0 start, 1 end.
QList<QPointF> handles(const QRectF &rect, bool line);
// The box after dragging one handle to a point (snapped unless grid is 0);
// boxes keep at least kMinSize and never turn inside out.
QRectF dragHandle(const QRectF &rect, bool line, int handle, QPointF to, double grid = kGrid);

} // namespace DesignGeometry

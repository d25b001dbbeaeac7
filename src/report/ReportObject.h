#pragma once

#include "report/ReportFont.h"
#include "report/ReportFormat.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

enum class ReportObjectKind { Text, Line, Rectangle, Picture };
enum class ReportHAlign { Left, Center, Right, Justify };
enum class ReportVAlign { Top, Center, Bottom };
enum class ReportLineStyle { Solid, Dash, Dot };
// On which pages of the printed document an object appears: a receipt
// running over several sheets carries its totals on the last sheet only,
// "续下页" on the others, and its sheet numbers only when there are several.
enum class ReportPrintOn { EveryPage, LastPage, OtherPages, SeveralPages };

// Sides of a text object's frame.
enum ReportFrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// One object of a band. Plain data: one struct for every kind, so that the
// designer can change the kind-independent parts (place, name) the same way
// and compare objects with ==. Lengths are millimetres; x is measured from
// the page's left margin, y from the top of the band.
//
// Line: drawn from (x, y) to (x + width, y + height); a horizontal rule has
// height 0, a vertical one width 0.
struct ReportObject {
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // Text: literal text with expressions in brackets, [frxDsMain."PayUnit"],
    // [Line], [Page], [TotalPages]. The format applies to each value.
    QString text;
    ReportFont font;
    QColor textColor = QColor(Qt::black);
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;
    bool wordWrap = false;
    // Reduce the font (down to 5 points) until the text fits its box.
    bool shrinkToFit = false;
    // When the text comes out empty or blank (a field without a value), the
    // object prints nothing at all, its frame and fill included: a boxed
    // mark that only some prints carry leaves no empty box on the others.
    bool hideWhenEmpty = false;
    ReportPrintOn printOn = ReportPrintOn::EveryPage;
    // 0, 90 (reads bottom to top) or 270 (reads top to bottom).
    int rotation = 0;
    // With rotation 90 or 270: Chinese characters stand upright, one under
    // the other (vertical writing) instead of lying on their side.
    bool upright = false;
    ReportFormat format;
    int frameSides = FrameNone;

    // Lines, rectangles and text frames.
    double lineWidth = 0.2;
    QColor lineColor = QColor(Qt::black);
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    // Rectangles and text backgrounds; transparent draws nothing.
    QColor fillColor = QColor(Qt::transparent);

    // Picture: the encoded image bytes kept as loaded (PNG, JPEG, BMP), so
    // that saving writes them back unchanged; fileName records where they
    // came from. The picture is stretched to the box unless keepAspectRatio.
    QString fileName;
    QByteArray imageData;
    bool keepAspectRatio = false;

    // The designer neither moves nor resizes it with the mouse or the keys:
    // a box placed on the pre-printed form stays where it was fitted.
    bool locked = false;

    QRectF rect() const { return QRectF(x, y, width, height); }
    void setRect(const QRectF &r)
    {
        x = r.x();
        y = r.y();
        width = r.width();
        height = r.height();
    }

    bool operator==(const ReportObject &) const = default;

    static ReportObject makeText(const QString &name, const QRectF &rect, const QString &text);
    static ReportObject makeLine(const QString &name, QPointF from, QPointF to, double width = 0.2);
    static ReportObject makeRectangle(const QString &name, const QRectF &rect, double lineWidth = 0.2);
    static ReportObject makePicture(const QString &name, const QRectF &rect);
};

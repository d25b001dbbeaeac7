/*
 * Draws the pictures of the editing buttons in code. Each public function hands a paint routine to
 * draw, which runs it on a transparent 20 by 20 pixmap at device pixel ratios 1 and 2 and gathers
 * both into one icon. Painter coordinates therefore stay in the 20-unit square at either scale.
 * discWithStrokes and polygon are the shared shapes: a bordered disc crossed by two white strokes,
 * and a closed path in the current pen and brush.
 */
#include "masterdata/EditIcons.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <initializer_list>

namespace EditIcons {

namespace {

constexpr int Size = 20;

QIcon draw(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        // At scale 2 the pixmap is 40 by 40 pixels but, with its device pixel ratio set, still
        // paints as 20 by 20 units.
        QPixmap pixmap(Size * scale, Size * scale);
        pixmap.setDevicePixelRatio(scale);
        // Filled transparent because a newly created pixmap holds uninitialized data.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        // Painting ends before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A coloured disc with two white strokes across it.
void discWithStrokes(QPainter &p, const QColor &color, QLineF first, QLineF second)
{
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    // A 17-unit disc inset 1.5 units from each edge, so its border stays inside the square.
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(first);
    p.drawLine(second);
}

// A closed outline through the points, in the current pen and brush.
void polygon(QPainter &p, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        // The first point starts the path, and each later one adds an edge from the point before.
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    p.drawPath(path);
}

} // namespace

QIcon Add()
{
    return draw([](QPainter &p) {
        discWithStrokes(p, QColor(0x3c, 0xa5, 0x5c), QLineF(10, 5.5, 10, 14.5), QLineF(5.5, 10, 14.5, 10));
    });
}

QIcon Update()
{
    return draw([](QPainter &p) {
        // A pencil across the square.
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x12), 1));
        p.setBrush(QColor(0xf2, 0xb1, 0x34));
        polygon(p, {{4, 13}, {13, 4}, {16, 7}, {7, 16}});
        p.setBrush(QColor(0x55, 0x55, 0x55));
        polygon(p, {{4, 13}, {7, 16}, {3, 17}});
        p.setBrush(QColor(0xe0, 0x6c, 0x6c));
        p.drawRect(QRectF(13.2, 2.2, 1, 1)); // keeps the rubber end visible at 1x
    });
}

QIcon Delete()
{
    return draw([](QPainter &p) {
        discWithStrokes(p, QColor(0xd9, 0x48, 0x3b), QLineF(6.5, 6.5, 13.5, 13.5), QLineF(13.5, 6.5, 6.5, 13.5));
    });
}

QIcon Clean()
{
    return draw([](QPainter &p) {
        // An eraser.
        p.setPen(QPen(QColor(0x3a, 0x5d, 0x9c), 1));
        p.setBrush(QColor(0x6d, 0x9e, 0xeb));
        polygon(p, {{8, 4}, {17, 11}, {12, 17}, {3, 10}});
        p.setBrush(Qt::white);
        polygon(p, {{5.5, 12}, {10, 15.5}, {12, 17}, {3, 10}});
    });
}

QIcon Refresh()
{
    return draw([](QPainter &p) {
        const QColor color(0x2f, 0x7d, 0xd1);
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree. This draws 270 degrees starting at 60,
        // leaving a 90-degree gap at the upper right where the arrowhead triangle sits.
        p.drawArc(QRectF(4, 4, 12, 12), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        polygon(p, {{11, 1.5}, {16.5, 5}, {11, 8.5}});
    });
}

} // namespace EditIcons

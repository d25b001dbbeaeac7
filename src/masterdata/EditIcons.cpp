#include "EditIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace EditIcons {

namespace {

constexpr int Size = 20;

QIcon draw(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(Size * scale, Size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void disc(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
}

} // namespace

QIcon Add()
{
    return draw([](QPainter &p) {
        disc(p, QColor(0x3c, 0xa5, 0x5c));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 5.5), QPointF(10, 14.5));
        p.drawLine(QPointF(5.5, 10), QPointF(14.5, 10));
    });
}

QIcon Update()
{
    return draw([](QPainter &p) {
        // A pencil across the square.
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x12), 1));
        p.setBrush(QColor(0xf2, 0xb1, 0x34));
        QPainterPath body;
        body.moveTo(4, 13);
        body.lineTo(13, 4);
        body.lineTo(16, 7);
        body.lineTo(7, 16);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(QColor(0x55, 0x55, 0x55));
        QPainterPath tip;
        tip.moveTo(4, 13);
        tip.lineTo(7, 16);
        tip.lineTo(3, 17);
        tip.closeSubpath();
        p.drawPath(tip);
        p.setBrush(QColor(0xe0, 0x6c, 0x6c));
        p.drawRect(QRectF(13.2, 2.2, 1, 1)); // keeps the rubber end visible at 1x
    });
}

QIcon Delete()
{
    return draw([](QPainter &p) {
        disc(p, QColor(0xd9, 0x48, 0x3b));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
}

QIcon Clean()
{
    return draw([](QPainter &p) {
        // An eraser.
        p.setPen(QPen(QColor(0x3a, 0x5d, 0x9c), 1));
        p.setBrush(QColor(0x6d, 0x9e, 0xeb));
        QPainterPath block;
        block.moveTo(8, 4);
        block.lineTo(17, 11);
        block.lineTo(12, 17);
        block.lineTo(3, 10);
        block.closeSubpath();
        p.drawPath(block);
        p.setBrush(Qt::white);
        QPainterPath end;
        end.moveTo(5.5, 12);
        end.lineTo(10, 15.5);
        end.lineTo(12, 17);
        end.lineTo(3, 10);
        end.closeSubpath();
        p.drawPath(end);
    });
}

QIcon Refresh()
{
    return draw([](QPainter &p) {
        const QColor color(0x2f, 0x7d, 0xd1);
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4, 4, 12, 12), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath head;
        head.moveTo(11, 1.5);
        head.lineTo(16.5, 5);
        head.lineTo(11, 8.5);
        head.closeSubpath();
        p.drawPath(head);
    });
}

} // namespace EditIcons

/*
 * Paints each picture at the requested size into a QPixmap: the login window's background, its
 * panel and two buttons, and for each window a rounded tile. A tile's colour follows the window's
 * navigation group and its sign is one character. Transparent pictures start from canvas().
 * LoginPanel places its captions by the same layout constants the window uses for its fields, so
 * the two must change together. WindowIcon gathers normal and selected tiles at several sizes into
 * one icon.
 */
#include "app/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Artwork {

namespace {

const QColor Navy(0x1d, 0x3b, 0x5c);
const QColor DeepNavy(0x10, 0x22, 0x38);
const QColor Accent(0x2f, 0x6f, 0xb5);

// A new QPixmap's pixels are undefined, so it is cleared to transparent. The corners outside
// rounded shapes and the shadow margins then show whatever lies beneath.
QPixmap canvas(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Print, Base and Stat each get their own colour; None falls through to the violet at the end.
QColor groupColour(WindowId id)
{
    // Every window's group, whether or not it is built yet.
    static const WindowCatalogue catalogue;
    switch (catalogue.find(id)->group) {
    case NavigationGroup::Print:
        return QColor(0x2f, 0x6f, 0xb5);
    case NavigationGroup::Base:
        return QColor(0x2e, 0x86, 0x70);
    case NavigationGroup::Stat:
        return QColor(0xc0, 0x77, 0x35);
    case NavigationGroup::None:
        break;
    }
    return QColor(0x6e, 0x58, 0xa8);
}

// One character per window. A WindowId not listed here yields an empty string, which leaves the
// tile without a sign.
QString sign(WindowId id)
{
    switch (id) {
    case WindowId::Print:
        return QStringLiteral("印");
    case WindowId::PrintSetting:
        return QStringLiteral("设");
    case WindowId::ReceiptNO:
        return QStringLiteral("号");
    case WindowId::Product:
        return QStringLiteral("品");
    case WindowId::ProductUnit:
        return QStringLiteral("位");
    case WindowId::PayUnit:
        return QStringLiteral("交");
    case WindowId::PayType:
        return QStringLiteral("付");
    case WindowId::Accountant:
        return QStringLiteral("会");
    case WindowId::Payee:
        return QStringLiteral("收");
    case WindowId::Remark:
        return QStringLiteral("注");
    case WindowId::User:
        return QStringLiteral("户");
    case WindowId::DBMssql:
        return QStringLiteral("库");
    case WindowId::Backup:
        return QStringLiteral("备");
    case WindowId::Migrate:
        return QStringLiteral("迁");
    case WindowId::StatReceipt:
        return QStringLiteral("统");
    case WindowId::StatSale:
        return QStringLiteral("销");
    case WindowId::AuditLog:
        return QStringLiteral("志");
    case WindowId::ReceiptGaps:
        return QStringLiteral("断");
    case WindowId::Template:
        return QStringLiteral("模");
    }
    return QString();
}

} // namespace

QPixmap LoginBackground(const QSize &size)
{
    // No transparent clear is needed here, because the sky gradient below covers every pixel.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
    sky.setColorAt(0.0, QColor(0x2a, 0x4f, 0x7a));
    sky.setColorAt(0.55, Navy);
    sky.setColorAt(1.0, DeepNavy);
    p.fillRect(pixmap.rect(), sky);

    // Soft light from the upper left and two calm bands across the lower half.
    QRadialGradient glow(size.width() * 0.22, size.height() * 0.18, size.width() * 0.6);
    glow.setColorAt(0.0, QColor(255, 255, 255, 46));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pixmap.rect(), glow);
    const qreal w = size.width();
    const qreal h = size.height();
    // Band 0 starts at 70% of the height and band 1 at 79%, so on an 800-pixel screen they start
    // at 560 and 632. The first control point rises 13% or 9% of the height. Each path is closed
    // along the bottom edge, so the whole area below the curve is filled.
    for (int band = 0; band < 2; ++band) {
        QPainterPath wave;
        const qreal base = h * (0.70 + 0.09 * band);
        wave.moveTo(0, base);
        wave.cubicTo(w * 0.30, base - h * (0.13 - 0.04 * band), w * 0.62, base + h * 0.10, w, base - h * 0.05);
        wave.lineTo(w, h);
        wave.lineTo(0, h);
        wave.closeSubpath();
        p.fillPath(wave, QColor(255, 255, 255, band == 0 ? 14 : 20));
    }
    return pixmap;
}

QPixmap LoginPanel(const QSize &size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF card = QRectF(pixmap.rect()).adjusted(6, 6, -6, -6);

    // Shadow, then the card.
    for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        // Six rounded rectangles, each i pixels wider than the card and shifted 3 pixels down, are
        // drawn at alpha 10. Near the card all six overlap, so the shadow is darkest there and
        // fades outward.
        p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), 10 + i, 10 + i);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    p.fillPath(shape, QColor(0xfb, 0xfc, 0xfe));

    // Title band.
    p.save();
    // Clipping to the card's rounded outline keeps the top corners of the 92-pixel title band
    // rounded. save and restore drop the clip again before the rest is drawn.
    p.setClipPath(shape);
    const QRectF band(card.left(), card.top(), card.width(), 92);
    QLinearGradient header(band.topLeft(), band.bottomLeft());
    header.setColorAt(0.0, QColor(0x3a, 0x7b, 0xc0));
    header.setColorAt(1.0, Accent.darker(118));
    p.fillRect(band, header);
    p.restore();

    // The receipt sign: a small sheet with lines.
    const QRectF sheet(card.left() + 30, card.top() + 24, 34, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(sheet, 4, 4);
    p.setPen(QPen(Accent, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Three lines sit 12, 21 and 30 pixels below the sheet's top, each inset 8 pixels at both
    // ends.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(sheet.left() + 8, sheet.top() + 12 + i * 9),
                   QPointF(sheet.right() - 8, sheet.top() + 12 + i * 9));
    p.setPen(QPen(QColor(0xd8, 0x4b, 0x3e), 2.2));
    p.drawEllipse(QPointF(sheet.right() - 9, sheet.bottom() - 9), 5, 5);

    p.setPen(Qt::white);
    p.setFont(uiFont(22, true));
    p.drawText(QRectF(card.left() + 80, card.top() + 18, card.width() - 90, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Zelvan 收据系统"));
    p.setPen(QColor(255, 255, 255, 210));
    p.setFont(uiFont(13, false));
    p.drawText(QRectF(card.left() + 81, card.top() + 52, card.width() - 90, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("网络版 V3.0  ·  用户登录"));

    // Field captions beside where the window puts its fields.
    p.setPen(QColor(0x3b, 0x4a, 0x5c));
    p.setFont(uiFont(15, false));
    // With LoginFieldLeft at 160 this is 148. The captions fill x 40 to 148, right-aligned, and
    // end 12 pixels before the fields that the window places at LoginFieldLeft on the rows at
    // LoginUserRowTop and LoginPasswordRowTop.
    const qreal captionRight = LoginFieldLeft - 12;
    p.drawText(QRectF(40, LoginUserRowTop, captionRight - 40, 27), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("用户名"));
    p.drawText(QRectF(40, LoginPasswordRowTop, captionRight - 40, 27), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("密　码"));

    p.setPen(QColor(0x9a, 0xa5, 0xb1));
    p.setFont(uiFont(12, false));
    p.drawText(QRectF(card.left(), card.bottom() - 34, card.width(), 22), Qt::AlignCenter,
               QStringLiteral("按 Enter 键登录"));
    return pixmap;
}

QPixmap LoginButton(const QSize &size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom is pulled in 1.5 pixels so that the shadow, drawn 1.5 pixels lower, stays inside
    // the pixmap.
    const QRectF r = QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(r.translated(0, 1.5), 5, 5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, QColor(0x44, 0x86, 0xcc));
    fill.setColorAt(1.0, QColor(0x2a, 0x64, 0xa6));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::white);
    p.setFont(uiFont(16, true));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("登　录"));
    return pixmap;
}

QPixmap CloseButton(const QSize &size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(r);
    // The cross is inset from each corner by 32% of the circle's width. For a 24-pixel picture the
    // circle is 22 wide and the inset about 7 pixels.
    const qreal m = r.width() * 0.32;
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft() + QPointF(m, m), r.bottomRight() - QPointF(m, m));
    p.drawLine(QPointF(r.right() - m, r.top() + m), QPointF(r.left() + m, r.bottom() - m));
    return pixmap;
}

QPixmap WindowPicture(WindowId id, int size, bool selected)
{
    QPixmap pixmap = canvas(QSize(size, size));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor base = groupColour(id);
    const QRectF r = QRectF(0, 0, size, size).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = size * 0.22;
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, selected ? base.lighter(135) : base.lighter(112));
    fill.setColorAt(1.0, selected ? base : base.darker(112));
    // A selected tile gets a white outline 1/16 of its size wide, but never under one pixel: 1.0
    // at 16, 1.5 at 24 and 3.0 at 48.
    p.setPen(selected ? QPen(QColor(255, 255, 255, 220), qMax(1.0, size / 16.0)) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    // A quiet sheen over the upper half.
    QPainterPath top;
    // The sheen is inset 8% at the sides and 6% at the top and ends 52% above the bottom, so it
    // spans roughly the upper 42% of the tile.
    top.addRoundedRect(r.adjusted(size * 0.08, size * 0.06, -size * 0.08, -size * 0.52), radius * 0.7, radius * 0.7);
    p.fillPath(top, QColor(255, 255, 255, 28));
    p.setPen(Qt::white);
    // The sign is 58% of the tile's size, which is 14 pixels on a 24-pixel tile.
    p.setFont(uiFont(qRound(size * 0.58), true));
    p.drawText(r, Qt::AlignCenter, sign(id));
    return pixmap;
}

QIcon WindowIcon(WindowId id)
{
    QIcon icon;
    // Normal and selected tiles are added at 20, 24 and 48 pixels. QIcon picks the closest size
    // for each use, and the Selected mode gives tree items their brighter tile.
    for (int size : {20, 24, 48}) {
        icon.addPixmap(WindowPicture(id, size, false), QIcon::Normal, QIcon::Off);
        icon.addPixmap(WindowPicture(id, size, true), QIcon::Selected, QIcon::Off);
    }
    return icon;
}

} // namespace Artwork

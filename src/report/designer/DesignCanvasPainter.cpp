/*
 * Draws the design surface from a DesignView, which holds the report, the scale, the paper's pixel
 * origin, the selection and any in-progress drag. paint() first builds the shown report, which
 * applies dragged object rects and a dragged band height to a copy of the template. It then layers
 * the desk, the sheet and its margins, the bands with their name column, the objects and the
 * selection handles, in that order, so that later layers cover earlier ones. The two ruler
 * functions use the same view, so their ticks line up with the sheet at any zoom or scroll
 * position.
 */
#include "report/designer/DesignCanvasPainter.h"

#include "report/FontResolver.h"
#include "report/PictureCache.h"
#include "report/ReportPainter.h"
#include "report/ReportUnits.h"
#include "report/designer/DesignGeometry.h"
#include "report/designer/DesignNames.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

ReportTemplate DesignView::shownReport() const
{
    // The template is copied so that a drag can show its result without touching the document
    // until the gesture ends.
    ReportTemplate shown = *report;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        const ObjectRef ref = it.key();
        // Overrides are applied only while their ref still lies inside the copied template; refs
        // beyond its bands or objects are skipped.
        if (ref.band < shown.bands.size() && ref.index < shown.bands[ref.band].objects.size())
            shown.bands[ref.band].objects[ref.index].setRect(it.value());
    }
    if (resizingBand >= 0 && resizingBand < shown.bands.size())
        shown.bands[resizingBand].height = resizingHeight;
    return shown;
}

namespace DesignCanvasPainter {

QString shownText(const ReportObject &o)
{
    // Matches a whole text of one bracketed field reference, such as [ds . "Name"], and captures
    // the quoted field name.
    static const QRegularExpression field(QStringLiteral("^\\[\\s*\\w+\\s*\\.\\s*\"([^\"]+)\"\\s*\\]$"));
    const QRegularExpressionMatch m = field.match(o.text.trimmed());
    if (!m.hasMatch())
        return o.text;
    // The width is measured with the reference font on the reference device, the same units the
    // printed report uses.
    const QFontMetricsF metrics(FontResolver::referenceFont(o.font), ReportUnits::referenceDevice());
    const auto fits = [&](const QString &text) {
        // The advance is in report units; dividing by kUnitsPerMm gives millimetres to compare
        // with the box width.
        return metrics.horizontalAdvance(text) / ReportUnits::kUnitsPerMm <= o.width;
    };
    // A field that fits its box is shown exactly as written.
    if (fits(o.text))
        return o.text;
    const QString name = m.captured(1);
    if (fits(name))
        return name;
    // Numbered fields (the digit boxes Money1 .. Money9) keep their number.
    static const QRegularExpression number(QStringLiteral("\\d+$"));
    const QRegularExpressionMatch digits = number.match(name);
    // For a field named Total12 in a box too narrow for that name, this returns 12; a name with no
    // trailing digits is returned whole even though it overflows.
    return digits.hasMatch() ? digits.captured(0) : name;
}

namespace {

const QColor kDesk(0x9a, 0xa0, 0xa6);
const QColor kMargin(0x7f, 0xb2, 0xe5);
const QColor kBandLine(0xb0, 0xb0, 0xb0);
const QColor kSelect(0x1e, 0x6f, 0xd9);

QColor bandColor(ReportBandType type)
{
    switch (type) {
    case ReportBandType::ReportTitle:
    case ReportBandType::Summary:
        return QColor(0xf6, 0xe3, 0xb4);
    case ReportBandType::PageHeader:
    case ReportBandType::PageFooter:
        return QColor(0xd5, 0xe8, 0xd4);
    case ReportBandType::MasterData:
        return QColor(0xc9, 0xdc, 0xf5);
    case ReportBandType::Child:
    case ReportBandType::DataFooter:
        return QColor(0xe1, 0xd5, 0xf0);
    }
    return Qt::lightGray;
}

// Starts from the same primitive used for printing, so the design shows fonts, frames and
// alignment as they will print.
ReportPrimitive designPrimitive(const ReportObject &o, const QRectF &paper)
{
    ReportPrimitive p = primitiveOf(o, paper);
    p.text = shownText(o); // the expressions, not their values
    if (o.kind == ReportObjectKind::Picture)
        p.image = PictureCache::image(o.imageData, o.fileName);
    return p;
}

void paintBands(QPainter &painter, const DesignView &view, const ReportTemplate &report)
{
    const double s = view.pixelsPerMm;
    const ReportPageSetup &page = report.page;
    QFont small = painter.font();
    small.setPointSizeF(8);
    painter.setFont(small);
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &band = report.bands.at(b);
        // Bands are stacked, so each band's top on the paper comes from the heights of the bands
        // above it.
        const double top = DesignGeometry::bandTop(report, b);
        const QRectF area = view.toPixels(QRectF(0, top, page.width, band.height));
        // The name column left of the paper.
        const QRectF label(view.paperOrigin.x() - kGutter + 4, area.top(), kGutter - 10, area.height());
        // The current band's label is darkened and outlined in the selection colour.
        painter.fillRect(label, b == view.currentBand ? bandColor(band.type).darker(112) : bandColor(band.type));
        painter.setPen(b == view.currentBand ? kSelect : QColor(0x60, 0x60, 0x60));
        painter.drawRect(label.adjusted(0, 0, -1, -1));
        QString caption = DesignNames::bandCaption(band.type) + QStringLiteral(": ") + band.name;
        if (band.type == ReportBandType::MasterData && !band.dataSet.isEmpty())
            caption += QStringLiteral(" (%1)").arg(band.dataSet);
        painter.setPen(Qt::black);
        const QRectF text = label.adjusted(4, 1, -3, -1);
        // Long captions are cut off with an ellipsis to fit the label column.
        const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, int(text.width()));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        // Faint grid every 5 mm inside the printable width.
        painter.setPen(QPen(QColor(0xee, 0xee, 0xee), 0));
        const double left = page.marginLeft;
        const double right = page.width - page.marginRight;
        // The grid is left out at small scales, where 5 mm would be only a few pixels apart.
        if (s >= 2) {
            // Lines start 5 mm right of the left margin and stop before the right margin, so the
            // margin line itself gets no grid line.
            for (double x = 5; x < right - left; x += 5) {
                const double px = view.toPixels(QPointF(left + x, 0)).x();
                painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
            }
        }
        // The band's lower edge, which the mouse drags to change its height.
        painter.setPen(QPen(b == view.currentBand ? kSelect : kBandLine, 0, Qt::SolidLine));
        painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    }
}

void paintObjects(QPainter &painter, const DesignView &view, const ReportTemplate &report)
{
    const double s = view.pixelsPerMm;
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &band = report.bands.at(b);
        for (const ReportObject &o : band.objects) {
            // Object rects are band-relative in the model; toPaper adds the band's top to place
            // them on the page.
            const QRectF paper = DesignGeometry::toPaper(report, b, o.rect());
            const ReportPrimitive p = designPrimitive(o, paper);
            painter.save();
            painter.translate(view.paperOrigin);
            // After this scale one report unit maps to pixelsPerMm / kUnitsPerMm pixels, so
            // ReportPainter draws in the same units it prints with.
            painter.scale(s / ReportUnits::kUnitsPerMm, s / ReportUnits::kUnitsPerMm);
            ReportPainter::paintPrimitive(painter, p);
            // The transform is restored before the outlines, which are drawn in viewport pixels.
            painter.restore();
            // Boxes without a frame of their own get a faint outline, so
            // that an empty text or picture can still be found and grabbed.
            const bool outline =
                (o.kind == ReportObjectKind::Text && o.frameSides != FrameAll) || (o.kind == ReportObjectKind::Picture);
            if (outline) {
                painter.setPen(QPen(QColor(0xa8, 0xa8, 0xa8), 0, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(view.toPixels(paper));
            }
            // A picture that has no loadable image shows its name, so the box is not blank.
            if (o.kind == ReportObjectKind::Picture && p.image.isNull()) {
                painter.setPen(QColor(0x80, 0x80, 0x80));
                painter.drawText(view.toPixels(paper), Qt::AlignCenter, o.name);
            }
        }
    }
}

void paintSelection(QPainter &painter, const DesignView &view, const ReportTemplate &report)
{
    for (int i = 0; i < view.selection.size(); ++i) {
        const ObjectRef ref = view.selection.at(i);
        // The selection may still hold refs that the shown report no longer has; such refs are
        // skipped.
        if (ref.band >= report.bands.size() || ref.index >= report.bands.at(ref.band).objects.size())
            continue;
        const ReportObject &o = report.bands.at(ref.band).objects.at(ref.index);
        const QRectF px = view.toPixels(DesignGeometry::toPaper(report, ref.band, o.rect()));
        const bool line = o.kind == ReportObjectKind::Line;
        // A locked object's handles are grey: they do not resize it.
        const QColor colour = o.locked ? QColor(0x8a, 0x8a, 0x8a) : kSelect;
        // Lines get only their handles, with no dashed box around them.
        if (!line) {
            painter.setPen(QPen(colour, 0, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(px.normalized());
        }
        // The first selected object has filled handles and the rest have white ones, which marks
        // which object comes first in the selection.
        painter.setBrush(i == 0 ? colour : QColor(Qt::white));
        for (const QPointF &h : DesignGeometry::handles(px, line)) {
            const QRectF box(h.x() - kHandle / 2.0, h.y() - kHandle / 2.0, kHandle, kHandle);
            painter.setPen(QPen(colour, 0));
            painter.drawRect(box);
        }
    }
}

// Tick marks every millimetre, longer every 5, numbered every 10 (every 20
// when zoomed out), from `zero` in the direction of the ruler.
void paintTicks(QPainter &painter, double zero, double from, double to, double s, bool horizontal, int thickness)
{
    // At under 2.5 pixels per millimetre the numbers go every 20 mm and only the 5 mm ticks are
    // drawn.
    const int step = s < 2.5 ? 20 : 10;
    // The tick range covers the visible span, from and to in pixels, measured from zero. With zero
    // at 100, from at 0 and s at 4, the first tick is mm -25, left of the margin.
    const int first = int(std::floor((from - zero) / s));
    const int last = int(std::ceil((to - zero) / s));
    for (int mm = first; mm <= last; ++mm) {
        const double pos = zero + mm * s;
        // With a thickness of 22, numbered ticks are 18 pixels long, 5 mm ticks 11 and the rest 5.
        const int len = mm % step == 0 ? thickness - 4 : (mm % 5 == 0 ? thickness / 2 : thickness / 4);
        if (s < 2.5 && mm % 5 != 0)
            continue;
        if (horizontal)
            painter.drawLine(QPointF(pos, thickness), QPointF(pos, thickness - len));
        else
            painter.drawLine(QPointF(thickness, pos), QPointF(thickness - len, pos));
        // Ticks before zero are drawn but not numbered.
        if (mm % step == 0 && mm >= 0) {
            const QString n = QString::number(mm);
            if (horizontal)
                painter.drawText(QPointF(pos + 2, 10), n);
            else
                painter.drawText(QRectF(1, pos + 1, thickness - 2, 12), Qt::AlignLeft | Qt::AlignTop, n);
        }
    }
}

// The ruler's background, pen and font; false when there is nothing to measure.
bool prepareRuler(QPainter &painter, const DesignView &view, const QRect &rect)
{
    // The background is painted even when there is no report, so an empty ruler still shows.
    painter.fillRect(rect, QColor(0xf4, 0xf4, 0xf4));
    painter.setPen(QColor(0x50, 0x50, 0x50));
    QFont f = painter.font();
    f.setPointSizeF(7);
    painter.setFont(f);
    return view.report != nullptr;
}

} // namespace

void paint(QPainter &painter, const DesignView &view, const QRect &viewport)
{
    painter.fillRect(viewport, kDesk);
    if (!view.report)
        return;
    // Drawing uses the shown report, so dragged rects and band heights appear live.
    const ReportTemplate report = view.shownReport();
    const ReportPageSetup &page = report.page;
    // The sheet grows to hold every band, even when the bands are taller than the page.
    const double height = qMax(page.height, DesignGeometry::designHeight(report));
    const QRectF sheet = view.toPixels(QRectF(0, 0, page.width, height));
    // A dark copy offset 3 pixels down and right gives the sheet a shadow.
    painter.fillRect(sheet.translated(3, 3), QColor(0x60, 0x60, 0x60));
    painter.fillRect(sheet, Qt::white);
    if (height > page.height) {
        // The bands reach below the paper: mark where the sheet ends.
        const double y = view.toPixels(QPointF(0, page.height)).y();
        painter.setPen(QPen(QColor(0xd0, 0x40, 0x40), 0, Qt::DashLine));
        painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    painter.setPen(QPen(kMargin, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The printable area inside the margins, as a dashed frame.
    painter.drawRect(
        view.toPixels(QRectF(page.marginLeft, page.marginTop, page.width - page.marginLeft - page.marginRight,
                             page.height - page.marginTop - page.marginBottom)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintBands(painter, view, report);
    paintObjects(painter, view, report);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintSelection(painter, view, report);
    // A template with no bands gets a hint text in place of bands.
    if (report.bands.isEmpty()) {
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.drawText(
            sheet.adjusted(20, 40, -20, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("模板中还没有区域。请用“插入区域”添加报表标题、主数据等区域，再在区域中放置对象。"));
    }
}

void paintHorizontalRuler(QPainter &painter, const DesignView &view, const QRect &rect)
{
    if (!prepareRuler(painter, view, rect))
        return;
    // Zero at the left margin: the x of every object is measured from there.
    const double zero = view.toPixels(QPointF(view.report->page.marginLeft, 0)).x();
    paintTicks(painter, zero, rect.left(), rect.right(), view.pixelsPerMm, true, rect.height());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void paintVerticalRuler(QPainter &painter, const DesignView &view, const QRect &rect)
{
    if (!prepareRuler(painter, view, rect))
        return;
    // Each band counts from its own top, as the y of its objects does.
    const ReportTemplate report = view.shownReport();
    for (int b = 0; b < report.bands.size(); ++b) {
        const double top = view.toPixels(QPointF(0, DesignGeometry::bandTop(report, b))).y();
        const double bottom = top + report.bands.at(b).height * view.pixelsPerMm;
        // Bands entirely outside the ruler are skipped.
        if (bottom < rect.top() || top > rect.bottom())
            continue;
        painter.save();
        // Clipping to the band stops its ticks running into the next band, where counting starts
        // again from 0.
        painter.setClipRect(QRectF(rect.left(), top, rect.width(), bottom - top));
        paintTicks(painter, top, top, bottom, view.pixelsPerMm, false, rect.width());
        painter.restore();
        painter.drawLine(QPointF(rect.left(), bottom), QPointF(rect.right(), bottom));
    }
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace DesignCanvasPainter

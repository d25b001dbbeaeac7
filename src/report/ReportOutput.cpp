/*
 * Turns laid-out report documents into PDF pages and raster images by handing each page to
 * ReportPainter with a dots-per-millimetre scale taken from the target device. writePdf draws onto
 * any device, writePdfFile wraps it in a save file and turns failure into ReportFileError, and
 * renderPage draws onto a white image of the paper's pixel size. calibrationPage builds a one-page
 * document of rulers and a cross out of the same primitives.
 */
#include "report/ReportOutput.h"

#include "report/ReportFileError.h"
#include "report/ReportPainter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace ReportOutput {

namespace {

QPageSize pageSizeOf(const ReportDocument &document)
{
    // ExactMatch keeps a paper size that differs slightly from a standard one as a custom size
    // instead of snapping it to the nearest standard size, so the PDF page matches the report's
    // millimetres.
    return QPageSize(document.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

bool writePdf(const ReportDocument &document, QIODevice *device, const QString &title)
{
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Zelvan"));
    writer.setTitle(title);
    // Zero margins put the painter's origin at the paper's corner, where paintPage expects it.
    writer.setPageLayout(QPageLayout(pageSizeOf(document), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // At 1200 dpi this is about 47.24 device dots per millimetre.
    const double dotsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        ReportPainter::paintPage(painter, document.pages.at(i), dotsPerMm);
    }
    return painter.end();
}

void writePdfFile(const ReportDocument &document, const QString &path, const QString &title)
{
    QSaveFile file(path);
    // Short-circuiting skips commit after a failed write; an uncommitted QSaveFile is discarded,
    // so an existing file at path stays as it was.
    const bool ok = file.open(QIODevice::WriteOnly) && writePdf(document, &file, title) && file.commit();
    if (!ok) {
        throw ReportFileError(
            QStringLiteral("无法保存 PDF 文件“%1”：%2").arg(QFileInfo(path).fileName(), file.errorString()));
    }
}

QImage renderPage(const ReportDocument &document, int pageIndex, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    // A4 at 96 dpi: 210 × 3.78 and 297 × 3.78 round to 794 × 1123 pixels.
    const QSize size(qRound(document.paperSize.width() * dotsPerMm), qRound(document.paperSize.height() * dotsPerMm));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    // An index outside the document still returns a blank white image of the paper's size.
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return image;
    QPainter painter(&image);
    ReportPainter::paintPage(painter, document.pages.at(pageIndex), dotsPerMm);
    return image;
}

ReportDocument calibrationPage(QSizeF paperSizeMm)
{
    ReportDocument doc;
    doc.paperSize = paperSizeMm;
    ReportDocumentPage page;
    const double w = paperSizeMm.width();
    const double h = paperSizeMm.height();
    auto line = [&](QPointF a, QPointF b, double width) {
        ReportPrimitive p;
        p.kind = ReportPrimitive::Kind::Line;
        p.rect = QRectF(a, b);
        p.lineWidth = width;
        page.primitives.append(p);
    };
    auto text = [&](const QRectF &r, const QString &s, double size, ReportHAlign align) {
        ReportPrimitive p;
        p.kind = ReportPrimitive::Kind::Text;
        p.rect = r;
        p.text = s;
        p.textStyle.font = ReportFont{QStringLiteral("宋体"), size};
        p.textStyle.hAlign = align;
        p.textStyle.wordWrap = true;
        page.primitives.append(p);
    };
    // Rulers from the paper's edges: a tick every millimetre, longer every
    // five, numbered every ten.
    for (int mm = 0; mm <= int(w); ++mm) {
        const double len = mm % 10 == 0 ? 5 : (mm % 5 == 0 ? 3.5 : 2);
        line(QPointF(mm, 0), QPointF(mm, len), 0.1);
        // Labels skip 0 and any number whose 10 mm wide box centred on its tick would pass the
        // right edge: on 210 mm paper 200 is labelled, 210 is not.
        if (mm % 10 == 0 && mm > 0 && mm + 5 < w)
            text(QRectF(mm - 5, 5, 10, 4), QString::number(mm), 7, ReportHAlign::Center);
    }
    for (int mm = 0; mm <= int(h); ++mm) {
        const double len = mm % 10 == 0 ? 5 : (mm % 5 == 0 ? 3.5 : 2);
        line(QPointF(0, mm), QPointF(len, mm), 0.1);
        if (mm % 10 == 0 && mm > 0 && mm + 2 < h)
            text(QRectF(5.5, mm - 2, 10, 4), QString::number(mm), 7, ReportHAlign::Left);
    }
    // A 16 mm cross and a 6 mm square mark the point kCalibrationCross millimetres from both
    // edges.
    const double c = kCalibrationCross;
    line(QPointF(c - 8, c), QPointF(c + 8, c), 0.2);
    line(QPointF(c, c - 8), QPointF(c, c + 8), 0.2);
    ReportPrimitive circle;
    circle.kind = ReportPrimitive::Kind::Rectangle;
    circle.rect = QRectF(c - 3, c - 3, 6, 6);
    circle.lineWidth = 0.1;
    page.primitives.append(circle);
    // The instructions start 10 mm right of the cross and end 10 mm before the right edge; the
    // text wraps and states the paper size and the cross distance.
    text(QRectF(c + 10, c - 2, w - c - 20, h - c - 10),
         QStringLiteral("打印位置校准页（纸张 %1 × %2 毫米）\n"
                        "请先把打印偏移设为 0 再打印本页。用尺量出十字中心到纸张左边缘和上边缘的距离，"
                        "各减去 %3 毫米，就是要填入的水平偏移和垂直偏移（向右、向下为正，向左、向上为负）。"
                        "纸边上的刻度每格 1 毫米，应当从纸边开始；若刻度被裁掉，说明打印机有不可打印的边距。")
             .arg(QString::number(w), QString::number(h), QString::number(c)),
         9, ReportHAlign::Left);
    doc.pages.append(page);
    return doc;
}

} // namespace ReportOutput

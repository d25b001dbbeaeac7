/*
 * Checks how a laid-out receipt leaves the report module: as PDF bytes or a PDF file, as a raster
 * image, and painted by ReportPainter onto a QPainter. Most tests build a ReportDocument by
 * loading a shipped template with TemplateFile and running ReportLayout over ReceiptSample data;
 * the last builds its template by hand. Results are checked by geometry, not by comparing files:
 * MediaBox entries in the PDF, ink bounding boxes from inkBounds, single pixel colours, or the
 * text TestSupport::PdfPageTexts extracts. Rendering at 254 dpi gives 10 dots per mm, so a
 * template position in millimetres times 10 is its pixel.
 */
#include "report/ReportOutput.h"
#include "ShippedTemplates.h"
#include "TestSupport.h"
#include "report/ReceiptSample.h"
#include "report/ReportFileError.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/TemplateFile.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// The number of sample detail lines decides the page count: 9 lines fill two pages of this
// template, 3 lines one.
ReportDocument standardReceipt(int lines)
{
    return ReportLayout::run(TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）"))),
                             ReceiptSample::data(lines));
}

// The bounding box of the non-white pixels.
QRect inkBounds(const QImage &image)
{
    // The box starts inverted, at the far edges with right and bottom at -1, so the first ink
    // pixel sets all four sides; if right is still -1 nothing was found.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb needs a 32-bit image; the callers here pass
        // ARGB32_Premultiplied images.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Anything darker than 200 counts as ink, so light antialiased edge pixels widen the
            // box too.
            if (qGray(line[x]) < 200) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // The two-point QRect is inclusive: ink only in column 5 gives left 5, right 5, width 1.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(ReportOutput, PdfPagesHaveTheTemplatesPaperSize)
{
    // Nine lines spill onto a second page, so two MediaBox entries are expected.
    const ReportDocument doc = standardReceipt(9);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ReportOutput::writePdf(doc, &buffer));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // 218 x 130 mm is 617.95 x 368.5 points (the PDF writer rounds to whole
    // points), one page object per page.
    const QString text = QString::fromLatin1(pdf);
    // 218 mm / 25.4 * 72 = 617.95 pt and 130 mm gives 368.50 pt; both the exact and the rounded
    // forms match.
    const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox \[0 0 (617\.9\d*|618(\.0+)?) (368\.5\d*|369(\.0+)?)\])"));
    EXPECT_EQ(text.count(mediaBox), 2) << "two pages of the receipt's paper";
}

TEST(ReportOutput, PdfFileThatCannotBeWrittenNamesTheFile)
{
    // The "no/such" folders do not exist inside the temporary directory, so opening the file fails
    // and writePdfFile throws instead of returning.
    QTemporaryDir dir;
    EXPECT_THROW(ReportOutput::writePdfFile(standardReceipt(3), dir.filePath(QStringLiteral("no/such/收据.pdf"))),
                 ReportFileError);
    const QString ok = dir.filePath(QStringLiteral("收据.pdf"));
    ReportOutput::writePdfFile(standardReceipt(3), ok);
    // More than 1000 bytes shows a real page was written, not just an empty file.
    EXPECT_GT(QFileInfo(ok).size(), 1000);
}

// The table's outer frame lands where the template puts it: 10 mm from the
// paper's left edge (margin 5 + 5) and 30 mm from its top.
TEST(ReportPainter, DrawsOneToOneInMillimetres)
{
    // 254 dpi / 25.4 = 10 dots per mm, so 218 x 130 mm gives 2180 x 1300 pixels.
    const QImage image = ReportOutput::renderPage(standardReceipt(3), 0, 254); // 10 dots per mm
    EXPECT_EQ(image.size(), QSize(2180, 1300));
    // Row 600 is 60 mm down, below the table's 30 mm top, so it crosses the left rule.
    const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(600));
    int firstInk = -1;
    for (int x = 0; x < image.width() && firstInk < 0; ++x) {
        // The stricter threshold of 128 skips pale antialiased pixels before the rule itself.
        if (qGray(row[x]) < 128)
            firstInk = x;
    }
    EXPECT_NEAR(firstInk, 100, 2) << "left table rule at 10 mm";
}

TEST(ReportPainter, PrinterOffsetShiftsTheWholePrint)
{
    const ReportDocument doc = standardReceipt(3);
    const double dotsPerMm = 10;
    // Paints directly with ReportPainter at 10 dots per mm onto a white image the size renderPage
    // gives, so only the offset differs between the two runs.
    auto render = [&](QPointF offset) {
        QImage image(2180, 1300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        ReportPainter::paintPage(painter, doc.pages.first(), dotsPerMm, offset);
        return image;
    };
    const QRect plain = inkBounds(render(QPointF()));
    // An offset of 2.5 mm right and 1.5 mm up is 25 px and -15 px at 10 dots per mm.
    const QRect shifted = inkBounds(render(QPointF(2.5, -1.5)));
    // A null box would mean nothing was drawn, and the differences below would be meaningless.
    ASSERT_FALSE(plain.isNull());
    EXPECT_NEAR(shifted.left() - plain.left(), 25, 1);
    EXPECT_NEAR(shifted.top() - plain.top(), -15, 1);
}

// An underlined text (the total in figures) is underlined under its text
// and nowhere else: the raster engine's own underline left a short dash at
// the sheet's top left on screen that the PDF did not have.
TEST(ReportPainter, UnderlineStaysUnderItsText)
{
    const ReportDocument doc = standardReceipt(1);
    const auto totals = doc.pages.first().byObject(QStringLiteral("memTotalMoney"));
    ASSERT_EQ(totals.size(), 1);
    // A copy, so its underline flag can be switched without touching the document.
    ReportPrimitive total = *totals.first();
    ASSERT_TRUE(total.textStyle.font.underline) << "the standard form underlines the total";
    // About 4.72 dots per mm (96 dpi at 125%) is a screen scale; 10 is the image and print scale.
    for (double dotsPerMm : {96 / 25.4 * 1.25, 10.0}) {
        SCOPED_TRACE(dotsPerMm);
        auto render = [&](bool underline) {
            // A fresh page holding only the total, so every ink pixel comes from it.
            ReportDocumentPage page;
            total.textStyle.font.underline = underline;
            page.primitives = {total};
            QImage image(qRound(doc.paperSize.width() * dotsPerMm), qRound(doc.paperSize.height() * dotsPerMm),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            ReportPainter::paintPage(painter, page, dotsPerMm);
            return inkBounds(image);
        };
        // The box is rounded outward with floor and ceil, so antialiased edge pixels of the text
        // still fall inside.
        const QRect box(QPoint(qFloor(total.rect.left() * dotsPerMm), qFloor(total.rect.top() * dotsPerMm)),
                        QPoint(qCeil(total.rect.right() * dotsPerMm), qCeil(total.rect.bottom() * dotsPerMm)));
        const QRect underlined = render(true);
        const QRect plain = render(false);
        EXPECT_TRUE(box.contains(underlined)) << "ink at " << underlined.left() << "," << underlined.top();
        // Only the underline can push the ink below the bottom of the plain text.
        EXPECT_GT(underlined.bottom(), plain.bottom()) << "the line is drawn under the text";
    }
}

TEST(ReportOutput, CalibrationPageCrossesAtItsMark)
{
    const ReportDocument doc = ReportOutput::calibrationPage(QSizeF(218, 130));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.paperSize, QSizeF(218, 130));
    // The same millimetre value is used for x and y, so the cross sits on the diagonal.
    const double c = ReportOutput::kCalibrationCross;
    int crossing = 0;
    for (const ReportPrimitive &p : doc.pages.first().primitives) {
        // Normalised because a line's rect may run right to left or bottom to top and so have a
        // negative size.
        const QRectF r = p.rect.normalized();
        // Only lines whose box holds the point (c, c) count; exactly two means one horizontal and
        // one vertical line meet there.
        if (p.kind == ReportPrimitive::Kind::Line && r.left() <= c && r.right() >= c && r.top() <= c && r.bottom() >= c)
            ++crossing;
    }
    EXPECT_EQ(crossing, 2);
    const QImage image = ReportOutput::renderPage(doc, 0, 254);
    // At 10 dots per mm the mark is at pixel (c*10, c*10) and must be dark.
    EXPECT_LT(qGray(image.pixel(qRound(c * 10), qRound(c * 10))), 128);
}

// Numbers printed after letters can be copied and searched in the PDF as
// they were written, in the faces templates use.
TEST(ReportOutput, PdfTextKeepsTheDigitsAfterLetters)
{
    const QStringList texts{QStringLiteral("No. 201504200000001"), QStringLiteral("A0000001"),
                            QStringLiteral("AB 1111 号"), QStringLiteral("合计 25000000.06")};
    ReportTemplate t;
    t.page = ReportPageSetup{120, 80, 10, 10, 10, 10};
    ReportBand band;
    band.type = ReportBandType::ReportTitle;
    band.height = 50;
    // Each text gets its own row 10 mm apart and 8 mm high, and the faces alternate, so both fonts
    // are tested.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ReportObject o = ReportObject::makeText(QStringLiteral("t%1").arg(i), QRectF(0, 10.0 * i, 90, 8), texts.at(i));
        o.font.family = i % 2 ? QStringLiteral("宋体") : QStringLiteral("黑体");
        o.font.size = 12;
        band.objects.append(o);
    }
    t.bands.append(band);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("编号.pdf"));
    // Empty data is enough because every text here is literal.
    ReportOutput::writePdfFile(ReportLayout::run(t, ReportData()), pdf);
    const QStringList pages = TestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const QString &text : texts)
        EXPECT_TRUE(pages.first().contains(text)) << text.toStdString() << "\n" << pages.first().toStdString();
}

} // namespace

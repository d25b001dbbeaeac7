#include "report/ReportStamp.h"
#include "ShippedTemplates.h"
#include "TestSupport.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportPageView.h"
#include "report/ReportTextLayout.h"
#include "report/TemplateFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

const QString Void = QStringLiteral("作废");

ReportDocument receipt(const QString &name, int lines)
{
    return ReportLayout::run(TemplateFile::load(ShippedTemplates::path(name)), ReceiptSample::data(lines));
}

// The corners of the stamp's box, turned as the painter turns it; with ink,
// the outer edge of its frame.
QList<QPointF> turnedCorners(const ReportPrimitive &p, bool ink = false)
{
    const double half = ink ? p.lineWidth / 2 : 0;
    const QRectF r = p.rect.adjusted(-half, -half, half, half);
    QTransform turn;
    turn.translate(r.center().x(), r.center().y());
    turn.rotate(-p.textStyle.tilt);
    turn.translate(-r.center().x(), -r.center().y());
    return {turn.map(r.topLeft()), turn.map(r.topRight()), turn.map(r.bottomLeft()), turn.map(r.bottomRight())};
}

struct StampCase {
    const char *templateName;
    int lines;
    QString text;
    bool large; // letters over a fifth of the paper's shorter side
};

// Every page of the document gets the stamp as its last primitive (so it is
// drawn over everything), centred on the paper and, turned, on the paper.
TEST(ReportStamp, LiesOverEveryPageCentredOnThePaper)
{
    const StampCase cases[] = {
        {"三等分（固定行数）", 9, Void, true},
        {"A4纸张（自适应行数）", 40, Void, true},
        {"二等分（自适应行数）", 3, QStringLiteral("作废 VOID 作废 VOID 作废"), false}, // shrinks to fit
    };
    for (const StampCase &c : cases) {
        SCOPED_TRACE(c.templateName);
        ReportDocument doc = receipt(QString::fromUtf8(c.templateName), c.lines);
        const ReportDocument before = doc;
        ASSERT_GE(doc.pageCount(), 1);
        ReportStamp::stampEveryPage(doc, c.text, QColor(Qt::red));
        ASSERT_EQ(doc.pageCount(), before.pageCount());
        for (int i = 0; i < doc.pageCount(); ++i) {
            const QList<ReportPrimitive> &primitives = doc.pages.at(i).primitives;
            ASSERT_EQ(primitives.size(), before.pages.at(i).primitives.size() + 1);
            const ReportPrimitive &stamp = primitives.last();
            EXPECT_EQ(stamp.objectName, ReportStamp::kObjectName);
            EXPECT_EQ(stamp.kind, ReportPrimitive::Kind::Text);
            EXPECT_EQ(stamp.text, c.text);
            EXPECT_EQ(stamp.textStyle.tilt, ReportStamp::kTilt);
            EXPECT_TRUE(stamp.textStyle.font.bold);
            EXPECT_EQ(stamp.textStyle.color.red(), 255);
            EXPECT_LT(stamp.textStyle.color.alpha(), 255) << "the receipt stays readable underneath";
            EXPECT_NEAR(stamp.rect.center().x(), doc.paperSize.width() / 2, 0.01);
            EXPECT_NEAR(stamp.rect.center().y(), doc.paperSize.height() / 2, 0.01);
            if (c.large)
                EXPECT_GT(stamp.rect.height(), qMin(doc.paperSize.width(), doc.paperSize.height()) / 5);
            for (const QPointF &corner : turnedCorners(stamp)) {
                EXPECT_TRUE(QRectF(QPointF(), doc.paperSize).contains(corner))
                    << "page " << i + 1 << " corner " << corner.x() << "," << corner.y();
            }
            const ReportTextLayout::Result text =
                ReportTextLayout::layout(stamp.text, stamp.textStyle, stamp.rect.size());
            EXPECT_FALSE(text.overflows);
        }
    }
}

TEST(ReportStamp, AddsNothingWithoutPagesOrText)
{
    ReportDocument empty = receipt(QStringLiteral("三等分（固定行数）"), 0);
    ReportStamp::stampEveryPage(empty, Void, QColor(Qt::red));
    EXPECT_EQ(empty.pageCount(), 0);

    ReportDocument doc = receipt(QStringLiteral("三等分（固定行数）"), 3);
    const qsizetype count = doc.pages.first().primitives.size();
    ReportStamp::stampEveryPage(doc, QStringLiteral(" \u3000"), QColor(Qt::red));
    EXPECT_EQ(doc.pages.first().primitives.size(), count);
}

// Pixels of the stamp's red ink (the grey desk and black print are not).
bool isStampInk(QRgb c)
{
    return qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60;
}

// The stamp drawn on a device: its ink covers the turned box, not the box
// lying flat, and it rises to the right (its top corner is on the right).
void expectTurnedUpToTheRight(const QImage &image, const ReportPrimitive &stamp, double dotsPerMm, const char *device)
{
    SCOPED_TRACE(device);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isStampInk(image.pixel(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no stamp ink";
    QRectF turned;
    for (const QPointF &corner : turnedCorners(stamp, true))
        turned = turned.isNull() ? QRectF(corner, QSizeF(0.001, 0.001))
                                 : turned.united(QRectF(corner, QSizeF(0.001, 0.001)));
    EXPECT_NEAR((right - left) / dotsPerMm, turned.width(), 2.5);
    EXPECT_NEAR((bottom - top) / dotsPerMm, turned.height(), 2.5);
    // The ink of the top rows stands right of the middle.
    const int band = qMax(2, (bottom - top) / 12);
    double sum = 0;
    int n = 0;
    for (int y = top; y <= top + band; ++y) {
        for (int x = left; x <= right; ++x) {
            if (isStampInk(image.pixel(x, y))) {
                sum += x;
                ++n;
            }
        }
    }
    ASSERT_GT(n, 0);
    // Turned the other way it would stand left of the middle, lying flat
    // in the middle.
    EXPECT_GT(sum / n, left + 0.6 * (right - left)) << "the top corner is on the right";
}

// A page with nothing but the stamp.
ReportDocument stampOnly(QSizeF paper)
{
    ReportDocument doc;
    doc.paperSize = paper;
    doc.pages.append(ReportDocumentPage());
    ReportStamp::stampEveryPage(doc, Void, QColor(Qt::red));
    return doc;
}

QString tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " (poppler-utils, installed by scripts/install-deps.sh) is missing";
    return path;
}

TEST(ReportStamp, IsDrawnTurnedOnImagePdfAndScreen)
{
    const ReportDocument doc = stampOnly(QSizeF(218, 130));
    const ReportPrimitive &stamp = doc.pages.first().primitives.last();

    const double dpi = 50;
    expectTurnedUpToTheRight(ReportOutput::renderPage(doc, 0, dpi), stamp, dpi / 25.4, "image");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stamp.pdf"));
    ReportOutput::writePdfFile(doc, pdf);
    const QString pdftoppm = tool("pdftoppm");
    ASSERT_FALSE(pdftoppm.isEmpty());
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}),
              0);
    const QImage fromPdf(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(fromPdf.isNull());
    expectTurnedUpToTheRight(fromPdf.convertToFormat(QImage::Format_RGB32), stamp, dpi / 25.4, "PDF");

    ReportPageView view;
    view.setDocument(&doc);
    view.setZoom(0.5);
    expectTurnedUpToTheRight(view.grab().toImage().convertToFormat(QImage::Format_RGB32), stamp,
                             view.dotsPerMm() * view.zoom(), "screen");
}

// The PDF of a stamped receipt carries the stamp as text on every page (read
// in the order it is drawn: laid out by position, turned text falls apart).
TEST(ReportStamp, PdfTextOfAStampedReceiptHoldsTheStampOnEveryPage)
{
    ReportDocument doc = receipt(QStringLiteral("三等分（固定行数）"), 9);
    ASSERT_EQ(doc.pageCount(), 2);
    ReportStamp::stampEveryPage(doc, Void, QColor(Qt::red));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("收据.pdf"));
    ReportOutput::writePdfFile(doc, pdf);
    const QStringList pages = TestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(Void)) << page.toStdString();
    // The receipt is still there under the stamp: its number on the first
    // page, its ninth line and the total on the second.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("201504200001")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("板笔（红）")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("1,997.00")));
}

} // namespace

/*
 * Checks ReportPrinting: choosing a printer through the print dialog, printing a document onto a
 * QPrinter, and the cases where nothing goes out. ModalDialogs answers every print dialog with
 * Accepted or Rejected and records its title, so the number of dialogs shown can be checked. Real
 * output goes to a PDF file that the external pdfinfo tool reads back for page count and page
 * size.
 */
#include "report/ReportPrinting.h"
#include "ShippedTemplates.h"
#include "WidgetTestSupport.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/TemplateFile.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TestSupport::ModalDialogs;

ReportDocument receipt(int lines)
{
    return ReportLayout::run(TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）"))),
                             ReceiptSample::data(lines));
}

// What pdfinfo says about a PDF file: its page count and first page size.
QString pdfInfo(const QString &path)
{
    // If pdfinfo is not on the PATH the test fails here but goes on; the process then cannot start
    // and the output is empty, so the later checks also fail with it shown.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    EXPECT_FALSE(pdfinfo.isEmpty()) << "pdfinfo (poppler-utils, installed by scripts/install-deps.sh) is missing";
    QProcess process;
    process.start(pdfinfo, {path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printer chosen in the dialog prints the document 1:1 on its own
// paper, whatever paper the dialog offered.
TEST(ReportPrinting, ChosenPrinterPrintsTheDocumentOnItsOwnPaper)
{
    const ReportDocument doc = receipt(9);
    ASSERT_EQ(doc.pageCount(), 2);
    std::unique_ptr<QPrinter> printer;
    QStringList asked;
    {
        const ModalDialogs dialogs(QDialog::Accepted);
        printer = ReportPrinting::choosePrinter(doc, nullptr);
        asked = dialogs.titles();
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("打印")});
    ASSERT_NE(printer, nullptr);
    // The printer takes the document's own 218 x 130 mm paper.
    EXPECT_EQ(printer->pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(218, 130));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("打印.pdf"));
    // Sends the print to a PDF file so pdfinfo can inspect it.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    ASSERT_TRUE(ReportPrinting::print(doc, *printer, QPointF()));
    const QString info = pdfInfo(path);
    // The newline after the count keeps a count such as 20 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // 218 x 130 mm in points.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+61[78](\\.\\d+)? x 36[89](\\.\\d+)? pts"))))
        << info.toStdString();
}

TEST(ReportPrinting, NoPrinterWhenCancelledOrNothingToPrint)
{
    const ModalDialogs dialogs(QDialog::Rejected);
    // A rejected dialog gives no printer, after exactly one dialog.
    EXPECT_EQ(ReportPrinting::choosePrinter(receipt(3), nullptr), nullptr);
    EXPECT_EQ(dialogs.titles().size(), 1);
    // Without pages no dialog appears at all, so the title count stays at 1.
    EXPECT_EQ(ReportPrinting::choosePrinter(receipt(0), nullptr), nullptr);
    EXPECT_FALSE(ReportPrinting::printWithDialog(receipt(0), QPointF(), nullptr));
    EXPECT_EQ(dialogs.titles().size(), 1) << "no dialog without pages";
    // With pages the dialog appears again, and rejecting it makes printing return false.
    EXPECT_FALSE(ReportPrinting::printWithDialog(receipt(3), QPointF(), nullptr));
    EXPECT_EQ(dialogs.titles().size(), 2);
}

// A print that cannot go out says why, in words for the clerk.
TEST(ReportPrinting, RefusedPrintSaysWhy)
{
    QTemporaryDir dir;
    const struct {
        const char *what;
        int lines;
        QString outputFile;
        QString says;
    } cases[] = {
        {"nothing to print", 0, dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("没有可打印的页面。")},
        {"the output cannot be opened", 3, dir.filePath(QStringLiteral("no/such/folder/b.pdf")),
         QStringLiteral("拒绝了打印任务")},
    };
    // Each case prints straight to a high-resolution PDF printer with no dialog and expects false
    // plus a message containing the given words.
    for (const auto &c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.outputFile);
        QString problem;
        EXPECT_FALSE(ReportPrinting::print(receipt(c.lines), printer, QPointF(), &problem)) << c.what;
        EXPECT_TRUE(problem.contains(c.says)) << c.what << ": " << problem.toStdString();
    }
}

} // namespace

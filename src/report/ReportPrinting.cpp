/*
 * Prints a prepared report at real size. preparePrinter forces the document's paper, full-page
 * mode and zero margins; createPrintDialog and choosePrinter let the user pick a printer and a
 * page range; print paints each chosen page through ReportPainter. choosePrinter applies
 * preparePrinter again after the dialog, so print always starts from the document's paper. print
 * reports failures by returning false and writing a message to *problem, not by throwing.
 */
#include "report/ReportPrinting.h"

#include "report/ReportOutput.h"
#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace ReportPrinting {

void preparePrinter(QPrinter &printer, const ReportDocument &document)
{
    // ExactMatch keeps the document's millimetre size as given, instead of matching it to a nearby
    // standard paper.
    const QPageSize size(document.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

namespace {

bool refuse(QString *problem, const QString &why)
{
    if (problem)
        *problem = why;
    return false;
}

QString printerName(const QPrinter &printer)
{
    return printer.printerName().isEmpty() ? QStringLiteral("打印机")
                                           : QStringLiteral("打印机“%1”").arg(printer.printerName());
}

} // namespace

bool print(const ReportDocument &document, QPrinter &printer, QPointF offsetMm, QString *problem)
{
    if (document.pageCount() == 0)
        return refuse(problem, QStringLiteral("没有可打印的页面。"));
    if (!printer.isValid())
        return refuse(problem, printer.printerName().isEmpty()
                                   ? QStringLiteral("没有可用的打印机。")
                                   : QStringLiteral("找不到打印机“%1”。").arg(printer.printerName()));
    preparePrinter(printer, document);
    int first = 0;
    int last = document.pageCount() - 1;
    // The dialog's range is one-based; it becomes zero-based indices clamped to the document.
    // Example: 5 pages with a range of 2 to 9 give first 1 and last 4. A toPage of 0 means up to
    // the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qBound(0, printer.fromPage() - 1, last);
        last = qBound(first, printer.toPage() > 0 ? printer.toPage() - 1 : last, last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return refuse(problem, QStringLiteral("%1拒绝了打印任务。").arg(printerName(printer)));
    // With full-page mode the painter's origin is the paper's corner.
    const double dotsPerMm = printer.resolution() / 25.4;
    // Every page after the first needs newPage. If newPage fails, the painter is ended before
    // returning so the job is closed.
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage()) {
            painter.end();
            return refuse(problem, QStringLiteral("%1在打印第 %2 页时出错。").arg(printerName(printer)).arg(i + 1));
        }
        ReportPainter::paintPage(painter, document.pages.at(i), dotsPerMm, offsetMm);
    }
    if (!painter.end())
        return refuse(problem, QStringLiteral("打印任务没有送到%1。").arg(printerName(printer)));
    return true;
}

std::unique_ptr<QPrintDialog> createPrintDialog(QPrinter &printer, const ReportDocument &document, QWidget *parent)
{
    preparePrinter(printer, document);
    // The range is at least 1 to 1, so an empty document still gives the dialog a valid range.
    printer.setFromTo(1, std::max(1, document.pageCount()));
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("打印"));
    dialog->setMinMax(1, std::max(1, document.pageCount()));
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, document.pageCount() > 1);
    return dialog;
}

std::unique_ptr<QPrinter> choosePrinter(const ReportDocument &document, QWidget *parent)
{
    if (document.pageCount() == 0)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const std::unique_ptr<QPrintDialog> dialog = createPrintDialog(*printer, document, parent);
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    // The dialog puts its own paper into the printer (its default paper
    // when the printer names none); the document's goes back.
    preparePrinter(*printer, document);
    return printer;
}

bool printWithDialog(const ReportDocument &document, QPointF offsetMm, QWidget *parent)
{
    const std::unique_ptr<QPrinter> printer = choosePrinter(document, parent);
    // A null printer (cancelled, or no pages) returns false without calling print. print's problem
    // text is dropped here.
    return printer && print(document, *printer, offsetMm);
}

bool printCalibrationPage(QSizeF paperSizeMm, QWidget *parent)
{
    return printWithDialog(ReportOutput::calibrationPage(paperSizeMm), QPointF(), parent);
}

} // namespace ReportPrinting

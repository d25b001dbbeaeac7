#include "report/ReportPrinting.h"

#include "report/ReportOutput.h"
#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportPrinting {

void preparePrinter(QPrinter &printer, const ReportDocument &document)
{
    const QPageSize size(document.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

bool print(const ReportDocument &document, QPrinter &printer, QPointF offsetMm)
{
    if (document.pageCount() == 0)
        return false;
    preparePrinter(printer, document);
    int first = 0;
    int last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qBound(0, printer.fromPage() - 1, last);
        last = qBound(first, printer.toPage() > 0 ? printer.toPage() - 1 : last, last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // With full-page mode the painter's origin is the paper's corner.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage())
            return false;
        ReportPainter::paintPage(painter, document.pages.at(i), dotsPerMm, offsetMm);
    }
    return painter.end();
}

std::unique_ptr<QPrinter> choosePrinter(const ReportDocument &document, QWidget *parent)
{
    if (document.pageCount() == 0)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, document);
    printer->setFromTo(1, document.pageCount());
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setMinMax(1, document.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, document.pageCount() > 1);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The dialog puts its own paper into the printer (its default paper
    // when the printer names none); the document's goes back.
    preparePrinter(*printer, document);
    return printer;
}

bool printWithDialog(const ReportDocument &document, QPointF offsetMm, QWidget *parent)
{
    const std::unique_ptr<QPrinter> printer = choosePrinter(document, parent);
    return printer && print(document, *printer, offsetMm);
}

bool printCalibrationPage(QSizeF paperSizeMm, QWidget *parent)
{
    return printWithDialog(ReportOutput::calibrationPage(paperSizeMm), QPointF(), parent);
}

} // namespace ReportPrinting

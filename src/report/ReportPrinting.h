#pragma once

#include "report/ReportDocument.h"

#include <QPointF>
#include <QPrintDialog>
#include <QPrinter>
#include <QSizeF>

#include <memory>

class QWidget;

// Printing of prepared reports: always 1:1 in millimetres on the whole
// paper, with the template's own paper size set on the printer, never
// scaled to fit. The printer offset (millimetres, x to the right, y down) is
// the workstation's own; the caller keeps it in its settings file.
namespace ReportPrinting {

// Sets the document's paper size, full-page mode and zero margins.
void preparePrinter(QPrinter &printer, const ReportDocument &document);

// Prints the document's pages (the printer's page range when one is set).
// Returns false when there is nothing to print or the printer refused;
// *problem then receives why, in Chinese, for the clerk.
bool print(const ReportDocument &document, QPrinter &printer, QPointF offsetMm, QString *problem = nullptr);

// Shows the print dialog for the document: its paper set, its pages offered
// as the range. The printer chosen, or nullptr when the user cancelled or
// there is nothing to print (no dialog then). A caller that must do
// something between the choice and the printing (count the print, prepare
// the document again) prints with print() afterwards.
std::unique_ptr<QPrinter> choosePrinter(const ReportDocument &document, QWidget *parent);

// The dialog choosePrinter shows over parent for the document, printing
// to printer; not yet shown, the caller owns it.
std::unique_ptr<QPrintDialog> createPrintDialog(QPrinter &printer, const ReportDocument &document,
                                                QWidget *parent = nullptr);

// choosePrinter, then print. Returns true when pages were sent to the
// printer; false when the user cancelled or there was nothing to print.
bool printWithDialog(const ReportDocument &document, QPointF offsetMm, QWidget *parent);

// Prints the calibration page of ReportOutput for this paper size, through
// the print dialog and with no offset.
bool printCalibrationPage(QSizeF paperSizeMm, QWidget *parent);

} // namespace ReportPrinting

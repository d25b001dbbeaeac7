#pragma once

#include "report/ReportDocument.h"

#include <QPointF>
#include <QSizeF>

class QPrinter;
class QWidget;

// Printing of prepared reports: always 1:1 in millimetres on the whole
// paper, with the template's own paper size set on the printer, never
// scaled to fit. The printer offset (millimetres, x to the right, y down) is
// the workstation's own; the caller keeps it in its settings file.
namespace ReportPrinting {

// Sets the document's paper size, full-page mode and zero margins.
void preparePrinter(QPrinter &printer, const ReportDocument &document);

// Prints the document's pages (the printer's page range when one is set).
// Returns false when there is nothing to print or the printer refused.
bool print(const ReportDocument &document, QPrinter &printer, QPointF offsetMm);

// Shows the print dialog, then prints. Returns true when pages were sent to
// the printer; false when the user cancelled or there was nothing to print.
bool printWithDialog(const ReportDocument &document, QPointF offsetMm, QWidget *parent);

// Prints the calibration page of ReportOutput for this paper size, through
// the print dialog and with no offset.
bool printCalibrationPage(QSizeF paperSizeMm, QWidget *parent);

} // namespace ReportPrinting

#pragma once

#include "report/ReportDocument.h"

#include <QIODevice>
#include <QImage>
#include <QPointF>
#include <QString>

// Output of prepared reports that needs no window: PDF and images, and the
// calibration page that helps a workstation find its printer offset.
namespace ReportOutput {

// Writes every page as a PDF page of the report's paper size, 1:1.
// Returns false when the device cannot be written.
bool writePdf(const ReportDocument &document, QIODevice *device, const QString &title = {});
// Throws ReportFileError naming the file when it cannot be written.
void writePdfFile(const ReportDocument &document, const QString &path, const QString &title = {});

// One page as an image at `dotsPerInch`, on white.
QImage renderPage(const ReportDocument &document, int pageIndex, double dotsPerInch);

// A page of the given paper size with millimetre rulers along the top and
// left edges and a cross 20 mm from the top-left corner. Printed with a
// zero offset, the distances a ruler measures from the paper's edges to the
// cross, less 20, are the offset to enter (x to the right, y down).
ReportDocument calibrationPage(QSizeF paperSizeMm);

// Where the cross of the calibration page stands, millimetres from the
// paper's left and top edges.
constexpr double kCalibrationCross = 20.0;

} // namespace ReportOutput

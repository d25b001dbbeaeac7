#pragma once

#include "report/ReportObject.h"

#include <QList>

class QMimeData;

// Objects on the clipboard, so that they can be pasted into this template or
// into another one open in a second designer. They travel as a template
// file of one band, written and read by TemplateFile: one serialisation of
// objects, and whatever a template keeps survives the trip.
namespace DesignClipboard {

inline constexpr char kMimeType[] = "application/x-zelvan-report-objects";

// Lengths stay band-relative as in the model.
QMimeData *toMimeData(const QList<ReportObject> &objects);
// The objects, or none when the data holds no objects of this program or
// cannot be read.
QList<ReportObject> fromMimeData(const QMimeData *data);

} // namespace DesignClipboard

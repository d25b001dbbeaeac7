#pragma once

#include "report/ReportTemplate.h"
#include "report/designer/DesignGeometry.h"

#include <QRectF>
#include <functional>

class DesignDocument;
class QMimeData;

// The designer's edits as the window's actions, keys and panels ask for
// them. Each pushes one undo command onto the document's stack, or nothing
// when the edit would change nothing.
namespace DesignEdits {

// Moves the selected objects by millimetres.
void moveSelection(DesignDocument &document, double dx, double dy);
// Makes the selected objects wider and higher by millimetres (at least
// DesignGeometry::kMinSize; lines change their end point).
void resizeSelection(DesignDocument &document, double dw, double dh);
// Aligns the selection to its first object, or gives it the first object's size.
void alignSelection(DesignDocument &document, DesignGeometry::Align how);
// Sets the box of one object (band millimetres).
void setObjectRect(DesignDocument &document, ObjectRef ref, const QRectF &rect);

// A new object of that kind in the band, with the report's default font and
// a name of its own; selected afterwards.
ReportObject newObject(const ReportTemplate &report, ReportObjectKind kind, const QRectF &bandRect);
void addObject(DesignDocument &document, int band, const ReportObject &object);
void deleteSelection(DesignDocument &document);

// Moves objects to new boxes given relative to their present band. One
// whose top lands in another band goes over to that band and keeps its
// place on the page (its box converted into the new band's coordinates).
// Locked objects stay.
void moveObjects(DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &bandRects);

// --- clipboard: the selected objects as DesignClipboard holds them.
// Pasting puts them into the current band, kPasteOffset right of and below
// where they were (a further kPasteOffset for each earlier copy lying
// there) yet inside the band, under names of their own, and selects them;
// false when the data holds no objects or there is no band.
constexpr double kPasteOffset = 2.0;
QMimeData *copySelection(const DesignDocument &document);
// The selection's data, and the objects are deleted (one undo step); null
// when nothing is selected.
QMimeData *cutSelection(DesignDocument &document);
bool paste(DesignDocument &document, const QMimeData *data);
// Copies of the selected objects next to them, each in its own band.
void duplicateSelection(DesignDocument &document);

// Drawing order within each band: the selected objects drawn last (over
// the others) or first, keeping their order among themselves.
void bringToFront(DesignDocument &document);
void sendToBack(DesignDocument &document);

// Locks the selected objects, or unlocks them when all are locked already.
void toggleLock(DesignDocument &document);
bool selectionLocked(const DesignDocument &document);

// Changes every selected object with fn; text names the step in the undo
// list, mergeKey lets successive changes of one field merge.
void changeSelection(DesignDocument &document, const QString &text, const std::function<void(ReportObject &)> &fn,
                     const QString &mergeKey = {});

// A new band of that type where DesignNames::bandInsertPosition puts it.
void addBand(DesignDocument &document, ReportBandType type);
void deleteBand(DesignDocument &document, int band);
void changeBand(DesignDocument &document, int band, const QString &text, const std::function<void(ReportBand &)> &fn);
void setPage(DesignDocument &document, const ReportPageSetup &page);

} // namespace DesignEdits

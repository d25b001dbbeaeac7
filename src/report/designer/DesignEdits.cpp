/*
 * Turns the designer's requests into undo commands on a DesignDocument: each public function reads
 * the template and the selection, works out the new boxes, objects, band or page, and pushes one
 * command, or none where nothing would change. Moves, resizes and alignments go through pushMove,
 * which drops locked objects, and then pushGeometry, which pushes only when some box differs.
 * Pasted and duplicated objects pass through addCopies, which picks an offset not yet covered by
 * earlier copies, keeps each box inside its band and the printable width, and renames clashing
 * objects before one AddObjectsCommand adds them all.
 */
#include "report/designer/DesignEdits.h"

#include "report/designer/AddBandCommand.h"
#include "report/designer/AddObjectsCommand.h"
#include "report/designer/ChangeBandCommand.h"
#include "report/designer/ChangeObjectsCommand.h"
#include "report/designer/ChangePageCommand.h"
#include "report/designer/DeleteBandCommand.h"
#include "report/designer/DeleteObjectsCommand.h"
#include "report/designer/DesignClipboard.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/DesignNames.h"
#include "report/designer/MoveToBandCommand.h"
#include "report/designer/RestackObjectsCommand.h"
#include "report/designer/SetGeometryCommand.h"

#include <QMimeData>

#include <algorithm>
#include <memory>

namespace DesignEdits {

namespace {

// False for a ref that names no object, as with isLocked below.
bool isLine(const DesignDocument &document, ObjectRef ref)
{
    const ReportObject *o = document.object(ref);
    return o && o->kind == ReportObjectKind::Line;
}

bool isLocked(const DesignDocument &document, ObjectRef ref)
{
    const ReportObject *o = document.object(ref);
    return o && o->locked;
}

// refs and rects pair by index, and every ref is expected to name an object, since its box is read
// through the returned pointer. With empty lists or with every box unchanged nothing is pushed, so
// an edit that moves nothing leaves no undo step.
void pushGeometry(DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &rects, const QString &text)
{
    bool changed = false;
    // Once one box differs, the remaining objects are not read.
    for (qsizetype i = 0; i < refs.size(); ++i)
        changed = changed || document.object(refs.at(i))->rect() != rects.at(i);
    if (changed)
        document.push(new SetGeometryCommand(&document, refs, rects, text));
}

// As pushGeometry, but locked objects keep their boxes.
void pushMove(DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &rects, const QString &text)
{
    // A locked object is left out together with its rect, so the two lists stay paired. When every
    // object is locked, pushGeometry gets empty lists and pushes nothing.
    ObjectRefs movable;
    QList<QRectF> movableRects;
    for (qsizetype i = 0; i < refs.size(); ++i) {
        if (!isLocked(document, refs.at(i))) {
            movable.append(refs.at(i));
            movableRects.append(rects.at(i));
        }
    }
    pushGeometry(document, movable, movableRects, text);
}

// Selection order is kept, so the first copy is the leading object.
QList<ReportObject> selectedObjects(const DesignDocument &document)
{
    QList<ReportObject> objects;
    for (const ObjectRef &ref : document.selection())
        objects.append(*document.object(ref));
    return objects;
}

// The box moved by the offset, pushed back inside the band and the
// printable width where it would stick out.
QRectF offsetInside(const ReportTemplate &report, int band, const QRectF &rect, double offset)
{
    QRectF r = rect.translated(offset, offset);
    const double width = report.page.width - report.page.marginLeft - report.page.marginRight;
    const double height = report.bands.at(band).height;
    const QRectF box = r.normalized();
    if (box.right() > width)
        r.translate(qMax(-box.left(), width - box.right()), 0);
    if (box.bottom() > height)
        r.translate(0, qMax(-box.top(), height - box.bottom()));
    return r;
}

// Names the objects anew where the report (or an object added before them)
// has that name already.
void giveOwnNames(const ReportTemplate &report, QList<ReportObject> &objects)
{
    // A copy of the report with one extra, empty band collects each object as it is named. This
    // way a later object in the same lot cannot be given a name that an earlier one has just
    // taken.
    ReportTemplate taken = report;
    taken.bands.append(ReportBand());
    for (ReportObject &o : objects) {
        // An empty name is replaced as well.
        if (o.name.isEmpty() || taken.findObject(o.name))
            o.name = DesignNames::uniqueObjectName(taken, o.kind);
        taken.bands.last().objects.append(o);
    }
}

// bands[i] is the band that objects[i] goes into, and each of those bands must exist.
void addCopies(DesignDocument &document, QList<int> bands, QList<ReportObject> objects, const QString &text)
{
    const ReportTemplate &report = document.report();
    // Pasting the same objects again (or duplicating them twice) puts each
    // lot one offset further, not onto the copies made before.
    const auto covers = [&](double offset) {
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QRectF r = offsetInside(report, bands.at(i), objects.at(i).rect(), offset);
            for (const ReportObject &o : report.bands.at(bands.at(i)).objects) {
                if (o.kind == objects.at(i).kind && o.rect() == r)
                    return true;
            }
        }
        return false;
    };
    // Tries 2, 4, and so on up to 20 (kPasteOffset times 1 to 10) and stops at the first offset
    // where no copy lands on an existing object. Pasting a third time over copies at +2 and +4
    // thus gives +6. If even 20 is covered, for example because every copy is pushed back onto the
    // same box at a band edge, the offset falls back to kPasteOffset.
    double offset = kPasteOffset;
    for (int step = 2; step <= 10 && covers(offset); ++step)
        offset = step * kPasteOffset;
    if (covers(offset))
        offset = kPasteOffset;
    for (qsizetype i = 0; i < objects.size(); ++i)
        objects[i].setRect(offsetInside(report, bands.at(i), objects.at(i).rect(), offset));
    // Names are checked against the report before the addition and against the copies named before
    // them, after the boxes are settled.
    giveOwnNames(report, objects);
    document.push(new AddObjectsCommand(&document, std::move(bands), std::move(objects), text));
}

// The command is built first so that changesAnything can be asked before pushing. The unique_ptr
// deletes a command that would change nothing, and release hands ownership to the undo stack.
template <typename Command, typename... Args>
void pushIfChanging(DesignDocument &document, Args &&...args)
{
    auto command = std::make_unique<Command>(&document, std::forward<Args>(args)...);
    if (command->changesAnything())
        document.push(command.release());
}

} // namespace

// MoveToBandCommand::changesBand decides whether any box crosses into another band. If one does,
// that command carries the whole move and is pushed only when it changes something. Otherwise this
// is an ordinary move through pushMove.
void moveObjects(DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &bandRects)
{
    Q_ASSERT(refs.size() == bandRects.size());
    if (MoveToBandCommand::changesBand(document, refs, bandRects))
        pushIfChanging<MoveToBandCommand>(document, refs, bandRects);
    else
        pushMove(document, refs, bandRects, QStringLiteral("移动"));
}

// Returns null for an empty selection, and cutSelection relies on that so it pushes no deletion.
QMimeData *copySelection(const DesignDocument &document)
{
    if (document.selection().isEmpty())
        return nullptr;
    return DesignClipboard::toMimeData(selectedObjects(document));
}

QMimeData *cutSelection(DesignDocument &document)
{
    QMimeData *data = copySelection(document);
    if (data)
        document.push(new DeleteObjectsCommand(&document, document.selection(), QStringLiteral("剪切")));
    return data;
}

bool paste(DesignDocument &document, const QMimeData *data)
{
    // Uses the current band when it names a band, else band 0. With no bands at all, band(0) is
    // null and the paste returns false.
    const int band = document.band(document.currentBand()) ? document.currentBand() : 0;
    QList<ReportObject> objects = DesignClipboard::fromMimeData(data);
    if (objects.isEmpty() || !document.band(band))
        return false;
    // Copies always come in unlocked, whatever the clipboard held.
    for (ReportObject &o : objects)
        o.locked = false;
    // Every pasted object goes into that one band.
    addCopies(document, QList<int>(objects.size(), band), objects, QStringLiteral("粘贴"));
    return true;
}

// Each copy goes into the band of the object it copies, so bands pairs by index with
// selectedObjects.
void duplicateSelection(DesignDocument &document)
{
    QList<int> bands;
    for (const ObjectRef &ref : document.selection())
        bands.append(ref.band);
    if (bands.isEmpty())
        return;
    // Duplicated copies are unlocked too, so addCopies can move them off the originals.
    QList<ReportObject> objects = selectedObjects(document);
    for (ReportObject &o : objects)
        o.locked = false;
    addCopies(document, bands, objects, QStringLiteral("重复"));
}

// true draws the selection last within each band. The command is dropped when the objects already
// stand at the front.
void bringToFront(DesignDocument &document)
{
    if (!document.selection().isEmpty())
        pushIfChanging<RestackObjectsCommand>(document, document.selection(), true);
}

// false draws the selection first, and again nothing is pushed when the order would not change.
void sendToBack(DesignDocument &document)
{
    if (!document.selection().isEmpty())
        pushIfChanging<RestackObjectsCommand>(document, document.selection(), false);
}

// False for an empty selection. toggleLock then locks, which for no objects changes nothing and so
// pushes nothing.
bool selectionLocked(const DesignDocument &document)
{
    const ObjectRefs &refs = document.selection();
    return !refs.isEmpty() && std::all_of(refs.begin(), refs.end(), [&](ObjectRef r) { return isLocked(document, r); });
}

// One unlocked object among locked ones makes the whole selection lock; only when every object is
// locked does it unlock.
void toggleLock(DesignDocument &document)
{
    const bool lock = !selectionLocked(document);
    changeSelection(document, lock ? QStringLiteral("锁定位置") : QStringLiteral("解除锁定"),
                    [lock](ReportObject &o) { o.locked = lock; });
}

// Every selected ref must name an object. Locked objects are skipped later, in pushMove.
void moveSelection(DesignDocument &document, double dx, double dy)
{
    const ObjectRefs refs = document.selection();
    QList<QRectF> rects;
    for (const ObjectRef &ref : refs)
        rects.append(document.object(ref)->rect().translated(dx, dy));
    pushMove(document, refs, rects, QStringLiteral("移动"));
}

// setWidth and setHeight keep the top-left corner, so boxes grow to the right and downwards. Lines
// take the change as it is, so a line's end point can pass its start and its size can turn
// negative. Other boxes keep at least kMinSize: a box 3 wide with dw -5 gets max(0.5, -2) = 0.5.
void resizeSelection(DesignDocument &document, double dw, double dh)
{
    const ObjectRefs refs = document.selection();
    QList<QRectF> rects;
    for (const ObjectRef &ref : refs) {
        QRectF r = document.object(ref)->rect();
        if (isLine(document, ref)) {
            r.setWidth(r.width() + dw);
            r.setHeight(r.height() + dh);
        } else {
            r.setWidth(qMax(DesignGeometry::kMinSize, r.width() + dw));
            r.setHeight(qMax(DesignGeometry::kMinSize, r.height() + dh));
        }
        rects.append(r);
    }
    pushMove(document, refs, rects, QStringLiteral("调整大小"));
}

// Fewer than two objects leave nothing to align to. The boxes go into paper millimetres before
// aligning, so objects of different bands line up on the page, and each result goes back into its
// own band's coordinates. A locked object among the others keeps its box.
void alignSelection(DesignDocument &document, DesignGeometry::Align how)
{
    const ObjectRefs refs = document.selection();
    if (refs.size() < 2)
        return;
    const ReportTemplate &report = document.report();
    QList<QRectF> paper;
    for (const ObjectRef &ref : refs)
        paper.append(DesignGeometry::paperRect(report, ref));
    const QList<QRectF> aligned = DesignGeometry::align(paper, how);
    QList<QRectF> rects;
    for (qsizetype i = 0; i < refs.size(); ++i)
        rects.append(DesignGeometry::toBand(report, refs.at(i).band, aligned.at(i)));
    using A = DesignGeometry::Align;
    // The three sizing modes get their own undo text; every other mode is an alignment.
    const bool sizing = how == A::SameWidth || how == A::SameHeight || how == A::SameSize;
    pushMove(document, refs, rects, sizing ? QStringLiteral("相同大小") : QStringLiteral("对齐"));
}

// Ignored for a ref that names no object. A box equal to the present one pushes nothing.
void setObjectRect(DesignDocument &document, ObjectRef ref, const QRectF &rect)
{
    if (document.object(ref))
        pushGeometry(document, {ref}, {rect}, QStringLiteral("调整位置和大小"));
}

// A line runs from the box's top-left to its bottom-right. Every kind gets the report's default
// font after it is built. The name is only checked against the report as it stands.
ReportObject newObject(const ReportTemplate &report, ReportObjectKind kind, const QRectF &bandRect)
{
    const QString name = DesignNames::uniqueObjectName(report, kind);
    ReportObject o;
    switch (kind) {
    case ReportObjectKind::Text:
        o = ReportObject::makeText(name, bandRect, QString());
        break;
    case ReportObjectKind::Line:
        o = ReportObject::makeLine(name, bandRect.topLeft(), bandRect.bottomRight());
        break;
    case ReportObjectKind::Rectangle:
        o = ReportObject::makeRectangle(name, bandRect);
        break;
    case ReportObjectKind::Picture:
        o = ReportObject::makePicture(name, bandRect);
        break;
    }
    o.font = report.defaultFont;
    return o;
}

// Nothing is pushed for an index that names no band. The undo text joins a fixed prefix with the
// kind's caption.
void addObject(DesignDocument &document, int band, const ReportObject &object)
{
    if (!document.band(band))
        return;
    document.push(new AddObjectsCommand(&document, band, {object},
                                        QStringLiteral("插入%1").arg(DesignNames::objectCaption(object.kind))));
}

// The whole selection is deleted by one command, so it is one undo step.
void deleteSelection(DesignDocument &document)
{
    if (document.selection().isEmpty())
        return;
    document.push(new DeleteObjectsCommand(&document, document.selection(), QStringLiteral("删除对象")));
}

// Each selected object is copied, changed by fn and compared with the stored one. The command gets
// the whole list, unchanged objects included, and is pushed only when at least one differs. fn
// runs on every object, even after a change has been found. Each ref must name an object.
void changeSelection(DesignDocument &document, const QString &text, const std::function<void(ReportObject &)> &fn,
                     const QString &mergeKey)
{
    const ObjectRefs refs = document.selection();
    QList<ReportObject> objects;
    bool changed = false;
    for (const ObjectRef &ref : refs) {
        ReportObject o = *document.object(ref);
        fn(o);
        changed = changed || !(o == *document.object(ref));
        objects.append(o);
    }
    if (changed)
        document.push(new ChangeObjectsCommand(&document, refs, objects, text, mergeKey));
}

// Master data and child bands start at height 7, and every other type at 20. For data bands the
// position depends on the current band.
void addBand(DesignDocument &document, ReportBandType type)
{
    const ReportTemplate &report = document.report();
    ReportBand band;
    band.type = type;
    band.name = DesignNames::uniqueBandName(report, type);
    band.height = type == ReportBandType::MasterData || type == ReportBandType::Child ? 7 : 20;
    const int at = DesignNames::bandInsertPosition(report, type, document.currentBand());
    document.push(
        new AddBandCommand(&document, at, band, QStringLiteral("插入%1").arg(DesignNames::bandCaption(type))));
}

// Nothing is pushed for an index that names no band. The undo text takes the band type's caption.
void deleteBand(DesignDocument &document, int band)
{
    if (const ReportBand *b = document.band(band)) {
        document.push(
            new DeleteBandCommand(&document, band, QStringLiteral("删除%1").arg(DesignNames::bandCaption(b->type))));
    }
}

// fn works on a copy of the whole band, objects included. Equality with the present band decides
// whether anything is pushed, so an fn that changes nothing adds no undo step.
void changeBand(DesignDocument &document, int band, const QString &text, const std::function<void(ReportBand &)> &fn)
{
    const ReportBand *b = document.band(band);
    if (!b)
        return;
    ReportBand settings = *b;
    fn(settings);
    if (settings == *b)
        return;
    document.push(new ChangeBandCommand(&document, band, settings, text));
}

// An unchanged page pushes nothing, so the undo stack stays clean and isModified does not turn
// true.
void setPage(DesignDocument &document, const ReportPageSetup &page)
{
    if (page == document.report().page)
        return;
    document.push(new ChangePageCommand(&document, page, QStringLiteral("页面设置")));
}

} // namespace DesignEdits

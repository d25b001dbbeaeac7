/*
 * Tests the designer's edit operations against a DesignDocument built from one shipped template.
 * The parameterised suite runs each EditCase: its edit lambda changes the document through
 * DesignEdits, and its check lambda compares the result with the loaded template. The shared test
 * body then asserts that the edit left exactly one undo step, that undo gives back the loaded
 * template and clears the modified flag, and that redo gives the edited template again. Three more
 * tests cover a long mixed session undone in full, typing merged into one step, and undo of a
 * delete restoring order and selection.
 */
#include "report/designer/DesignEdits.h"
#include "DesignTestSupport.h"
#include "ShippedTemplates.h"
#include "report/TemplateFile.h"
#include "report/designer/DesignClipboard.h"
#include "report/designer/DesignDocument.h"

#include <QMimeData>
#include <memory>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Loads a fresh copy on each call; every expected number below (object names, band order, band
// heights, rects) depends on this particular shipped template.
ReportTemplate standard()
{
    return TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）")));
}

// Replaces the whole selection in one call. The order of names is the selection order, which
// matters: alignment takes the first selected object as the reference.
void select(DesignDocument &d, const QStringList &names)
{
    ObjectRefs refs;
    for (const QString &n : names)
        refs.append(FindObject(d, n));
    d.setSelection(refs);
}

// what labels failure messages. edit runs on a fresh document. check receives the template as
// loaded so it can derive expected values, and it runs both after the edit and after redo, so it
// must only read.
struct EditCase {
    const char *what;
    std::function<void(DesignDocument &)> edit;
    std::function<void(const DesignDocument &, const ReportTemplate &before)> check;
};

class DesignEdit : public ::testing::TestWithParam<EditCase>
{
};

// Every kind of edit changes the model as asked, is one step on the undo
// stack, and undo brings back exactly the template that was loaded; redo
// gives the edited one again.
TEST_P(DesignEdit, ChangesTheModelAndUndoesToTheOriginal)
{
    // Kept as a separate value so the state after undo can be compared with it.
    const ReportTemplate original = standard();
    DesignDocument d(original);
    GetParam().edit(d);
    // ASSERT, because the undo/redo half below assumes exactly one step. Cases that make several
    // calls rely on refused or no-op calls recording nothing.
    ASSERT_EQ(d.undoStack()->count(), 1) << GetParam().what;
    EXPECT_TRUE(d.isModified());
    GetParam().check(d, original);
    const ReportTemplate edited = d.report();
    // Catches a check that would also pass on an unchanged document.
    EXPECT_FALSE(edited == original);

    d.undoStack()->undo();
    EXPECT_EQ(d.report(), original);
    // The modified flag follows the undo position, so undoing back to the loaded state counts as
    // unmodified.
    EXPECT_FALSE(d.isModified());
    d.undoStack()->redo();
    EXPECT_EQ(d.report(), edited);
    // Run again so that refs and selection rebuilt by redo are checked as well, not only the data.
    GetParam().check(d, original);
}

// Dereferences the lookup unchecked, so callers must pass a name that exists in the document.
const ReportObject &obj(const DesignDocument &d, const char *name)
{
    return *d.report().findObject(QString::fromUtf8(name));
}

// Scans bands, then objects in order, and returns the first match as {band, index}, or a default
// ref when the name is absent. It works on a bare template, which the checks need for the before
// state.
ObjectRef FindObjectIn(const ReportTemplate &report, const QString &name)
{
    for (int b = 0; b < report.bands.size(); ++b) {
        for (int i = 0; i < report.bands.at(b).objects.size(); ++i) {
            if (report.bands.at(b).objects.at(i).name == name)
                return {b, i};
        }
    }
    return {};
}

// The generator names instances "Case<index>" because the what strings contain spaces, which gtest
// does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, DesignEdit,
    ::testing::Values(
        EditCase{"move two objects of different bands",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memReceiptNO"), QStringLiteral("memProduct")});
                     // One move covers objects in two different bands; each is translated by the
                     // same amount in its own band coordinates.
                     DesignEdits::moveSelection(d, 2.5, -1);
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     EXPECT_EQ(obj(d, "memReceiptNO").rect(),
                               before.findObject(QStringLiteral("memReceiptNO"))->rect().translated(2.5, -1));
                     EXPECT_EQ(obj(d, "memProduct").rect(),
                               before.findObject(QStringLiteral("memProduct"))->rect().translated(2.5, -1));
                 }},
        EditCase{"resize keeps the minimum size",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memPayUnit")});
                     // Width grows by 4 to 75, so it started at 71. Height 5 − 100 would be −95,
                     // but it is held at the 0.5 minimum instead.
                     DesignEdits::resizeSelection(d, 4, -100);
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_DOUBLE_EQ(obj(d, "memPayUnit").width, 75);
                     EXPECT_DOUBLE_EQ(obj(d, "memPayUnit").height, 0.5);
                 }},
        EditCase{"property change on several objects",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memPayUnit"), QStringLiteral("memReceiptDate")});
                     // A single command applies the lambda to every selected object; the string is
                     // the undo text.
                     DesignEdits::changeSelection(d, QStringLiteral("粗体"), [](ReportObject &o) {
                         o.font.bold = true;
                         o.textColor = Qt::blue;
                     });
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_TRUE(obj(d, "memPayUnit").font.bold);
                     EXPECT_EQ(obj(d, "memReceiptDate").textColor, QColor(Qt::blue));
                 }},
        EditCase{"add a text object",
                 [](DesignDocument &d) {
                     // newObject reads the template to choose the next free name (Text1) and the
                     // default font. Adding the object also selects it.
                     const ReportObject o =
                         DesignEdits::newObject(d.report(), ReportObjectKind::Text, QRectF(10, 2, 30, 6));
                     DesignEdits::addObject(d, 0, o);
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     EXPECT_EQ(d.report().bands.at(0).objects.size(), before.bands.at(0).objects.size() + 1);
                     const ReportObject &added = d.report().bands.at(0).objects.last();
                     EXPECT_EQ(added.name, QStringLiteral("Text1"));
                     EXPECT_EQ(added.font, before.defaultFont);
                     ASSERT_EQ(d.selection().size(), 1);
                     EXPECT_EQ(d.object(d.selection().first())->name, QStringLiteral("Text1"));
                 }},
        EditCase{"delete objects from two bands",
                 [](DesignDocument &d) {
                     // Three objects from bands 0 and 1 go in one step; memPayUnit stays in place
                     // as a control.
                     select(d, {QStringLiteral("memProduct"), QStringLiteral("PicLogo"), QStringLiteral("memTitle")});
                     DesignEdits::deleteSelection(d);
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_EQ(d.report().findObject(QStringLiteral("PicLogo")), nullptr);
                     EXPECT_EQ(d.report().findObject(QStringLiteral("memTitle")), nullptr);
                     EXPECT_EQ(d.report().findObject(QStringLiteral("memProduct")), nullptr);
                     EXPECT_NE(d.report().findObject(QStringLiteral("memPayUnit")), nullptr);
                 }},
        EditCase{"align to the first selected",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memNOCaption"), QStringLiteral("memReceiptDate")});
                     // Right alignment moves memReceiptDate so that its right edge matches
                     // memNOCaption, the first selected object.
                     DesignEdits::alignSelection(d, DesignGeometry::Align::Right);
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_DOUBLE_EQ(obj(d, "memReceiptDate").rect().right(), obj(d, "memNOCaption").rect().right());
                 }},
        EditCase{"add a page footer band at the end",
                 [](DesignDocument &d) { DesignEdits::addBand(d, ReportBandType::PageFooter); },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     // For this template the new page footer goes after every existing band and is
                     // numbered from 1.
                     ASSERT_EQ(d.report().bands.size(), before.bands.size() + 1);
                     EXPECT_EQ(d.report().bands.last().type, ReportBandType::PageFooter);
                     EXPECT_EQ(d.report().bands.last().name, QStringLiteral("PageFooter1"));
                 }},
        EditCase{"delete a band with its objects", [](DesignDocument &d) { DesignEdits::deleteBand(d, 0); },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     // Deleting band 0 also takes its objects, memTitle among them.
                     EXPECT_EQ(d.report().bands.size(), before.bands.size() - 1);
                     EXPECT_EQ(d.report().findObject(QStringLiteral("memTitle")), nullptr);
                 }},
        EditCase{"band height and fixed rows",
                 [](DesignDocument &d) {
                     // Both band fields change in one step; the objects of the band must stay
                     // untouched.
                     DesignEdits::changeBand(d, 1, QStringLiteral("每页行数"), [](ReportBand &b) {
                         b.fixedRows = 6;
                         b.height = 8;
                     });
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     EXPECT_EQ(d.report().bands.at(1).fixedRows, 6);
                     EXPECT_EQ(d.report().bands.at(1).height, 8);
                     EXPECT_EQ(d.report().bands.at(1).objects, before.bands.at(1).objects);
                 }},
        EditCase{"paste copied objects into the current band, offset and inside it",
                 [](DesignDocument &d) {
                     // memTitle comes from band 0. The copies go to band 3 because it is set as
                     // the current band, whatever band they came from.
                     select(d, {QStringLiteral("memTitle"), QStringLiteral("memPayUnit")});
                     // The test owns the returned QMimeData and frees it through unique_ptr.
                     const std::unique_ptr<QMimeData> data(DesignEdits::copySelection(d));
                     // Changing the current band records no step; only the paste does.
                     d.setCurrentBand(3);
                     ASSERT_TRUE(DesignEdits::paste(d, data.get()));
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     const QList<ReportObject> &footer = d.report().bands.at(3).objects;
                     ASSERT_EQ(footer.size(), before.bands.at(3).objects.size() + 2);
                     // The copies are appended in selection order. They are renamed Text1 and
                     // Text2 because their own names are still in use.
                     const ReportObject &title = footer.at(footer.size() - 2);
                     const ReportObject &payUnit = footer.last();
                     EXPECT_EQ(title.name, QStringLiteral("Text1")) << "memTitle is taken";
                     EXPECT_EQ(payUnit.name, QStringLiteral("Text2"));
                     EXPECT_EQ(title.rect(), QRectF(58.5, 5, 95, 8));
                     // The pasting offset would put y at 22, and 22 + 5 mm of height passes the 25
                     // mm band, so the copy is pulled up to 25 − 5 = 20.
                     EXPECT_EQ(payUnit.rect(), QRectF(26, 20, 71, 5)) << "22 would stick out of the 25 mm band";
                     EXPECT_EQ(title.text, before.findObject(QStringLiteral("memTitle"))->text);
                     EXPECT_EQ(title.font, before.findObject(QStringLiteral("memTitle"))->font);
                     const qsizetype n = footer.size();
                     // After the paste, the selection is the two pasted objects at the end of band
                     // 3.
                     EXPECT_EQ(d.selection(), (ObjectRefs{{3, int(n) - 2}, {3, int(n) - 1}}));
                 }},
        EditCase{"cut puts the objects on the clipboard and removes them",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memHeading")});
                     // cutSelection returns the clipboard data, decoded here to show that the held
                     // object keeps its original name; only the removal is an undo step.
                     const std::unique_ptr<QMimeData> data(DesignEdits::cutSelection(d));
                     const QList<ReportObject> held = DesignClipboard::fromMimeData(data.get());
                     ASSERT_EQ(held.size(), 1);
                     EXPECT_EQ(held.first().name, QStringLiteral("memHeading"));
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_EQ(d.report().findObject(QStringLiteral("memHeading")), nullptr);
                 }},
        EditCase{"duplicate next to the originals, each in its own band",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memTitle"), QStringLiteral("memProduct")});
                     // Each copy is appended to the band of its original, so the two copies land
                     // in different bands.
                     DesignEdits::duplicateSelection(d);
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     const ReportObject &title = d.report().bands.at(0).objects.last();
                     const ReportObject &product = d.report().bands.at(1).objects.last();
                     EXPECT_EQ(title.name, QStringLiteral("Text1"));
                     EXPECT_EQ(title.rect(), QRectF(58.5, 5, 95, 8));
                     EXPECT_EQ(product.name, QStringLiteral("Text2"));
                     // The 7 mm high copy fills the 7 mm band, so it cannot be offset downward and
                     // stays at y 0.
                     EXPECT_EQ(product.rect(), QRectF(7.5, 0, 54, 7)) << "the 7 mm band keeps it at the top";
                     EXPECT_EQ(product.text, before.findObject(QStringLiteral("memProduct"))->text);
                     // The new indices equal the old band sizes, since each copy is the last
                     // object of its band.
                     EXPECT_EQ(d.selection(), (ObjectRefs{{0, int(before.bands.at(0).objects.size())},
                                                          {1, int(before.bands.at(1).objects.size())}}));
                 }},
        EditCase{"bring to front keeps the order among the chosen",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("PicLogo"), QStringLiteral("memTitle")});
                     // Selected in reverse band order, yet memTitle still ends before PicLogo: the
                     // relative order in the band is kept, not the selection order. The selection
                     // follows the objects to their new indices.
                     DesignEdits::bringToFront(d);
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     const QList<ReportObject> &objects = d.report().bands.at(0).objects;
                     const int n = int(objects.size());
                     EXPECT_EQ(objects.at(n - 2).name, QStringLiteral("memTitle"));
                     EXPECT_EQ(objects.at(n - 1).name, QStringLiteral("PicLogo"));
                     EXPECT_EQ(objects.at(0).name, QStringLiteral("memHeading"));
                     EXPECT_EQ(objects.size(), before.bands.at(0).objects.size());
                     EXPECT_EQ(d.object(d.selection().first())->name, QStringLiteral("memTitle"));
                     EXPECT_EQ(d.selection().size(), 2);
                 }},
        EditCase{"send to back, the second time a no-op leaving no step",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("lnTableTop")});
                     // The second call finds the object already first in its band and records
                     // nothing, so the count stays at one.
                     DesignEdits::sendToBack(d);
                     DesignEdits::sendToBack(d);
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_EQ(d.report().bands.at(0).objects.first().name, QStringLiteral("lnTableTop"));
                     EXPECT_EQ(d.selection(), (ObjectRefs{ObjectRef{0, 0}}));
                 }},
        EditCase{"dragged into another band, the object keeps its place on the page",
                 [](DesignDocument &d) {
                     const ObjectRef ref = FindObject(d, QStringLiteral("memPayUnit"));
                     const ReportTemplate &r = d.report();
                     // Down into the footer band: 4.3 mm under its top.
                     const double dy = DesignGeometry::bandTop(r, 3) + 4.3 - DesignGeometry::bandTop(r, 0) - 20;
                     // The rect is given in band 0 coordinates. A y beyond band 0 moves the object
                     // into the band it lands in, band 3. The dy formula assumes the object's y in
                     // band 0 is 20.
                     DesignEdits::moveObjects(d, {ref}, {d.object(ref)->rect().translated(1.2, dy)});
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     const ObjectRef ref = FindObject(d, QStringLiteral("memPayUnit"));
                     EXPECT_EQ(ref.band, 3);
                     // Page coordinates, so the positions before and after compare across
                     // different bands.
                     const QRectF was =
                         DesignGeometry::paperRect(before, FindObjectIn(before, QStringLiteral("memPayUnit")));
                     const QRectF now = DesignGeometry::paperRect(d.report(), ref);
                     const double dy =
                         DesignGeometry::bandTop(before, 3) + 4.3 - DesignGeometry::bandTop(before, 0) - 20;
                     EXPECT_NEAR(now.x(), was.x() + 1.2, 0.1);
                     EXPECT_NEAR(now.y(), was.y() + dy, 0.1);
                     EXPECT_NEAR(d.object(ref)->y, 4.3, 0.1);
                     EXPECT_EQ(now.size(), was.size());
                     EXPECT_EQ(d.report().bands.at(0).objects.size(), before.bands.at(0).objects.size() - 1);
                     EXPECT_EQ(d.selection(), ObjectRefs{ref});
                 }},
        EditCase{"a locked object refuses moves, resizes and alignment",
                 [](DesignDocument &d) {
                     select(d, {QStringLiteral("memTitle")});
                     // Locking is the one recorded step. The move, resize, drag into another band
                     // and alignment that follow are all refused.
                     DesignEdits::toggleLock(d);
                     DesignEdits::moveSelection(d, 2, 2);
                     DesignEdits::resizeSelection(d, 2, 2);
                     const ObjectRef title = FindObject(d, QStringLiteral("memTitle"));
                     DesignEdits::moveObjects(d, {title}, {d.object(title)->rect().translated(0, 40)});
                     select(d, {QStringLiteral("memHeading"), QStringLiteral("memTitle")});
                     DesignEdits::alignSelection(d, DesignGeometry::Align::Left);
                 },
                 [](const DesignDocument &d, const ReportTemplate &before) {
                     const ReportObject &title = obj(d, "memTitle");
                     EXPECT_TRUE(title.locked);
                     EXPECT_EQ(title.rect(), before.findObject(QStringLiteral("memTitle"))->rect());
                     EXPECT_EQ(FindObject(d, QStringLiteral("memTitle")).band, 0);
                     // Kept in the template file.
                     const ReportTemplate reloaded =
                         TemplateFile::fromXml(TemplateFile::toXml(d.report()), QStringLiteral("t.fr3"));
                     EXPECT_TRUE(reloaded.findObject(QStringLiteral("memTitle"))->locked);
                 }},
        EditCase{"page settings",
                 [](DesignDocument &d) {
                     // Paper width and height come first, then the four margins.
                     DesignEdits::setPage(d, ReportPageSetup{297, 210, 10, 12, 10, 12});
                 },
                 [](const DesignDocument &d, const ReportTemplate &) {
                     EXPECT_EQ(d.report().page, (ReportPageSetup{297, 210, 10, 12, 10, 12}));
                 }}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return "Case" + std::to_string(info.index); });

// A long session of mixed edits, undone step by step, ends with the template
// as it was loaded; an edit that changes nothing leaves no step behind.
TEST(DesignDocument, LongSessionUndoesToTheOriginal)
{
    const ReportTemplate original = standard();
    DesignDocument d(original);
    select(d, {QStringLiteral("memTitle")});
    // A zero move and setting bold on an already bold memTitle both leave the template equal, so
    // neither is recorded.
    DesignEdits::moveSelection(d, 0, 0);
    DesignEdits::changeSelection(d, QStringLiteral("粗体"), [](ReportObject &o) { o.font.bold = true; });
    EXPECT_EQ(d.undoStack()->count(), 0) << "no-op edits are not recorded";

    DesignEdits::moveSelection(d, 1, 1);
    DesignEdits::addBand(d, ReportBandType::Summary);
    DesignEdits::addObject(d, d.currentBand(),
                           DesignEdits::newObject(d.report(), ReportObjectKind::Line, QRectF(0, 1, 50, 0)));
    // This resizes the new line, since adding an object selects it.
    DesignEdits::resizeSelection(d, 10, 0);
    select(d, {QStringLiteral("memPayUnit")});
    DesignEdits::deleteSelection(d);
    DesignEdits::deleteBand(d, 2);
    DesignEdits::setPage(d, ReportPageSetup{210, 297, 10, 10, 10, 10});
    // Seven steps: move, add band, add object, resize, delete, delete band and page setup.
    // Selection changes are not steps.
    EXPECT_EQ(d.undoStack()->count(), 7);
    // Undoes every step, so any step that does not restore its exact before state shows up in the
    // comparison.
    while (d.undoStack()->canUndo())
        d.undoStack()->undo();
    EXPECT_EQ(d.report(), original);
}

// Typing into the text field is one undo step, not one per key.
TEST(DesignDocument, TypingMergesIntoOneStep)
{
    DesignDocument d(standard());
    select(d, {QStringLiteral("memHeading")});
    const QString before = d.object(d.selection().first())->text;
    // The trailing "text" key lets successive changes with the same key merge into the step
    // before.
    for (const QString &text : {QStringLiteral("收"), QStringLiteral("收款"), QStringLiteral("收款单")})
        DesignEdits::changeSelection(
            d, QStringLiteral("修改文本"), [text](ReportObject &o) { o.text = text; }, QStringLiteral("text"));
    EXPECT_EQ(d.undoStack()->count(), 1);
    d.undoStack()->undo();
    // One undo returns to the text before the first key, not to the second-to-last key.
    EXPECT_EQ(d.object(d.selection().first())->text, before);
}

// After deleting an object that stands before others in its band, undo puts
// it back at its old place, so the refs of the others are right again.
TEST(DesignDocument, UndoOfDeleteRestoresOrderAndSelection)
{
    const ReportTemplate original = standard();
    DesignDocument d(original);
    // Deleting index 0 shifts every later object down, so the surviving refs only work if undo
    // puts the objects back at the same indices.
    d.setSelection({{0, 0}, {0, 2}});
    DesignEdits::deleteSelection(d);
    // The selection is cleared, since its refs would point at other objects or past the end.
    EXPECT_TRUE(d.selection().isEmpty());
    EXPECT_EQ(d.report().bands.at(0).objects.first().name, original.bands.at(0).objects.at(1).name);
    d.undoStack()->undo();
    EXPECT_EQ(d.report(), original);
    // Undo restores both objects and the selection as it was when they were deleted.
    EXPECT_EQ(d.selection(), (ObjectRefs{{0, 0}, {0, 2}}));
}

} // namespace

/*
 * Drives the object property panel and the page setup dialog as a user would, and checks that
 * widgets and model agree in both directions. Picking a combo entry or clicking a checkbox changes
 * every selected object as one undo step, undo puts the widget back, and a change made through
 * DesignEdits updates the widget. The page setup test checks that the paper list tracks the typed
 * size in either orientation and that a picked paper fills the size fields.
 */
#include "DesignTestSupport.h"
#include "ShippedTemplates.h"
#include "report/TemplateFile.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/ObjectPropertyPanel.h"
#include "report/designer/PageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Picks the entry with that text as the user does; false when there is none.
bool pick(QComboBox *combo, const QString &entry)
{
    // Exact text match; a missing entry leaves the combo unchanged.
    const int at = combo->findText(entry);
    if (at < 0)
        return false;
    combo->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt emits only on user choice, so it is
    // emitted by hand to act as the user.
    Q_EMIT combo->activated(at);
    return true;
}

// combo is the widget's object name and entry its shown text. set applies the value directly, and
// holds tests for it.
struct ChoiceCase {
    const char *combo;
    const char *entry;
    std::function<void(ReportObject &)> set; // what the entry stands for
    std::function<bool(const ReportObject &)> holds;
};

// Every list of the object properties: the entry picked is what the object
// gets, and an object that has a value shows the entry of that value.
TEST(ObjectPropertyChoices, EntryPickedIsTheValueTheObjectGetsAndShows)
{
    const ChoiceCase cases[] = {
        {"cbHAlign", "右对齐", [](ReportObject &o) { o.hAlign = ReportHAlign::Right; },
         [](const ReportObject &o) { return o.hAlign == ReportHAlign::Right; }},
        {"cbHAlign", "两端对齐", [](ReportObject &o) { o.hAlign = ReportHAlign::Justify; },
         [](const ReportObject &o) { return o.hAlign == ReportHAlign::Justify; }},
        {"cbVAlign", "底端", [](ReportObject &o) { o.vAlign = ReportVAlign::Bottom; },
         [](const ReportObject &o) { return o.vAlign == ReportVAlign::Bottom; }},
        {"cbVAlign", "顶端", [](ReportObject &o) { o.vAlign = ReportVAlign::Top; },
         [](const ReportObject &o) { return o.vAlign == ReportVAlign::Top; }},
        {"cbRotation", "90°", [](ReportObject &o) { o.rotation = 90; },
         [](const ReportObject &o) { return o.rotation == 90; }},
        {"cbRotation", "270°", [](ReportObject &o) { o.rotation = 270; },
         [](const ReportObject &o) { return o.rotation == 270; }},
        {"cbFormatKind", "日期时间", [](ReportObject &o) { o.format.kind = ReportFormat::Kind::DateTime; },
         [](const ReportObject &o) { return o.format.kind == ReportFormat::Kind::DateTime; }},
        {"cbFormatKind", "数字", [](ReportObject &o) { o.format.kind = ReportFormat::Kind::Number; },
         [](const ReportObject &o) { return o.format.kind == ReportFormat::Kind::Number; }},
        {"cbLineStyle", "点线", [](ReportObject &o) { o.lineStyle = ReportLineStyle::Dot; },
         [](const ReportObject &o) { return o.lineStyle == ReportLineStyle::Dot; }},
        {"cbLineStyle", "虚线", [](ReportObject &o) { o.lineStyle = ReportLineStyle::Dash; },
         [](const ReportObject &o) { return o.lineStyle == ReportLineStyle::Dash; }},
        {"cbPrintOn", "仅末页", [](ReportObject &o) { o.printOn = ReportPrintOn::LastPage; },
         [](const ReportObject &o) { return o.printOn == ReportPrintOn::LastPage; }},
        {"cbPrintOn", "末页以外各页", [](ReportObject &o) { o.printOn = ReportPrintOn::OtherPages; },
         [](const ReportObject &o) { return o.printOn == ReportPrintOn::OtherPages; }},
        {"cbPrintOn", "多于一页时", [](ReportObject &o) { o.printOn = ReportPrintOn::SeveralPages; },
         [](const ReportObject &o) { return o.printOn == ReportPrintOn::SeveralPages; }},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.entry);
        // A fresh document for each case, so that the undo count starts at zero.
        DesignDocument document(TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）"))));
        const ObjectRef number = FindObject(document, QStringLiteral("memReceiptNO"));
        ASSERT_TRUE(number.isValid());
        document.setSelection({number});
        ObjectPropertyPanel panel(&document);
        auto *combo = panel.findChild<QComboBox *>(QString::fromLatin1(c.combo));
        ASSERT_NE(combo, nullptr);
        const QString before = combo->currentText();
        // The entry must not already be shown; otherwise picking it would change nothing and the
        // checks below would prove nothing.
        ASSERT_NE(before, QString::fromUtf8(c.entry));

        ASSERT_TRUE(pick(combo, QString::fromUtf8(c.entry)));
        EXPECT_TRUE(c.holds(*document.object(number)));
        EXPECT_EQ(document.undoStack()->count(), 1);

        document.undoStack()->undo();
        EXPECT_FALSE(c.holds(*document.object(number)));
        // The combo follows the undo back to the entry it showed before.
        EXPECT_EQ(combo->currentText(), before);

        // A change made outside the panel must also update what the combo shows.
        DesignEdits::changeSelection(document, QStringLiteral("edit"), c.set);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.entry));
    }
}

struct SwitchCase {
    const char *box;
    // flag returns a reference, so one lambda both sets the switch in the template and reads it
    // from an object.
    std::function<bool &(ReportObject &)> flag;
};

// The text switches of the object properties: a click turns the switch of
// every selected object as one undo step, undo turns it back and the box
// follows; an object whose switch is on shows its box ticked.
TEST(ObjectPropertySwitches, ClickTurnsTheSwitchOfTheSelectedObjectsAsOneStep)
{
    const SwitchCase cases[] = {
        {"chkHideWhenEmpty", [](ReportObject &o) -> bool & { return o.hideWhenEmpty; }},
        {"chkWordWrap", [](ReportObject &o) -> bool & { return o.wordWrap; }},
        {"chkShrink", [](ReportObject &o) -> bool & { return o.shrinkToFit; }},
    };
    for (const SwitchCase &c : cases) {
        SCOPED_TRACE(c.box);
        ReportTemplate design = TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）")));
        const QStringList names = {QStringLiteral("memPayType"), QStringLiteral("memAccountant")};
        // Both objects start with the switch off, so the click must turn it on for both.
        for (const QString &name : names) {
            ASSERT_NE(design.findObject(name), nullptr);
            c.flag(*design.findObject(name)) = false;
        }
        DesignDocument document(design);
        const ObjectRefs refs = {FindObject(document, names[0]), FindObject(document, names[1])};
        document.setSelection(refs);
        ObjectPropertyPanel panel(&document);
        // Shown because isVisible stays false until the widget is on screen, which also lets the
        // click reach the box.
        panel.show();
        auto *box = panel.findChild<QCheckBox *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());

        QTest::mouseClick(box, Qt::LeftButton);
        for (const ObjectRef &ref : refs) {
            ReportObject changed = *document.object(ref);
            EXPECT_TRUE(c.flag(changed));
        }
        EXPECT_EQ(document.undoStack()->count(), 1);

        document.undoStack()->undo();
        // Undo must give back the whole prepared template, not just the flag.
        EXPECT_EQ(document.report(), design);
        EXPECT_FALSE(box->isChecked());

        DesignEdits::changeSelection(document, QStringLiteral("edit"), [&c](ReportObject &o) { c.flag(o) = true; });
        EXPECT_TRUE(box->isChecked());
    }
}

// The paper list follows the size fields, either way round, and a paper
// picked from it fills them in the chosen orientation.
TEST(PageSetupPaper, ListFollowsTheSizeAndAPickedPaperFillsIt)
{
    ReportPageSetup page;
    page.width = 241;
    page.height = 93;
    // 241 × 93 matches a named paper, and a width larger than the height makes it landscape.
    PageSetupDialog dialog(page);
    auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("cbPaper"));
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnPaperWidth"));
    auto *height = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnPaperHeight"));
    auto *landscape = dialog.findChild<QRadioButton *>(QStringLiteral("rbLandscape"));
    ASSERT_TRUE(paper && width && height && landscape);
    EXPECT_EQ(paper->currentText(), QStringLiteral("三等分 (241 × 93)"));
    EXPECT_TRUE(landscape->isChecked());

    // Letter typed wide shows its portrait entry with landscape ticked; 100 × 100 matches no paper
    // and shows the custom entry.
    const struct {
        double width, height;
        const char *shown;
        bool landscape;
    } typed[] = {
        {210, 297, "A4 (210 × 297)", false},   {279.4, 215.9, "Letter (215.9 × 279.4)", true},
        {130, 218, "收据 (218 × 130)", false}, {100, 100, "自定义", false},
        {148, 210, "A5 (148 × 210)", false},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(t.shown);
        width->setValue(t.width);
        height->setValue(t.height);
        EXPECT_EQ(paper->currentText(), QString::fromUtf8(t.shown));
        EXPECT_EQ(landscape->isChecked(), t.landscape);
    }

    // Switching to landscape swaps the A5 fields left by the last typed size: 148 × 210 becomes
    // 210 × 148.
    landscape->click();
    EXPECT_DOUBLE_EQ(width->value(), 210);
    EXPECT_DOUBLE_EQ(height->value(), 148);
    // The picked paper is filled in the current landscape orientation: 176 × 250 becomes 250 ×
    // 176.
    ASSERT_TRUE(pick(paper, QStringLiteral("B5 (176 × 250)")));
    EXPECT_DOUBLE_EQ(width->value(), 250) << "landscape stays";
    EXPECT_DOUBLE_EQ(height->value(), 176);
    ASSERT_TRUE(pick(paper, QStringLiteral("自定义")));
    EXPECT_DOUBLE_EQ(width->value(), 250) << "custom keeps the fields for typing";
    EXPECT_DOUBLE_EQ(height->value(), 176);
    // The dialog's page result reads the current field values.
    EXPECT_EQ(dialog.page().width, 250);
}

} // namespace

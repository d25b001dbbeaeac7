#include "report/designer/ReportDesigner.h"
#include "DesignTestSupport.h"
#include "RecordingPresenter.h"
#include "ShippedTemplates.h"
#include "report/FastReportFile.h"
#include "report/TemplateFile.h"
#include "report/designer/DesignCanvas.h"
#include "report/designer/DesignCanvasPainter.h"
#include "report/designer/DesignClipboard.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/DesignGeometry.h"
#include "report/designer/DesignObjectTree.h"
#include "report/designer/DesignerPreviewData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Kind = MessagePresenter::Kind;
using SaveAnswer = MessagePresenter::SaveAnswer;
using PromptKind = RecordingPresenter::PromptKind;

const QString kStandard = QStringLiteral("三等分（固定行数）");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A template folder with the standard receipt in it; the designer's
// questions and prompts are answered from the recording presenter's queues.
class ReportDesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("Template"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        ASSERT_TRUE(QFile::copy(ShippedTemplates::path(kStandard), path(kStandard)));
        presenter().clear();
    }

    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }
    // The names the template name prompt offered, in order.
    static QStringList suggestions()
    {
        QStringList out;
        for (const RecordingPresenter::Prompt &p : presenter().prompts())
            if (p.kind == PromptKind::Text)
                out.append(p.start);
        return out;
    }
    static qsizetype closeQuestions() { return presenter().texts(Kind::SaveChanges).size(); }

    QString path(const QString &name) const { return QDir(m_folder).filePath(name + QStringLiteral(".fr3")); }

    QTemporaryDir m_dir;
    QString m_folder;
};

// An office's FastReport form is replaced by this program's format only
// when the user says so, and then kept beside it; otherwise the edits go to
// a new template and the form stays as it was.
TEST_F(ReportDesignerTest, SavingAnEditedFastReportFormAsksToConvertOrSaveAsNew)
{
    const QString form = path(QStringLiteral("收款单"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVAN_REPORT_TEST_DATA "/fastreport/receipt-form.fr3"), form));
    const QByteArray original = readAll(form);
    const auto editMargin = [](ReportDesigner &designer, double left) {
        ReportPageSetup page = designer.document()->report().page;
        page.marginLeft = left;
        DesignEdits::setPage(*designer.document(), page);
    };
    {
        ReportDesigner designer(form, m_folder);
        editMargin(designer, 8);
        presenter().answerNext(false);
        presenter().answerText(QStringLiteral("收款单（新）"));
        EXPECT_TRUE(designer.save());
        EXPECT_EQ(readAll(form), original);
        EXPECT_FALSE(QFile::exists(form + QStringLiteral(".bak")));
        EXPECT_EQ(suggestions(), QStringList{QStringLiteral("收款单（新）")});
        const QByteArray saved = readAll(path(QStringLiteral("收款单（新）")));
        EXPECT_FALSE(FastReportFile::IsFastReport(saved));
        EXPECT_EQ(TemplateFile::fromXml(saved, QStringLiteral("新")).page.marginLeft, 8);
    }
    presenter().clear();
    {
        ReportDesigner designer(form, m_folder);
        editMargin(designer, 9);
        presenter().answerNext(true);
        EXPECT_TRUE(designer.save());
        EXPECT_EQ(readAll(form + QStringLiteral(".bak")), original);
        EXPECT_FALSE(FastReportFile::IsFastReport(readAll(form)));
        EXPECT_EQ(TemplateFile::load(form).page.marginLeft, 9);
        editMargin(designer, 10);
        EXPECT_TRUE(designer.save());
        EXPECT_EQ(presenter().questions().size(), 1) << "asked once";
        EXPECT_EQ(readAll(form + QStringLiteral(".bak")), original);
    }
}

// Opening a form with what the program cannot represent says so once, and
// the designer then opens as usual.
TEST_F(ReportDesignerTest, OpeningAFormWithScriptsTellsWhatWillNotPrint)
{
    const QString form = path(QStringLiteral("带脚本"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVAN_REPORT_TEST_DATA "/fastreport/scripts-and-unknown.fr3"), form));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto *designer = qobject_cast<ReportDesigner *>(QApplication::activeModalWidget())) {
            opened = true;
            designer->reject();
        }
    });
    EXPECT_TRUE(ReportDesigner::edit(form, m_folder, {}, nullptr, {}));
    EXPECT_TRUE(opened);
    const QStringList hints = presenter().texts(Kind::Hint);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints.first().contains(QStringLiteral("模板中的脚本不会执行"))) << hints.first().toStdString();
    EXPECT_TRUE(hints.first().contains(QStringLiteral("BarCode1"))) << hints.first().toStdString();
}

// The designer fits a 1366 × 768 laptop screen (less its task bar and the
// window's title bar) and opens no larger than the screen it is on.
TEST_F(ReportDesignerTest, FitsALaptopScreen)
{
    ReportDesigner designer(path(kStandard), m_folder);
    const QSize least = designer.minimumSizeHint();
    EXPECT_LE(least.width(), 1366 - 16);
    EXPECT_LE(least.height(), 768 - 40 - 40);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(designer.width(), qMax(available.width(), least.width()));
    EXPECT_LE(designer.height(), qMax(available.height(), least.height()));
    EXPECT_GT(designer.height(), 400) << "and still roomy";
}

// The whole way through the window: click an object, drag it 10 mm to the
// right, nudge it with the arrow key, save with the toolbar; the file holds
// the new place and nothing else changed.
TEST_F(ReportDesignerTest, MovesAnObjectWithMouseAndKeysAndSaves)
{
    const ReportTemplate original = TemplateFile::load(path(kStandard));
    ReportDesigner designer(path(kStandard), m_folder);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    DesignDocument *doc = designer.document();
    const ObjectRef heading = FindObject(*doc, QStringLiteral("memHeading"));
    ASSERT_TRUE(heading.isValid());

    const QPoint start = canvas->toViewport(DesignGeometry::paperRect(doc->report(), heading).center());
    const QPoint end = start + QPoint(qRound(10 * canvas->pixelsPerMm()), 0);
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, start);
    EXPECT_EQ(doc->selection(), ObjectRefs{heading});
    QTest::mouseMove(canvas->viewport(), start + QPoint(5, 0));
    QTest::mouseMove(canvas->viewport(), end);
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, end);
    EXPECT_DOUBLE_EQ(doc->object(heading)->x, 84) << "74 + 10, on the 0.5 mm grid";
    EXPECT_EQ(doc->undoStack()->count(), 1) << "one drag, one undo step";

    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(doc->object(heading)->x, 84.5);
    EXPECT_DOUBLE_EQ(doc->object(heading)->height, 7.5);
    EXPECT_TRUE(designer.isWindowModified());

    designer.findChild<QAction *>(QStringLiteral("actSave"))->trigger();
    EXPECT_FALSE(doc->isModified());
    EXPECT_TRUE(presenter().messages().isEmpty());
    EXPECT_TRUE(presenter().prompts().isEmpty()) << "a named template is saved without asking";

    ReportTemplate expected = original;
    ReportObject *o = expected.findObject(QStringLiteral("memHeading"));
    o->x = 84.5;
    o->height = 7.5;
    EXPECT_EQ(TemplateFile::load(path(kStandard)), expected);
    designer.reject();
    EXPECT_EQ(closeQuestions(), 0) << "nothing unsaved, nothing asked";
}

// Opening and saving without edits, or with edits undone, writes the bytes
// the file had, even when another program laid the XML out differently.
TEST_F(ReportDesignerTest, UneditedSaveKeepsTheFileByteForByte)
{
    QByteArray bytes = readAll(path(kStandard));
    bytes.replace("\n <Band", "\n\n   <Band");
    {
        QFile f(path(kStandard));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    ReportDesigner designer(path(kStandard), m_folder);
    ASSERT_TRUE(designer.save());
    EXPECT_EQ(readAll(path(kStandard)), bytes);

    DesignDocument *doc = designer.document();
    doc->setSelection({FindObject(*doc, QStringLiteral("memTitle"))});
    DesignEdits::moveSelection(*doc, 1, 0);
    doc->undoStack()->undo();
    ASSERT_TRUE(designer.save());
    EXPECT_EQ(readAll(path(kStandard)), bytes);
}

// A session on a file that is not there starts with an empty report and
// saves it under the name asked for, into the template folder.
TEST_F(ReportDesignerTest, MissingFileStartsEmptyAndSavesUnderANameAskedFor)
{
    ReportDesigner designer(path(QStringLiteral("没有的模板")), m_folder);
    EXPECT_TRUE(designer.document()->report().isEmpty());
    EXPECT_TRUE(designer.filePath().isEmpty());
    DesignEdits::addBand(*designer.document(), ReportBandType::ReportTitle);

    presenter().answerText(QStringLiteral("坏/名"));
    presenter().answerText(QStringLiteral(" 我的收据.fr3 "));
    ASSERT_TRUE(designer.save());
    ASSERT_EQ(presenter().prompts().size(), 2) << "asked again after the bad name";
    EXPECT_EQ(presenter().prompts().first().caption, QStringLiteral("保存模板"));
    EXPECT_EQ(presenter().prompts().first().label, QStringLiteral("模板名称:"));
    EXPECT_EQ(suggestions(), (QStringList{QStringLiteral("没有的模板"), QStringLiteral("坏/名")}));
    EXPECT_EQ(presenter().texts(Kind::Error).size(), 1) << "the bad name was refused";
    EXPECT_EQ(designer.filePath(), path(QStringLiteral("我的收据")));
    EXPECT_EQ(TemplateFile::load(path(QStringLiteral("我的收据"))), designer.document()->report());

    // Save as onto an existing template asks before replacing it.
    presenter().answerText(kStandard);
    presenter().answerNext(false);
    EXPECT_FALSE(designer.saveAs());
    EXPECT_EQ(TemplateFile::load(path(kStandard)), TemplateFile::load(ShippedTemplates::path(kStandard)));
    ASSERT_FALSE(presenter().questions().isEmpty());
    EXPECT_EQ(presenter().questions().last().preselected, MessagePresenter::Answer::No)
        << "a hurried Enter keeps the existing template";

    // A cancelled name prompt writes nothing and keeps the file the designer had.
    EXPECT_FALSE(designer.saveAs());
    EXPECT_EQ(designer.filePath(), path(QStringLiteral("我的收据")));
}

// A damaged file opens no designer; the error names the file.
TEST_F(ReportDesignerTest, CorruptFileIsReportedByName)
{
    QFile f(path(QStringLiteral("坏模板")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"/>");
    f.close();
    EXPECT_FALSE(ReportDesigner::edit(path(QStringLiteral("坏模板")), m_folder, DesignerPreviewData{}, nullptr));
    const QStringList errors = presenter().texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("坏模板.fr3"))) << errors.first().toStdString();
}

// When the file cannot be written the designer says so and keeps every
// edit; closing then asks again, and only "不保存" throws the edits away.
TEST_F(ReportDesignerTest, FailedSaveKeepsTheEditsAndTheQuestion)
{
    const QString sub = QDir(m_folder).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString file = QDir(sub).filePath(QStringLiteral("a.fr3"));
    ASSERT_TRUE(QFile::copy(path(kStandard), file));
    ReportDesigner designer(file, m_folder);
    designer.show();
    DesignDocument *doc = designer.document();
    DesignEdits::addBand(*doc, ReportBandType::PageFooter);
    ASSERT_TRUE(QDir(sub).removeRecursively()); // the folder went away (or turned read-only)

    presenter().answerSaveChanges(SaveAnswer::Save);
    designer.reject();
    EXPECT_EQ(presenter().texts(Kind::SaveChanges), QStringList{QStringLiteral("模板“a”已修改，是否保存修改？")});
    EXPECT_TRUE(designer.isVisible()) << "a failed save does not close the designer";
    const QStringList errors = presenter().texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("a.fr3")));
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->report().bands.last().type, ReportBandType::PageFooter);

    presenter().answerSaveChanges(SaveAnswer::Cancel);
    designer.reject();
    EXPECT_TRUE(designer.isVisible());
    presenter().answerSaveChanges(SaveAnswer::Discard);
    designer.reject();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(closeQuestions(), 3);
}

QString printedText(const ReportDocument &document)
{
    QString all;
    for (const ReportDocumentPage &page : document.pages)
        for (const ReportPrimitive &p : page.primitives)
            all += p.text + QLatin1Char('\n');
    return all;
}

// The preview prints the receipt the receipt window offers, or the sample
// receipt when it offers none.
TEST_F(ReportDesignerTest, PreviewShowsTheSelectedReceiptOrTheSample)
{
    DesignerPreviewData nothingSelected;
    nothingSelected.provider = [] { return std::optional<ReportData>(); };
    ReportDesigner sample(path(kStandard), m_folder, nothingSelected);
    const QString sampleText = printedText(sample.previewDocument());
    EXPECT_TRUE(sampleText.contains(QStringLiteral("北京市海淀区第一中学后勤处")));
    // The sample's total (135.00 x 3 + 18.50 x 12 + 26.00 x 2) in the words
    // a stored receipt carries, and the standard form for templates.
    EXPECT_TRUE(sampleText.contains(QStringLiteral("￥陆佰柒拾玖元零角零分"))) << sampleText.toStdString();
    const ReportData sampleData = DesignerPreviewData::Sample();
    const ReportDataSet *main = sampleData.find(QStringLiteral("frxDsMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->value(0, QStringLiteral("TotalMoneyWords")).toString(), QStringLiteral("陆佰柒拾玖元整"));

    DesignerPreviewData selected;
    selected.provider = [] {
        ReportData data = DesignerPreviewData::Sample();
        ReportData chosen;
        for (ReportDataSet set : data.dataSets()) {
            if (set.name() == QStringLiteral("frxDsMain")) {
                ReportDataSet main(set.name(), set.fields());
                QVariantMap row;
                for (const QString &field : set.fields())
                    row.insert(field, set.value(0, field));
                row.insert(QStringLiteral("PayUnit"), QStringLiteral("城北小学"));
                main.addRecord(row);
                set = main;
            }
            chosen.add(set);
        }
        return std::optional<ReportData>(chosen);
    };
    ReportDesigner designer(path(kStandard), m_folder, selected);
    const QString text = printedText(designer.previewDocument());
    EXPECT_TRUE(text.contains(QStringLiteral("城北小学")));
    EXPECT_FALSE(text.contains(QStringLiteral("北京市海淀区第一中学后勤处")));
}

// The preview treats a copy of the template as printing does (the logo of
// the print settings into PicLogo); the template being designed keeps no
// picture it did not have.
TEST_F(ReportDesignerTest, PreviewPreparesACopyOfTheTemplateAsPrintingDoes)
{
    QImage logo(150, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPath = m_dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoPath));
    DesignerPreviewData withLogo;
    withLogo.preparer = [logoPath](ReportTemplate &t) { t.loadPicture(QStringLiteral("PicLogo"), logoPath); };
    ReportDesigner designer(path(kStandard), m_folder, withLogo);
    const ReportTemplate before = designer.document()->report();
    const ReportDocument previewed = designer.previewDocument();
    const auto pictures = previewed.pages.value(0).byObject(QStringLiteral("PicLogo"));
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_EQ(pictures.first()->image.pixelColor(75, 20), QColor(Qt::red));
    EXPECT_EQ(designer.document()->report(), before);
    EXPECT_FALSE(designer.isWindowModified());
}

// A picture object takes the file chosen in the open prompt; a cancelled
// prompt leaves it as it was.
TEST_F(ReportDesignerTest, PictureObjectTakesTheFileChosenInThePrompt)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = m_dir.filePath(QStringLiteral("图片.png"));
    ASSERT_TRUE(picture.save(file));
    ReportDesigner designer(path(kStandard), m_folder);
    designer.show();
    DesignDocument *doc = designer.document();
    const ObjectRef logo = FindObject(*doc, QStringLiteral("PicLogo"));
    ASSERT_TRUE(logo.isValid());
    doc->setSelection({logo});
    QApplication::processEvents();
    auto *load = designer.findChild<QPushButton *>(QStringLiteral("btnLoadPicture"));
    ASSERT_TRUE(load && load->isVisible());
    const QByteArray before = doc->object(logo)->imageData;

    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(doc->object(logo)->imageData, before);
    EXPECT_FALSE(doc->isModified()) << "cancelled";

    presenter().answerFile(file);
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(doc->object(logo)->imageData, readAll(file));
    EXPECT_EQ(doc->object(logo)->fileName, file);
    ASSERT_EQ(presenter().prompts().size(), 2);
    const RecordingPresenter::Prompt asked = presenter().prompts().last();
    EXPECT_EQ(asked.kind, PromptKind::OpenFile);
    EXPECT_EQ(asked.caption, QStringLiteral("选择图片"));
    EXPECT_EQ(asked.filter, QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp)"));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// A field expression too wide for its box shows as the field's name on
// the design surface; everything else shows as written.
TEST(DesignCanvasPainterTest, NarrowFieldBoxesShowTheFieldName)
{
    struct Case {
        const char *name;
        QString text;
        double width;
        QString shown;
    };
    const QString money = QStringLiteral("[frxDsDetail.\"Money9\"]");
    const Case cases[] = {
        {"digit box", money, 4, QStringLiteral("9")},
        {"room for the name", money, 15, QStringLiteral("Money9")},
        {"wide enough", money, 80, money},
        {"spaces inside", QStringLiteral(" [ frxDsMain . \"PayUnit\" ] "), 20, QStringLiteral("PayUnit")},
        {"no number to keep", QStringLiteral("[frxDsMain.\"PayUnit\"]"), 3, QStringLiteral("PayUnit")},
        {"text around the field", QStringLiteral("NO.[frxDsMain.\"ReceiptNO\"]"), 3,
         QStringLiteral("NO.[frxDsMain.\"ReceiptNO\"]")},
        {"plain text", QStringLiteral("收款收据"), 3, QStringLiteral("收款收据")},
    };
    for (const Case &c : cases) {
        ReportObject o;
        o.kind = ReportObjectKind::Text;
        o.text = c.text;
        o.width = c.width;
        o.height = 6;
        o.font.size = 9;
        EXPECT_EQ(DesignCanvasPainter::shownText(o), c.shown) << c.name;
    }
}

} // namespace

namespace {

// Esc in the drawing steps back first (here: the selection goes); with
// nothing left to step back it closes the designer the way its close does,
// asking about unsaved edits.
TEST_F(ReportDesignerTest, EscStepsBackThenClosesAsTheCloseButtonDoes)
{
    ReportDesigner designer(path(kStandard), m_folder);
    designer.show();
    QApplication::setActiveWindow(&designer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&designer));
    DesignDocument *doc = designer.document();
    DesignCanvas *canvas = designer.canvas();
    canvas->setFocus(Qt::TabFocusReason);
    doc->setSelection({doc->allObjects().first()});
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_TRUE(doc->selection().isEmpty());
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(closeQuestions(), 0);

    DesignEdits::addBand(*doc, ReportBandType::PageFooter);
    doc->clearSelection();
    presenter().answerSaveChanges(SaveAnswer::Cancel);
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(closeQuestions(), 1);
    EXPECT_TRUE(designer.isVisible());
    presenter().answerSaveChanges(SaveAnswer::Discard);
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(closeQuestions(), 2);
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(designer.result(), QDialog::Rejected);
}

// Copy in one designer, paste in another: the objects arrive in the other
// template's current band with everything they had, offset, selected and
// undoable there; the keys are named in the tool tips.
TEST_F(ReportDesignerTest, CopiesAndPastesBetweenTwoTemplates)
{
    ReportDesigner from(path(kStandard), m_folder);
    ReportDesigner to(path(QStringLiteral("新模板")), m_folder);
    DesignDocument *source = from.document();
    DesignDocument *target = to.document();
    DesignEdits::addBand(*target, ReportBandType::PageHeader);
    const int targetSteps = target->undoStack()->count();
    source->setSelection(
        {FindObject(*source, QStringLiteral("memTitle")), FindObject(*source, QStringLiteral("memPayUnit"))});
    QAction *copy = from.findChild<QAction *>(QStringLiteral("actCopy"));
    EXPECT_TRUE(copy->toolTip().contains(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)));
    copy->trigger();
    EXPECT_EQ(source->undoStack()->count(), 0) << "copying changes nothing";

    QAction *paste = to.findChild<QAction *>(QStringLiteral("actPaste"));
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    const QList<ReportObject> &pasted = target->report().bands.at(0).objects;
    ASSERT_EQ(pasted.size(), 2);
    ReportObject title = *source->report().findObject(QStringLiteral("memTitle"));
    title.setRect(title.rect().translated(DesignEdits::kPasteOffset, DesignEdits::kPasteOffset));
    EXPECT_EQ(pasted.at(0), title) << "same name, free in this template";
    EXPECT_EQ(pasted.at(1).name, QStringLiteral("memPayUnit"));
    EXPECT_EQ(target->selection(), (ObjectRefs{{0, 0}, {0, 1}}));
    EXPECT_EQ(target->undoStack()->count(), targetSteps + 1);
    target->undoStack()->undo();
    EXPECT_TRUE(target->report().bands.at(0).objects.isEmpty());
    target->undoStack()->redo();
    EXPECT_EQ(target->report().bands.at(0).objects.size(), 2);
    paste->trigger();
    ASSERT_EQ(pasted.size(), 4);
    EXPECT_EQ(pasted.at(2).rect(), title.rect().translated(DesignEdits::kPasteOffset, DesignEdits::kPasteOffset))
        << "a second paste lands beside the first, not on it";
    EXPECT_EQ(pasted.at(2).name, QStringLiteral("Text1"));
    target->undoStack()->undo();

    // Pasted back into its own template, the copy gets names of its own.
    from.findChild<QAction *>(QStringLiteral("actPaste"))->trigger();
    EXPECT_EQ(source->object(source->selection().first())->name, QStringLiteral("Text1"));
    EXPECT_EQ(source->undoStack()->count(), 1);
}

// A locked object is selected by a click but neither the mouse nor the keys
// move it; the lock shows in the property panel and the tool bar, and an
// unlocked object dragged into another band goes over to it.
TEST_F(ReportDesignerTest, LockedObjectStaysAndOthersDragIntoAnotherBand)
{
    ReportDesigner designer(path(kStandard), m_folder);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    DesignDocument *doc = designer.document();
    const ObjectRef heading = FindObject(*doc, QStringLiteral("memHeading"));
    doc->setSelection({heading});
    designer.findChild<QAction *>(QStringLiteral("actLock"))->trigger();
    EXPECT_TRUE(designer.findChild<QAction *>(QStringLiteral("actLock"))->isChecked());
    EXPECT_TRUE(designer.findChild<QCheckBox *>(QStringLiteral("chkLocked"))->isChecked());
    const QRectF before = doc->object(heading)->rect();

    const auto drag = [canvas](QPoint start, QPoint end) {
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(canvas->viewport(), start + QPoint(5, 0));
        QTest::mouseMove(canvas->viewport(), end);
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, end);
    };
    const QPoint start = canvas->toViewport(DesignGeometry::paperRect(doc->report(), heading).center());
    drag(start, start + QPoint(qRound(10 * canvas->pixelsPerMm()), 0));
    EXPECT_EQ(doc->selection(), ObjectRefs{heading});
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(doc->object(heading)->rect(), before);
    EXPECT_EQ(doc->undoStack()->count(), 1) << "only the lock";

    // memPayUnit (page header) down into the child band under the data rows.
    const ObjectRef payUnit = FindObject(*doc, QStringLiteral("memPayUnit"));
    const QRectF paper = DesignGeometry::paperRect(doc->report(), payUnit);
    const double down = DesignGeometry::bandTop(doc->report(), 2) + 1 - paper.top();
    const QPoint from = canvas->toViewport(paper.topLeft() + QPointF(2, 2));
    drag(from, from + QPoint(0, qRound(down * canvas->pixelsPerMm())));
    const ObjectRef moved = FindObject(*doc, QStringLiteral("memPayUnit"));
    EXPECT_EQ(moved.band, 2);
    EXPECT_NEAR(DesignGeometry::paperRect(doc->report(), moved).left(), paper.left(), 0.1);
    EXPECT_EQ(doc->undoStack()->count(), 2);
}

// The right mouse button on an object selects it and opens the menu of the
// edits on it.
TEST_F(ReportDesignerTest, RightClickOpensTheEditMenuOnTheObject)
{
    ReportDesigner designer(path(kStandard), m_folder);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    DesignDocument *doc = designer.document();
    const ObjectRef heading = FindObject(*doc, QStringLiteral("memHeading"));
    const QPoint at = canvas->toViewport(DesignGeometry::paperRect(doc->report(), heading).center());
    QTest::mousePress(canvas->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(doc->selection(), ObjectRefs{heading});

    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *a : menu->actions())
                entries.append(a->text());
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->viewport()->mapToGlobal(at));
    QApplication::sendEvent(canvas->viewport(), &event);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("复制"), QStringLiteral("剪切"), QStringLiteral("粘贴"),
                                    QStringLiteral("重复"), QString(), QStringLiteral("置于顶层"),
                                    QStringLiteral("置于底层"), QStringLiteral("锁定位置"), QStringLiteral("删除")}));
}

// The object list shows the bands and their objects in drawing order and
// shares the selection with the page both ways.
TEST_F(ReportDesignerTest, ObjectTreeSharesTheSelectionWithThePage)
{
    ReportDesigner designer(path(kStandard), m_folder);
    DesignDocument *doc = designer.document();
    auto *tree = designer.findChild<DesignObjectTree *>(QStringLiteral("objectTree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), doc->report().bands.size());
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), doc->report().bands.at(1).objects.size());

    const ObjectRef heading = FindObject(*doc, QStringLiteral("memHeading"));
    doc->setSelection({heading});
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems().first()->text(0), QStringLiteral("memHeading"));

    // Picked in the list, an object out of sight on the page scrolls into it.
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    canvas->setZoom(3);
    const ObjectRef receiptNo = FindObject(*doc, QStringLiteral("memReceiptNO"));
    // Its top left corner, at least: the view may be narrower than the object.
    const auto inSight = [canvas, doc](ObjectRef ref) {
        const QRectF px = canvas->view().toPixels(DesignGeometry::paperRect(doc->report(), ref));
        return QRectF(canvas->viewport()->rect()).contains(px.topLeft() + QPointF(5, 5));
    };
    ASSERT_FALSE(inSight(receiptNo));
    tree->setCurrentItem(tree->itemFor(receiptNo));
    EXPECT_EQ(doc->selection(), ObjectRefs{receiptNo});
    EXPECT_TRUE(inSight(receiptNo));

    const ObjectRef payUnit = FindObject(*doc, QStringLiteral("memPayUnit"));
    tree->setCurrentItem(tree->itemFor(payUnit));
    EXPECT_EQ(doc->selection(), ObjectRefs{payUnit});
    EXPECT_TRUE(inSight(payUnit));

    designer.findChild<QAction *>(QStringLiteral("actBringToFront"))->trigger();
    // The list is built anew after each edit: its items are looked up again.
    const auto last = [tree, payUnit] {
        const QTreeWidgetItem *band = tree->topLevelItem(payUnit.band);
        return band->child(band->childCount() - 1);
    };
    EXPECT_EQ(last()->text(0), QStringLiteral("memPayUnit"));
    EXPECT_TRUE(last()->isSelected());
    designer.findChild<QAction *>(QStringLiteral("actLock"))->trigger();
    EXPECT_EQ(last()->text(0), QStringLiteral("memPayUnit（锁定）"));
    EXPECT_TRUE(last()->isSelected());

    // Ctrl+C in the list copies the objects, not the text of a row.
    QApplication::setActiveWindow(&designer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&designer));
    tree->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(tree, QKeySequence::Copy);
    const QList<ReportObject> copied = DesignClipboard::fromMimeData(QGuiApplication::clipboard()->mimeData());
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first().name, QStringLiteral("memPayUnit"));
}

} // namespace

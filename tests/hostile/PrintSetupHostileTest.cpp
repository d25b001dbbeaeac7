// Hostile texts typed and pasted into the print-settings window and into the
// template designer opened from the template window; what is stored (the
// settings row, the template file) is read back outside the windows' code.

#include "DesignTestSupport.h"
#include "HostileFixture.h"
#include "receipts/ReceiptReport.h"
#include "receipts/printsetup/TfrmPrintSetting.h"
#include "receipts/printsetup/TfrmTemplate.h"
#include "report/TemplateFile.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/ReportDesigner.h"
#include "storage/TextColumns.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace HostileInput;

namespace {

// The text without control characters; a memo keeps its tabs and line
// breaks. XML, the template file's form, can hold no others.
QString withoutControls(const QString &text, bool memo)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 32 || (memo && (c == u'\t' || c == u'\n')))
            out += c;
    return out;
}

} // namespace

class PrintSetupHostileTest : public HostileTest
{
};

TEST_P(PrintSetupHostileTest, PrintSettingsStoreTheTrimmedTextsWithinTheirColumns)
{
    TfrmPrintSetting w;
    show(w, {700, 520});
    auto *logo = Child<QLineEdit>(&w, "edtLogo");
    auto *title = Child<QLineEdit>(&w, "edtRecepitTitle");
    auto *right = Child<QLineEdit>(&w, "edtRightRemark");
    auto *bottom = Child<QPlainTextEdit>(&w, "mmBottomRemark");
    ASSERT_EQ(TextFields(&w).size(), 4);
    enterEverySample(&w, [&](const Sample &sample, Entry) {
        EXPECT_EQ(FieldText(logo), sample.text.left(TextColumns::Logo.width));
        EXPECT_EQ(FieldText(title), sample.text.left(TextColumns::ReceiptTitle.width));
        EXPECT_EQ(FieldText(right), sample.text.left(TextColumns::RightRemark.width));
        // The memo is stored with "\r\n" line breaks, which must fit too.
        const QString memo = FieldText(bottom).split(u'\n').join(QStringLiteral("\r\n"));
        EXPECT_LE(memo.size(), TextColumns::BottomRemark.width);
        EXPECT_TRUE(sample.text.startsWith(FieldText(bottom)));
        if (sample.text.size() < 1000)
            EXPECT_EQ(FieldText(bottom), sample.text);

        const QStringList expected = {TrimBlanks(FieldText(logo)), TrimBlanks(FieldText(title)),
                                      TrimBlanks(FieldText(right)), TrimBlanks(memo)};
        QTest::mouseClick(Child<QPushButton>(&w, "btnSave"), Qt::LeftButton);
        EXPECT_EQ(Child<HintLabel>(&w, "lblMsg")->text(), QStringLiteral("提示: 保存成功！"));
        EXPECT_EQ(Rows(QStringLiteral(" select Logo, ReceiptTitle, RightRemark, BottomRemark from tb_PrintSetting")),
                  QList<QStringList>{expected});
        EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
    });
}

INSTANTIATE_ON_BACKENDS(PrintSetupHostileTest);

// The designer works on files only; one pass without a database.
class TemplateDesignerHostileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        folder = ReceiptReport::TemplateFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ZELVAN_TEMPLATE_DIR "/三等分（固定行数）.fr3"), path(QStringLiteral("标准"))));
    }
    QString path(const QString &name) const { return QDir(folder).filePath(name + QStringLiteral(".fr3")); }

    TestSupport::ProgramFolder program;
    QString folder;
};

// Every text field of the designer, opened as the template window opens it,
// takes every hostile text; the object's name and text come back from the
// saved file, and every template written lies in the template folder.
TEST_F(TemplateDesignerHostileTest, DesignerFieldsAndTemplateNamesSurviveSaveAndReload)
{
    TfrmTemplate window;
    window.show();
    StringGrid *grid = window.grid();
    ASSERT_EQ(grid->cells(1, 1), QStringLiteral("标准"));
    grid->setCurrentCell(1, 1);

    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<ReportDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        ran = true;
        DesignDocument *doc = designer->document();
        const ObjectRef heading = FindObject(*doc, QStringLiteral("memHeading"));
        ASSERT_TRUE(heading.isValid());
        doc->setSelection({heading});
        QApplication::processEvents();
        auto *name = designer->findChild<QLineEdit *>(QStringLiteral("edtName"));
        auto *text = designer->findChild<QPlainTextEdit *>(QStringLiteral("edtText"));
        ASSERT_TRUE(name && text);
        const QList<QWidget *> fields = TextFields(designer);
        ASSERT_TRUE(fields.contains(name) && fields.contains(text));

        for (const Sample &sample : Samples()) {
            for (Entry entry : EntriesFor(sample.text)) {
                SCOPED_TRACE(HOSTILE_CASE(sample, entry));
                RecordingPresenter::current().clear();
                const QString nameBefore = doc->object(heading)->name;
                // Each field in turn, left with Tab as a designer user does.
                for (QWidget *field : fields) {
                    Enter(field, sample.text, entry);
                    QTest::keyClick(field, Qt::Key_Tab);
                    QApplication::processEvents();
                }
                EXPECT_EQ(FieldText(text), withoutControls(sample.text, true));
                const QString wantedName = withoutControls(sample.text, false).trimmed();
                if (wantedName.isEmpty()) {
                    EXPECT_EQ(doc->object(heading)->name, nameBefore);
                    EXPECT_EQ(RecordingPresenter::current().texts(MessagePresenter::Kind::Error),
                              QStringList{QStringLiteral("对象名称不能为空。")});
                } else {
                    EXPECT_EQ(doc->object(heading)->name, wantedName);
                }
                // The preview lays the template out over the sample receipt.
                EXPECT_GE(designer->previewDocument().pages.size(), 1);

                designer->findChild<QAction *>(QStringLiteral("actSave"))->trigger();
                const ReportTemplate saved = TemplateFile::load(path(QStringLiteral("标准")));
                const ReportObject *o = saved.findObject(doc->object(heading)->name);
                ASSERT_NE(o, nullptr) << "the renamed object is found by its name in the file";
                EXPECT_EQ(o->text, FieldText(text));
                EXPECT_EQ(saved, doc->report()) << "the file holds what the designer shows";
                if (!wantedName.isEmpty())
                    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty())
                        << Recorded(RecordingPresenter::current());
            }
        }

        // Template names: the sample texts and ways out of the folder. A
        // name is refused with a message or written into the folder.
        QStringList tried;
        for (const Sample &sample : Samples())
            tried << sample.text;
        tried << QStringLiteral("../逃出") << QStringLiteral("a/b") << QStringLiteral("..") << QStringLiteral("C:\\x");
        for (const QString &tryName : tried) {
            SCOPED_TRACE(tryName.left(40).toStdString());
            RecordingPresenter::current().clear();
            RecordingPresenter::current().answerText(tryName);
            const bool written = designer->saveAs();
            EXPECT_FALSE(RecordingPresenter::current().prompts().isEmpty()) << "the name was asked for";
            if (written) {
                EXPECT_EQ(QFileInfo(designer->filePath()).absolutePath(), QFileInfo(folder).absoluteFilePath());
                EXPECT_TRUE(QFileInfo::exists(designer->filePath()));
                EXPECT_EQ(TemplateFile::load(designer->filePath()), doc->report());
            } else {
                EXPECT_EQ(RecordingPresenter::current().texts(MessagePresenter::Kind::Error).size(), 1)
                    << Recorded(RecordingPresenter::current());
            }
        }
        // Nothing was written beside the template folder.
        QDir parent(QFileInfo(folder).absolutePath());
        EXPECT_EQ(parent.entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral(".fr3")), QStringList());
        RecordingPresenter::current().answerSaveChanges(MessagePresenter::SaveAnswer::Discard);
        designer->reject();
    });
    Q_EMIT grid->dblClick();
    EXPECT_TRUE(ran);
}

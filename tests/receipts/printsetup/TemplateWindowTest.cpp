/*
 * Tests the template list window and the file search helper it shares with combo boxes. The
 * fixture works inside the folder given by its ProgramFolder member and creates the template
 * folder that ReceiptReport names there. Files are added by name, the window is built, and its
 * grid is read column by column from row 1, since row 0 holds the headings. The designer case
 * drives the modal designer from a zero-delay timer that fires inside the designer's own event
 * loop.
 */
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "receipts/ReceiptReport.h"
#include "receipts/SearchFileHelper.h"
#include "receipts/printsetup/SearchFileGrid.h"
#include "receipts/printsetup/TfrmTemplate.h"
#include "report/TemplateFile.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/ReportDesigner.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TemplateWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = ReceiptReport::TemplateFolder();
        // Checking that the template folder lies under the program folder keeps every file the
        // test writes inside the fixture's folder.
        ASSERT_TRUE(folder.startsWith(program.path()));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // Content defaults to empty because only the name matters for listing; the designer case
    // passes real template XML.
    void add(const QString &fileName, const QByteArray &content = {})
    {
        QFile f(QDir(folder).filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Skips row 0, which holds the headings; cells takes the column first and the row second.
    static QStringList column(const StringGrid *grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->rowCount(); ++r)
            out << grid->cells(col, r);
        return out;
    }

    TestSupport::ProgramFolder program;
    QString folder;
};

// Only files whose name ends exactly in ".fr3" count: not B.FR3, not a
// text file, not a folder named like a template.
TEST_F(TemplateWindowTest, ListsOnlyTemplateFilesNumberedFromOne)
{
    add(QStringLiteral("a.fr3"));
    // An uppercase extension is left out, so the ".fr3" match is case-sensitive, and the folder
    // d.fr3 is skipped as well.
    add(QStringLiteral("B.FR3"));
    add(QStringLiteral("c.txt"));
    add(QStringLiteral("收据.fr3"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("d.fr3")));

    TfrmTemplate window;
    StringGrid *grid = window.grid();
    EXPECT_EQ(grid->cells(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(grid->cells(1, 0), QStringLiteral("模板名称"));
    // Names are listed without their extension.
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("a"), QStringLiteral("收据")}));
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    QComboBox combo;
    combo.addItems({QStringLiteral("旧的")});
    // The old item "旧的" is gone afterwards, so the combo is refilled rather than appended to.
    SearchFileHelper::SearchFileToComboBox(folder, &combo, true, QStringLiteral(".fr3"));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("a"));
    EXPECT_EQ(
        SearchFileHelper::SearchFiles(QDir(folder).filePath(QStringLiteral("missing")), true, QStringLiteral(".fr3")),
        QStringList());

    window.resize(500, 400);
    window.show();
    EXPECT_EQ(grid->colWidth(0), 60);
    EXPECT_EQ(grid->colWidth(1), grid->width() - 90);
    EXPECT_EQ(grid->alignment(0, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(grid->alignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
}

// A double click opens the designer on the row's file, previewing what the
// window was handed; a template saved there under a new name is in the list
// when the designer closes.
TEST_F(TemplateWindowTest, DoubleClickOpensTheDesignerOnTheChosenFile)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVAN_TEMPLATE_DIR "/三等分（固定行数）.fr3"),
                            QDir(folder).filePath(QStringLiteral("三等分（固定行数）.fr3"))));
    // A default ReportTemplate serialised to XML gives a second valid template, which sorts before
    // the copied one.
    add(QStringLiteral("A4.fr3"), TemplateFile::toXml(ReportTemplate{}));
    RecordingPresenter::current().clear();
    // The recorded text answers the name prompt of saveAs, which is why "我的模板" appears in the list
    // afterwards.
    RecordingPresenter::current().answerText(QStringLiteral("我的模板"));
    int prepared = 0;
    DesignerPreviewData previewData;
    // Counts the calls to the preparer; the one preview run in the designer should call it exactly
    // once.
    previewData.preparer = [&prepared](ReportTemplate &) { ++prepared; };

    TfrmTemplate window(previewData);
    window.show();
    StringGrid *grid = window.grid();
    ASSERT_EQ(column(grid, 1), (QStringList{QStringLiteral("A4"), QStringLiteral("三等分（固定行数）")}));
    // Column 1, row 2 is the second listed template, the copied "三等分（固定行数）".
    grid->setCurrentCell(1, 2);

    QString opened;
    int bands = -1;
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<ReportDesigner *>(QApplication::activeModalWidget());
        // The ASSERT returns only from the lambda; the expectations after the double click then
        // fail on their default values.
        ASSERT_NE(designer, nullptr);
        opened = designer->filePath();
        bands = int(designer->document()->report().bands.size());
        designer->previewDocument();
        designer->saveAs();
        designer->accept();
    });
    // The signal opens the designer modally, so this line returns only after the timer's lambda
    // has accepted it.
    Q_EMIT grid->dblClick();
    EXPECT_EQ(opened, ReceiptReport::TemplatePath(QStringLiteral("三等分（固定行数）")));
    EXPECT_EQ(bands, 4);
    EXPECT_EQ(prepared, 1) << "the designer previews through the window's preview data";
    // The list is read again after the designer closes, so the template saved under the new name
    // appears at the end.
    EXPECT_EQ(column(grid, 1),
              (QStringList{QStringLiteral("A4"), QStringLiteral("三等分（固定行数）"), QStringLiteral("我的模板")}));
}

} // namespace

/*
 * Drives ReportPreviewDialog as a user would: it finds child controls by object name, clicks them
 * and sends keys with QTest, and checks the page label, button states, zoom, PDF export and
 * printing. Receipts come from the same shipped template; 9 lines give two pages and 0 lines none.
 * Modal dialogs are answered by TestSupport::ModalDialogs, and file choices and error messages go
 * through the shared RecordingPresenter, so no test waits for input.
 */
#include "report/ReportPreviewDialog.h"
#include "RecordingPresenter.h"
#include "ShippedTemplates.h"
#include "WidgetTestSupport.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/ReportPageView.h"
#include "report/TemplateFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Nine lines give two pages, three one, and zero none.
ReportDocument receipt(int lines)
{
    return ReportLayout::run(TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）"))),
                             ReceiptSample::data(lines));
}

TEST(ReportPreviewDialog, TurnsPagesWithButtonsAndKeys)
{
    ReportPreviewDialog dialog(receipt(9));
    dialog.show();
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *next = dialog.findChild<QToolButton *>(QStringLiteral("btnNext"));
    auto *prior = dialog.findChild<QToolButton *>(QStringLiteral("btnPrior"));
    ASSERT_TRUE(label && next && prior);
    // The label counts pages from 1, while currentPage counts from 0.
    EXPECT_EQ(label->text(), QStringLiteral("第 1 / 2 页"));
    // On the first page there is no earlier page, so the prior button is off.
    EXPECT_FALSE(prior->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("第 2 / 2 页"));
    EXPECT_FALSE(next->isEnabled());
    // Page Up steps back one page, and End jumps to the last page.
    QTest::keyClick(&dialog, Qt::Key_PageUp);
    EXPECT_EQ(dialog.currentPage(), 0);
    QTest::keyClick(&dialog, Qt::Key_End);
    EXPECT_EQ(dialog.currentPage(), 1);
}

TEST(ReportPreviewDialog, ZoomsThePageView)
{
    ReportPreviewDialog dialog(receipt(3));
    dialog.show();
    auto *view = dialog.findChild<ReportPageView *>(QStringLiteral("pageView"));
    auto *zoom = dialog.findChild<QComboBox *>(QStringLiteral("cbZoom"));
    ASSERT_TRUE(view && zoom);
    // Taken before any setZoom, as the width at 100%.
    const int width100 = view->width();
    dialog.setZoom(2.0);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("200%"));
    // The desk margin on each side does not scale, so it is taken off before comparing: a 1000 px
    // view with 20 px margins holds a 960 px page, which should become 1920 px at 200%.
    EXPECT_NEAR(view->width() - 2 * ReportPageView::kDeskMargin, 2 * (width100 - 2 * ReportPageView::kDeskMargin), 2);
    // kFitWidth is a request, not a factor; zoom() then reports the factor that was worked out.
    dialog.setZoom(ReportPreviewDialog::kFitWidth);
    EXPECT_GT(dialog.zoom(), 0.1);
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(dialog.zoom(), 1.0);
}

TEST(ReportPreviewDialog, ExportsThePdfAndHasNothingToDoWithoutPages)
{
    QTemporaryDir dir;
    ReportPreviewDialog dialog(receipt(3));
    const QString path = dir.filePath(QStringLiteral("收据.pdf"));
    // exportPdf with a path writes the file without asking for one.
    dialog.exportPdf(path);
    EXPECT_TRUE(QFileInfo(path).size() > 1000);

    ReportPreviewDialog empty(receipt(0));
    // Without pages both printing and export are switched off.
    EXPECT_EQ(empty.findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("无页面"));
    EXPECT_FALSE(empty.findChild<QPushButton *>(QStringLiteral("btnPrint"))->isEnabled());
    EXPECT_FALSE(empty.findChild<QPushButton *>(QStringLiteral("btnPdf"))->isEnabled());
}

// A print handler takes the place of the dialog's own printing: the print
// button and Ctrl+P call it and no print dialog comes up; a second click or
// Ctrl+P while it runs (it may wait for a server) does nothing.
TEST(ReportPreviewDialog, PrintHandlerTakesThePlaceOfPrintingAndRunsOnceAtATime)
{
    ReportPreviewDialog dialog(receipt(3));
    dialog.show();
    auto *print = dialog.findChild<QPushButton *>(QStringLiteral("btnPrint"));
    ASSERT_NE(print, nullptr);
    QSignalSpy printed(&dialog, &ReportPreviewDialog::printed);
    int calls = 0;
    bool enabledInside = true;
    // The handler tries to print again from inside itself in four ways; calls must stay at 1 for
    // each run.
    dialog.setPrintHandler([&] {
        ++calls;
        // Records whether the print button was switched off while the handler ran.
        enabledInside = print->isEnabled();
        QTest::mouseClick(print, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&dialog, Qt::Key_PageDown); // turning pages leaves the button off
        print->click();
    });
    // Rejects every modal dialog and records its title until the end of the test.
    const TestSupport::ModalDialogs dialogs(QDialog::Rejected);

    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(enabledInside);
    // The button comes back once the handler returns.
    EXPECT_TRUE(print->isEnabled()) << "on again afterwards";
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(dialogs.titles().isEmpty()) << "the handler prints, not the preview";
    // printed belongs to the preview's own printing, so the handler path never emits it.
    EXPECT_EQ(printed.count(), 0);

    // Without a handler the preview prints itself, through the print dialog.
    dialog.setPrintHandler({});
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("打印")});
    EXPECT_EQ(printed.count(), 0) << "cancelled";
}

// pdfExported names the file written; a cancelled or failed export emits
// nothing.
TEST(ReportPreviewDialog, ReportsTheExportedPdfOnlyWhenItWasWritten)
{
    // The presenter is shared by all tests, so it is cleared before and after to keep queued
    // answers and messages from leaking.
    RecordingPresenter &presenter = RecordingPresenter::current();
    presenter.clear();
    QTemporaryDir dir;
    ReportPreviewDialog dialog(receipt(3));
    dialog.setDocumentName(QStringLiteral("收据201504200001"));
    dialog.show();
    auto *pdf = dialog.findChild<QPushButton *>(QStringLiteral("btnPdf"));
    ASSERT_NE(pdf, nullptr);
    QSignalSpy exported(&dialog, &ReportPreviewDialog::pdfExported);

    const QString path = dir.filePath(QStringLiteral("收据201504200001.pdf"));
    // The next file prompt returns this path.
    presenter.answerFile(path);
    QTest::mouseClick(pdf, Qt::LeftButton);
    ASSERT_EQ(exported.count(), 1);
    EXPECT_EQ(exported.first().first().toString(), path);
    EXPECT_GT(QFileInfo(path).size(), 1000);

    presenter.answerFile(QString()); // cancelled
    QTest::mouseClick(pdf, Qt::LeftButton);
    // The folder does not exist, so the write fails.
    presenter.answerFile(dir.filePath(QStringLiteral("没有的文件夹/收据.pdf")));
    QTest::mouseClick(pdf, Qt::LeftButton);
    // Neither the cancel nor the failure emitted anything.
    EXPECT_EQ(exported.count(), 1);
    // Only the failed write reports an error; the cancel is silent.
    ASSERT_EQ(presenter.texts(MessagePresenter::Kind::Error).size(), 1);
    EXPECT_TRUE(presenter.texts(MessagePresenter::Kind::Error).first().contains(QStringLiteral("收据.pdf")));
    presenter.clear();
}

} // namespace

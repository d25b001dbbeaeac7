#include "report/ReportPreviewDialog.h"
#include "ShippedTemplates.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/ReportPageView.h"
#include "report/TemplateFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(label->text(), QStringLiteral("第 1 / 2 页"));
    EXPECT_FALSE(prior->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("第 2 / 2 页"));
    EXPECT_FALSE(next->isEnabled());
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
    const int width100 = view->width();
    dialog.setZoom(2.0);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("200%"));
    EXPECT_NEAR(view->width() - 2 * ReportPageView::kDeskMargin, 2 * (width100 - 2 * ReportPageView::kDeskMargin), 2);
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
    dialog.exportPdf(path);
    EXPECT_TRUE(QFileInfo(path).size() > 1000);

    ReportPreviewDialog empty(receipt(0));
    EXPECT_EQ(empty.findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("无页面"));
    EXPECT_FALSE(empty.findChild<QPushButton *>(QStringLiteral("btnPrint"))->isEnabled());
    EXPECT_FALSE(empty.findChild<QPushButton *>(QStringLiteral("btnPdf"))->isEnabled());
}

} // namespace

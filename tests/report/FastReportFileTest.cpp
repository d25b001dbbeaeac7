/*
 * Loads FastReport .fr3 forms through TemplateFile and checks the ReportTemplate it builds, then
 * lays that template out with ReportLayout and sample receipt data, and shows the result in
 * ReportPreviewDialog. The parameterised test reads the same receipt from two fixture files and
 * expects identical page, band and object values from both. The other tests cover where fields
 * land after layout, how unsupported content becomes import warnings that reach the document and
 * the preview, and how damaged XML is refused with a ReportFileError naming the file.
 */
#include "report/FastReportFile.h"
#include "report/ReceiptSample.h"
#include "report/ReportFileError.h"
#include "report/ReportLayout.h"
#include "report/ReportPreviewDialog.h"
#include "report/TemplateFile.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QString fixture(const char *name)
{
    // ZELVAN_REPORT_TEST_DATA is pasted next to a string literal here, so it must itself expand to
    // a string literal.
    return QDir(QStringLiteral(ZELVAN_REPORT_TEST_DATA "/fastreport")).filePath(QString::fromUtf8(name));
}

// Linear search that returns the first band with that name, or nullptr. The pointer points into
// t.bands and is valid only while t is alive and its band list is unchanged.
const ReportBand *band(const ReportTemplate &t, const QString &name)
{
    for (const ReportBand &b : t.bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

void expectNear(const QRectF &actual, const QRectF &expected, const char *what)
{
    // The tolerance of 0.05 is half the tenth of a millimetre the test promises, so small rounding
    // from unit conversion passes.
    EXPECT_NEAR(actual.x(), expected.x(), 0.05) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 0.05) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 0.05) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 0.05) << what;
}

// A receipt form as FastReport saves it, read with every object kind, once
// with "." and once with "," before the decimals, the set-valued
// properties written as numbers and as names, and the paper turned.
class FastReportForm : public ::testing::TestWithParam<const char *>
{
};

TEST_P(FastReportForm, ReadsPageBandsAndObjectsToATenthOfAMillimetre)
{
    // Each parameter loads its own file. Neither file may produce any import warning.
    const ReportTemplate t = TemplateFile::load(fixture(GetParam()));
    EXPECT_TRUE(t.importWarnings.isEmpty()) << t.importWarnings.join(u'\n').toStdString();
    EXPECT_EQ(t.page.width, 241);
    EXPECT_EQ(t.page.height, 93);
    EXPECT_EQ(t.page.marginLeft, 5);
    EXPECT_EQ(t.page.marginTop, 7.5);
    EXPECT_EQ(t.defaultFont.family, QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(t.defaultFont.size, 12);

    // In the order they stand on the page, whatever the order in the file.
    QList<ReportBandType> types;
    for (const ReportBand &b : t.bands)
        types.append(b.type);
    EXPECT_EQ(types, (QList<ReportBandType>{ReportBandType::PageHeader, ReportBandType::MasterData,
                                            ReportBandType::DataFooter, ReportBandType::PageFooter}));
    // This ASSERT stops the test before the dereference on the next line when the band is missing.
    ASSERT_NE(band(t, QStringLiteral("MasterData1")), nullptr);
    EXPECT_EQ(band(t, QStringLiteral("MasterData1"))->dataSet, QStringLiteral("frxDsDetail"));
    EXPECT_NEAR(band(t, QStringLiteral("PageHeader1"))->height, 20, 0.05);

    const ReportObject *title = t.findObject(QStringLiteral("MemoTitle"));
    ASSERT_NE(title, nullptr);
    expectNear(title->rect(), QRectF(80, 2, 70, 8), "MemoTitle");
    EXPECT_EQ(title->text, QStringLiteral("收 款 收 据"));
    EXPECT_EQ(title->font.family, QStringLiteral("黑体"));
    EXPECT_DOUBLE_EQ(title->font.size, 18);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->textColor, QColor(Qt::red)) << "255 is red in the file's blue-green-red order";
    EXPECT_EQ(title->hAlign, ReportHAlign::Center);
    EXPECT_EQ(title->vAlign, ReportVAlign::Center);
    EXPECT_FALSE(title->wordWrap);

    const ReportObject *product = t.findObject(QStringLiteral("MemoProduct"));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text, QStringLiteral("[frxDsDetail.\"Product\"]"));
    // A memo with no font of its own takes the page's default font.
    EXPECT_EQ(product->font, t.defaultFont) << "the page's font";
    EXPECT_TRUE(product->wordWrap) << "FastReport wraps unless told not to";
    EXPECT_EQ(product->frameSides, FrameAll);
    // 25.4 / 96 is one unit at 96 per inch expressed in millimetres, about 0.265. The title line
    // checked further down is twice that width.
    EXPECT_NEAR(product->lineWidth, 25.4 / 96, 0.001);

    // Both price fields must come out alike: the same text form, a Number format with "%2.2n", and
    // right alignment.
    const struct {
        const char *name;
        const char *text;
        const char *pattern;
    } numbers[] = {
        {"MemoPrice", "[frxDsDetail.\"Price\"]", "%2.2n"},
        {"MemoSubTotal", "[frxDsDetail.\"SubTotal\"]", "%2.2n"},
    };
    for (const auto &n : numbers) {
        const ReportObject *o = t.findObject(QString::fromLatin1(n.name));
        ASSERT_NE(o, nullptr) << n.name;
        EXPECT_EQ(o->text, QString::fromUtf8(n.text)) << n.name;
        EXPECT_EQ(o->format.kind, ReportFormat::Kind::Number) << n.name;
        EXPECT_EQ(o->format.pattern, QString::fromLatin1(n.pattern)) << n.name;
        EXPECT_EQ(o->hAlign, ReportHAlign::Right) << n.name;
    }
    EXPECT_EQ(t.findObject(QStringLiteral("MemoSubTotal"))->fillColor, QColor(0xF0, 0xF0, 0xF0));

    const ReportObject *date = t.findObject(QStringLiteral("MemoDate"));
    EXPECT_EQ(date->format.kind, ReportFormat::Kind::DateTime);
    EXPECT_EQ(date->format.pattern, QStringLiteral("yyyy年mm月dd日"));
    EXPECT_EQ(t.findObject(QStringLiteral("MemoSide"))->rotation, 90);

    const ReportObject *line = t.findObject(QStringLiteral("LineTitle"));
    EXPECT_EQ(line->kind, ReportObjectKind::Line);
    expectNear(line->rect(), QRectF(80, 11, 70, 0), "LineTitle");
    EXPECT_NEAR(line->lineWidth, 2 * 25.4 / 96, 0.001);

    const ReportObject *shape = t.findObject(QStringLiteral("ShapeBox"));
    EXPECT_EQ(shape->kind, ReportObjectKind::Rectangle);
    expectNear(shape->rect(), QRectF(0, 0, 120, 8), "ShapeBox");

    const ReportObject *logo = t.findObject(QStringLiteral("PicLogo"));
    EXPECT_EQ(logo->kind, ReportObjectKind::Picture);
    EXPECT_FALSE(logo->keepAspectRatio);
    // imageData must hold encoded bytes that QImage can decode, here a 4 by 2 pixel image.
    EXPECT_EQ(QImage::fromData(logo->imageData).size(), QSize(4, 2));
}

// The name generator turns index 0 into "Points" and index 1 into "Commas", so a failure shows
// which decimal separator was being read.
INSTANTIATE_TEST_SUITE_P(Files, FastReportForm, ::testing::Values("receipt-form.fr3", "receipt-form-comma.fr3"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Points" : "Commas"); });

// Printed through the program's layout, each field stands where the form
// put it, counted from the page's margins.
TEST(FastReportFile, PrintsTheFieldsWhereTheFormPutsThem)
{
    const ReportTemplate t = TemplateFile::load(fixture("receipt-form.fr3"));
    // The layout runs with three sample detail rows, which must all fit on one page.
    const ReportDocument doc = ReportLayout::run(t, ReceiptSample::data(3));
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportDocumentPage &page = doc.pages.first();
    const QList<const ReportPrimitive *> title = page.byObject(QStringLiteral("MemoTitle"));
    ASSERT_EQ(title.size(), 1);
    // The form puts the title at (80, 2) on the page. Adding the left margin of 5 and the top
    // margin of 7.5 gives (85, 9.5).
    expectNear(title.first()->rect, QRectF(5 + 80, 7.5 + 2, 70, 8), "title");
    const QList<const ReportPrimitive *> products = page.byObject(QStringLiteral("MemoProduct"));
    ASSERT_EQ(products.size(), 3);
    // The second product row starts at the top margin 7.5, plus the page header's 20, plus one
    // 6-high row, which gives y = 33.5. Its x is the left margin of 5.
    expectNear(products.at(1)->rect, QRectF(5, 7.5 + 20 + 6, 60, 6), "second line");
    EXPECT_FALSE(products.first()->text.isEmpty());
    const QList<const ReportPrimitive *> pages = page.byObject(QStringLiteral("SysPage"));
    ASSERT_EQ(pages.size(), 1);
    // The page variables in the form's text are filled in with page 1 of 1.
    EXPECT_EQ(pages.first()->text, QStringLiteral("第 1 页 共 1 页"));
    EXPECT_TRUE(doc.warnings.isEmpty()) << doc.warnings.join(u'\n').toStdString();
}

// Scripts, events, bands and objects the program has not are told, and
// print as nothing; the print goes on.
TEST(FastReportFile, WhatCannotBeRepresentedIsWarnedAndPrintsAsNothing)
{
    // This fixture holds scripts, events, a stretching band, a group band, a barcode and an
    // ellipse, each of which must produce exactly one of the expected warnings.
    const ReportTemplate t = TemplateFile::load(fixture("scripts-and-unknown.fr3"));
    const QStringList expected{
        QStringLiteral("模板中的脚本不会执行"),
        QStringLiteral("不支持的带“GroupHeader1”（TfrxGroupHeader），其中的对象不会打印"),
        QStringLiteral("“MasterData1”的事件 OnBeforePrint 不会执行"),
        QStringLiteral("带“MasterData1”可伸展，本程序按它的固定高度打印"),
        QStringLiteral("“MemoNo”的事件 OnBeforePrint 不会执行"),
        QStringLiteral("不支持的对象“BarCode1”（TfrxBarCodeView）不会打印"),
        QStringLiteral("图形“Ellipse1”（skEllipse）不会打印，本程序只画矩形"),
    };
    // Each expected warning must be present, and the size check below allows no extra ones. The
    // order is not checked at this point.
    for (const QString &warning : expected)
        EXPECT_TRUE(t.importWarnings.contains(warning)) << warning.toStdString() << "\n"
                                                        << t.importWarnings.join(u'\n').toStdString();
    EXPECT_EQ(t.importWarnings.size(), expected.size()) << t.importWarnings.join(u'\n').toStdString();
    // Objects that cannot be drawn are dropped from the template: the barcode, a memo hidden in
    // the form, and a memo inside the unsupported group band.
    EXPECT_EQ(t.findObject(QStringLiteral("BarCode1")), nullptr);
    EXPECT_EQ(t.findObject(QStringLiteral("MemoHidden")), nullptr) << "invisible in the form";
    EXPECT_EQ(t.findObject(QStringLiteral("MemoGroup")), nullptr);
    ASSERT_NE(t.findObject(QStringLiteral("MemoLines")), nullptr);
    EXPECT_EQ(t.findObject(QStringLiteral("MemoLines"))->text, QStringLiteral("第一行\n第二行"))
        << "the form's line breaks, its last one dropped";

    const ReportDocument doc = ReportLayout::run(t, ReceiptSample::data(2));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages.first().byObject(QStringLiteral("MemoNo")).size(), 2);
    // The document's warnings begin with the template's. The next check then requires that layout
    // adds none, because the SUM expression is parsed.
    EXPECT_EQ(doc.warnings.mid(0, expected.size()), t.importWarnings) << "the template's warnings come first";
    EXPECT_EQ(doc.warnings, t.importWarnings) << "SUM(...) is understood";
    const QList<const ReportPrimitive *> sums = doc.pages.first().byObject(QStringLiteral("MemoSum"));
    ASSERT_EQ(sums.size(), 2);
    const ReportDataSet *lines = ReceiptSample::data(2).find(QStringLiteral("frxDsDetail"));
    ASSERT_NE(lines, nullptr);
    // The sample data is built again to read the two SubTotal values the sums must match.
    const double first = lines->value(0, QStringLiteral("SubTotal")).toDouble();
    const double second = lines->value(1, QStringLiteral("SubTotal")).toDouble();
    // The first sum must equal the first SubTotal exactly. The second sum is compared with a
    // tolerance, because it is the result of adding two doubles.
    EXPECT_EQ(sums.at(0)->text.toDouble(), first) << "a running sum in the data band";
    EXPECT_DOUBLE_EQ(sums.at(1)->text.toDouble(), first + second);

    // The preview says it before anything is printed.
    ReportPreviewDialog preview(doc);
    // The label is looked up by its object name. Its tooltip must list each warning on its own
    // line.
    const auto *told = preview.findChild<QLabel *>(QStringLiteral("lblWarnings"));
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->text().startsWith(QStringLiteral("以下内容不会打印：模板中的脚本不会执行")))
        << told->text().toStdString();
    EXPECT_EQ(told->toolTip().split(u'\n'), doc.warnings);
    // A document with no warnings must get no warnings label at all, not an empty one.
    ReportPreviewDialog clean(
        ReportLayout::run(TemplateFile::load(fixture("receipt-form.fr3")), ReceiptSample::data(1)));
    EXPECT_EQ(clean.findChild<QLabel *>(QStringLiteral("lblWarnings")), nullptr);
}

TEST(FastReportFile, ADamagedFileOrLengthIsRefusedNamingTheFile)
{
    // Three damaged inputs, each paired with a fragment its error message must contain: a Height
    // value with a letter in it, XML cut off before its closing tags, and a report with no page.
    const struct {
        const char *xml;
        const char *says;
    } cases[] = {
        {R"(<TfrxReport><TfrxReportPage Name="Page1"><TfrxMasterData Name="M" Height="2O,5"/></TfrxReportPage></TfrxReport>)",
         "Height 不是数字"},
        {R"(<TfrxReport><TfrxReportPage Name="Page1">)", "已损坏"},
        {R"(<TfrxReport Version="6"/>)", "没有报表页"},
    };
    for (const auto &c : cases) {
        // If nothing is thrown, ADD_FAILURE records it and the loop goes on. An exception of any
        // other type escapes the loop and fails the test.
        try {
            TemplateFile::fromXml(QByteArray(c.xml), QStringLiteral("坏模板.fr3"));
            ADD_FAILURE() << "nothing thrown: " << c.xml;
        } catch (const ReportFileError &error) {
            // The message must name the file name passed to fromXml, even though the XML comes
            // from memory.
            EXPECT_TRUE(error.message().contains(QStringLiteral("坏模板.fr3"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says))) << error.message().toStdString();
        }
    }
}

} // namespace

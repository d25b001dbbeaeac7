/*
 * Runs ReportLayout::run on a small template built in code and checks the placed primitives page
 * by page. LayoutTest builds the pieces: table() makes a title band, a data band over the "Lines"
 * dataset, an optional child band and a data footer, and data() makes one "Head" row and any
 * number of "Lines" rows. Each test then counts or reads primitives by object name through
 * byObject. Together they cover fixed-row padding, adaptive page breaks, repeated page headers and
 * footers with page numbers, SUM in both kinds of footer, style carried into primitives,
 * hideWhenEmpty boxes and warnings for unknown names.
 */
#include "report/ReportLayout.h"

#include <gtest/gtest.h>

namespace {

// A small ruled table: title 20, rows 5 (with a child row of 5), footer 10,
// on a 100 x 100 page with 5 mm margins, so 90 mm of body.
class LayoutTest : public ::testing::Test
{
protected:
    static ReportBand band(ReportBandType type, const QString &name, double height)
    {
        ReportBand b;
        b.type = type;
        b.name = name;
        b.height = height;
        return b;
    }

    // The bands come in the order title, data, child, footer, so with withChild false the footer
    // is at index 2. A fixedRows of 8 pads every page to 8 rows with child rows. With fixedRows 0
    // the rows simply flow, and the child, when present, follows each row.
    ReportTemplate table(int fixedRows, bool withChild = true)
    {
        ReportTemplate t;
        t.page = ReportPageSetup{100, 100, 5, 5, 5, 5};
        ReportBand title = band(ReportBandType::ReportTitle, QStringLiteral("Title"), 20);
        title.objects << ReportObject::makeText(QStringLiteral("memTitle"), QRectF(0, 0, 90, 8),
                                                QStringLiteral("[Head.\"Name\"]"));
        ReportBand data = band(ReportBandType::MasterData, QStringLiteral("Data"), 5);
        data.dataSet = QStringLiteral("Lines");
        data.fixedRows = fixedRows;
        // The row text mixes the line-number variable with a field. Row 1 prints "1. 品名1".
        data.objects << ReportObject::makeText(QStringLiteral("memRow"), QRectF(0, 0, 40, 5),
                                               QStringLiteral("[Line]. [Lines.\"Item\"]"));
        ReportObject amount = ReportObject::makeText(QStringLiteral("memAmount"), QRectF(40, 0, 30, 5),
                                                     QStringLiteral("[Lines.\"Amount\"]"));
        amount.format = ReportFormat{ReportFormat::Kind::Number, QStringLiteral("%2.2n")};
        data.objects << amount;
        // Each data row draws a rule along its bottom edge, at y 5 within the band. The child's
        // rule does the same for each empty row.
        data.objects << ReportObject::makeLine(QStringLiteral("lnRow"), QPointF(0, 5), QPointF(90, 5));
        ReportBand child = band(ReportBandType::Child, QStringLiteral("Child"), 5);
        child.objects << ReportObject::makeLine(QStringLiteral("lnEmpty"), QPointF(0, 5), QPointF(90, 5));
        ReportBand footer = band(ReportBandType::DataFooter, QStringLiteral("Footer"), 10);
        footer.objects << ReportObject::makeText(QStringLiteral("memTotal"), QRectF(0, 0, 90, 10),
                                                 QStringLiteral("合计 [Head.\"Total\"]"));
        t.bands << title << data;
        if (withChild)
            t.bands << child;
        t.bands << footer;
        return t;
    }

    // Row i + 1 has the amount 1000 * (i + 1) + 0.5 written as text, so row 9 is "9000.5". Head's
    // Total is the text "12.00".
    static ReportData data(int lines)
    {
        ReportData d;
        ReportDataSet head(QStringLiteral("Head"), {QStringLiteral("Name"), QStringLiteral("Total")});
        head.addRow({QStringLiteral("收款收据"), QStringLiteral("12.00")});
        d.add(head);
        ReportDataSet rows(QStringLiteral("Lines"), {QStringLiteral("Item"), QStringLiteral("Amount")});
        for (int i = 0; i < lines; ++i)
            rows.addRow({QStringLiteral("品名%1").arg(i + 1), QStringLiteral("%1.5").arg(1000 * (i + 1))});
        d.add(rows);
        return d;
    }

    static int count(const ReportDocumentPage &page, const QString &objectName)
    {
        // byObject returns a qsizetype count, which is cast to int to compare with the case
        // tables.
        return int(page.byObject(objectName).size());
    }

    static QStringList texts(const ReportDocumentPage &page, const QString &objectName)
    {
        QStringList out;
        for (const ReportPrimitive *p : page.byObject(objectName))
            out << p->text;
        return out;
    }
};

struct PaddingCase {
    int lines;
    // per page: data rows, empty rows, whether the footer is on it
    std::vector<std::tuple<int, int, bool>> pages;
};

class RowPadding : public LayoutTest, public ::testing::WithParamInterface<PaddingCase>
{
};

TEST_P(RowPadding, KeepsExactlyTheFixedNumberOfRowsOnEveryPage)
{
    const PaddingCase &c = GetParam();
    const ReportDocument doc = ReportLayout::run(table(8), data(c.lines));
    ASSERT_EQ(doc.pageCount(), int(c.pages.size()));
    for (int i = 0; i < doc.pageCount(); ++i) {
        const auto &[rows, empty, footer] = c.pages.at(i);
        const ReportDocumentPage &page = doc.pages.at(i);
        EXPECT_EQ(count(page, QStringLiteral("memRow")), rows) << "page " << i + 1;
        EXPECT_EQ(count(page, QStringLiteral("lnEmpty")), empty) << "page " << i + 1;
        EXPECT_EQ(count(page, QStringLiteral("memTotal")), footer ? 1 : 0) << "page " << i + 1;
        // The report title prints only on the first page.
        EXPECT_EQ(count(page, QStringLiteral("memTitle")), i == 0 ? 1 : 0) << "page " << i + 1;
    }
}

// Worked rows: 9 lines give a first page of 8 rows with no footer and a second page of 1 row, 7
// empty rows and the footer. 16 lines fill two pages exactly, so no padding is added and the
// footer is on the second page only.
INSTANTIATE_TEST_SUITE_P(Cases, RowPadding,
                         ::testing::Values(PaddingCase{1, {{1, 7, true}}}, PaddingCase{3, {{3, 5, true}}},
                                           PaddingCase{8, {{8, 0, true}}},
                                           PaddingCase{9, {{8, 0, false}, {1, 7, true}}},
                                           PaddingCase{16, {{8, 0, false}, {8, 0, true}}},
                                           PaddingCase{17, {{8, 0, false}, {8, 0, false}, {1, 7, true}}}));

TEST_F(LayoutTest, StacksRowsAndPaddingWithoutGapsBelowTheTitle)
{
    const ReportDocument doc = ReportLayout::run(table(8), data(3));
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportDocumentPage &page = doc.pages.first();
    // Title at the top margin, rows from 5 + 20, each 5 high, then the
    // empty rows, then the footer.
    EXPECT_EQ(page.byObject(QStringLiteral("memTitle")).first()->rect, QRectF(5, 5, 90, 8));
    // Data-row rules are collected before padding rules and the list is not sorted, so the
    // expected list also proves that every data row comes before the padding. The title spans 5 to
    // 25. The three rows end at 30, 35 and 40, and five empty rows end at 45 through 65. The
    // footer then starts at 65.
    QList<double> ruleYs;
    for (const ReportPrimitive *p : page.byObject(QStringLiteral("lnRow")))
        ruleYs << p->rect.top();
    for (const ReportPrimitive *p : page.byObject(QStringLiteral("lnEmpty")))
        ruleYs << p->rect.top();
    EXPECT_EQ(ruleYs, (QList<double>{30, 35, 40, 45, 50, 55, 60, 65}));
    EXPECT_EQ(page.byObject(QStringLiteral("memTotal")).first()->rect.top(), 65);
    EXPECT_EQ(doc.paperSize, QSizeF(100, 100));
}

TEST_F(LayoutTest, FillsInFieldsLineNumbersAndFormats)
{
    // With 9 lines, the line number keeps counting across pages, so row 9 on page 2 is numbered 9.
    // Its amount 9000.5 with "%2.2n" gives "9,000.50". The footer's Total has no format and prints
    // as its text.
    const ReportDocument doc = ReportLayout::run(table(8), data(9));
    EXPECT_EQ(texts(doc.pages.at(0), QStringLiteral("memTitle")), QStringList{QStringLiteral("收款收据")});
    EXPECT_EQ(texts(doc.pages.at(0), QStringLiteral("memRow")).first(), QStringLiteral("1. 品名1"));
    EXPECT_EQ(texts(doc.pages.at(1), QStringLiteral("memRow")), QStringList{QStringLiteral("9. 品名9")});
    EXPECT_EQ(texts(doc.pages.at(1), QStringLiteral("memAmount")), QStringList{QStringLiteral("9,000.50")});
    EXPECT_EQ(texts(doc.pages.at(1), QStringLiteral("memTotal")), QStringList{QStringLiteral("合计 12.00")});
    EXPECT_TRUE(doc.warnings.isEmpty());
}

TEST_F(LayoutTest, PrintsNoPageWhenTheMasterDatasetIsEmptyOrMissing)
{
    // No rows means no pages. A dataset that is missing also gives no pages, but adds a warning.
    // An empty template with empty data gives no pages as well.
    EXPECT_EQ(ReportLayout::run(table(8), data(0)).pageCount(), 0);
    ReportData withoutLines;
    ReportDataSet head(QStringLiteral("Head"), {QStringLiteral("Name")});
    head.addRow({QStringLiteral("x")});
    withoutLines.add(head);
    const ReportDocument doc = ReportLayout::run(table(8), withoutLines);
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_FALSE(doc.warnings.isEmpty());
    // An empty report (a template file that was missing) prints nothing either.
    EXPECT_EQ(ReportLayout::run(ReportTemplate{}, ReportData{}).pageCount(), 0);
}

TEST_F(LayoutTest, AdaptiveRowsBreakWhereThePageIsFullAndKeepTheFooterWithTheLastRow)
{
    // Body 90: title 20, then 14 rows of 5 fit; with the footer (10) after
    // the last row, 12 rows fit on the first page.
    const ReportTemplate t = table(0, false);
    // Worked rows: the body runs from 5 to 95, and the title leaves 70 for rows, or 14 rows of 5.
    // With the footer below them, only 12 rows fit. 13 lines therefore put 12 rows on the first
    // page. 14 lines put 13 on the first page, so that the footer does not stand alone on the
    // next. 30 lines fill the first page with 14 rows.
    for (const auto &[lines, firstPageRows] :
         std::vector<std::pair<int, int>>{{12, 12}, {13, 12}, {14, 13}, {30, 14}}) {
        const ReportDocument doc = ReportLayout::run(t, data(lines));
        int rows = 0;
        for (const ReportDocumentPage &page : doc.pages)
            rows += count(page, QStringLiteral("memRow"));
        EXPECT_EQ(rows, lines);
        EXPECT_EQ(count(doc.pages.first(), QStringLiteral("memRow")), firstPageRows) << lines << " lines";
        const ReportDocumentPage &last = doc.pages.last();
        EXPECT_EQ(count(last, QStringLiteral("memTotal")), 1);
        EXPECT_GE(count(last, QStringLiteral("memRow")), 1) << "the footer never stands alone";
        for (const ReportDocumentPage &page : doc.pages) {
            // Nothing may cross the bottom margin at 95. The extra 0.001 absorbs floating-point
            // error.
            for (const ReportPrimitive &p : page.primitives)
                EXPECT_LE(p.rect.bottom(), 95.001) << lines << " lines: " << p.objectName.toStdString();
        }
    }
}

TEST_F(LayoutTest, ChildFollowsEveryRowWithoutFixedRows)
{
    const ReportDocument doc = ReportLayout::run(table(0), data(3));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(count(doc.pages.first(), QStringLiteral("lnEmpty")), 3);
}

TEST_F(LayoutTest, PageHeaderAndFooterOnEveryPageWithPageNumbers)
{
    ReportTemplate t = table(0, false);
    ReportBand header = band(ReportBandType::PageHeader, QStringLiteral("Header"), 6);
    header.objects << ReportObject::makeText(QStringLiteral("memHeader"), QRectF(0, 0, 90, 6), QStringLiteral("品名"));
    ReportBand pageFooter = band(ReportBandType::PageFooter, QStringLiteral("PageFooter"), 6);
    pageFooter.objects << ReportObject::makeText(QStringLiteral("memPage"), QRectF(0, 0, 90, 6),
                                                 QStringLiteral("第 [Page] 页 共 [TotalPages] 页"));
    // The page header is prepended, so it is listed ahead of the title.
    t.bands.prepend(header);
    t.bands << pageFooter;
    const ReportDocument doc = ReportLayout::run(t, data(30));
    ASSERT_GE(doc.pageCount(), 2);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const ReportDocumentPage &page = doc.pages.at(i);
        EXPECT_EQ(texts(page, QStringLiteral("memPage")),
                  QStringList{QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(doc.pageCount())});
        // The page footer sits at 95 - 6 = 89, and every row must end by then. The total page
        // count is only known after layout, yet every footer shows it.
        EXPECT_EQ(page.byObject(QStringLiteral("memPage")).first()->rect.top(), 89);
        ASSERT_EQ(count(page, QStringLiteral("memHeader")), 1);
        // The title comes first on the first page, the header above the rows.
        EXPECT_EQ(page.byObject(QStringLiteral("memHeader")).first()->rect.top(), i == 0 ? 25 : 5);
        for (const ReportPrimitive *row : page.byObject(QStringLiteral("memRow")))
            EXPECT_LE(row->rect.bottom(), 89.001);
    }
}

// SUM adds up what was printed: in the page footer the rows of its page, in
// the data footer every row, to the cent, and with a page count pending too.
TEST_F(LayoutTest, SumsAddUpThePrintedRowsOfThePageOrOfAll)
{
    ReportTemplate t = table(0, false);
    ReportBand pageFooter = band(ReportBandType::PageFooter, QStringLiteral("PageFooter"), 6);
    pageFooter.objects << ReportObject::makeText(QStringLiteral("memPageSum"), QRectF(0, 0, 90, 6),
                                                 QStringLiteral("[SUM(<Lines.\"Amount\">,Data)]/[TotalPages]"));
    t.bands << pageFooter;
    // Without the child band, index 2 is the data footer.
    t.bands[2].objects << ReportObject::makeText(QStringLiteral("memSum"), QRectF(0, 0, 90, 10),
                                                 QStringLiteral("[SUM(<Lines.\"Amount\">,Data)]"));
    // "%2.2f" prints with no grouping. The sum of 1000 * i + 0.5 for i from 1 to 30 is 465000 + 15
    // = 465015.
    t.bands[2].objects.last().format = ReportFormat{ReportFormat::Kind::Number, QStringLiteral("%2.2f")};
    const ReportDocument doc = ReportLayout::run(t, data(30));
    ASSERT_GE(doc.pageCount(), 2);
    for (const ReportDocumentPage &page : doc.pages) {
        double onPage = 0;
        for (const ReportPrimitive *amount : page.byObject(QStringLiteral("memAmount")))
            onPage += QString(amount->text).remove(u',').toDouble();
        EXPECT_EQ(texts(page, QStringLiteral("memPageSum")),
                  QStringList{QStringLiteral("%1/%2").arg(onPage, 0, 'g', 12).arg(doc.pageCount())});
    }
    EXPECT_EQ(texts(doc.pages.last(), QStringLiteral("memSum")), QStringList{QStringLiteral("465015.00")});
    EXPECT_TRUE(doc.warnings.isEmpty()) << doc.warnings.join(u'\n').toStdString();
}

TEST_F(LayoutTest, CarriesTextFormAndGeometryIntoThePrimitives)
{
    ReportTemplate t = table(8);
    // Object 0 of band 0 is memTitle. Its style changes must reach the primitive's textStyle
    // unchanged.
    ReportObject &o = t.bands[0].objects[0];
    o.rotation = 270;
    o.upright = true;
    o.font = ReportFont{QStringLiteral("新宋体"), 10.5, true};
    o.hAlign = ReportHAlign::Center;
    o.textColor = QColor(Qt::red);
    // A picture made without image data must yield no primitive at all.
    ReportObject picture = ReportObject::makePicture(QStringLiteral("PicLogo"), QRectF(50, 2, 40, 10));
    t.bands[0].objects << picture;
    const ReportDocument doc = ReportLayout::run(t, data(1));
    const ReportPrimitive *p = doc.pages.first().byObject(QStringLiteral("memTitle")).first();
    EXPECT_EQ(p->textStyle.rotation, 270);
    EXPECT_TRUE(p->textStyle.upright);
    EXPECT_EQ(p->textStyle.font.size, 10.5);
    EXPECT_EQ(p->textStyle.color, QColor(Qt::red));
    EXPECT_EQ(p->textStyle.hAlign, ReportHAlign::Center);
    // A picture without an image draws nothing.
    EXPECT_TRUE(doc.pages.first().byObject(QStringLiteral("PicLogo")).isEmpty());
}

struct HideCase {
    const char *what;
    QString content; // of the boxed object
    QVariant mark;   // the field's value
    bool hideWhenEmpty;
    // nullptr means no primitive is expected. An empty string means an empty box that still
    // prints.
    const char *printed; // the box's text, or nullptr: no box at all
};

// A framed, filled box marked hideWhenEmpty leaves nothing on the page,
// frame and fill included, when its text comes out empty or blank; any
// visible character keeps the whole box.
TEST_F(LayoutTest, HidesAnEmptyBoxWithItsFrameAndFill)
{
    // The blank values include an ideographic space, a tab and a CR LF pair. A literal beside an
    // empty value keeps the box, and so does TotalPages, which prints "1". An unmarked empty box
    // prints with empty text.
    const HideCase cases[] = {
        {"a value", QStringLiteral("[Head.\"Mark\"]"), QStringLiteral("补打（第 2 次）"), true, "补打（第 2 次）"},
        {"empty", QStringLiteral("[Head.\"Mark\"]"), QString(), true, nullptr},
        {"no value", QStringLiteral("[Head.\"Mark\"]"), QVariant(), true, nullptr},
        {"blanks", QStringLiteral("[Head.\"Mark\"]"), QStringLiteral(" \u3000\t"), true, nullptr},
        {"pasted line breaks", QStringLiteral("[Head.\"Mark\"]"), QStringLiteral("\r\n"), true, nullptr},
        {"blanks around an empty value", QStringLiteral(" [Head.\"Mark\"]\u3000"), QString(), true, nullptr},
        {"a literal beside an empty value", QStringLiteral("补打[Head.\"Mark\"]"), QString(), true, "补打"},
        {"a page count is never empty", QStringLiteral("[Head.\"Mark\"][TotalPages]"), QString(), true, "1"},
        {"not marked: the empty box prints", QStringLiteral("[Head.\"Mark\"]"), QString(), false, ""},
    };
    for (const HideCase &c : cases) {
        // SCOPED_TRACE adds the case's label to every failure inside this loop pass.
        SCOPED_TRACE(c.what);
        ReportTemplate t = table(8);
        ReportObject box = ReportObject::makeText(QStringLiteral("memMark"), QRectF(60, 10, 30, 6), c.content);
        box.frameSides = FrameAll;
        box.fillColor = QColor(Qt::yellow);
        box.hideWhenEmpty = c.hideWhenEmpty;
        t.bands[0].objects << box;
        ReportDataSet head(QStringLiteral("Head"),
                           {QStringLiteral("Name"), QStringLiteral("Total"), QStringLiteral("Mark")});
        head.addRow({QStringLiteral("收款收据"), QStringLiteral("12.00"), c.mark});
        ReportData d;
        d.add(head);
        // find returns a pointer, which is dereferenced to reuse the two "Lines" rows from
        // data(2).
        d.add(*data(2).find(QStringLiteral("Lines")));

        const ReportDocument doc = ReportLayout::run(t, d);
        ASSERT_EQ(doc.pageCount(), 1);
        const auto found = doc.pages.first().byObject(QStringLiteral("memMark"));
        if (!c.printed) {
            EXPECT_TRUE(found.isEmpty());
        } else {
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found.first()->text, QString::fromUtf8(c.printed));
            EXPECT_EQ(found.first()->frameSides, FrameAll);
            EXPECT_EQ(found.first()->fillColor, QColor(Qt::yellow));
        }
        // Everything else stands where it stood.
        EXPECT_EQ(count(doc.pages.first(), QStringLiteral("memTitle")), 1);
        EXPECT_EQ(count(doc.pages.first(), QStringLiteral("memRow")), 2);
    }
}

// In a data band the box follows each row's own value.
TEST_F(LayoutTest, HidesTheEmptyBoxOnlyInTheRowsWhereItIsEmpty)
{
    // Without the child band, index 1 is the data band, so the box is repeated on every row.
    ReportTemplate t = table(0, false);
    ReportObject box =
        ReportObject::makeText(QStringLiteral("memNote"), QRectF(70, 0, 20, 5), QStringLiteral("[Lines.\"Note\"]"));
    box.frameSides = FrameAll;
    box.hideWhenEmpty = true;
    t.bands[1].objects << box;
    ReportDataSet rows(QStringLiteral("Lines"),
                       {QStringLiteral("Item"), QStringLiteral("Amount"), QStringLiteral("Note")});
    rows.addRow({QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("急")});
    // This row's note is only an ideographic space, so its box is hidden. The other two rows keep
    // theirs.
    rows.addRow({QStringLiteral("乙"), QStringLiteral("2"), QStringLiteral("\u3000")});
    rows.addRow({QStringLiteral("丙"), QStringLiteral("3"), QStringLiteral("含税")});
    ReportData withNotes;
    withNotes.add(*data(0).find(QStringLiteral("Head")));
    withNotes.add(rows);
    const ReportDocument doc = ReportLayout::run(t, withNotes);
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportDocumentPage &page = doc.pages.first();
    EXPECT_EQ(texts(page, QStringLiteral("memNote")), (QStringList{QStringLiteral("急"), QStringLiteral("含税")}));
    const auto rowsPrinted = page.byObject(QStringLiteral("memRow"));
    const auto notes = page.byObject(QStringLiteral("memNote"));
    ASSERT_EQ(rowsPrinted.size(), 3);
    ASSERT_EQ(notes.size(), 2);
    // The two notes that print must sit on the tops of rows 1 and 3.
    EXPECT_EQ(notes.at(0)->rect.top(), rowsPrinted.at(0)->rect.top());
    EXPECT_EQ(notes.at(1)->rect.top(), rowsPrinted.at(2)->rect.top());
}

TEST_F(LayoutTest, ReportsUnknownNamesAndPrintsNothingForThem)
{
    ReportTemplate t = table(8);
    // There are three unresolvable parts: an unknown field in a known dataset, an unknown dataset,
    // and a Sum without a field. Each prints as nothing, leaving "||", and each adds one warning.
    t.bands[0].objects[0].text = QStringLiteral("[Head.\"Nope\"]|[Other.\"X\"]|[Sum(1)]");
    const ReportDocument doc = ReportLayout::run(t, data(1));
    EXPECT_EQ(texts(doc.pages.first(), QStringLiteral("memTitle")), QStringList{QStringLiteral("||")});
    EXPECT_EQ(doc.warnings.size(), 3);
}

} // namespace

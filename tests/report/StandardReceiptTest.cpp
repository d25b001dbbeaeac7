/*
 * Checks how shipped receipt templates come out when laid out: each test loads a template with
 * TemplateFile::load, fills it with ReceiptSample::data for a given number of detail lines through
 * ReportLayout::run, and inspects the resulting ReportDocument, whose pages hold primitives that
 * are looked up by the name of the template object that produced them. The fixture pins one
 * template and checks its paper, row filling, money digit boxes, header fields and table rules.
 * The free tests loop over every shipped template. They check that text fits its box, where the
 * reprint mark and the stamp box stand against a stored table of object places, and how a long
 * receipt splits into numbered sheets when read back from a written PDF.
 */
#include "ShippedTemplates.h"
#include "TestSupport.h"
#include "money/Money.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportTextLayout.h"
#include "report/TemplateFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fixture for the template 三等分（固定行数）; SetUp reloads it before every test, so a test may read
// m_template freely and each run() starts from the same design.
class StandardReceipt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_template = TemplateFile::load(ShippedTemplates::path(QStringLiteral("三等分（固定行数）")));
    }

    // Lays out the fixture's template with a sample receipt of `lines` detail rows; every call
    // builds a new document and shares nothing with earlier calls.
    ReportDocument run(int lines) const { return ReportLayout::run(m_template, ReceiptSample::data(lines)); }

    static QString text(const ReportDocumentPage &page, const QString &name, int index = 0)
    {
        const auto found = page.byObject(name);
        // byObject gives every primitive the named object produced on this page, in layout order,
        // so `index` picks a repeated row (1 is the second detail line); an index past the end
        // yields "<missing>", so the failing expectation shows that text instead of reading out of
        // range.
        return index < found.size() ? found.at(index)->text : QStringLiteral("<missing>");
    }

    ReportTemplate m_template;
};

TEST_F(StandardReceipt, UsesItsPaperAndEightRows)
{
    // The form is 218 by 130 with 5 on each of the four margins, the same figures that later
    // offsets such as "5 + 110.4" start from.
    EXPECT_EQ(m_template.page, (ReportPageSetup{218, 130, 5, 5, 5, 5}));
    struct Case {
        int lines;
        QList<int> rows;  // data rows per page
        QList<int> empty; // empty rows per page
    };
    // Each case traces the eight fixed rows: 3 lines give one page with 3 data rows and 5 empty
    // ones; 8 fill the page exactly with no empty row; 9 put 8 on page one and the last line on
    // page two, padded with 7 empty rows.
    for (const Case &c : {Case{3, {3}, {5}}, Case{8, {8}, {0}}, Case{9, {8, 1}, {0, 7}}}) {
        const ReportDocument doc = run(c.lines);
        ASSERT_EQ(doc.pageCount(), c.rows.size()) << c.lines << " lines";
        for (int i = 0; i < doc.pageCount(); ++i) {
            EXPECT_EQ(doc.pages.at(i).byObject(QStringLiteral("memProduct")).size(), c.rows.at(i));
            EXPECT_EQ(doc.pages.at(i).byObject(QStringLiteral("lnChildBottom")).size(), c.empty.at(i));
        }
        // The title stands only on the first page and the total in words only on the last,
        // whatever the page count.
        EXPECT_EQ(doc.pages.first().byObject(QStringLiteral("memTitle")).size(), 1);
        EXPECT_EQ(doc.pages.last().byObject(QStringLiteral("memTotalMoneyBig")).size(), 1);
        EXPECT_EQ(doc.paperSize, QSizeF(218, 130));
    }
    // With no detail line the layout produces no page at all, not an empty form.
    EXPECT_EQ(run(0).pageCount(), 0);
}

TEST_F(StandardReceipt, DigitBoxesHoldMoney9ToMoney1FromLeftToRight)
{
    const ReportDocument doc = run(3);
    const ReportDocumentPage &page = doc.pages.first();
    // First line: 3 x 135.00 = 405.00.
    const QStringList places = MyHelper::MoneyPlaces(QStringLiteral("405.00"));
    EXPECT_EQ(places, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0"),
                                   QStringLiteral("4"), QStringLiteral("￥"), QString(), QString(), QString()}));
    for (int k = 0; k < 9; ++k) {
        // k runs left to right while place counts down, so k = 0 is memMoney9 at 5 + 110.4 and k =
        // 8 is memMoney1 at 5 + 110.4 + 40 = 155.4; boxes 4 wide on a 5 pitch leave a gap of 1
        // between them.
        const int place = 9 - k;
        const ReportPrimitive *digit = page.byObject(QStringLiteral("memMoney%1").arg(place)).first();
        EXPECT_NEAR(digit->rect.left(), 5 + 110.4 + 5 * k, 1e-9) << "Money" << place;
        EXPECT_EQ(digit->rect.width(), 4);
        // MoneyPlaces lists places from the lowest up, so memMoney3 reads index 2, the "5" of
        // 405.00, and memMoney6 reads the currency sign at index 5.
        EXPECT_EQ(digit->text, places.at(place - 1)) << "Money" << place;
        const ReportPrimitive *label = page.byObject(QStringLiteral("memPlace%1").arg(place)).first();
        // Each place label above a digit box starts at the same x, so labels and digits stay in
        // columns.
        EXPECT_EQ(label->rect.left(), digit->rect.left());
    }
    EXPECT_EQ(text(page, QStringLiteral("memPlace9")), QStringLiteral("百"));
    EXPECT_EQ(text(page, QStringLiteral("memPlace3")), QStringLiteral("元"));
    EXPECT_EQ(text(page, QStringLiteral("memPlace1")), QStringLiteral("分"));
}

TEST_F(StandardReceipt, PrintsTheHeaderFieldsInTheirForms)
{
    const ReportDocumentPage page = run(3).pages.first();
    EXPECT_EQ(text(page, QStringLiteral("memReceiptDate")), QStringLiteral("2015 年 04 月 20 日"));
    EXPECT_EQ(text(page, QStringLiteral("memPrice")), QStringLiteral("135.00"));
    // Index 1 is the second detail line, whose price is 18.50.
    EXPECT_EQ(text(page, QStringLiteral("memPrice"), 1), QStringLiteral("18.50"));
    EXPECT_EQ(text(page, QStringLiteral("memTotalMoney")), QStringLiteral("￥679.00"));
    EXPECT_EQ(text(page, QStringLiteral("memTotalMoneyBig")), QStringLiteral("￥陆佰柒拾玖元零角零分"));
    EXPECT_EQ(text(page, QStringLiteral("memReceiptNO")), QStringLiteral("201504200001"));
    const ReportPrimitive *remark = page.byObject(QStringLiteral("memRightRemark")).first();
    EXPECT_EQ(remark->textStyle.rotation, 270);
    EXPECT_TRUE(remark->textStyle.upright);
    // The remark column is 5 wide and 64 tall, placed at 192.5, 27 inside the margin; rotation 270
    // with upright set stacks its characters down the column instead of turning them on their
    // side.
    EXPECT_EQ(remark->rect, QRectF(5 + 192.5, 5 + 27, 5, 64));
}

TEST_F(StandardReceipt, RulesOfTheTableMeetWithoutGaps)
{
    // 3 lines fit on one page; 9 lines spread over two pages, so the rules are checked on a
    // continued page as well.
    for (int lines : {3, 9}) {
        const ReportDocument doc = run(lines);
        for (const ReportDocumentPage &page : doc.pages) {
            // The outer rules at 5 and 190 run unbroken from the table's top
            // (the footer's bottom rule on the last page) down.
            for (double x : {10.0, 195.0}) {
                // Vertical rules are lines of zero width at this x; after sorting by top, each
                // segment must start where the previous one ends, so a gap or an overlap between
                // band rules fails.
                QList<QPair<double, double>> segments;
                for (const ReportPrimitive &p : page.primitives) {
                    if (p.kind == ReportPrimitive::Kind::Line && p.rect.width() == 0 && qAbs(p.rect.left() - x) < 1e-9)
                        segments.append({p.rect.top(), p.rect.bottom()});
                }
                std::sort(segments.begin(), segments.end());
                // A page with no rule at this x fails here rather than passing the gap check
                // vacuously.
                ASSERT_FALSE(segments.isEmpty());
                for (qsizetype i = 1; i < segments.size(); ++i)
                    EXPECT_NEAR(segments.at(i).first, segments.at(i - 1).second, 1e-9) << lines << " lines, x " << x;
            }
        }
        // Title band table top at 5 + 25; the footer rule closes the table.
        const ReportDocumentPage &last = doc.pages.last();
        // On the last page the footer's horizontal rule must sit exactly at the bottom of the
        // footer's left rule, closing the table's corner.
        EXPECT_DOUBLE_EQ(last.byObject(QStringLiteral("lnFooter")).first()->rect.top(),
                         last.byObject(QStringLiteral("lnFooterLeft")).first()->rect.bottom());
    }
}

// Every shipped template with a short, a full and an overfull receipt: on
// the paper, and every text fits its box (nothing clipped or overlapping).
TEST(ShippedTemplates, EveryTextFitsItsBoxOnThePaper)
{
    for (const QString &name : ShippedTemplates::names()) {
        const ReportTemplate t = TemplateFile::load(ShippedTemplates::path(name));
        for (int lines : {3, 8, 9, 40}) {
            // The longest reprint mark a clerk is likely to meet.
            const QString mark = lines == 40 ? QStringLiteral("补打（第 128 次）") : QStringLiteral("补打（第 2 次）");
            const ReportDocument doc = ReportLayout::run(t, ReceiptSample::data(lines, mark));
            ASSERT_GE(doc.pageCount(), 1) << name.toStdString();
            // Layout warnings are joined one per line into the failure message so every warning
            // shows at once.
            EXPECT_TRUE(doc.warnings.isEmpty()) << name.toStdString() << ": " << doc.warnings.join(u'\n').toStdString();
            for (const ReportDocumentPage &page : doc.pages) {
                for (const ReportPrimitive &p : page.primitives) {
                    // normalized gives lines drawn with reversed ends a positive size before the
                    // bounds check against the paper.
                    const QRectF r = p.rect.normalized();
                    EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.right() <= doc.paperSize.width()
                                && r.bottom() <= doc.paperSize.height())
                        << name.toStdString() << " " << p.objectName.toStdString();
                    if (p.kind != ReportPrimitive::Kind::Text || p.text.isEmpty())
                        continue;
                    // Each non-empty text is measured again with its own style in its own box
                    // size; overflows reports text that would be clipped.
                    const ReportTextLayout::Result layout =
                        ReportTextLayout::layout(p.text, p.textStyle, p.rect.size());
                    EXPECT_FALSE(layout.overflows)
                        << name.toStdString() << " " << lines << " lines: " << p.objectName.toStdString() << " \""
                        << p.text.toStdString() << "\"";
                }
            }
        }
    }
}

// The area a primitive covers on the paper: a rule with its width.
QRectF inkArea(const ReportPrimitive &p)
{
    // Only rules need widening: a rule's rect has zero width or height, so half the line width is
    // added on each side; a 0.3 rule at x = 10 covers 9.85 to 10.15.
    const QRectF r = p.rect.normalized();
    if (p.kind != ReportPrimitive::Kind::Line)
        return r;
    const double half = p.lineWidth / 2;
    return r.adjusted(-half, -half, half, half);
}

// Every shipped template shows the reprint mark in a framed box near the
// top right of each receipt, clear of everything else on the form; without
// a mark the box is gone and the rest of the receipt is as it was.
TEST(ShippedTemplates, ShowTheReprintMarkInABoxClearOfEverythingElse)
{
    const QString mark = QStringLiteral("补打（第 2 次）");
    const QString box = QStringLiteral("memPrintMark");
    for (const QString &name : ShippedTemplates::names()) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = TemplateFile::load(ShippedTemplates::path(name));
        for (int lines : {3, 40}) {
            SCOPED_TRACE(lines);
            // The same receipt is laid out with and without a mark, so the two documents can be
            // compared page by page.
            const ReportDocument marked = ReportLayout::run(t, ReceiptSample::data(lines, mark));
            const ReportDocument plain = ReportLayout::run(t, ReceiptSample::data(lines));
            ASSERT_EQ(marked.pageCount(), plain.pageCount());
            for (int i = 0; i < marked.pageCount(); ++i) {
                const ReportDocumentPage &page = marked.pages.at(i);
                // Wherever the title stands, the mark stands beside it.
                const auto titles = page.byObject(QStringLiteral("memTitle"));
                const auto marks = page.byObject(box);
                // The mark appears on exactly the pages that carry a title, once per title.
                ASSERT_EQ(marks.size(), titles.size()) << "page " << i + 1;
                for (const ReportPrimitive *m : marks) {
                    EXPECT_EQ(m->text, mark);
                    EXPECT_EQ(m->frameSides, FrameAll);
                    EXPECT_GT(m->rect.left(), marked.paperSize.width() / 2) << "on the right";
                    // The 1 of slack lets the mark's bottom sit just level with the title's bottom
                    // and still count as "at the top".
                    EXPECT_LT(m->rect.bottom(), titles.first()->rect.bottom() + 1) << "at the top";
                    // The mark must keep 0.5 clear of every other primitive's ink, rules counted
                    // with their width through inkArea.
                    const QRectF clearance = m->rect.adjusted(-0.5, -0.5, 0.5, 0.5);
                    for (const ReportPrimitive &other : page.primitives) {
                        // Compared by address, so only the mark itself is skipped, even if another
                        // primitive shares its name.
                        if (&other != m)
                            EXPECT_FALSE(clearance.intersects(inkArea(other))) << other.objectName.toStdString();
                    }
                }
                EXPECT_TRUE(plain.pages.at(i).byObject(box).isEmpty()) << "page " << i + 1;
                // Without the mark, everything else is the same.
                QList<QPair<QString, QRectF>> rest;
                for (const ReportPrimitive &p : page.primitives) {
                    if (p.objectName != box)
                        rest.append({p.objectName, p.rect});
                }
                QList<QPair<QString, QRectF>> unmarked;
                for (const ReportPrimitive &p : plain.pages.at(i).primitives)
                    unmarked.append({p.objectName, p.rect});
                EXPECT_EQ(rest, unmarked) << "page " << i + 1;
            }
        }
    }
}

// Every receipt form has a labelled box for the payee's stamp in the lower
// right corner, clear of everything printed, and no field of the form moved
// for it: each object stands where it stood before (the places are kept in
// tests/report/data), only the remark under the signatures ends before the box.
TEST(ShippedTemplates, HaveAStampBoxAtTheLowerRightAndNoFieldMoved)
{
    const QString stamp = QStringLiteral("memStamp");
    // ZELVAN_REPORT_TEST_DATA is joined to the file name as adjacent string literals, giving the
    // path of the stored table of object places.
    QFile file(QStringLiteral(ZELVAN_REPORT_TEST_DATA "/shipped-template-places.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QHash<QString, QRectF>> before; // template -> object -> place (names are unique in a form)
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        // Only rows of exactly seven tab-separated fields that do not start with '#' count: field
        // 0 is the template, field 2 the object, fields 3 to 6 x, y, width and height; other rows
        // are skipped silently.
        if (f.size() == 7 && !f.at(0).startsWith(QLatin1Char('#')))
            before[f.at(0)][f.at(2)] =
                QRectF(f.at(3).toDouble(), f.at(4).toDouble(), f.at(5).toDouble(), f.at(6).toDouble());
    }
    // Every shipped template must have rows in the table, one key per template name.
    ASSERT_EQ(before.size(), ShippedTemplates::names().size());

    for (const QString &name : ShippedTemplates::names()) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = TemplateFile::load(ShippedTemplates::path(name));
        QHash<QString, QRectF> now;
        // Added since: the stamp box, and the sheet number and "续下页" of
        // receipts that run over several sheets.
        const QStringList added = {stamp, QStringLiteral("memSheet"), QStringLiteral("memContinued")};
        int stamps = 0;
        for (const ReportBand &band : t.bands) {
            for (const ReportObject &o : band.objects) {
                // The bool comparison adds 1 for each object named memStamp, so a duplicate box
                // shows as 2.
                stamps += o.name == stamp;
                // Objects added since the table was made are left out, so "now" can be compared
                // against the stored places one to one.
                if (!added.contains(o.name))
                    now[o.name] = o.rect();
            }
        }
        EXPECT_EQ(stamps, 1);
        const QHash<QString, QRectF> &was = before.value(name);
        // Equal sizes together with the containment check below mean the two sets hold the same
        // object names.
        EXPECT_EQ(now.size(), was.size()) << "no other object added or removed";
        for (auto it = was.cbegin(); it != was.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            ASSERT_TRUE(now.contains(it.key()));
            const QRectF place = now.value(it.key());
            EXPECT_EQ(place.topLeft(), it.value().topLeft());
            EXPECT_EQ(place.height(), it.value().height());
            // memBottomRemark is the one object allowed to narrow, to end before the stamp box;
            // every other object keeps position, height and width.
            if (it.key() == QLatin1String("memBottomRemark"))
                EXPECT_LE(place.width(), it.value().width());
            else
                EXPECT_EQ(place.width(), it.value().width());
        }

        for (int lines : {3, 40}) {
            const ReportDocument doc = ReportLayout::run(t, ReceiptSample::data(lines));
            for (int i = 0; i < doc.pageCount(); ++i) {
                const ReportDocumentPage &page = doc.pages.at(i);
                const auto boxes = page.byObject(stamp);
                // One stamp box per payee field, so each receipt copy on a sheet gets its own box.
                ASSERT_EQ(boxes.size(), page.byObject(QStringLiteral("memPayee")).size())
                    << lines << " lines, page " << i + 1;
                for (const ReportPrimitive *box : boxes) {
                    EXPECT_EQ(box->text, QStringLiteral("收款单位（盖章）"));
                    EXPECT_EQ(box->frameSides, FrameAll);
                    EXPECT_GT(box->rect.left(), doc.paperSize.width() / 2) << "on the right";
                    const ReportPrimitive *payee = page.byObject(QStringLiteral("memPayee")).first();
                    // The box starts no higher than the payee field's bottom, so it reads as below
                    // it.
                    EXPECT_GE(box->rect.top(), payee->rect.bottom()) << "under the payee";
                    for (const ReportPrimitive &other : page.primitives) {
                        if (&other != box)
                            EXPECT_FALSE(box->rect.intersects(inkArea(other))) << other.objectName.toStdString();
                    }
                }
            }
        }
    }
}

// A receipt longer than its form continues on further sheets. Each sheet
// carries the heading, number, paying unit and date, and "第 n 页 / 共 m 页"
// when there are several; the total in words and figures stands on the last
// sheet only, "续下页" in the total row of the others. Read back from the PDF.
TEST(ShippedTemplates, LongReceiptsContinueOnNumberedSheets)
{
    // Detail rows each form holds per sheet, used to predict the sheet count.
    const struct {
        const char *form;
        int rowsPerSheet;
    } forms[] = {
        {"三等分（固定行数）", 8},    {"三等分（自适应行数）", 8}, {"二等分（固定行数）", 10},
        {"二等分（自适应行数）", 10}, {"A4纸张（固定行数）", 27},  {"A4纸张（自适应行数）", 28},
    };
    // Whitespace is stripped from everything compared, since PDF text extraction may add or drop
    // blanks; the lambda takes its argument by value, so remove only changes the copy.
    const auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // The PDFs are written into a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    for (const auto &f : forms) {
        const QString form = QString::fromUtf8(f.form);
        const ReportTemplate t = TemplateFile::load(ShippedTemplates::path(form));
        for (int lines : {3, 8, 9, 40}) {
            SCOPED_TRACE(form.toStdString() + ", " + std::to_string(lines) + " lines");
            const ReportDocument doc = ReportLayout::run(t, ReceiptSample::data(lines));
            const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(form).arg(lines));
            ReportOutput::writePdfFile(doc, pdf, form);
            const QStringList pages = TestSupport::PdfPageTexts(pdf);
            // Sheets needed, rounded up: 40 lines at 8 per sheet gives (40 + 7) / 8 = 5, 9 lines
            // gives 2, and 40 lines at 28 per sheet gives 2.
            const int sheets = (lines + f.rowsPerSheet - 1) / f.rowsPerSheet;
            ASSERT_EQ(pages.size(), sheets);
            ASSERT_EQ(doc.pageCount(), sheets);
            const auto textOf = [&](const char *object) {
                // The expected texts come from the laid-out last page, where both the header
                // fields and the totals stand.
                const auto found = doc.pages.last().byObject(QLatin1String(object));
                return found.isEmpty() ? QStringLiteral("<missing>") : plain(found.first()->text);
            };
            const QStringList everySheet = {textOf("memReceiptNO"), textOf("memPayUnit"), textOf("memReceiptDate")};
            const QString words = textOf("memTotalMoneyBig");
            const QString figures = textOf("memTotalMoney");
            for (int i = 0; i < sheets; ++i) {
                SCOPED_TRACE("sheet " + std::to_string(i + 1));
                const QString page = plain(pages.at(i));
                const bool last = i == sheets - 1;
                for (const QString &text : everySheet)
                    EXPECT_TRUE(page.contains(text)) << text.toStdString();
                // Sheet numbers such as 第2页/共5页 appear only when there is more than one sheet.
                if (sheets > 1)
                    EXPECT_TRUE(page.contains(QStringLiteral("第%1页/共%2页").arg(i + 1).arg(sheets)));
                else
                    EXPECT_FALSE(page.contains(QStringLiteral("第1页"))) << "one sheet is not numbered";
                // 续下页 stands on every sheet but the last, and the totals in words and figures only
                // on the last.
                EXPECT_EQ(page.contains(QStringLiteral("续下页")), !last);
                EXPECT_EQ(page.contains(words), last) << words.toStdString();
                EXPECT_EQ(page.contains(figures), last) << figures.toStdString();
            }
        }
    }
}

} // namespace

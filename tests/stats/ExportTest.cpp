// The three export files written and read back: the workbook and the
// document through LibreOffice, the page by parsing it. Plus the file rules:
// a file that cannot be written gives a clear error and leaves what was
// there untouched, and so does a cancelled export.

#include "OfficeConverter.h"
#include "TestSupport.h"
#include "stats/ExportError.h"
#include "stats/ExportFormat.h"
#include "stats/ExportWriter.h"
#include "stats/HtmlExport.h"
#include "stats/StatConditionSet.h"
#include "stats/StatKind.h"
#include "stats/StatReport.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using K = StatColumnKind;

// Builds a seven-column table with no title block or total. Its first row repeats the column
// captions, so rows index the sheet one for one: row 0 is sheet row 1 and row 1 is sheet row 2.
// The data rows hold markup characters and quotes, a leading zero, a formula-like text, commas and
// semicolons, a negative amount and an empty remark.
ExportTable sampleTable()
{
    ExportTable t;
    t.title = QStringLiteral("收据统计");
    // Each column gives a caption, a width and a StatColumnKind; shownInWorkbook reads the kind to
    // decide which cells come back formatted with two decimals.
    t.columns = {{QStringLiteral("序号"), 60, K::RunningNumber}, {QStringLiteral("收据编号"), 120, K::Text},
                 {QStringLiteral("开单日期"), 150, K::Text},     {QStringLiteral("交款单位"), 150, K::Text},
                 {QStringLiteral("总金额"), 100, K::Money},      {QStringLiteral("数量"), 100, K::Quantity},
                 {QStringLiteral("收据备注"), 120, K::Text}};
    t.rows = {
        {QStringLiteral("序号"), QStringLiteral("收据编号"), QStringLiteral("开单日期"), QStringLiteral("交款单位"),
         QStringLiteral("总金额"), QStringLiteral("数量"), QStringLiteral("收据备注")},
        {"1", "R-001", "2015/4/20 9:30:00", "O'Brien & <Co> \"Ltd\"", "1234.50", "2.5", QStringLiteral("第一行")},
        {"2", "0012", "2015/4/21", QStringLiteral("甲公司"), "-3.75", "1", ""},
        {"3", "=1+1", "2015/4/22", "a,b;c", "0.00", "100", QStringLiteral("单引号' 和 \" 双引号 </td>")},
    };
    return t;
}

// A cell as the office program shows it: amounts and quantities with two decimals.
QString shownInWorkbook(const ExportTable &t, int row, int column)
{
    const QString cell = t.rows.at(row).at(column);
    // Row 0 is the caption row and stays as typed even in a Money column. Below it, "1234.50"
    // reads back as "1234.50", quantity "2.5" as "2.50", "100" as "100.00", and "-3.75" is
    // unchanged.
    if (row > 0 && (t.kind(column) == K::Money || t.kind(column) == K::Quantity))
        return QString::number(cell.toDouble(), 'f', 2);
    return cell;
}

// The name follows the proposed-name pattern plus the format's default suffix, so files of
// different formats in one folder never collide, while a second write of the same format replaces
// the first. A failed write is only recorded, and the path is still returned.
QString writeFile(ExportFormat format, const ExportTable &table, const QTemporaryDir &dir)
{
    const QString path =
        dir.filePath(QStringLiteral("收据统计(统计时间2015年04月20日).") + ExportFormats::DefaultSuffix(format));
    EXPECT_TRUE(ExportWriter::Write(format, table, path));
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, which never equals the "old" content the
    // file-rule tests expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of every th and td, row by row.
QList<QStringList> htmlCells(const QByteArray &page, QString *charset)
{
    // Reads the page as XML, so the page must be well-formed; any parse error fails the test. A tr
    // starts a row, and both th and td add a cell, so caption, data and total rows read alike.
    // readElementText, in its default mode, reports nested elements inside a cell as an error.
    QList<QStringList> rows;
    QXmlStreamReader xml(page);
    QString cell;
    while (!xml.atEnd()) {
        xml.readNext();
        // Every meta element overwrites the charset, so the value comes from the last meta; a meta
        // without that attribute leaves it empty.
        if (xml.isStartElement() && xml.name() == QLatin1String("meta"))
            *charset = xml.attributes().value("charset").toString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            rows.append(QStringList());
        else if (xml.isStartElement() && (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")))
            rows.last().append(xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

// A sales result as a month-end report makes it: one voided group, a
// paying unit typed with blanks, the date condition on.
ExportTable salesReport(const QList<QStringList> &rows)
{
    // Makes default-locale formatting the same on every machine; the setting is process-wide and
    // stays for the tests that run after this one.
    QLocale::setDefault(QLocale::c());
    StatConditionSet conditions;
    // Only the receipt date and pay unit conditions are checked, so the condition line names the
    // pay unit alone. Its blanks are expected trimmed in SalesHeading, while the blanks inside the
    // source title are kept.
    for (StatCondition c : AllStatConditions)
        conditions.setChecked(c, c == StatCondition::ReceiptDate || c == StatCondition::PayUnit);
    conditions.setDates(QDate(2015, 3, 20), QDate(2015, 4, 20));
    conditions.setText(StatCondition::PayUnit, QStringLiteral("  甲公司 "));
    const StatReportSource source{QStringLiteral("Zelvan 软 件"), QDateTime(QDate(2015, 4, 20), QTime(9, 30)),
                                  QStringLiteral("alice")};
    return StatReport::Table(StatKinds::Sales(), conditions, rows, source);
}

// Columns are number, name, unit, quantity, price and amount. The second row's name marks it
// voided: the total counts three rows but sums only 5 + 1.5 = 6.5 in quantity and 50.00 + 150.00 =
// 200.00 in amount, leaving out 2 and 11.00.
const QList<QStringList> SalesRows{
    {"1", QStringLiteral("产品A"), QStringLiteral("件"), "5", "10.00", "50.00"},
    {"2", QStringLiteral("产品B（作废）"), QStringLiteral("箱"), "2", "5.50", "11.00"},
    {"3", QStringLiteral("产品C"), QStringLiteral("个"), "1.5", "100.00", "150.00"},
};

// The expected heading lines, in order: source title, period, conditions, then the time and the
// maker.
const QStringList SalesHeading{
    QStringLiteral("Zelvan 软 件"),
    QStringLiteral("统计期间：2015/3/20 至 2015/4/20"),
    QStringLiteral("统计条件：交款单位 = 甲公司"),
    QStringLiteral("制表时间：2015-04-20 09:30:00    制表人：alice"),
};

QStringList nonEmpty(QStringList cells)
{
    // Comparing with QString() also matches empty strings, so every blank cell goes. Blank cells
    // leave no text in a converted document, so both sides of a comparison drop them.
    cells.removeAll(QString());
    return cells;
}

} // namespace

TEST(ExportTest, ReportTitleBlockAndTotalRowFromTheResult)
{
    EXPECT_EQ(salesReport(SalesRows).heading, SalesHeading);
    EXPECT_EQ(
        salesReport(SalesRows).totals,
        (QStringList{QStringLiteral("合计"), QStringLiteral("共 3 条（作废 1 条未计入）"), "", "6.5", "", "200.00"}))
        << "the price is no sum; the voided group is counted, not summed";
    // With no rows the quantity total is "0" without decimals, while the amount keeps two.
    EXPECT_EQ(salesReport({}).totals,
              (QStringList{QStringLiteral("合计"), QStringLiteral("共 0 条"), "", "0", "", "0.00"}));

    // With every condition off and voided receipts included, no source title is given. The heading
    // then has only period, condition and time lines, and the empty user reads as not logged in; a
    // leap day checks the date format.
    StatConditionSet none;
    for (StatCondition c : AllStatConditions)
        none.setChecked(c, false);
    none.setIncludeVoided(true);
    const QStringList heading =
        StatReport::Heading(none, {QString(), QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)), {}});
    EXPECT_EQ(heading, (QStringList{QStringLiteral("统计期间：全部日期"), QStringLiteral("统计条件：包含作废收据"),
                                    QStringLiteral("制表时间：2016-02-29 23:59:59    制表人：（未登录）")}));
    // Column 7 is the amount and the last column the status. Summing 0.10 + 0.20 as doubles would
    // give 0.30000000000000004; the expected "0.30" also shows the voided 999.99 left out.
    const QList<QStringList> receipts{
        {"1", "R1", "", "", "", "", "", "0.10", "", "", QStringLiteral("正常")},
        {"2", "R2", "", "", "", "", "", "999.99", "", "", QStringLiteral("作废")},
        {"3", "R3", "", "", "", "", "", "0.20", "", "", QStringLiteral("正常")},
    };
    EXPECT_EQ(StatReport::TotalRow(StatKinds::Receipts(), receipts).value(7), "0.30") << "cents add up exactly";

    // The product is looked for inside names, and only the sales have it,
    // though the windows share its switch.
    StatConditionSet product = none;
    // The text carries an ordinary blank and an ideographic space (U+3000); both are trimmed.
    // Sales show a contains relation, while the receipts kind ignores the product condition and
    // reports none.
    product.setIncludeVoided(false);
    product.setChecked(StatCondition::Product, true);
    product.setText(StatCondition::Product, QStringLiteral(" 笔\u3000"));
    EXPECT_EQ(StatReport::ConditionText(product, &StatKinds::Sales()), QStringLiteral("统计条件：产品 包含 笔"));
    EXPECT_EQ(StatReport::ConditionText(product, &StatKinds::Receipts()), QStringLiteral("统计条件：无"));
}

TEST(ExportTest, WorkbookStartsWithTheTitleBlockAndEndsWithTheTotalAsNumbers)
{
    QTemporaryDir dir;
    const ExportTable table = salesReport(SalesRows);
    const QString path = writeFile(ExportFormat::Excel, table, dir);

    const QList<QStringList> cells = OfficeConverter::SheetCells(path, dir.path());
    // One title row, four heading lines, one blank separator, the caption row, three data rows and
    // the total: eleven rows, so the caption is sheet row 7, data rows 8 to 10 and the total row
    // 11.
    ASSERT_EQ(cells.size(), 1 + 4 + 1 + 4 + 1);
    EXPECT_EQ(cells.at(0).value(0), QStringLiteral("销量统计"));
    for (int i = 0; i < SalesHeading.size(); ++i)
        EXPECT_EQ(cells.at(1 + i).value(0), SalesHeading.at(i));
    EXPECT_TRUE(nonEmpty(cells.at(5)).isEmpty());
    EXPECT_EQ(cells.at(6), table.rows.at(0));
    // The quantity 5 reads back as "5.00" because the cell is formatted with two decimals; the
    // total's "6.5" likewise shows as "6.50".
    EXPECT_EQ(cells.at(7).value(3), "5.00");
    EXPECT_EQ(cells.at(10), (QStringList{QStringLiteral("合计"), QStringLiteral("共 3 条（作废 1 条未计入）"), "",
                                         "6.50", "", "200.00"}));

    const QString sheet = QString::fromUtf8(OfficeConverter::ZipMember(path, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<autoFilter ref=\"A7:F10\"/>")) << "the caption row filters the rows, not the total";
    EXPECT_TRUE(sheet.contains("topLeftCell=\"A8\"")) << "frozen under the caption row";
    EXPECT_FALSE(sheet.contains("<f>")) << "values, no formulas";
    // D11 and F11 are the quantity and amount totals. A cell tag without a t attribute holds a
    // number in SpreadsheetML.
    for (const char *number : {"D11", "F11"}) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>").arg(number)).match(sheet);
        ASSERT_TRUE(m.hasMatch()) << number;
        EXPECT_FALSE(m.captured(0).contains("t=\"")) << number << " should be a number";
    }
    QList<double> widths;
    // The min group is captured but unused; widths keep the order of the col elements, so index 0
    // is column A and index 1 column B.
    const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\"[^>]*width=\"([0-9.]+)\""));
    for (auto it = col.globalMatch(sheet); it.hasNext();)
        widths.append(it.next().captured(2).toDouble());
    ASSERT_EQ(widths.size(), 6);
    EXPECT_GT(widths.at(1), 26.0) << "as wide as the count in the total row";
    EXPECT_LT(widths.at(0), 10.0) << "a running number needs little room";
}

TEST(ExportTest, DocumentAndPageStartWithTheTitleBlockAndEndWithTheTotal)
{
    QTemporaryDir dir;
    const ExportTable table = salesReport(SalesRows);

    // Expected document text: title, the four heading lines, then each row's non-empty cells and
    // the total's non-empty cells, one paragraph each.
    QStringList expected{QStringLiteral("销量统计")};
    expected += SalesHeading;
    for (const QStringList &row : table.rows)
        expected += nonEmpty(row);
    expected += nonEmpty(table.totals);
    EXPECT_EQ(nonEmpty(OfficeConverter::DocumentLines(writeFile(ExportFormat::Word, table, dir), dir.path())),
              expected);

    const QByteArray page = fileBytes(writeFile(ExportFormat::Html, table, dir));
    QString charset;
    // The page's table is expected to hold caption, data and total rows; title and heading lie
    // outside the table, so they are checked in the raw text.
    QList<QStringList> rows = table.rows;
    rows.append(table.totals);
    EXPECT_EQ(htmlCells(page, &charset), rows);
    const QString text = QString::fromUtf8(page);
    EXPECT_TRUE(text.contains(QStringLiteral("<h1>销量统计</h1>")));
    for (const QString &line : SalesHeading)
        EXPECT_TRUE(text.contains(QStringLiteral("<p class=\"h\">") + line + "</p>")) << line.toStdString();
    EXPECT_TRUE(text.contains("<tfoot>"));
}

TEST(ExportTest, EmptyResultGivesTheTitleBlockAndAZeroTotalInEveryFormat)
{
    QTemporaryDir dir;
    const ExportTable table = salesReport({});
    const QStringList zero{QStringLiteral("合计"), QStringLiteral("共 0 条"), "", "0", "", "0.00"};

    const QList<QStringList> cells =
        OfficeConverter::SheetCells(writeFile(ExportFormat::Excel, table, dir), dir.path());
    // Same layout with no data rows: six title-block rows, caption, total. Row 3 holds the
    // condition line.
    ASSERT_EQ(cells.size(), 1 + 4 + 1 + 1 + 1);
    EXPECT_EQ(cells.at(3).value(0), SalesHeading.at(2));
    EXPECT_EQ(cells.at(6), table.rows.at(0));
    EXPECT_EQ(cells.at(7), (QStringList{QStringLiteral("合计"), QStringLiteral("共 0 条"), "", "0.00", "", "0.00"}));

    const QStringList lines =
        nonEmpty(OfficeConverter::DocumentLines(writeFile(ExportFormat::Word, table, dir), dir.path()));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("销量统计"));
    // The total has four non-empty cells, so the last four lines must be exactly those.
    EXPECT_EQ(lines.mid(lines.size() - 4), nonEmpty(zero));

    QString charset;
    EXPECT_EQ(htmlCells(fileBytes(writeFile(ExportFormat::Html, table, dir)), &charset),
              (QList<QStringList>{table.rows.at(0), zero}));
}

// Pages as pdftotext reads them, without blanks (it sets its own).
QStringList pdfPages(const QString &path)
{
    // Removing every whitespace character makes the checks independent of how the text tool spaces
    // its output; squeezed does the same to an expected string.
    QStringList pages = TestSupport::PdfPageTexts(path);
    for (QString &page : pages)
        page.remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST(ExportTest, PrintedReportRepeatsTheHeadingOnEveryPageAndEndsWithTheTotal)
{
    QTemporaryDir dir;
    // 120 rows force at least three pages. The last page must list the 120th row and the amount
    // 120 × 2.00 = 240.00.
    QList<QStringList> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append({QString::number(i), QStringLiteral("产品[%1]").arg(i), QStringLiteral("件"), "1", "2.00", "2.00"});
    const ExportTable table = salesReport(rows);
    const QStringList pages = pdfPages(writeFile(ExportFormat::Pdf, table, dir));
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The squeezed caption row must appear on every page, and so must "page p of n" counting
        // from 1.
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("序号产品名称产品单位数量单价金额")));
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("第%1页共%2页").arg(p + 1).arg(pages.size())));
        EXPECT_EQ(pages.at(p).contains(QStringLiteral("统计期间")), p == 0)
            << "the title block once, on the first page";
        EXPECT_EQ(pages.at(p).contains(QStringLiteral("共120条")), p == pages.size() - 1);
    }
    EXPECT_TRUE(pages.first().startsWith(QStringLiteral("销量统计")));
    for (const QString &line : SalesHeading)
        EXPECT_TRUE(pages.first().contains(squeezed(line))) << line.toStdString();
    EXPECT_TRUE(pages.first().contains(QStringLiteral("产品[1]"))) << "a cell with brackets prints as it stands";
    EXPECT_TRUE(pages.last().contains(QStringLiteral("产品[120]")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("240.00")));

    const QStringList empty = pdfPages(writeFile(ExportFormat::Pdf, salesReport({}), dir));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty.first().contains(squeezed(SalesHeading.at(1))));
    // The squeezed total joins label, count, quantity "0" and amount "0.00"; blank unit and price
    // cells vanish, giving "合计共0条00.00".
    EXPECT_TRUE(empty.first().contains(QStringLiteral("合计共0条00.00")));
}

TEST(ExportTest, WorkbookHoldsEveryCellWithNumbersAsNumbers)
{
    QTemporaryDir dir;
    const ExportTable table = sampleTable();
    const QString path = writeFile(ExportFormat::Excel, table, dir);

    const QList<QStringList> cells = OfficeConverter::SheetCells(path, dir.path());
    // Without title block or total the sheet holds exactly the table rows, in order.
    ASSERT_EQ(cells.size(), table.rows.size());
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows.at(r).size(); ++c)
            EXPECT_EQ(cells.at(r).value(c), shownInWorkbook(table, r, c)) << "row " << r << " column " << c;

    const QString sheet = QString::fromUtf8(OfficeConverter::ZipMember(path, "xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    const auto cellTag = [&](const QString &ref) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>").arg(ref)).match(sheet);
        return m.captured(0);
    };
    // The row-2 cells, E3 (-3.75) and F4 (100) must be numbers. B3 ("0012") and B4 ("=1+1") must
    // be text so the leading zero and the formula-like text survive; D2 holds markup characters.
    for (const char *number : {"A2", "E2", "E3", "F2", "F4"})
        EXPECT_FALSE(cellTag(number).contains("t=\""))
            << number << " should be a number: " << cellTag(number).toStdString();
    for (const char *text : {"B3", "B4", "D2"})
        EXPECT_TRUE(cellTag(text).contains("t=\"")) << text << " should be a text";
    // The value is stored as 1234.5; the two shown decimals come from the cell's format.
    EXPECT_TRUE(sheet.contains("<v>1234.5</v>"));
    EXPECT_TRUE(
        QString::fromUtf8(OfficeConverter::ZipMember(path, "xl/workbook.xml")).contains(QStringLiteral("收据统计")));
}

TEST(ExportTest, DocumentHoldsEveryCellInGridOrder)
{
    QTemporaryDir dir;
    const ExportTable table = sampleTable();
    const QString path = writeFile(ExportFormat::Word, table, dir);

    QStringList expected;
    // Every non-empty cell becomes its own paragraph in row-major order; the empty remark leaves
    // none.
    for (const QStringList &row : table.rows)
        for (const QString &cell : row)
            if (!cell.isEmpty())
                expected.append(cell);
    QStringList lines = OfficeConverter::DocumentLines(path, dir.path());
    lines.removeAll(QString());
    EXPECT_EQ(lines, expected);
}

TEST(ExportTest, PageHoldsEveryCellEscapedAndIsUtf8)
{
    QTemporaryDir dir;
    ExportTable table = sampleTable();
    const QString path = writeFile(ExportFormat::Html, table, dir);
    const QByteArray page = fileBytes(path);
    // The raw bytes must not contain the cell's markup unescaped, while the parsed cells must
    // still equal the rows exactly.
    EXPECT_FALSE(page.contains("<Co>"));
    EXPECT_FALSE(page.contains("</td>\xe4")) << "a text that looks like markup stays text";
    QString charset;
    EXPECT_EQ(htmlCells(page, &charset), table.rows);
    EXPECT_EQ(charset.toLower(), "utf-8");

    // Keeping only the caption row writes to the same path again, replacing the first page after
    // it was checked.
    table.rows = table.rows.mid(0, 1); // an empty result: the caption row only
    const QString empty = writeFile(ExportFormat::Html, table, dir);
    EXPECT_EQ(htmlCells(fileBytes(empty), &charset), table.rows);
}

TEST(ExportTest, FileThatCannotBeWrittenGivesAClearErrorAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const ExportTable table = sampleTable();
    // The read-only file, created with content "old", must survive a failed write untouched.
    const QString readOnly = dir.filePath("readonly.html");
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QDir(dir.path()).mkdir("folder.xlsx");
    // The path puts a file under a regular file, so its parent is not a folder.
    const QString notAFolder = dir.filePath("readonly.html/x.docx");

    struct Case {
        ExportFormat format;
        QString path;
        // Each case writes to one of these: the read-only file, a folder named like a workbook, a
        // path under a file, a missing parent folder, or a place under /proc where no file can be
        // created. Each must throw ExportError with that reason in its message.
        const char *reason;
    } cases[] = {
        {ExportFormat::Html, readOnly, "只读"},
        {ExportFormat::Excel, dir.filePath("folder.xlsx"), "是一个文件夹"},
        {ExportFormat::Word, notAFolder, "不是文件夹"},
        {ExportFormat::Word, dir.filePath("missing/x.docx"), "不存在"},
        {ExportFormat::Excel, QStringLiteral("/proc/x.xlsx"), "无法保存文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            ExportWriter::Write(c.format, table, c.path);
            // Reached only when Write returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ExportError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.message().toStdString();
        }
    }
    EXPECT_EQ(fileBytes(readOnly), "old");
}

// A name typed into the save dialog that is the program's own database (or
// the log beside it) would put the export in its place.
TEST(ExportTest, DatabaseFileIsNoExportTarget)
{
    // Targets are the database file, its "-wal" sidecar and a symbolic link in another folder
    // whose name looks like a page. The link shows the check follows the real file, not the name.
    TestSupport::TestDatabase database(TestSupport::Backend::Sqlite);
    const QString path = database.settings().sqliteFilePath();
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("收据.html"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString &target : {path, path + QStringLiteral("-wal"), link}) {
        SCOPED_TRACE(target.toStdString());
        try {
            ExportWriter::Write(ExportFormat::Html, sampleTable(), target);
            ADD_FAILURE() << "exported over the database";
        } catch (const ExportError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("正在使用的数据库文件")))
                << error.message().toStdString();
        }
    }
    // After the refused writes the database must still open through a normal connection check.
    EXPECT_TRUE(Database::TestConnection(3, database.settings())) << "the database is as it was";
}

TEST(ExportTest, CancelledExportLeavesTheOldFile)
{
    QTemporaryDir dir;
    ExportTable table = sampleTable();
    // 5000 copies of a data row make the write long enough to report progress more than once.
    for (int i = 0; i < 5000; ++i)
        table.rows.append(table.rows.at(1));
    for (ExportFormat format : {ExportFormat::Excel, ExportFormat::Word, ExportFormat::Html}) {
        const QString path = dir.filePath("old." + ExportFormats::DefaultSuffix(format));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        qint64 calls = 0;
        const bool written = ExportWriter::Write(format, table, path, [&](qint64 done, qint64 total) {
            EXPECT_LE(done, total);
            // The first call returns true (1 < 2) and the second false (2 < 2), so every format is
            // cancelled at its second progress report. A cancel makes Write return false rather
            // than throw, and the old content must remain.
            return ++calls < 2;
        });
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(path), "old");
    }
}

TEST(ExportTest, ProposedNameAndDialogTexts)
{
    // Month and day are zero-padded: 1 May 2015 gives 05 and 01.
    EXPECT_EQ(ExportFormats::ProposedName(QStringLiteral("销量统计"), QDate(2015, 5, 1)),
              QStringLiteral("销量统计(统计时间2015年05月01日)"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Excel), QStringLiteral("Excel文件|*.xlsx"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Word), QStringLiteral("Word文件|*.docx"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Html), QStringLiteral("Html文件|*.html"));
    EXPECT_EQ(
        ExportFormats::WithDefaultSuffix(QStringLiteral("/tmp/销量统计(统计时间2015年05月01日)"), ExportFormat::Word),
        QStringLiteral("/tmp/销量统计(统计时间2015年05月01日).docx"));
    // A name that already ends in .htm keeps it for the page format instead of getting .html
    // added.
    EXPECT_EQ(ExportFormats::WithDefaultSuffix("/tmp/a.htm", ExportFormat::Html), "/tmp/a.htm");

    const struct {
        const char *name;
        std::optional<ExportFormat> format;
    } suffixes[] = {
        {"月报.XLSX", ExportFormat::Excel},
        {"d/月报.docx", ExportFormat::Word},
        {"a.Html", ExportFormat::Html},
        {"a.htm", std::nullopt},
        {"xlsx", std::nullopt},
        {"a.xlsx.txt", std::nullopt},
    };
    for (const auto &c : suffixes)
        EXPECT_EQ(ExportFormats::FromFileName(QString::fromUtf8(c.name)), c.format) << c.name;
}

TEST(ExportTest, TheSaveDialogStartsWhereTheLastExportWent)
{
    TestSupport::ProgramFolder program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no folder remembered, the start folder is the user's documents folder.
    EXPECT_EQ(ExportFormats::StartFolder(), documents) << "before the first export";
    QTemporaryDir reports;
    // RememberFolder takes the saved file's path and keeps its folder, stored under
    // Main/ExportFolder in the INI file.
    ExportFormats::RememberFolder(QDir(reports.path()).filePath(QStringLiteral("四月.xlsx")));
    EXPECT_EQ(ExportFormats::StartFolder(), reports.path());
    EXPECT_EQ(IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("ExportFolder"), QString()),
              reports.path());
    ASSERT_TRUE(reports.remove());
    // Once the remembered folder is removed, the start folder falls back to documents.
    EXPECT_EQ(ExportFormats::StartFolder(), documents) << "a folder that is gone";
}

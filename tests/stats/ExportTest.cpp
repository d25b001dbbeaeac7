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

ExportTable sampleTable()
{
    ExportTable t;
    t.title = QStringLiteral("收据统计");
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
    if (row > 0 && (t.kind(column) == K::Money || t.kind(column) == K::Quantity))
        return QString::number(cell.toDouble(), 'f', 2);
    return cell;
}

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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of every th and td, row by row.
QList<QStringList> htmlCells(const QByteArray &page, QString *charset)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(page);
    QString cell;
    while (!xml.atEnd()) {
        xml.readNext();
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

} // namespace

TEST(ExportTest, WorkbookHoldsEveryCellWithNumbersAsNumbers)
{
    QTemporaryDir dir;
    const ExportTable table = sampleTable();
    const QString path = writeFile(ExportFormat::Excel, table, dir);

    const QList<QStringList> cells = OfficeConverter::SheetCells(path, dir.path());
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
    for (const char *number : {"A2", "E2", "E3", "F2", "F4"})
        EXPECT_FALSE(cellTag(number).contains("t=\""))
            << number << " should be a number: " << cellTag(number).toStdString();
    for (const char *text : {"B3", "B4", "D2"})
        EXPECT_TRUE(cellTag(text).contains("t=\"")) << text << " should be a text";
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
    EXPECT_FALSE(page.contains("<Co>"));
    EXPECT_FALSE(page.contains("</td>\xe4")) << "a text that looks like markup stays text";
    QString charset;
    EXPECT_EQ(htmlCells(page, &charset), table.rows);
    EXPECT_EQ(charset.toLower(), "utf-8");

    table.rows = table.rows.mid(0, 1); // an empty result: the caption row only
    const QString empty = writeFile(ExportFormat::Html, table, dir);
    EXPECT_EQ(htmlCells(fileBytes(empty), &charset), table.rows);
}

TEST(ExportTest, FileThatCannotBeWrittenGivesAClearErrorAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const ExportTable table = sampleTable();
    const QString readOnly = dir.filePath("readonly.html");
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QDir(dir.path()).mkdir("folder.xlsx");
    const QString notAFolder = dir.filePath("readonly.html/x.docx");

    struct Case {
        ExportFormat format;
        QString path;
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
            ADD_FAILURE() << "no error";
        } catch (const ExportError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.message().toStdString();
        }
    }
    EXPECT_EQ(fileBytes(readOnly), "old");
}

TEST(ExportTest, CancelledExportLeavesTheOldFile)
{
    QTemporaryDir dir;
    ExportTable table = sampleTable();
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
            return ++calls < 2;
        });
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(path), "old");
    }
}

TEST(ExportTest, ProposedNameAndDialogTexts)
{
    EXPECT_EQ(ExportFormats::ProposedName(QStringLiteral("销量统计"), QDate(2015, 5, 1)),
              QStringLiteral("销量统计(统计时间2015年05月01日)"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Excel), QStringLiteral("Excel文件|*.xlsx"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Word), QStringLiteral("Word文件|*.docx"));
    EXPECT_EQ(ExportFormats::Filter(ExportFormat::Html), QStringLiteral("Html文件|*.html"));
    EXPECT_EQ(
        ExportFormats::WithDefaultSuffix(QStringLiteral("/tmp/销量统计(统计时间2015年05月01日)"), ExportFormat::Word),
        QStringLiteral("/tmp/销量统计(统计时间2015年05月01日).docx"));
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
    EXPECT_EQ(ExportFormats::StartFolder(), documents) << "before the first export";
    QTemporaryDir reports;
    ExportFormats::RememberFolder(QDir(reports.path()).filePath(QStringLiteral("四月.xlsx")));
    EXPECT_EQ(ExportFormats::StartFolder(), reports.path());
    EXPECT_EQ(IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("ExportFolder"), QString()),
              reports.path());
    ASSERT_TRUE(reports.remove());
    EXPECT_EQ(ExportFormats::StartFolder(), documents) << "a folder that is gone";
}

/*
 * Turns an ExportTable into an .xlsx file through libxlsxwriter in constant-memory mode, so rows
 * stream to a temporary file and must be written top to bottom. Write checks the sheet limits,
 * creates the formats and sizes the columns. It then writes an optional title block, the caption
 * row, the data rows and a total row, in that order. A WorkbookCloser owns the open workbook until
 * the explicit close at the end, so a thrown ExportError or a stop from the progress callback
 * still closes the file. Every text cell passes through cellText, which makes it XML-safe and cuts
 * it to the cell limit.
 */
#include "stats/XlsxExport.h"

#include "stats/ExportCells.h"
#include "stats/ExportError.h"

#include <QDir>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace XlsxExport {

namespace {

// Sheet limits of the xlsx format: rows per sheet, columns per sheet and characters per cell.
// Write refuses a table beyond the first two, and cellText cuts text beyond the third.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr int MaxCellChars = 32767;
// Progress is reported once per this many rows, at r = 0, 2000, 4000 and so on.
constexpr qint64 ProgressStep = 2000;

// Closes (and so writes) the workbook unless it was handed on.
struct WorkbookCloser {
    // Set to null once Write closes the workbook itself, so the destructor does not close it a
    // second time.
    lxw_workbook *workbook;
    ~WorkbookCloser()
    {
        if (workbook)
            workbook_close(workbook);
    }
};

// Strips the characters a sheet name may not hold ([ ] : * ? / and backslash), trims the result
// and keeps at most 31 characters. A title left empty gives "Sheet1". For example, "收据/统计" becomes
// "收据统计".
QString sheetName(const QString &title)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString name = title;
    name.remove(forbidden);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// The text is cut after XmlSafe, so the limit applies to the text actually written. The count is
// in UTF-16 units.
QByteArray cellText(const QString &text)
{
    QString safe = ExportCells::XmlSafe(text);
    if (safe.size() > MaxCellChars)
        safe.truncate(MaxCellChars);
    return safe.toUtf8();
}

// The width a cell's text needs in Excel's character units: a CJK
// character takes two.
double textWidth(const QString &text)
{
    // For example, "A收据" gives 1 + 2 + 2 = 5.
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2.0 : 1.0;
    return width;
}

// Starts at 4 so that empty columns stay visible. It takes the widest cell of any row (the caption
// row included) and of the total row, adds 3 and caps the result at 80. A widest cell of "合计金额"
// gives 8 + 3 = 11.
double columnWidth(const ExportTable &table, int column)
{
    double width = 4.0;
    for (const QStringList &row : table.rows)
        if (column < row.size())
            width = std::max(width, textWidth(row.at(column)));
    if (column < table.totals.size())
        width = std::max(width, textWidth(table.totals.at(column)));
    // Room for the filter button beside the heading and a little air.
    return std::min(width + 3.0, 80.0);
}

// Turns any libxlsxwriter error into an ExportError that carries the library's message; the
// exception unwinds through WorkbookCloser.
void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("写入Excel文件失败：%1").arg(QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress)
{
    const int columns = table.columnCount();
    // The 3 covers the title caption, the blank row and the total row. The heading lines and the
    // table rows, caption row included, make up the rest.
    if (table.rows.size() + table.heading.size() + 3 > MaxRows)
        throw ExportError(QStringLiteral("记录太多：Excel工作表最多只能容纳 %1 行。").arg(MaxRows));
    if (columns > MaxColumns)
        throw ExportError(QStringLiteral("列太多：Excel工作表最多只能容纳 %1 列。").arg(MaxColumns));

    const QByteArray file = QDir::toNativeSeparators(path).toUtf8();
    // Kept as a named buffer because options.tmpdir points into it.
    QByteArray tmp = QDir::toNativeSeparators(QDir::tempPath()).toUtf8();
    lxw_workbook_options options{};
    // Rows go straight to a temporary file instead of staying in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        throw ExportError(QStringLiteral("无法创建Excel文件。"));
    WorkbookCloser closer{workbook};

    // Kept as a named buffer because properties.title points into it during the call below.
    QByteArray title = table.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(workbook, &properties);

    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName(table.title).toUtf8().constData());
    if (!sheet)
        throw ExportError(QStringLiteral("无法创建Excel工作表。"));

    // Formats belong to the workbook: header for the caption row, decimal and integer for numbers
    // and text for everything else. The bold variants serve the title and the totals.
    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(header, 0xDDE6F3);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format *text = workbook_add_format(workbook);
    format_set_border(text, LXW_BORDER_THIN);
    format_set_align(text, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *decimal = workbook_add_format(workbook);
    format_set_num_format(decimal, "0.00");
    format_set_border(decimal, LXW_BORDER_THIN);
    format_set_align(decimal, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *integer = workbook_add_format(workbook);
    format_set_num_format(integer, "0");
    format_set_align(integer, LXW_ALIGN_CENTER);
    format_set_align(integer, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(integer, LXW_BORDER_THIN);

    lxw_format *titleFormat = workbook_add_format(workbook);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format *totalText = workbook_add_format(workbook);
    format_set_bold(totalText);
    format_set_border(totalText, LXW_BORDER_THIN);
    format_set_align(totalText, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *totalNumber = workbook_add_format(workbook);
    format_set_bold(totalNumber);
    format_set_num_format(totalNumber, "0.00");
    format_set_border(totalNumber, LXW_BORDER_THIN);
    format_set_align(totalNumber, LXW_ALIGN_VERTICAL_CENTER);

    // Columns as wide as their widest cell; the title block spills over freely.
    for (int c = 0; c < columns; ++c)
        check(worksheet_set_column(sheet, c, c, columnWidth(table, c), nullptr));

    // The title block, written only for a table that has one: the caption,
    // then its lines, then a blank row before the table.
    lxw_row_t first = 0;
    // first ends as the sheet row of the caption row. It stays 0 without a heading; otherwise it
    // counts the caption, the heading lines and the blank row, so 2 lines give first = 4.
    if (!table.heading.isEmpty()) {
        check(worksheet_write_string(sheet, first++, 0, cellText(table.title).constData(), titleFormat));
        for (const QString &line : table.heading)
            check(worksheet_write_string(sheet, first++, 0, cellText(line).constData(), nullptr));
        ++first;
    }
    // A column not of kind Text is written as a number when ExportCells::Number parses its cell.
    // An unparsable cell or a Text cell becomes a string, or a bordered blank when it is empty, so
    // the table's borders stay unbroken.
    const auto writeCell = [&](lxw_row_t r, int c, const QString &cell, StatColumnKind kind, lxw_format *numberFormat,
                               lxw_format *textFormat) {
        if (kind != StatColumnKind::Text) {
            if (const std::optional<double> number = ExportCells::Number(cell)) {
                check(worksheet_write_number(sheet, r, lxw_col_t(c), *number, numberFormat));
                return;
            }
        }
        if (cell.isEmpty())
            check(worksheet_write_blank(sheet, r, lxw_col_t(c), textFormat));
        else
            check(worksheet_write_string(sheet, r, lxw_col_t(c), cellText(cell).constData(), textFormat));
    };

    // last is the sheet row of the final table row, where the table's rows start with the caption
    // row. For example, first = 4 and 10 rows (caption plus 9) give last = 13. The max keeps the
    // subtraction from going below zero for an empty table.
    const lxw_row_t last = first + lxw_row_t(std::max<qsizetype>(table.rows.size(), 1) - 1);
    if (!table.rows.isEmpty()) {
        // The caption row stays in sight and filters the rows; the total row
        // lies outside the filter so that sorting leaves it last.
        worksheet_freeze_panes(sheet, first + 1, 0);
        // An autofilter needs at least one column.
        if (columns > 0)
            check(worksheet_autofilter(sheet, first, 0, last, lxw_col_t(columns - 1)));
    }

    const qint64 total = table.rows.size();
    for (int r = 0; r < table.rows.size(); ++r) {
        // A false from progress stops here. Returning lets WorkbookCloser close the partly written
        // file.
        if (progress && r % ProgressStep == 0 && !progress(r, total)) {
            return false;
        }
        const lxw_row_t at = first + lxw_row_t(r);
        const QStringList &row = table.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QString &cell = row.at(c);
            // Row 0 of the table is its caption row, written in the header format whatever the
            // column's kind.
            if (r == 0) {
                check(worksheet_write_string(sheet, at, lxw_col_t(c), cellText(cell).constData(), header));
                continue;
            }
            const StatColumnKind kind = table.kind(c);
            // Running numbers take the integer format; other numeric kinds take two decimals.
            writeCell(at, c, cell, kind, kind == StatColumnKind::RunningNumber ? integer : decimal, text);
        }
    }
    if (!table.rows.isEmpty()) {
        for (int c = 0; c < table.totals.size(); ++c) {
            // Only summed columns hold numbers here: "合计" and the count stay texts.
            const bool summed = c < table.columns.size() && table.columns.at(c).summed;
            writeCell(last + 1, c, table.totals.at(c), summed ? table.kind(c) : StatColumnKind::Text, totalNumber,
                      totalText);
        }
    }

    // Closed here rather than by the closer, so that a failure to save can be reported. The
    // pointer is nulled first so the destructor does not close the workbook again.
    closer.workbook = nullptr;
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("保存Excel文件失败：%1").arg(QString::fromUtf8(lxw_strerror(closed))));
    // A final call reports completion with the full count.
    if (progress)
        progress(total, total);
    return true;
}

} // namespace XlsxExport

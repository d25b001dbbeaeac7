/*
 * Turns an ExportTable into a report template and a matching data set, then lays them out as pages
 * or writes them as a PDF. Template sizes the page from the grid's width and scales every column
 * to the text width. It then stacks the bands: title block, caption row, framed data rows, an
 * optional total row, an optional chart and the page-number footer. Data fills the datasets
 * "Title", "Rows" and "Total" whose fields (c0.., Caption, L0..) those bands name. Both must be
 * built from the same table so that the field names and the column count line up, as Document
 * does.
 */
#include "stats/StatReportDocument.h"

#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include <QBuffer>
#include <QDateTime>
#include <algorithm>

namespace StatReportDocument {

namespace {

// A4 in millimetres; the grid's widths are pixels at 96 per inch, so one pixel is 25.4 / 96 ≈
// 0.2646 mm.
constexpr double PortraitWidth = 210;
constexpr double PortraitHeight = 297;
constexpr double Margin = 12;
constexpr double MillimetresPerPixel = 25.4 / 96.0;
constexpr double RowHeight = 6;
constexpr double CaptionHeight = 9;
constexpr double LineHeight = 5;
constexpr double FooterHeight = 8;

const QString RowsSet = QStringLiteral("Rows");
const QString TotalSet = QStringLiteral("Total");
const QString TitleSet = QStringLiteral("Title");

// The field of column c: 0 gives "c0", 3 gives "c3", in every dataset that carries cells.
QString field(int column)
{
    return QStringLiteral("c%1").arg(column);
}

QString fieldExpression(const QString &set, const QString &name)
{
    // The bracketed reference that a text object prints: set "Rows" and name "c2" give
    // [Rows."c2"].
    return QStringLiteral("[%1.\"%2\"]").arg(set, name);
}

ReportHAlign alignment(StatColumnKind kind)
{
    switch (kind) {
    case StatColumnKind::RunningNumber:
        return ReportHAlign::Center;
    case StatColumnKind::Quantity:
    case StatColumnKind::Money:
        return ReportHAlign::Right;
    case StatColumnKind::Text:
        break;
    }
    return ReportHAlign::Left;
}

double gridWidth(const ExportTable &table)
{
    // The grid's total pixel width in millimetres: 400 px gives about 105.8 mm.
    double pixels = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        pixels += table.width(c);
    return pixels * MillimetresPerPixel;
}

// One framed cell per column over a dataset's fields.
ReportBand cellBand(const ExportTable &table, ReportBandType type, const QString &set, const QString &prefix,
                    const QList<double> &widths, bool heading)
{
    ReportBand band;
    band.type = type;
    band.name = prefix;
    // A heading row is one millimetre taller than a data row (7 against 6).
    band.height = heading ? RowHeight + 1 : RowHeight;
    // Only a data band repeats over a dataset; the page header reads the one Title row through its
    // field references.
    if (type == ReportBandType::MasterData)
        band.dataSet = set;
    double x = 0;
    for (int c = 0; c < widths.size(); ++c) {
        // A blank either side keeps texts off the frame.
        ReportObject cell = ReportObject::makeText(prefix + QString::number(c), QRectF(x, 0, widths.at(c), band.height),
                                                   u' ' + fieldExpression(set, field(c)) + u' ');
        cell.font.size = 9;
        // The heading row and the total row print bold; ordinary rows print plain.
        cell.font.bold = heading || set == TotalSet;
        cell.hAlign = heading ? ReportHAlign::Center : alignment(table.kind(c));
        cell.vAlign = ReportVAlign::Center;
        cell.shrinkToFit = true;
        cell.frameSides = FrameAll;
        cell.lineWidth = 0.2;
        if (heading)
            cell.fillColor = QColor(0xDD, 0xE6, 0xF3);
        else if (set == TotalSet)
            cell.fillColor = QColor(0xEE, 0xF1, 0xF5);
        band.objects.append(cell);
        x += widths.at(c);
    }
    return band;
}

} // namespace

ReportTemplate Template(const ExportTable &table)
{
    ReportTemplate report;
    const double portraitText = PortraitWidth - 2 * Margin;
    // Portrait text is 186 mm wide, so the page turns when the grid exceeds 213.9 mm. For example,
    // 900 px is 238.1 mm, which gives landscape, where the text width becomes 273 mm.
    const bool landscape = gridWidth(table) > portraitText * 1.15;
    report.page.width = landscape ? PortraitHeight : PortraitWidth;
    report.page.height = landscape ? PortraitWidth : PortraitHeight;
    report.page.marginLeft = report.page.marginRight = Margin;
    report.page.marginTop = report.page.marginBottom = Margin;
    const double textWidth = report.page.width - 2 * Margin;

    // At least one column, so an empty table still gets one cell; the divisor is at least 1 mm, so
    // a zero-width grid cannot divide by zero.
    const int columns = std::max(1, table.columnCount());
    // Stretches or shrinks every column by the same factor so that the row fills the text width
    // exactly: 238.1 mm on a 273 mm landscape text width gives a scale of about 1.147.
    const double scale = textWidth / std::max(1.0, gridWidth(table));
    QList<double> widths;
    for (int c = 0; c < columns; ++c)
        widths.append(table.width(c) * MillimetresPerPixel * scale);

    ReportBand title;
    title.type = ReportBandType::ReportTitle;
    title.name = QStringLiteral("ReportTitle");
    ReportObject caption =
        ReportObject::makeText(QStringLiteral("TitleCaption"), QRectF(0, 0, textWidth, CaptionHeight),
                               fieldExpression(TitleSet, QStringLiteral("Caption")));
    caption.font.size = 16;
    caption.font.bold = true;
    caption.hAlign = ReportHAlign::Center;
    caption.vAlign = ReportVAlign::Center;
    title.objects.append(caption);
    // Each heading line sits 5 mm under the one before, below the 9 mm caption. Two lines make the
    // title band 9 + 10 + 2 = 21 mm tall.
    double y = CaptionHeight;
    for (int i = 0; i < table.heading.size(); ++i) {
        ReportObject line =
            ReportObject::makeText(QStringLiteral("TitleLine%1").arg(i), QRectF(0, y, textWidth, LineHeight),
                                   fieldExpression(TitleSet, QStringLiteral("L%1").arg(i)));
        line.font.size = 9.5;
        line.vAlign = ReportVAlign::Center;
        line.shrinkToFit = true;
        title.objects.append(line);
        y += LineHeight;
    }
    title.height = y + 2;
    report.bands.append(title);

    // The caption row is the title dataset's fields c0.., so that headings
    // with brackets print as they stand too.
    report.bands.append(cellBand(table, ReportBandType::PageHeader, TitleSet, QStringLiteral("Head"), widths, true));
    // cellBand names its band after the cell prefix, so the header band is renamed here.
    report.bands.last().name = QStringLiteral("PageHeader");
    report.bands.append(cellBand(table, ReportBandType::MasterData, RowsSet, QStringLiteral("Cell"), widths, false));
    // The total row as a one-row dataset of its own: it follows the last row,
    // and gives an empty result a page of its own to print.
    if (!table.totals.isEmpty())
        report.bands.append(
            cellBand(table, ReportBandType::MasterData, TotalSet, QStringLiteral("Total"), widths, false));

    // The chart the window shows stands under its table, as wide as the
    // text and as tall as its proportions ask, within one page.
    if (!table.chart.isNull()) {
        ReportBand summary;
        summary.type = ReportBandType::Summary;
        summary.name = QStringLiteral("Chart");
        // The chart may fill one page at most: portrait gives 297 − 24 − 8 − 4 = 261 mm, below the
        // 4 mm gap over the picture.
        const double usable = report.page.height - 2 * Margin - FooterHeight - 4;
        // The height follows the picture's proportions at the full text width, for example 186 mm
        // × 600 / 800 = 139.5 mm, capped at the usable height. The width is at least 1 so that a
        // zero-width image cannot divide.
        const double height = std::min(usable, textWidth * table.chart.height() / std::max(1, table.chart.width()));
        ReportObject picture =
            ReportObject::makePicture(QStringLiteral("ChartPicture"), QRectF(0, 4, textWidth, height));
        picture.keepAspectRatio = true;
        // The PNG bytes are written straight into the picture object's image data through the
        // buffer.
        QBuffer png(&picture.imageData);
        png.open(QIODevice::WriteOnly);
        table.chart.save(&png, "PNG");
        summary.height = height + 4;
        summary.objects.append(picture);
        report.bands.append(summary);
    }

    ReportBand footer;
    footer.type = ReportBandType::PageFooter;
    footer.name = QStringLiteral("PageFooter");
    footer.height = FooterHeight;
    ReportObject pages = ReportObject::makeText(QStringLiteral("PageNumber"), QRectF(0, 2, textWidth, FooterHeight - 2),
                                                QStringLiteral("第 [Page] 页 共 [TotalPages] 页"));
    pages.font.size = 9;
    pages.hAlign = ReportHAlign::Center;
    footer.objects.append(pages);
    report.bands.append(footer);
    return report;
}

ReportData Data(const ExportTable &table)
{
    // Same column floor as Template, so a table without columns still has one field c0 for the one
    // cell.
    const int columns = std::max(1, table.columnCount());
    QStringList cellFields;
    for (int c = 0; c < columns; ++c)
        cellFields.append(field(c));
    // Pads each row with empty strings, or cuts it, to exactly `columns` values, so that rows
    // shorter than the grid still fill every field.
    const auto values = [columns](const QStringList &row) {
        QList<QVariant> out;
        out.reserve(columns);
        for (int c = 0; c < columns; ++c)
            out.append(row.value(c));
        return out;
    };

    ReportData data;
    QStringList titleFields = cellFields;
    titleFields.append(QStringLiteral("Caption"));
    for (int i = 0; i < table.heading.size(); ++i)
        titleFields.append(QStringLiteral("L%1").arg(i));
    ReportDataSet title(TitleSet, titleFields);
    // The table's first row is its caption row. It goes into the Title set's c0.. fields, followed
    // by Caption and one L field per heading line. With no rows at all, the caption cells stay
    // empty.
    QList<QVariant> titleRow = values(table.rows.value(0));
    titleRow.append(table.title);
    for (const QString &line : table.heading)
        titleRow.append(line);
    title.addRow(titleRow);
    data.add(std::move(title));

    ReportDataSet rows(RowsSet, cellFields);
    // Data rows start after the caption row, so a table holding only its caption row gives an
    // empty Rows set.
    for (qsizetype r = 1; r < table.rows.size(); ++r)
        rows.addRow(values(table.rows.at(r)));
    data.add(std::move(rows));
    // The Total set exists only when Template also added a band for it.
    if (!table.totals.isEmpty()) {
        ReportDataSet total(TotalSet, cellFields);
        total.addRow(values(table.totals));
        data.add(std::move(total));
    }
    // The moment the data is built.
    data.printTime = QDateTime::currentDateTime();
    return data;
}

ReportDocument Document(const ExportTable &table)
{
    // Template and Data read the same table, so the fields and the column count that both derive
    // agree.
    return ReportLayout::run(Template(table), Data(table));
}

void WritePdf(const ExportTable &table, const QString &path)
{
    // The table's title goes along with the file as its document title.
    ReportOutput::writePdfFile(Document(table), path, table.title);
}

} // namespace StatReportDocument

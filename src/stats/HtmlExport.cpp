/*
 * Builds the HTML page as text and streams it to the file through a UTF-8 buffer that is written
 * out whenever it reaches 1 MiB. The head carries the stylesheet; then come the title block when
 * heading lines exist, a colgroup of screen widths, the caption row in thead, the data rows in
 * tbody and the totals in tfoot. Every text passes through Escaped, which first removes characters
 * XML cannot carry. Progress is checked every 2000 rows.
 */
#include "stats/HtmlExport.h"

#include "stats/ExportCells.h"
#include "stats/ExportError.h"

#include <QFile>

namespace HtmlExport {

namespace {
// Rows between progress checks; each check also moves the pending page text into the buffer.
constexpr qint64 ProgressStep = 2000;
constexpr qsizetype FlushSize = 1 << 20;

// Running numbers are centred and quantities and money right-aligned through the stylesheet's
// classes; text cells get no class.
QString cellStart(StatColumnKind kind)
{
    switch (kind) {
    case StatColumnKind::RunningNumber:
        return QStringLiteral("<td class=\"c\">");
    case StatColumnKind::Quantity:
    case StatColumnKind::Money:
        return QStringLiteral("<td class=\"n\">");
    case StatColumnKind::Text:
        break;
    }
    return QStringLiteral("<td>");
}
} // namespace

QString Escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    // XmlSafe runs first, so the output holds no control characters; the apostrophe is written as
    // a numeric reference, which both HTML and XML readers take.
    for (const QChar c : ExportCells::XmlSafe(text)) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportError(QStringLiteral("无法创建Html文件。"));
    // Every row gets columnCount cells, so short rows are padded with empty cells.
    const int columns = table.columnCount();
    const QString title = Escaped(table.title);

    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>") + title
            + QStringLiteral("</title>\n<style>\n"
                             "body{font-family:\"Microsoft YaHei\",\"Noto Sans CJK SC\",\"SimSun\",sans-serif;"
                             "font-size:14px;margin:16px}\n"
                             "table{border-collapse:collapse}\n"
                             "th,td{border:1px solid #999;padding:3px 8px;white-space:pre-wrap}\n"
                             "th{background:#dde6f3;position:sticky;top:0}\n"
                             "tbody tr:nth-child(even){background:#f5f7fa}\n"
                             "td.n{text-align:right}\ntd.c{text-align:center}\n"
                             "tfoot td{font-weight:bold;background:#eef1f5}\n"
                             "h1{font-size:20px;margin:0 0 6px}\np.h{margin:2px 0}\n"
                             "</style>\n</head>\n<body>\n");
    // The h1 title appears only with a heading block; without one the title is only in the title
    // element.
    if (!table.heading.isEmpty()) {
        page += QStringLiteral("<h1>") + title + QStringLiteral("</h1>\n");
        for (const QString &line : table.heading)
            page += QStringLiteral("<p class=\"h\">") + Escaped(line) + QStringLiteral("</p>\n");
    }
    page += QStringLiteral("<table>\n<colgroup>");
    for (int c = 0; c < columns; ++c)
        page += QStringLiteral("<col style=\"width:%1px\"/>").arg(table.width(c));
    page += QStringLiteral("</colgroup>\n");

    QByteArray buffer;
    // Appends page to the byte buffer and clears page. The buffer is written when forced or once
    // it holds at least 1 MiB, and a short write throws.
    const auto flush = [&](bool force) {
        buffer += page.toUtf8();
        page.clear();
        if ((force || buffer.size() >= FlushSize) && !buffer.isEmpty()) {
            if (file.write(buffer) != buffer.size())
                throw ExportError(QStringLiteral("写入Html文件失败，磁盘可能已满。"));
            buffer.clear();
        }
    };

    const qint64 total = table.rows.size();
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // At r = 0 the report is (0, total). A false from progress returns at once and leaves a
        // partial file, which ExportWriter never commits.
        if (r % ProgressStep == 0) {
            flush(false);
            if (progress && !progress(r, total))
                return false;
        }
        const QStringList &row = table.rows.at(r);
        // The first row is the caption row, written as th cells inside thead; tbody opens right
        // after it.
        if (r == 0) {
            page += QStringLiteral("<thead><tr>");
            for (int c = 0; c < columns; ++c)
                page +=
                    QStringLiteral("<th>") + Escaped(c < row.size() ? row.at(c) : QString()) + QStringLiteral("</th>");
            page += QStringLiteral("</tr></thead>\n<tbody>\n");
            continue;
        }
        page += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c) {
            page += cellStart(table.kind(c));
            // Cells missing from a short row still get an empty td.
            if (c < row.size())
                page += Escaped(row.at(c));
            page += QStringLiteral("</td>");
        }
        page += QStringLiteral("</tr>\n");
    }
    // With no rows at all no thead was written, so tbody is opened here to keep the tags paired.
    if (table.rows.isEmpty())
        page += QStringLiteral("<tbody>\n");
    page += QStringLiteral("</tbody>\n");
    if (!table.totals.isEmpty()) {
        page += QStringLiteral("<tfoot><tr>");
        for (int c = 0; c < columns; ++c)
            page += cellStart(table.kind(c)) + Escaped(table.totals.value(c)) + QStringLiteral("</td>");
        page += QStringLiteral("</tr></tfoot>\n");
    }
    page += QStringLiteral("</table>\n</body>\n</html>\n");
    flush(true);
    // Flushing explicitly lets a full disk be reported here instead of being lost in close.
    if (!file.flush())
        throw ExportError(QStringLiteral("写入Html文件失败，磁盘可能已满。"));
    file.close();
    // The final report is total of total, made after the file is complete.
    if (progress)
        progress(total, total);
    return true;
}

} // namespace HtmlExport

/*
 * Turns an ExportTable into the in-memory parts of a .docx package. build() makes the document
 * part first, because only that step reports progress and can be cancelled. It then appends the
 * fixed content-type, relationship, style and property parts, and the document part last.
 * documentXml picks portrait or landscape from the summed column widths and scales the columns to
 * the text width. It writes the optional title and heading, then the table with its repeating
 * caption row, body rows, optional totals row and page settings. All cell text passes through
 * appendRuns and appendEscaped.
 */
#include "stats/DocxDocument.h"

#include "stats/ExportCells.h"

#include <QDateTime>

namespace {

// Progress is reported, and a cancel checked, at row 0 and every 2000 rows after it.
constexpr qint64 ProgressStep = 2000;
// 1440 twips to the inch divided by 96 pixels gives 15.
constexpr int TwipsPerPixel = 15; // 96 pixels to the inch
constexpr int PageShort = 11906;  // A4 in twips
constexpr int PageLong = 16838;
// The same 1134 appears as a literal in the page margins written at the end of documentXml, so the
// two must change together.
constexpr int Margin = 1134; // 2 cm

const char XmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char WordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Escapes byte by byte on the UTF-8 form: the four special characters are ASCII and never occur
// inside a multi-byte sequence, so every other byte passes through unchanged. Apostrophes are left
// as they are. Every use in this file puts the result in element text. Characters that are invalid
// in XML are not removed here, which is why callers pass XmlSafe output.
void appendEscaped(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The runs of one cell: line breaks and tabs become Word's own elements.
void appendRuns(QByteArray &out, const QString &text, bool bold);

// A body cell: running numbers centred, numbers to the right.
void appendCell(QByteArray &out, StatColumnKind kind, const QString &cell, bool bold)
{
    // The style ids C and R are defined in word/styles.xml, which build() writes; renaming either
    // there must be mirrored here and in the caption row.
    switch (kind) {
    case StatColumnKind::RunningNumber:
        out += "<w:tc><w:p><w:pPr><w:pStyle w:val=\"C\"/></w:pPr>";
        break;
    case StatColumnKind::Quantity:
    case StatColumnKind::Money:
        out += "<w:tc><w:p><w:pPr><w:pStyle w:val=\"R\"/></w:pPr>";
        break;
    // Text cells take no paragraph style, so the Normal style applies.
    case StatColumnKind::Text:
        out += "<w:tc><w:p>";
        break;
    }
    appendRuns(out, cell, bold);
    out += "</w:p></w:tc>";
}

void appendRuns(QByteArray &out, const QString &text, bool bold)
{
    // XmlSafe runs before the empty check, so a cell that is empty after it writes no run at all
    // and its paragraph stays empty.
    const QString safe = ExportCells::XmlSafe(text);
    if (safe.isEmpty())
        return;
    // The whole cell is one run; bold is set once in its properties and covers every text, break
    // and tab element inside it.
    out += bold ? "<w:r><w:rPr><w:b/></w:rPr>" : "<w:r>";
    QString piece;
    // Text collects in piece until a break or tab. flush writes it as one w:t with
    // xml:space="preserve" so leading and trailing spaces are kept, and it skips empty pieces so
    // consecutive breaks produce no empty w:t.
    const auto flush = [&] {
        if (piece.isEmpty())
            return;
        out += "<w:t xml:space=\"preserve\">";
        appendEscaped(out, piece);
        out += "</w:t>";
        piece.clear();
    };
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const QChar c = safe.at(i);
        if (c == u'\r' || c == u'\n') {
            flush();
            // CR LF counts as one break, and a lone CR or LF counts as one too. Example:
            // "a\r\nb\n\nc" gives a, br, b, br, br, c.
            if (c == u'\r' && i + 1 < safe.size() && safe.at(i + 1) == u'\n')
                ++i;
            out += "<w:br/>";
        } else if (c == u'\t') {
            flush();
            out += "<w:tab/>";
        } else {
            piece += c;
        }
    }
    flush();
    out += "</w:r>";
}

// Builds one child of tblBorders; side is the element name, so "top" yields <w:top w:val="single"
// .../>.
QByteArray border(const char *side)
{
    return QByteArray("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"808080\"/>";
}

} // namespace

// Only a reference to table is kept, so the table must outlive this object and stay unchanged
// until build() has run.
DocxDocument::DocxDocument(const ExportTable &table) : m_table(table)
{
}

bool DocxDocument::build(const ExportProgress &progress)
{
    // Clearing first means a repeated build never keeps old parts, and after a cancel parts() is
    // empty.
    m_parts.clear();
    bool cancelled = false;
    QByteArray document = documentXml(progress, &cancelled);
    if (cancelled)
        return false;

    // Every part added below must be covered here, either by the rels and xml defaults or by an
    // Override for the main parts; a new part needs a matching entry.
    m_parts.append(
        {QStringLiteral("[Content_Types].xml"),
         QByteArray(XmlHead)
             + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
               "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
               "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/"
               "vnd.openxmlformats-package.core-properties+xml\"/>"
               "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
               "</Types>"});
    // The package relationships point to the main document and to both property parts.
    m_parts.append({QStringLiteral("_rels/.rels"),
                    QByteArray(XmlHead)
                        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/officeDocument\" Target=\"word/document.xml\"/>"
                          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                          "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                          "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
                          "</Relationships>"});
    // The document's own relationships list only styles.xml, so document.xml can refer to no other
    // related part.
    m_parts.append({QStringLiteral("word/_rels/document.xml.rels"),
                    QByteArray(XmlHead)
                        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/styles\" Target=\"styles.xml\"/>"
                          "</Relationships>"});
    // Defaults: Calibri with 宋体 for East Asian text, size 20 half-points (10 pt), no space after
    // paragraphs and single line spacing (240, auto). R and C are the right-aligned and centred
    // paragraph styles used by the cells. TableNormal gives cells 108-twip left and right margins.
    m_parts.append(
        {QStringLiteral("word/styles.xml"),
         QByteArray(XmlHead) + "<w:styles xmlns:w=\"" + WordNs + "\">"
             + "<w:docDefaults><w:rPrDefault><w:rPr>"
               "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:eastAsia=\""
             + QStringLiteral("宋体").toUtf8()
             + "\" w:cs=\"Calibri\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
               "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault>"
               "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
               "</w:pPr></w:pPrDefault></w:docDefaults>"
               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
               "</w:style>"
               "<w:style w:type=\"paragraph\" w:styleId=\"R\"><w:name w:val=\"Cell Number\"/>"
               "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"right\"/></w:pPr></w:style>"
               "<w:style w:type=\"paragraph\" w:styleId=\"C\"><w:name w:val=\"Cell Centre\"/>"
               "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
               "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
               "<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
               "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
               "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar>"
               "</w:tblPr></w:style>"
               "</w:styles>"});
    m_parts.append({QStringLiteral("docProps/core.xml"), coreXml()});
    m_parts.append(
        {QStringLiteral("docProps/app.xml"),
         QByteArray(XmlHead)
             + "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
               "<Application>Zelvan</Application></Properties>"});
    // The local buffer is moved into the part rather than copied.
    m_parts.append({QStringLiteral("word/document.xml"), std::move(document)});
    return true;
}

QByteArray DocxDocument::coreXml() const
{
    QByteArray out(XmlHead);
    out += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>";
    appendEscaped(out, ExportCells::XmlSafe(m_table.title));
    out += "</dc:title><dc:creator>Zelvan</dc:creator><dcterms:created xsi:type=\"dcterms:W3CDTF\">";
    // Latin-1 is enough because this format produces only digits, letters T and Z, and separators.
    out += QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ")).toLatin1();
    out += "</dcterms:created></cp:coreProperties>";
    return out;
}

QByteArray DocxDocument::documentXml(const ExportProgress &progress, bool *cancelled) const
{
    // columns is at least 1, so the grid and every row always have at least one cell.
    const int columns = std::max(1, m_table.columnCount());
    qint64 gridWidth = 0;
    for (int c = 0; c < columns; ++c)
        gridWidth += qint64(m_table.width(c)) * TwipsPerPixel;
    // Example: columns of 200, 300 and 400 pixels make 900 × 15 = 13500 twips. The portrait text
    // width is 11906 − 2268 = 9638, so landscape is chosen with 16838 − 2268 = 14570, and since
    // 13500 ≤ 14570 the scale stays 1. A grid of 29140 twips would get scale 0.5.
    const bool landscape = gridWidth > PageShort - 2 * Margin;
    const int textWidth = (landscape ? PageLong : PageShort) - 2 * Margin;
    const double scale = gridWidth > textWidth ? double(textWidth) / double(gridWidth) : 1.0;
    QList<int> widths;
    int tableWidth = 0;
    for (int c = 0; c < columns; ++c) {
        // Each column keeps at least 200 twips after scaling, so tableWidth can end above
        // textWidth when many columns hit that minimum.
        widths.append(std::max(200, int(m_table.width(c) * TwipsPerPixel * scale)));
        tableWidth += widths.last();
    }

    QByteArray out(XmlHead);
    // The reserve is an estimate of about 72 bytes per cell to cut reallocations; the buffer still
    // grows past it.
    out.reserve(256 + m_table.rows.size() * columns * 72);
    out += QByteArray("<w:document xmlns:w=\"") + WordNs + "\"><w:body>";
    // The bold 16 pt title (32 half-points) and the heading lines are written only when heading
    // has lines; with no heading the title appears only in core.xml.
    if (!m_table.heading.isEmpty()) {
        out += "<w:p><w:pPr><w:jc w:val=\"center\"/><w:spacing w:after=\"120\"/>"
               "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"32\"/>"
               "</w:rPr><w:t xml:space=\"preserve\">";
        appendEscaped(out, ExportCells::XmlSafe(m_table.title));
        out += "</w:t></w:r></w:p>";
        for (const QString &line : m_table.heading) {
            out += "<w:p>";
            appendRuns(out, line, false);
            out += "</w:p>";
        }
        out += "<w:p/>";
    }
    // The fixed layout with tblW equal to the summed widths keeps the computed column widths
    // instead of letting Word autofit them; firstRow in tblLook marks the first row as a header.
    out += "<w:tbl><w:tblPr><w:tblW w:w=\"" + QByteArray::number(tableWidth)
           + "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblBorders>" + border("top") + border("left")
           + border("bottom") + border("right") + border("insideH") + border("insideV")
           + "</w:tblBorders><w:tblLook w:val=\"0020\" w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"0\" "
             "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (int w : widths)
        out += "<w:gridCol w:w=\"" + QByteArray::number(w) + "\"/>";
    out += "</w:tblGrid>";

    // The progress callback gets (row, row count); a false return sets *cancelled and returns an
    // empty buffer. It is never called here with the full count, so reaching the end is left to
    // the caller.
    const qint64 total = m_table.rows.size();
    for (qsizetype r = 0; r < m_table.rows.size(); ++r) {
        if (progress && r % ProgressStep == 0 && !progress(r, total)) {
            *cancelled = true;
            return {};
        }
        const QStringList &row = m_table.rows.at(r);
        // Row 0 is the caption row. It is marked tblHeader so it repeats on every page, shaded,
        // bold and centred, and it is the only row that sets each cell's width with tcW.
        const bool header = r == 0;
        out += header ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>";
        for (int c = 0; c < columns; ++c) {
            // Rows shorter than the column count get empty cells, and cells beyond the column
            // count are dropped.
            const QString cell = c < row.size() ? row.at(c) : QString();
            if (header) {
                out += "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(widths.at(c))
                       + "\" w:type=\"dxa\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"DDE6F3\"/></w:tcPr>"
                         "<w:p><w:pPr><w:pStyle w:val=\"C\"/></w:pPr>";
                appendRuns(out, cell, true);
                out += "</w:p></w:tc>";
                continue;
            }
            appendCell(out, m_table.kind(c), cell, false);
        }
        out += "</w:tr>";
    }
    // The totals row is bold and aligned by column kind like the body. value(c) yields empty text
    // for columns past the end of totals.
    if (!m_table.totals.isEmpty()) {
        out += "<w:tr>";
        for (int c = 0; c < columns; ++c)
            appendCell(out, m_table.kind(c), m_table.totals.value(c), true);
        out += "</w:tr>";
    }
    // The empty paragraph keeps the body from ending on the table before sectPr, as Word expects.
    out += "</w:tbl><w:p/><w:sectPr><w:pgSz ";
    // These literals equal PageLong and PageShort; landscape swaps width and height and sets
    // orient.
    out += landscape ? "w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"" : "w:w=\"11906\" w:h=\"16838\"";
    out += "/><w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"567\" "
           "w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return out;
}

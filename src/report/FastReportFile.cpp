/*
 * Reads a FastReport XML template into a ReportTemplate in two passes. First the whole element
 * tree is loaded into Node values. Only once the XML has parsed without error is the first report
 * page turned into page settings, bands and objects. Reader carries the stream, the file name for
 * errors and one warning list shared by every step. Unsupported features add a warning and are
 * dropped, while broken XML, a missing page or an unreadable number throw
 * ReportFileError::Damaged; lengths go from 96-per-inch pixels to millimetres and font heights to
 * points on the way.
 */
#include "report/FastReportFile.h"

#include "report/ReportFileError.h"

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Screen pixels of the file (96 per inch) in millimetres.
constexpr double MmPerPixel = 25.4 / 96.0;
// The font FastReport gives objects that name none: Arial, 13 pixels.
constexpr double DefaultFontPixels = 13;

// One element of the file with its attributes, as read.
struct Node {
    QString tag;
    QHash<QString, QString> attributes;
    // Child elements in file order; readPage's stable sort keeps this order for bands at the same
    // Top.
    QList<Node> children;
    // The line of the start tag, so that a bad number in this element is reported where it stands.
    qint64 line = 0;

    bool has(const QString &name) const { return attributes.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const
    {
        return attributes.value(name, fallback);
    }
};

// Maps an element tag to the band type it becomes; a tag found here is read as a band, any other
// tag is warned about or skipped.
struct BandKind {
    const char *tag;
    ReportBandType type;
};

constexpr BandKind BandKinds[] = {
    {"TfrxReportTitle", ReportBandType::ReportTitle}, {"TfrxPageHeader", ReportBandType::PageHeader},
    {"TfrxMasterData", ReportBandType::MasterData},   {"TfrxChild", ReportBandType::Child},
    {"TfrxFooter", ReportBandType::DataFooter},       {"TfrxReportSummary", ReportBandType::Summary},
    {"TfrxPageFooter", ReportBandType::PageFooter},
};

// Bands FastReport has and this program's layout has not.
const QStringList OtherBands{
    QStringLiteral("TfrxHeader"),       QStringLiteral("TfrxGroupHeader"),   QStringLiteral("TfrxGroupFooter"),
    QStringLiteral("TfrxColumnHeader"), QStringLiteral("TfrxColumnFooter"),  QStringLiteral("TfrxOverlay"),
    QStringLiteral("TfrxDetailData"),   QStringLiteral("TfrxSubdetailData"), QStringLiteral("TfrxDataBand4"),
    QStringLiteral("TfrxDataBand5"),    QStringLiteral("TfrxDataBand6"),     QStringLiteral("TfrxNullBand")};

// Used once: the stream reader advances as it reads and warnings accumulate in the instance, so
// each file needs a new Reader.
class Reader
{
public:
    Reader(const QByteArray &xml, QString fileName) : m_xml(xml), m_fileName(std::move(fileName)) {}

    ReportTemplate read()
    {
        // Only the root element is checked here; the rest of the file is validated by the tree
        // read below.
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("TfrxReport"))
            damaged(QStringLiteral("不是 FastReport 模板"));
        // The whole tree is loaded before anything is interpreted, so an XML error anywhere throws
        // before any warning is collected.
        const Node root = readNode();
        if (m_xml.hasError())
            damaged(m_xml.errorString());

        readScript(root);
        warnEvents(root);
        // Only the first TfrxReportPage is used. Each later page adds a warning that names the
        // page kept, so the texts are identical and warn() keeps one: three pages give a single
        // warning.
        const Node *page = nullptr;
        for (const Node &child : root.children) {
            if (child.tag == QLatin1String("TfrxReportPage")) {
                if (!page)
                    page = &child;
                else
                    warn(QStringLiteral("模板有多个报表页，只使用第一页“%1”").arg(page->value(QStringLiteral("Name"))));
            } else if (child.tag == QLatin1String("TfrxDialogPage")) {
                warn(QStringLiteral("对话框页“%1”不会显示").arg(child.value(QStringLiteral("Name"))));
            }
        }
        if (!page)
            damaged(QStringLiteral("没有报表页（TfrxReportPage）"));
        ReportTemplate report = readPage(*page);
        // Copied only after readPage, so the list holds the warnings of every band and object as
        // well.
        report.importWarnings = m_warnings;
        return report;
    }

private:
    // Reads the current element and, recursively, all its children; on return the stream is past
    // this element's end tag, or stopped at an error that read() then reports.
    Node readNode()
    {
        Node node;
        node.tag = m_xml.name().toString();
        node.line = m_xml.lineNumber();
        for (const QXmlStreamAttribute &a : m_xml.attributes())
            node.attributes.insert(a.name().toString(), a.value().toString());
        while (m_xml.readNextStartElement())
            node.children.append(readNode());
        return node;
    }

    // Throws with the stream's current line; a non-empty detail gets a separator put in front of
    // it, an empty one adds nothing.
    [[noreturn]] void damaged(const QString &what) const
    {
        throw ReportFileError::Damaged(m_fileName, m_xml.lineNumber(),
                                       what.isEmpty() ? QString() : QStringLiteral("，") + what);
    }

    // Identical texts are kept once, in the order first seen.
    void warn(const QString &text)
    {
        if (!m_warnings.contains(text))
            m_warnings.append(text);
    }

    // A number as the file writes it, "," or "." before the decimals.
    double number(const Node &node, const QString &name, double fallback = 0) const
    {
        if (!node.has(name))
            return fallback;
        QString text = node.value(name).trimmed();
        text.replace(u',', u'.');
        bool ok = false;
        // Example: "12,5" becomes "12.5" and reads as 12.5. A missing attribute returns the
        // fallback without parsing, while an empty or non-numeric value, or an infinite or NaN
        // one, throws Damaged with the node's line.
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            throw ReportFileError::Damaged(m_fileName, node.line,
                                           QStringLiteral("“%1”的 %2 不是数字（%3）")
                                               .arg(node.value(QStringLiteral("Name")), name, node.value(name)));
        return value;
    }

    double mm(const Node &node, const QString &name, double fallback = 0) const
    {
        // The fallback is given in millimetres and divided back into pixels so that it comes out
        // unchanged; Left="96" gives 96 × 25.4/96 = 25.4 mm.
        return number(node, name, fallback / MmPerPixel) * MmPerPixel;
    }

    static bool flag(const Node &node, const QString &name, bool fallback)
    {
        if (!node.has(name))
            return fallback;
        const QString v = node.value(name).trimmed();
        // Only "True" in any case or "1" count as true; any other present value, "False" or "yes"
        // alike, is false, and only a missing attribute yields the fallback.
        return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
    }

    // A set written as a bit mask ("15") or as names ("[ftLeft,ftTop]").
    static int setBits(const QString &text, const QStringList &names)
    {
        // A plain integer is the mask itself. Otherwise each listed name sets bit 1 << its index
        // in names, and unknown names are ignored: with the font styles, "[fsBold,fsUnderline]"
        // gives 1 | 4 = 5.
        bool isNumber = false;
        const int bits = text.trimmed().toInt(&isNumber);
        if (isNumber)
            return bits;
        int out = 0;
        const QString inner = QString(text).remove(u'[').remove(u']');
        for (const QString &part : inner.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype index = names.indexOf(part.trimmed());
            if (index >= 0)
                out |= 1 << index;
        }
        return out;
    }

    // A Delphi colour: decimal, $BBGGRR, or a system colour (negative);
    // nullopt for clNone.
    static std::optional<QColor> color(const QString &text, const QColor &system)
    {
        const QString t = text.trimmed();
        if (t == QLatin1String("clNone"))
            return std::nullopt;
        static const QHash<QString, QColor> named{
            {QStringLiteral("clBlack"), QColor(Qt::black)}, {QStringLiteral("clWhite"), QColor(Qt::white)},
            {QStringLiteral("clRed"), QColor(Qt::red)},     {QStringLiteral("clBlue"), QColor(Qt::blue)},
            {QStringLiteral("clGray"), QColor(Qt::gray)},   {QStringLiteral("clSilver"), QColor(192, 192, 192)}};
        if (named.contains(t))
            return named.value(t);
        bool ok = false;
        // Hex after "$", decimal otherwise; a name not in the table, or any other text that is not
        // a number, gives the system fallback.
        const qint64 value = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
        if (!ok)
            return system;
        // A negative decimal becomes a large unsigned value with the high byte set and so lands in
        // the system branch. Otherwise the low byte is red: "$0000FF" gives QColor(255, 0, 0).
        const quint32 bits = quint32(value);
        if (bits == 0x1FFFFFFFu)
            return std::nullopt; // clNone
        if (bits & 0xFF000000u)
            return system; // a system colour or clDefault: the screen's, not the paper's
        return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
    }

    // Starts from the parent's font, so attributes the node lacks are inherited; ParentFont="True"
    // ignores the node's own font attributes entirely. Font.Height is in pixels and its sign is
    // dropped: -13 gives 13 × 72/96 = 9.75 pt. Strike-out (bit 8) is parsed but not kept.
    ReportFont font(const Node &node, const ReportFont &parent) const
    {
        if (flag(node, QStringLiteral("ParentFont"), false))
            return parent;
        ReportFont f = parent;
        if (node.has(QStringLiteral("Font.Name")))
            f.family = node.value(QStringLiteral("Font.Name"));
        if (node.has(QStringLiteral("Font.Height")))
            f.size = std::abs(number(node, QStringLiteral("Font.Height"))) * 72.0 / 96.0;
        if (node.has(QStringLiteral("Font.Style"))) {
            const int style = setBits(node.value(QStringLiteral("Font.Style")),
                                      {QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                       QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")});
            f.bold = style & 1;
            f.italic = style & 2;
            f.underline = style & 4;
        }
        return f;
    }

    void readScript(const Node &root)
    {
        QString script = root.value(QStringLiteral("ScriptText.Text"));
        // Whitespace is stripped before comparing, so an empty "begin end." block in any case or
        // layout counts as no script; any other text adds one warning.
        script.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!script.isEmpty() && script.compare(QLatin1String("beginend."), Qt::CaseInsensitive) != 0)
            warn(QStringLiteral("模板中的脚本不会执行"));
    }

    // Event handlers name script procedures, which never run here.
    void warnEvents(const Node &node)
    {
        // Every attribute whose name starts with "On" and has a non-blank value gets its own
        // warning.
        for (auto it = node.attributes.cbegin(); it != node.attributes.cend(); ++it)
            if (it.key().startsWith(QLatin1String("On")) && !it.value().trimmed().isEmpty())
                warn(QStringLiteral("“%1”的事件 %2 不会执行").arg(node.value(QStringLiteral("Name")), it.key()));
    }

    ReportTemplate readPage(const Node &page)
    {
        ReportTemplate report;
        // Paper size and margins are plain numbers, already in millimetres, unlike object
        // geometry, which goes through mm(); the defaults are 210 × 297 with 10 mm margins.
        report.page.width = number(page, QStringLiteral("PaperWidth"), 210);
        report.page.height = number(page, QStringLiteral("PaperHeight"), 297);
        const bool landscape = page.value(QStringLiteral("Orientation")) == QLatin1String("poLandscape");
        // Turned paper is written as it lies; an older file may give it upright.
        if (landscape && report.page.width < report.page.height)
            std::swap(report.page.width, report.page.height);
        report.page.marginLeft = number(page, QStringLiteral("LeftMargin"), 10);
        report.page.marginTop = number(page, QStringLiteral("TopMargin"), 10);
        report.page.marginRight = number(page, QStringLiteral("RightMargin"), 10);
        report.page.marginBottom = number(page, QStringLiteral("BottomMargin"), 10);
        // The page font inherits from Arial at 9.75 pt (13 px × 72/96) and is in turn the parent
        // of each band's font.
        ReportFont base;
        base.family = QStringLiteral("Arial");
        base.size = DefaultFontPixels * 72.0 / 96.0;
        report.defaultFont = font(page, base);
        warnEvents(page);

        QList<const Node *> bands;
        // Three cases: supported bands are kept, known unsupported bands and other Tfrx elements
        // are warned about, and elements not starting with "Tfrx" are skipped silently.
        for (const Node &child : page.children) {
            if (bandType(child.tag))
                bands.append(&child);
            else if (OtherBands.contains(child.tag))
                warn(QStringLiteral("不支持的带“%1”（%2），其中的对象不会打印")
                         .arg(child.value(QStringLiteral("Name")), child.tag));
            else if (child.tag.startsWith(QLatin1String("Tfrx")))
                warn(QStringLiteral("带以外的对象“%1”（%2）不会打印")
                         .arg(child.value(QStringLiteral("Name")), child.tag));
        }
        // The designer places bands by their position on the page.
        std::stable_sort(bands.begin(), bands.end(), [this](const Node *a, const Node *b) {
            // A missing Top counts as 0; an unreadable Top throws from inside the sort.
            return number(*a, QStringLiteral("Top")) < number(*b, QStringLiteral("Top"));
        });
        for (const Node *node : bands)
            report.bands.append(readBand(*node, report.defaultFont));
        return report;
    }

    static std::optional<ReportBandType> bandType(const QString &tag)
    {
        for (const BandKind &kind : BandKinds)
            if (tag == QLatin1String(kind.tag))
                return kind.type;
        return std::nullopt;
    }

    // Precondition: node.tag is one of BandKinds, as readPage guarantees, because the optional
    // from bandType is dereferenced directly.
    ReportBand readBand(const Node &node, const ReportFont &pageFont)
    {
        ReportBand band;
        band.type = *bandType(node.tag);
        band.name = node.value(QStringLiteral("Name"));
        // Band heights go through mm(); a stretched band is printed at this fixed height, with a
        // warning.
        band.height = mm(node, QStringLiteral("Height"));
        warnEvents(node);
        if (flag(node, QStringLiteral("Stretched"), false))
            warn(QStringLiteral("带“%1”可伸展，本程序按它的固定高度打印").arg(band.name));
        if (band.type == ReportBandType::MasterData) {
            band.dataSet = node.value(QStringLiteral("DataSetName"));
            // RowCount only feeds the warning: a band with no data set and RowCount 3 gets a
            // warning naming 3 rows.
            const double rows = number(node, QStringLiteral("RowCount"));
            if (band.dataSet.isEmpty() && rows > 0)
                warn(QStringLiteral("数据带“%1”没有数据集，它的 %2 行不会打印").arg(band.name).arg(rows));
        }
        if (band.type == ReportBandType::PageHeader)
            band.printOnFirstPage = flag(node, QStringLiteral("PrintOnFirstPage"), true);
        const ReportFont bandFont = font(node, pageFont);
        for (const Node &child : node.children) {
            // Objects whose Visible is present and not "True" or "1" are dropped here; the rest go
            // through readObject, which may drop them too.
            if (flag(child, QStringLiteral("Visible"), true))
                if (std::optional<ReportObject> object = readObject(child, bandFont))
                    band.objects.append(*object);
        }
        return band;
    }

    std::optional<ReportObject> readObject(const Node &node, const ReportFont &bandFont)
    {
        const QString &tag = node.tag;
        ReportObject o;
        o.name = node.value(QStringLiteral("Name"));
        // Geometry is read in millimetres for every tag before dispatch, so an unreadable Left,
        // Top, Width or Height throws even on an object that is then skipped as unsupported.
        o.x = mm(node, QStringLiteral("Left"));
        o.y = mm(node, QStringLiteral("Top"));
        o.width = mm(node, QStringLiteral("Width"));
        o.height = mm(node, QStringLiteral("Height"));
        warnEvents(node);
        if (tag == QLatin1String("TfrxMemoView") || tag == QLatin1String("TfrxSysMemoView")) {
            readMemo(node, bandFont, o);
        } else if (tag == QLatin1String("TfrxLineView")) {
            readLine(node, o);
        } else if (tag == QLatin1String("TfrxShapeView")) {
            if (!readShape(node, o))
                return std::nullopt;
        } else if (tag == QLatin1String("TfrxPictureView")) {
            readPicture(node, o);
        } else {
            warn(QStringLiteral("不支持的对象“%1”（%2）不会打印").arg(o.name, tag));
            return std::nullopt;
        }
        return o;
    }

    // Shared by memos, lines and rectangles. With no Frame.Width the line is one pixel, about
    // 0.265 mm; Frame.Width="2" gives 0.529 mm. A Frame.Color of clNone falls back to black.
    // Dash-dot variants print as dashes and a double frame as single with a warning; any other
    // style leaves lineStyle as it was.
    void readFrame(const Node &node, ReportObject &o)
    {
        if (node.has(QStringLiteral("Frame.Width")))
            o.lineWidth = number(node, QStringLiteral("Frame.Width")) * MmPerPixel;
        else
            o.lineWidth = MmPerPixel;
        if (node.has(QStringLiteral("Frame.Color")))
            o.lineColor =
                color(node.value(QStringLiteral("Frame.Color")), QColor(Qt::black)).value_or(QColor(Qt::black));
        const QString style = node.value(QStringLiteral("Frame.Style"));
        if (style == QLatin1String("fsDash") || style == QLatin1String("fsDashDot")
            || style == QLatin1String("fsDashDotDot"))
            o.lineStyle = ReportLineStyle::Dash;
        else if (style == QLatin1String("fsDot"))
            o.lineStyle = ReportLineStyle::Dot;
        else if (style == QLatin1String("fsDouble"))
            warn(QStringLiteral("“%1”的双线框按单线打印").arg(o.name));
    }

    // Fill.BackColor wins over Color, and only the first present one is read; clNone yields
    // nullopt, which the callers turn into transparent, and a system colour counts as white.
    std::optional<QColor> fill(const Node &node) const
    {
        for (const char *name : {"Fill.BackColor", "Color"})
            if (node.has(QLatin1String(name)))
                return color(node.value(QLatin1String(name)), QColor(Qt::white));
        return std::nullopt;
    }

    // Takes the first present of Text, Memo.UTF8W, Memo.UTF8, Memo.Text, and last a field
    // reference built from DataSetName and DataField: DataSetName "Orders" with DataField "Total"
    // gives [Orders."Total"]. Memo.UTF8 holds UTF-8 bytes as Latin-1 characters, so it is turned
    // back into bytes and decoded.
    static QString memoText(const Node &node)
    {
        QString text;
        if (node.has(QStringLiteral("Text")))
            text = node.value(QStringLiteral("Text"));
        else if (node.has(QStringLiteral("Memo.UTF8W")))
            text = node.value(QStringLiteral("Memo.UTF8W"));
        else if (node.has(QStringLiteral("Memo.UTF8")))
            text = QString::fromUtf8(node.value(QStringLiteral("Memo.UTF8")).toLatin1());
        else if (node.has(QStringLiteral("Memo.Text")))
            text = node.value(QStringLiteral("Memo.Text"));
        else if (node.has(QStringLiteral("DataField")))
            text = QStringLiteral("[%1.\"%2\"]")
                       .arg(node.value(QStringLiteral("DataSetName")), node.value(QStringLiteral("DataField")));
        // CRLF and lone CR both become LF, and then one trailing line break is dropped.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        if (text.endsWith(u'\n'))
            text.chop(1);
        // A field is written [<ds."f">] or [(<ds."f">)] as often as [ds."f"].
        static const QRegularExpression angled(QStringLiteral(R"(\[\(?<([^<>\[\]]+)>\)?\])"));
        // Example: [<Orders."Total">] and [(<Orders."Total">)] both become [Orders."Total"]; a
        // name holding brackets or angle brackets is left as written.
        text.replace(angled, QStringLiteral("[\\1]"));
        return text;
    }

    void readMemo(const Node &node, const ReportFont &bandFont, ReportObject &o)
    {
        o.kind = ReportObjectKind::Text;
        o.text = memoText(node);
        o.font = font(node, bandFont);
        // With ParentFont the colour, like the font, stays the inherited one, so Font.Color is
        // ignored; clNone gives black.
        if (node.has(QStringLiteral("Font.Color")) && !flag(node, QStringLiteral("ParentFont"), false))
            o.textColor =
                color(node.value(QStringLiteral("Font.Color")), QColor(Qt::black)).value_or(QColor(Qt::black));
        // Missing or unknown alignments fall back to Left and Top; haBlock maps to Justify.
        const QString h = node.value(QStringLiteral("HAlign"));
        o.hAlign = h == QLatin1String("haCenter")  ? ReportHAlign::Center
                   : h == QLatin1String("haRight") ? ReportHAlign::Right
                   : h == QLatin1String("haBlock") ? ReportHAlign::Justify
                                                   : ReportHAlign::Left;
        const QString v = node.value(QStringLiteral("VAlign"));
        o.vAlign = v == QLatin1String("vaCenter")   ? ReportVAlign::Center
                   : v == QLatin1String("vaBottom") ? ReportVAlign::Bottom
                                                    : ReportVAlign::Top;
        o.wordWrap = flag(node, QStringLiteral("WordWrap"), true);
        // The angle is truncated to whole degrees. Only 0, 90 and 270 are stored; any other angle,
        // 45 for one, leaves o.rotation at its default and adds a warning.
        const int rotation = int(number(node, QStringLiteral("Rotation")));
        if (rotation == 0 || rotation == 90 || rotation == 270)
            o.rotation = rotation;
        else
            warn(QStringLiteral("“%1”旋转 %2 度，本程序只能旋转 90 或 270 度，按不旋转打印").arg(o.name).arg(rotation));
        // ftLeft, ftRight, ftTop, ftBottom in the file's order.
        const int sides =
            setBits(node.value(QStringLiteral("Frame.Typ")), {QStringLiteral("ftLeft"), QStringLiteral("ftRight"),
                                                              QStringLiteral("ftTop"), QStringLiteral("ftBottom")});
        // Example: "[ftLeft,ftBottom]" gives bits 1 | 8 = 9, so FrameLeft | FrameBottom; a numeric
        // Frame.Typ is read in the same bit order.
        o.frameSides = (sides & 1 ? FrameLeft : 0) | (sides & 2 ? FrameRight : 0) | (sides & 4 ? FrameTop : 0)
                       | (sides & 8 ? FrameBottom : 0);
        readFrame(node, o);
        // Without a fill attribute, or with clNone, the memo is transparent.
        o.fillColor = fill(node).value_or(QColor(Qt::transparent));
        readDisplayFormat(node, o);
        // AutoWidth, stretching and HideZeros are only reported; the layout keeps the fixed box
        // and prints zeros.
        if (flag(node, QStringLiteral("AutoWidth"), false))
            warn(QStringLiteral("“%1”自动调整宽度，本程序按它的固定宽度打印").arg(o.name));
        const QString stretch = node.value(QStringLiteral("StretchMode"));
        if (!stretch.isEmpty() && stretch != QLatin1String("smDontStretch"))
            warn(QStringLiteral("“%1”可伸展，本程序按它的固定高度打印").arg(o.name));
        if (flag(node, QStringLiteral("HideZeros"), false))
            warn(QStringLiteral("“%1”的“零值不显示”不起作用").arg(o.name));
    }

    // An empty numberPattern result means the pattern was not recognised, and the whole format is
    // reset so the value prints as it stands. Date patterns are passed on as written, with
    // yyyy-mm-dd when empty. fkText or no kind means no format; any other kind only warns.
    void readDisplayFormat(const Node &node, ReportObject &o)
    {
        const QString kind = node.value(QStringLiteral("DisplayFormat.Kind"));
        const QString pattern = node.value(QStringLiteral("DisplayFormat.FormatStr"));
        if (kind == QLatin1String("fkNumeric")) {
            o.format.kind = ReportFormat::Kind::Number;
            o.format.pattern = numberPattern(pattern);
            if (o.format.pattern.isEmpty()) {
                o.format = {};
                warn(QStringLiteral("“%1”的数字格式“%2”无法识别，按原样打印").arg(o.name, pattern));
            }
        } else if (kind == QLatin1String("fkDateTime")) {
            o.format.kind = ReportFormat::Kind::DateTime;
            o.format.pattern = pattern.isEmpty() ? QStringLiteral("yyyy-mm-dd") : pattern;
        } else if (!kind.isEmpty() && kind != QLatin1String("fkText")) {
            warn(QStringLiteral("“%1”的显示格式 %2 不起作用").arg(o.name, kind));
        }
    }

    // FastReport numbers are formatted either with a printf-like pattern
    // ("%2.2n", as this program's) or with a picture ("#,##0.00").
    static QString numberPattern(const QString &pattern)
    {
        // Examples: "" gives "%g"; "%2.2n" is kept as is; "#,##0.00" gives "%2.2n"; "0.##" and
        // "0.0#" give "%2.2f"; "0" gives "%2.0f"; anything else, such as "0.00%", gives an empty
        // string.
        const QString p = pattern.trimmed();
        if (p.isEmpty())
            return QStringLiteral("%g");
        if (p.startsWith(u'%'))
            return p;
        static const QRegularExpression picture(QStringLiteral(R"(^([#0,]*0)(?:\.(0+|#+|0+#+))?$)"));
        const QRegularExpressionMatch m = picture.match(p);
        if (!m.hasMatch())
            return QString();
        const qsizetype decimals = m.captured(2).size();
        return QStringLiteral("%2.") + QString::number(decimals) + QChar(m.captured(1).contains(u',') ? u'n' : u'f');
    }

    // A non-diagonal line keeps only its longer extent: Width 100 with Height 2 becomes a
    // horizontal line of height 0, and with equal sides the width is zeroed, making it vertical.
    // Color is used only when Frame.Color is absent.
    void readLine(const Node &node, ReportObject &o)
    {
        o.kind = ReportObjectKind::Line;
        readFrame(node, o);
        if (node.has(QStringLiteral("Color")) && !node.has(QStringLiteral("Frame.Color")))
            o.lineColor = color(node.value(QStringLiteral("Color")), QColor(Qt::black)).value_or(QColor(Qt::black));
        if (!flag(node, QStringLiteral("Diagonal"), false)) {
            if (std::abs(o.height) < std::abs(o.width))
                o.height = 0;
            else
                o.width = 0;
        }
    }

    bool readShape(const Node &node, ReportObject &o)
    {
        // A missing Shape means a plain rectangle. Rounded rectangles print square with a warning;
        // any other shape returns false, so readObject drops the object.
        const QString shape = node.value(QStringLiteral("Shape"), QStringLiteral("skRectangle"));
        if (shape != QLatin1String("skRectangle") && shape != QLatin1String("skRoundRectangle")) {
            warn(QStringLiteral("图形“%1”（%2）不会打印，本程序只画矩形").arg(o.name, shape));
            return false;
        }
        if (shape == QLatin1String("skRoundRectangle"))
            warn(QStringLiteral("圆角矩形“%1”按直角矩形打印").arg(o.name));
        o.kind = ReportObjectKind::Rectangle;
        readFrame(node, o);
        o.fillColor = fill(node).value_or(QColor(Qt::transparent));
        return true;
    }

    void readPicture(const Node &node, ReportObject &o)
    {
        o.kind = ReportObjectKind::Picture;
        // KeepAspectRatio defaults to true. Picture.PropData is hex; an absent or empty value
        // leaves the picture without image data and adds no warning.
        o.keepAspectRatio = flag(node, QStringLiteral("KeepAspectRatio"), true);
        const QByteArray data = QByteArray::fromHex(node.value(QStringLiteral("Picture.PropData")).toLatin1());
        if (data.isEmpty())
            return;
        // The graphic's class name comes first; the image file follows.
        for (const QByteArray &signature :
             {QByteArray("\x89PNG"), QByteArray("\xFF\xD8\xFF"), QByteArray("GIF8"), QByteArray("BM")}) {
            // Signatures are tried PNG, JPEG, GIF, BMP, each at its first occurrence; the bytes
            // from there to the end must decode with QImage, otherwise the next signature is
            // tried. If none decodes, imageData stays empty and a warning is added.
            const qsizetype at = data.indexOf(signature);
            if (at < 0)
                continue;
            const QByteArray image = data.mid(at);
            if (!QImage::fromData(image).isNull()) {
                o.imageData = image;
                return;
            }
        }
        warn(QStringLiteral("图片“%1”的格式无法识别，不会打印").arg(o.name));
    }

    // Advanced by read() and readNode(); its current line also goes into the errors thrown by
    // damaged().
    QXmlStreamReader m_xml;
    QString m_fileName;
    QStringList m_warnings;
};

} // namespace

namespace FastReportFile {

bool IsFastReport(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // Only the root element is read, so damage later in the file is found only by fromXml.
    return reader.readNextStartElement() && reader.name() == QLatin1String("TfrxReport");
}

ReportTemplate fromXml(const QByteArray &xml, const QString &fileName)
{
    // A fresh Reader for each call, so warnings never carry over from one file to the next.
    return Reader(xml, fileName).read();
}

} // namespace FastReportFile

/*
 * Reads and writes report templates as XML. Writer goes through a ReportTemplate in a fixed order:
 * page, default font, bands, then each band's objects. It writes an attribute only when it differs
 * from the value a default-constructed band or object holds, so the same template always gives the
 * same bytes. Reader walks the same structure with QXmlStreamReader, starts each element from its
 * defaults, and throws ReportFileError on an unknown element or attribute, a bad value or an XML
 * error. The EnumName tables map values to file words in both directions, and the TemplateFile
 * functions wrap both classes with FastReport detection and file handling.
 */
#include "report/TemplateFile.h"

#include "report/FastReportFile.h"
#include "report/ReportFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Reader rejects, as not a template of this program, a document whose first element has any other
// name.
const QString kRoot = QStringLiteral("ZelvanReport");

// Pairs an enum value with the word stored in the file; enumName and enumValue search each table
// linearly, one direction each.
template <typename E>
struct EnumName {
    E value;
    const char *name;
};

constexpr EnumName<ReportBandType> kBandTypes[] = {
    {ReportBandType::ReportTitle, "ReportTitle"}, {ReportBandType::PageHeader, "PageHeader"},
    {ReportBandType::MasterData, "MasterData"},   {ReportBandType::Child, "Child"},
    {ReportBandType::DataFooter, "DataFooter"},   {ReportBandType::Summary, "Summary"},
    {ReportBandType::PageFooter, "PageFooter"},
};
constexpr EnumName<ReportObjectKind> kObjectKinds[] = {
    {ReportObjectKind::Text, "Text"},
    {ReportObjectKind::Line, "Line"},
    {ReportObjectKind::Rectangle, "Rectangle"},
    {ReportObjectKind::Picture, "Picture"},
};
constexpr EnumName<ReportHAlign> kHAligns[] = {{ReportHAlign::Left, "left"},
                                               {ReportHAlign::Center, "center"},
                                               {ReportHAlign::Right, "right"},
                                               {ReportHAlign::Justify, "justify"}};
constexpr EnumName<ReportVAlign> kVAligns[] = {
    {ReportVAlign::Top, "top"}, {ReportVAlign::Center, "center"}, {ReportVAlign::Bottom, "bottom"}};
constexpr EnumName<ReportLineStyle> kLineStyles[] = {
    {ReportLineStyle::Solid, "solid"}, {ReportLineStyle::Dash, "dash"}, {ReportLineStyle::Dot, "dot"}};
constexpr EnumName<ReportPrintOn> kPrintOn[] = {{ReportPrintOn::EveryPage, "everyPage"},
                                                {ReportPrintOn::LastPage, "lastPage"},
                                                {ReportPrintOn::OtherPages, "otherPages"},
                                                {ReportPrintOn::SeveralPages, "severalPages"}};
constexpr EnumName<ReportFormat::Kind> kFormatKinds[] = {{ReportFormat::Kind::None, "none"},
                                                         {ReportFormat::Kind::Number, "number"},
                                                         {ReportFormat::Kind::DateTime, "datetime"}};
// Frame sides are bit flags rather than an enum, so this table holds plain ints that frameName and
// toFrame combine bitwise.
constexpr EnumName<int> kFrameSides[] = {
    {FrameLeft, "left"}, {FrameTop, "top"}, {FrameRight, "right"}, {FrameBottom, "bottom"}};

// Returns the file word for value, or an empty string when the table has no entry for it.
template <typename E, std::size_t N>
QString enumName(const EnumName<E> (&table)[N], E value)
{
    for (const auto &entry : table) {
        if (entry.value == value)
            return QLatin1String(entry.name);
    }
    return {};
}

// Case-sensitive match against the table's words; yields nullopt when none matches, which the
// reader turns into a bad-value error.
template <typename E, std::size_t N>
std::optional<E> enumValue(const EnumName<E> (&table)[N], QStringView name)
{
    for (const auto &entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

// Uses three decimals, then trims trailing zeros and a trailing point. For example, 10.5 gives
// "10.500" and then "10.5", and 12 gives "12". A value of -0.0004 becomes "-0.000", trims to "-0"
// and is written as "0", so a value that rounds to zero never carries a sign.
QString number(double v)
{
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Opaque colours become #rrggbb and others #aarrggbb with alpha first, which are the two forms
// toColor accepts back.
QString colorName(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// FrameAll is written as the single word "all"; other masks list their sides in table order, e.g.
// FrameLeft|FrameTop gives "left top", and no sides gives an empty string that toFrame reads back
// as 0.
QString frameName(int sides)
{
    if (sides == FrameAll)
        return QStringLiteral("all");
    QStringList names;
    for (const auto &entry : kFrameSides) {
        if (sides & entry.value)
            names.append(QLatin1String(entry.name));
    }
    return names.join(QLatin1Char(' '));
}

// --- writing -----------------------------------------------------------------

class Writer
{
public:
    // Indents nested elements by one space per level, part of the fixed output layout.
    explicit Writer(QByteArray *out) : m_xml(out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    // The version attribute is the lowest version able to hold this template (VersionNeeded), not
    // kFormatVersion, so most files stay readable as version 1.
    void write(const ReportTemplate &report)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(kRoot);
        m_xml.writeAttribute(QStringLiteral("version"), QString::number(TemplateFile::VersionNeeded(report)));

        const ReportPageSetup &page = report.page;
        // Attributes written right after writeEmptyElement belong to that empty element; all six
        // page values are written even when zero.
        m_xml.writeEmptyElement(QStringLiteral("Page"));
        m_xml.writeAttribute(QStringLiteral("width"), number(page.width));
        m_xml.writeAttribute(QStringLiteral("height"), number(page.height));
        m_xml.writeAttribute(QStringLiteral("marginLeft"), number(page.marginLeft));
        m_xml.writeAttribute(QStringLiteral("marginTop"), number(page.marginTop));
        m_xml.writeAttribute(QStringLiteral("marginRight"), number(page.marginRight));
        m_xml.writeAttribute(QStringLiteral("marginBottom"), number(page.marginBottom));

        m_xml.writeEmptyElement(QStringLiteral("DefaultFont"));
        // Compares against an empty family and size -1 rather than ReportFont{}, so the default
        // font's family and size are written whenever they are set.
        writeFont(report.defaultFont, ReportFont{QString(), -1});

        for (const ReportBand &band : report.bands)
            writeBand(band);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void attr(const char *name, const QString &value) { m_xml.writeAttribute(QLatin1String(name), value); }

    // Family and size are written only when unequal to defaults, and each style flag only when
    // true, so a file holds just the settings that differ.
    void writeFont(const ReportFont &font, const ReportFont &defaults)
    {
        if (font.family != defaults.family)
            attr("fontFamily", font.family);
        if (font.size != defaults.size)
            attr("fontSize", number(font.size));
        if (font.bold)
            attr("bold", QStringLiteral("1"));
        if (font.italic)
            attr("italic", QStringLiteral("1"));
        if (font.underline)
            attr("underline", QStringLiteral("1"));
    }

    // Type and height are always written. Name and dataSet are written only when non-empty.
    // fixedRows, keepWithData and printOnFirstPage are written only when they differ from the
    // default band d.
    void writeBand(const ReportBand &band)
    {
        const ReportBand d;
        m_xml.writeStartElement(QStringLiteral("Band"));
        attr("type", enumName(kBandTypes, band.type));
        if (!band.name.isEmpty())
            attr("name", band.name);
        attr("height", number(band.height));
        if (!band.dataSet.isEmpty())
            attr("dataSet", band.dataSet);
        if (band.fixedRows != d.fixedRows)
            attr("fixedRows", QString::number(band.fixedRows));
        if (band.keepWithData != d.keepWithData)
            attr("keepWithData", band.keepWithData ? QStringLiteral("1") : QStringLiteral("0"));
        if (band.printOnFirstPage != d.printOnFirstPage)
            attr("printOnFirstPage", band.printOnFirstPage ? QStringLiteral("1") : QStringLiteral("0"));
        if (band.everyPage)
            attr("everyPage", QStringLiteral("1"));
        for (const ReportObject &o : band.objects)
            writeObject(o);
        m_xml.writeEndElement();
    }

    // The element name is the kind's word (Text, Line, ...), which readBand uses to choose the
    // kind. Geometry is always written; every other attribute is written only when it differs from
    // a default-constructed ReportObject, or when it is a true flag.
    void writeObject(const ReportObject &o)
    {
        const ReportObject d;
        m_xml.writeStartElement(enumName(kObjectKinds, o.kind));
        if (!o.name.isEmpty())
            attr("name", o.name);
        attr("x", number(o.x));
        attr("y", number(o.y));
        attr("width", number(o.width));
        attr("height", number(o.height));
        writeFont(o.font, d.font);
        if (o.textColor != d.textColor)
            attr("color", colorName(o.textColor));
        if (o.hAlign != d.hAlign)
            attr("hAlign", enumName(kHAligns, o.hAlign));
        if (o.vAlign != d.vAlign)
            attr("vAlign", enumName(kVAligns, o.vAlign));
        if (o.wordWrap)
            attr("wordWrap", QStringLiteral("1"));
        if (o.shrinkToFit)
            attr("shrinkToFit", QStringLiteral("1"));
        if (o.hideWhenEmpty)
            attr("hideWhenEmpty", QStringLiteral("1"));
        if (o.printOn != d.printOn)
            attr("printOn", enumName(kPrintOn, o.printOn));
        if (o.rotation != d.rotation)
            attr("rotation", QString::number(o.rotation));
        if (o.upright)
            attr("upright", QStringLiteral("1"));
        if (o.format.kind != d.format.kind)
            attr("formatKind", enumName(kFormatKinds, o.format.kind));
        if (!o.format.pattern.isEmpty())
            attr("format", o.format.pattern);
        if (o.frameSides != d.frameSides)
            attr("frame", frameName(o.frameSides));
        if (o.lineWidth != d.lineWidth)
            attr("lineWidth", number(o.lineWidth));
        if (o.lineColor != d.lineColor)
            attr("lineColor", colorName(o.lineColor));
        if (o.lineStyle != d.lineStyle)
            attr("lineStyle", enumName(kLineStyles, o.lineStyle));
        if (o.fillColor != d.fillColor)
            attr("fillColor", colorName(o.fillColor));
        if (!o.fileName.isEmpty())
            attr("fileName", o.fileName);
        if (o.keepAspectRatio)
            attr("keepAspectRatio", QStringLiteral("1"));
        if (o.locked)
            attr("locked", QStringLiteral("1"));
        // Text goes into a Content child and image bytes into a base64 Image child, both after
        // every attribute, since an element's attributes must precede its content.
        if (!o.text.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("Content"));
            writeText(o.text);
            m_xml.writeEndElement();
        }
        if (!o.imageData.isEmpty())
            m_xml.writeTextElement(QStringLiteral("Image"), QString::fromLatin1(o.imageData.toBase64()));
        m_xml.writeEndElement();
    }

    // XML readers turn a carriage return into a line feed; written as a
    // character reference it comes back as it was ("\r" in remarks).
    void writeText(const QString &text)
    {
        // "a\rb" splits into "a" and "b" and is written as a&#13;b; a lone "\r" gives two empty
        // parts, so only the reference is written.
        const QStringList parts = text.split(QLatin1Char('\r'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            if (!parts.at(i).isEmpty())
                m_xml.writeCharacters(parts.at(i));
        }
    }

    // Writes into the QByteArray handed to the constructor; the caller keeps ownership of it.
    QXmlStreamWriter m_xml;
};

// --- reading -----------------------------------------------------------------

class Reader
{
public:
    // fileName is used only in error messages.
    Reader(const QByteArray &xml, QString fileName) : m_xml(xml), m_fileName(std::move(fileName)) {}

    // Root children may come in any order. Each child is consumed up to its end element, so the
    // next readNextStartElement lands on the following sibling.
    ReportTemplate read()
    {
        ReportTemplate report;
        if (!m_xml.readNextStartElement())
            notOurs();
        if (m_xml.name() != kRoot)
            notOurs();
        // A missing or non-numeric version reads as 0 and is reported as damaged below. A version
        // above kFormatVersion is checked first and gets its own message asking for a newer
        // program.
        const int version = m_xml.attributes().value(QStringLiteral("version")).toInt();
        if (version > TemplateFile::kFormatVersion) {
            throw ReportFileError(
                QStringLiteral(
                    "收据模板文件“%1”由较新版本的程序保存（格式版本 %2），本程序无法读取。请升级程序后再打开。")
                    .arg(m_fileName)
                    .arg(version));
        }
        if (version < 1)
            damaged(QStringLiteral("缺少格式版本"));
        // Starts from ReportFont{}, so a file without a DefaultFont element, or with some
        // attributes missing, keeps those defaults.
        report.defaultFont = ReportFont{};
        // readNextStartElement returns false both at the root's end and on an XML error, so the
        // error is told apart after the loop.
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("Page")) {
                readPage(report.page);
            } else if (name == QLatin1String("DefaultFont")) {
                forEachAttribute([&](QStringView attrName, QStringView value) {
                    if (!readFontAttribute(report.defaultFont, attrName, value))
                        unknownAttribute(attrName);
                });
                m_xml.skipCurrentElement();
            } else if (name == QLatin1String("Band")) {
                report.bands.append(readBand());
            } else {
                unknownElement();
            }
        }
        if (m_xml.hasError())
            notOurs();
        return report;
    }

private:
    // When the XML reader has an error, its line number and message are added; otherwise the
    // message only says the file is not in this program's format.
    [[noreturn]] void notOurs()
    {
        QString detail;
        if (m_xml.hasError())
            detail = QStringLiteral("（第 %1 行：%2）").arg(m_xml.lineNumber()).arg(m_xml.errorString());
        throw ReportFileError(QStringLiteral("收据模板文件“%1”不是本程序的模板格式，无法读取%2。"
                                             "它可能由其他报表程序保存或已经损坏，请在模板设计器中重新制作该模板。")
                                  .arg(m_fileName, detail));
    }

    // Damaged errors carry the file name, the reader's current line number and what was wrong.
    [[noreturn]] void damaged(const QString &what)
    {
        throw ReportFileError::Damaged(m_fileName, m_xml.lineNumber(), what);
    }

    [[noreturn]] void unknownElement() { damaged(QStringLiteral("有未知的元素“%1”").arg(m_xml.name())); }
    [[noreturn]] void unknownAttribute(QStringView name) { damaged(QStringLiteral("有未知的属性“%1”").arg(name)); }
    [[noreturn]] void badValue(QStringView name, QStringView value)
    {
        damaged(QStringLiteral("属性“%1”的值“%2”无效").arg(name, value));
    }

    // Reads the attributes of the element the reader is on, so callers invoke it before reading
    // any children.
    template <typename F>
    void forEachAttribute(F f)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        for (const QXmlStreamAttribute &a : attributes)
            f(a.name(), a.value());
    }

    // Rejects text that does not parse as a number and any non-finite result, so page and object
    // sizes are always finite.
    double toNumber(QStringView name, QStringView value)
    {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            badValue(name, value);
        return v;
    }

    int toInt(QStringView name, QStringView value)
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok)
            badValue(name, value);
        return v;
    }

    // Only "1" and "0" are accepted, the two values the writer emits; "true" or an empty value is
    // a bad value.
    bool toBool(QStringView name, QStringView value)
    {
        if (value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("0"))
            return false;
        badValue(name, value);
    }

    // Requires a leading '#', so colour names that QColor::fromString would accept, such as "red",
    // are rejected.
    QColor toColor(QStringView name, QStringView value)
    {
        const QColor c = QColor::fromString(value);
        if (!c.isValid() || !value.startsWith(QLatin1Char('#')))
            badValue(name, value);
        return c;
    }

    // badValue never returns, so *e is reached only when a value was found.
    template <typename E, std::size_t N>
    E toEnum(const EnumName<E> (&table)[N], QStringView name, QStringView value)
    {
        const std::optional<E> e = enumValue(table, value);
        if (!e)
            badValue(name, value);
        return *e;
    }

    // Space-separated side words are OR'd together, e.g. "left bottom" gives
    // FrameLeft|FrameBottom. Empty text gives 0, and a word not in kFrameSides is a bad value.
    int toFrame(QStringView name, QStringView value)
    {
        if (value == QLatin1String("all"))
            return FrameAll;
        int sides = 0;
        for (QStringView part : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            sides |= toEnum(kFrameSides, name, part);
        return sides;
    }

    // Returns false for a name that is not a font attribute, so the caller can try its own names
    // or report it as unknown.
    bool readFontAttribute(ReportFont &font, QStringView name, QStringView value)
    {
        if (name == QLatin1String("fontFamily"))
            font.family = value.toString();
        else if (name == QLatin1String("fontSize"))
            font.size = toNumber(name, value);
        else if (name == QLatin1String("bold"))
            font.bold = toBool(name, value);
        else if (name == QLatin1String("italic"))
            font.italic = toBool(name, value);
        else if (name == QLatin1String("underline"))
            font.underline = toBool(name, value);
        else
            return false;
        return true;
    }

    void readPage(ReportPageSetup &page)
    {
        forEachAttribute([&](QStringView name, QStringView value) {
            if (name == QLatin1String("width"))
                page.width = toNumber(name, value);
            else if (name == QLatin1String("height"))
                page.height = toNumber(name, value);
            else if (name == QLatin1String("marginLeft"))
                page.marginLeft = toNumber(name, value);
            else if (name == QLatin1String("marginTop"))
                page.marginTop = toNumber(name, value);
            else if (name == QLatin1String("marginRight"))
                page.marginRight = toNumber(name, value);
            else if (name == QLatin1String("marginBottom"))
                page.marginBottom = toNumber(name, value);
            else
                unknownAttribute(name);
        });
        // Checked after all attributes, so it also catches a size left non-positive by
        // ReportPageSetup's defaults when an attribute is missing.
        if (page.width <= 0 || page.height <= 0)
            damaged(QStringLiteral("纸张大小无效"));
        // Moves past Page's end element, so the root loop continues with the next sibling.
        m_xml.skipCurrentElement();
    }

    ReportBand readBand()
    {
        ReportBand band;
        bool hasType = false;
        // Attributes may come in any order; only type is required, which hasType tracks.
        forEachAttribute([&](QStringView name, QStringView value) {
            if (name == QLatin1String("type")) {
                band.type = toEnum(kBandTypes, name, value);
                hasType = true;
            } else if (name == QLatin1String("name")) {
                band.name = value.toString();
            } else if (name == QLatin1String("height")) {
                band.height = toNumber(name, value);
            } else if (name == QLatin1String("dataSet")) {
                band.dataSet = value.toString();
            } else if (name == QLatin1String("fixedRows")) {
                band.fixedRows = toInt(name, value);
            } else if (name == QLatin1String("keepWithData")) {
                band.keepWithData = toBool(name, value);
            } else if (name == QLatin1String("printOnFirstPage")) {
                band.printOnFirstPage = toBool(name, value);
            } else if (name == QLatin1String("everyPage")) {
                band.everyPage = toBool(name, value);
            } else {
                unknownAttribute(name);
            }
        });
        if (!hasType)
            damaged(QStringLiteral("的区域缺少类型"));
        // Ends at Band's end element; each child's element name must be an object kind word.
        while (m_xml.readNextStartElement()) {
            const std::optional<ReportObjectKind> kind = enumValue(kObjectKinds, m_xml.name());
            if (!kind)
                unknownElement();
            band.objects.append(readObject(*kind));
        }
        return band;
    }

    ReportObject readObject(ReportObjectKind kind)
    {
        ReportObject o;
        o.kind = kind;
        // Font attributes are tried first; the remaining names go through the chain below, and any
        // other name is an error.
        forEachAttribute([&](QStringView name, QStringView value) {
            if (readFontAttribute(o.font, name, value))
                return;
            if (name == QLatin1String("name"))
                o.name = value.toString();
            else if (name == QLatin1String("x"))
                o.x = toNumber(name, value);
            else if (name == QLatin1String("y"))
                o.y = toNumber(name, value);
            else if (name == QLatin1String("width"))
                o.width = toNumber(name, value);
            else if (name == QLatin1String("height"))
                o.height = toNumber(name, value);
            else if (name == QLatin1String("color"))
                o.textColor = toColor(name, value);
            else if (name == QLatin1String("hAlign"))
                o.hAlign = toEnum(kHAligns, name, value);
            else if (name == QLatin1String("vAlign"))
                o.vAlign = toEnum(kVAligns, name, value);
            else if (name == QLatin1String("wordWrap"))
                o.wordWrap = toBool(name, value);
            else if (name == QLatin1String("shrinkToFit"))
                o.shrinkToFit = toBool(name, value);
            else if (name == QLatin1String("hideWhenEmpty"))
                o.hideWhenEmpty = toBool(name, value);
            else if (name == QLatin1String("printOn"))
                o.printOn = toEnum(kPrintOn, name, value);
            else if (name == QLatin1String("rotation")) {
                o.rotation = toInt(name, value);
                // Only the quarter turns 0, 90 and 270 are allowed, so 180 is a bad value.
                if (o.rotation != 0 && o.rotation != 90 && o.rotation != 270)
                    badValue(name, value);
            } else if (name == QLatin1String("upright"))
                o.upright = toBool(name, value);
            else if (name == QLatin1String("formatKind"))
                o.format.kind = toEnum(kFormatKinds, name, value);
            else if (name == QLatin1String("format"))
                o.format.pattern = value.toString();
            else if (name == QLatin1String("frame"))
                o.frameSides = toFrame(name, value);
            else if (name == QLatin1String("lineWidth"))
                o.lineWidth = toNumber(name, value);
            else if (name == QLatin1String("lineColor"))
                o.lineColor = toColor(name, value);
            else if (name == QLatin1String("lineStyle"))
                o.lineStyle = toEnum(kLineStyles, name, value);
            else if (name == QLatin1String("fillColor"))
                o.fillColor = toColor(name, value);
            else if (name == QLatin1String("fileName"))
                o.fileName = value.toString();
            else if (name == QLatin1String("keepAspectRatio"))
                o.keepAspectRatio = toBool(name, value);
            else if (name == QLatin1String("locked"))
                o.locked = toBool(name, value);
            else
                unknownAttribute(name);
        });
        // Content's text comes back with character references resolved, so &#13; becomes '\r'
        // again. Image data must be strict base64: with AbortOnBase64DecodingErrors a stray
        // character makes the file damaged rather than being skipped.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("Content")) {
                o.text = m_xml.readElementText();
            } else if (m_xml.name() == QLatin1String("Image")) {
                const QByteArray base64 = m_xml.readElementText().toLatin1();
                auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    damaged(QStringLiteral("的图片数据无效"));
                o.imageData = *decoded;
            } else {
                unknownElement();
            }
            // An XML error inside a child sets the reader's error state instead of throwing, so it
            // is checked after each child.
            if (m_xml.hasError())
                notOurs();
        }
        return o;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

// Drops the directory, so messages name only the file itself.
QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

namespace TemplateFile {

QByteArray toXml(const ReportTemplate &report)
{
    QByteArray out;
    Writer(&out).write(report);
    return out;
}

// Returns 2 as soon as any object in any band is locked, otherwise 1; the writer emits "locked"
// only for locked objects, so a version-1 file never contains it.
int VersionNeeded(const ReportTemplate &report)
{
    for (const ReportBand &band : report.bands)
        for (const ReportObject &object : band.objects)
            if (object.locked)
                return 2;
    return 1;
}

ReportTemplate fromXml(const QByteArray &xml, const QString &fileName)
{
    // FastReport files are recognised from their bytes and parsed separately; anything else must
    // be this program's own format.
    if (FastReportFile::IsFastReport(xml))
        return FastReportFile::fromXml(xml, fileName);
    return Reader(xml, fileName).read();
}

ReportTemplate load(const QString &path)
{
    QFile file(path);
    // An open failure reports the file name and the system's reason; otherwise the whole file is
    // read and parsed.
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportFileError(
            QStringLiteral("无法打开收据模板文件“%1”：%2").arg(displayName(path), file.errorString()));
    }
    return fromXml(file.readAll(), displayName(path));
}

std::optional<ReportTemplate> loadIfExists(const QString &path)
{
    // Only an empty path or a path that is not a regular file (missing, or a directory) gives
    // nullopt; a file that exists but cannot be opened or parsed still throws.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return load(path);
}

void save(const ReportTemplate &report, const QString &path)
{
    saveBytes(toXml(report), path);
}

void saveBytes(const QByteArray &xml, const QString &path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed open,
    // write or commit throws and leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) < 0 || !file.commit()) {
        throw ReportFileError(
            QStringLiteral("无法保存收据模板文件“%1”：%2").arg(displayName(path), file.errorString()));
    }
}

} // namespace TemplateFile

/*
 * Checks that TemplateFile keeps a report design through its XML form. Designs are saved and
 * loaded back, shipped files are loaded and saved again, and the results are compared against the
 * original in memory and byte for byte. Other tests check which format version is written, that
 * the shipped files match what ReceiptTemplates generates, and that unreadable files raise
 * ReportFileError with a message naming the file. The rest cover older files without newer
 * attributes, missing files and folders, and ReportTemplate::loadPicture. The helpers readAll,
 * writeAll and pngBytes prepare file contents, and everything() builds a design whose settings all
 * differ from their defaults.
 */
#include "report/TemplateFile.h"
#include "ReceiptTemplates.h"
#include "ShippedTemplates.h"
#include "report/ReportFileError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file shows as a content
// mismatch instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns only from this helper, so a caller goes on after a failed open with the
// failure already recorded.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small half-transparent 6 by 4 image encoded as PNG in memory; the same call yields the bytes
// that loadPicture is expected to store.
QByteArray pngBytes()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A template where every setting differs from its default.
ReportTemplate everything()
{
    ReportTemplate t;
    t.page = ReportPageSetup{218, 130.5, 5, 6.25, 7, 8.125};
    t.defaultFont = ReportFont{QStringLiteral("黑体"), 10.5, true, true, true};
    ReportBand header;
    header.type = ReportBandType::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 12.5;
    header.printOnFirstPage = false;
    // The content starts and ends with blanks and holds XML special characters, quotes, a CRLF, a
    // tab and a data field reference, all of which must come back unchanged.
    ReportObject text =
        ReportObject::makeText(QStringLiteral("memA"), QRectF(1.5, 2.25, 30, 5.125),
                               QStringLiteral("  第一行 <&> \"引号\"\r\n第二行\t[frxDsMain.\"PayUnit\"]  "));
    text.font = ReportFont{QStringLiteral("@新宋体"), 10.5, true, true, true};
    text.textColor = QColor(255, 0, 0);
    text.hAlign = ReportHAlign::Justify;
    text.vAlign = ReportVAlign::Bottom;
    text.wordWrap = true;
    text.shrinkToFit = true;
    text.hideWhenEmpty = true;
    text.printOn = ReportPrintOn::SeveralPages;
    text.rotation = 90;
    text.upright = true;
    text.format = ReportFormat{ReportFormat::Kind::DateTime, QStringLiteral("yyyy 年 MM 月 dd 日")};
    text.frameSides = FrameLeft | FrameBottom;
    text.lineWidth = 0.35;
    text.lineColor = QColor(0, 0, 255);
    text.lineStyle = ReportLineStyle::Dot;
    text.fillColor = QColor(1, 2, 3, 40);
    header.objects << text;
    // A vertical rule from (5, 0) to (5, 7) with line width 0.15; locked is set on it, and locked
    // objects decide the written format version.
    ReportObject line = ReportObject::makeLine(QStringLiteral("lnA"), QPointF(5, 0), QPointF(5, 7), 0.15);
    line.lineStyle = ReportLineStyle::Dash;
    line.printOn = ReportPrintOn::OtherPages;
    line.locked = true;
    header.objects << line;
    ReportObject rect = ReportObject::makeRectangle(QStringLiteral("shpA"), QRectF(0, 0, 10, 10), 0);
    rect.fillColor = QColor(Qt::yellow);
    header.objects << rect;
    ReportObject picture = ReportObject::makePicture(QStringLiteral("PicLogo"), QRectF(5, 3, 40, 10));
    picture.fileName = QStringLiteral("C:\\logo 图.png");
    picture.imageData = pngBytes();
    picture.keepAspectRatio = true;
    header.objects << picture;
    ReportBand data;
    data.type = ReportBandType::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.dataSet = QStringLiteral("frxDsDetail");
    data.height = 7;
    data.fixedRows = 8;
    ReportObject price = ReportObject::makeText(QStringLiteral("memPrice"), QRectF(85.5, 0, 24, 7),
                                                QStringLiteral("[frxDsDetail.\"Price\"]"));
    price.format = ReportFormat{ReportFormat::Kind::Number, QStringLiteral("%2.2n")};
    price.frameSides = FrameAll;
    data.objects << price;
    ReportBand footer;
    footer.type = ReportBandType::DataFooter;
    footer.height = 25;
    // keepWithData off and everyPage on are set so both switches differ from their defaults in the
    // round trip.
    footer.keepWithData = false;
    footer.everyPage = true;
    t.bands << header << data << footer;
    return t;
}

TEST(TemplateFile, KeepsEverySettingThroughSaveAndLoad)
{
    const ReportTemplate original = everything();
    // Each saved setting is compared after loading; the file name passed to fromXml only names the
    // source.
    const QByteArray xml = TemplateFile::toXml(original);
    const ReportTemplate loaded = TemplateFile::fromXml(xml, QStringLiteral("t.fr3"));
    EXPECT_EQ(loaded, original);
    EXPECT_EQ(loaded.bands.first().objects.first().text, original.bands.first().objects.first().text)
        << "blanks and \\r kept";
    // Saving the loaded design must give the same bytes again, so an unedited file never changes
    // on disk.
    EXPECT_EQ(TemplateFile::toXml(loaded), xml) << "saving is deterministic";
}

// A template is written as the lowest format version that holds it, so one
// without locked objects still opens on a workstation with an older build.
TEST(TemplateFile, WritesTheNewerVersionOnlyForWhatNeedsIt)
{
    // With every lock cleared the design needs only version 1; locking a single object is enough
    // to raise it to version 2.
    ReportTemplate t = everything();
    for (ReportBand &band : t.bands)
        for (ReportObject &object : band.objects)
            object.locked = false;
    EXPECT_TRUE(TemplateFile::toXml(t).contains("<ZelvanReport version=\"1\">"));
    t.bands.first().objects.first().locked = true;
    EXPECT_TRUE(TemplateFile::toXml(t).contains("<ZelvanReport version=\"2\">"));
}

// Every shipped template: loading and saving without edits gives the same
// bytes, and the saved file loads into the same design.
TEST(TemplateFile, ShippedTemplatesSurviveLoadAndSaveUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder holds exactly as many .fr3 files as there are names, so a stray or missing file
    // fails here.
    ASSERT_EQ(QDir(ShippedTemplates::folder()).entryList({QStringLiteral("*.fr3")}, QDir::Files).size(),
              ShippedTemplates::names().size());
    for (const QString &name : ShippedTemplates::names()) {
        const QString source = ShippedTemplates::path(name);
        const ReportTemplate t = TemplateFile::load(source);
        EXPECT_FALSE(t.isEmpty()) << name.toStdString();
        const QString copy = dir.filePath(name + QStringLiteral(".fr3"));
        TemplateFile::save(t, copy);
        // A byte-for-byte match shows that loading and saving an unedited shipped file changes
        // nothing in it.
        EXPECT_EQ(readAll(copy), readAll(source)) << name.toStdString();
        EXPECT_EQ(TemplateFile::load(copy), t) << name.toStdString();
    }
}

// The shipped files are exactly what the template generator of the report
// tool writes, so a change made in one is not lost from the other.
TEST(TemplateFile, ShippedTemplatesAreWhatTheGeneratorWrites)
{
    const auto generated = ReceiptTemplates::all();
    ASSERT_EQ(generated.size(), ShippedTemplates::names().size());
    for (const auto &[name, design] : generated) {
        EXPECT_TRUE(ShippedTemplates::names().contains(name)) << name.toStdString();
        EXPECT_EQ(TemplateFile::toXml(design), readAll(ShippedTemplates::path(name)))
            << name.toStdString() << ": run reporttool templates data/Template";
    }
}

// One unreadable file: a description for messages, the bytes to write, and text the error message
// must contain.
struct BadFile {
    const char *what;
    QByteArray content;
    const char *messagePart;
};

class UnreadableTemplate : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(UnreadableTemplate, GivesAChineseMessageNamingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("坏模板.fr3"));
    writeAll(path, GetParam().content);
    try {
        TemplateFile::load(path);
        // Reaching this line means load accepted the bad bytes; FAIL ends the test with the case's
        // description.
        FAIL() << GetParam().what << " was read";
    } catch (const ReportFileError &e) {
        // The message must name the file in Chinese quotation marks as well as say what is wrong
        // with it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("“坏模板.fr3”"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().messagePart))) << e.message().toStdString();
    }
    // loadIfExists only passes over a missing file; a file that exists but cannot be read still
    // throws.
    EXPECT_THROW(TemplateFile::loadIfExists(path), ReportFileError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableTemplate,
    ::testing::Values(
        BadFile{"binary", QByteArray("\x00\x01\x02 binary", 10), "不是本程序的模板格式"},
        BadFile{"empty", QByteArray(), "不是本程序的模板格式"},
        BadFile{"another program's XML",
                QByteArray("<?xml version=\"1.0\"?><Report ScriptLanguage=\"CSharp\"><ReportPage/></Report>"),
                "不是本程序的模板格式"},
        BadFile{
            "cut off",
            QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"1\"><Band type=\"MasterData\" height=\"7\">"),
            "不是本程序的模板格式"},
        BadFile{"a later version", QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"3\"/>"), "较新版本"},
        BadFile{"a damaged number",
                QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"1\"><Band type=\"MasterData\" "
                           "height=\"seven\"/></ZelvanReport>"),
                "“seven”无效"},
        BadFile{"an unknown band",
                QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"1\"><Band type=\"Cross\" "
                           "height=\"7\"/></ZelvanReport>"),
                "“Cross”无效"},
        BadFile{"an unknown object",
                QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"1\"><Band type=\"Summary\" "
                           "height=\"7\"><Chart/></Band></ZelvanReport>"),
                "未知的元素“Chart”"},
        BadFile{"a damaged switch",
                QByteArray("<?xml version=\"1.0\"?><ZelvanReport version=\"1\"><Band type=\"Summary\" "
                           "height=\"7\"><Text x=\"0\" y=\"0\" width=\"9\" height=\"5\" hideWhenEmpty=\"yes\"/>"
                           "</Band></ZelvanReport>"),
                "“yes”无效"}));

// The switch that hides an empty box is written only when it is on, so a
// file saved before it existed reads as before and saves to the same bytes.
TEST(TemplateFile, WritesTheHideWhenEmptySwitchOnlyWhenItIsOn)
{
    // A file written before the switch existed; it must load with the switch off and save again to
    // exactly these bytes.
    const QByteArray older = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<ZelvanReport version=\"1\">\n"
                             " <Page width=\"210\" height=\"148.5\" marginLeft=\"5\" marginTop=\"5\" "
                             "marginRight=\"5\" marginBottom=\"5\"/>\n"
                             " <DefaultFont fontFamily=\"宋体\" fontSize=\"10\"/>\n"
                             " <Band type=\"ReportTitle\" name=\"ReportTitle1\" height=\"35\">\n"
                             "  <Text name=\"memMark\" x=\"155\" y=\"4\" width=\"35\" height=\"6\" frame=\"all\">\n"
                             "   <Content>[frxDsMain.&quot;PrintMark&quot;]</Content>\n"
                             "  </Text>\n"
                             " </Band>\n"
                             "</ZelvanReport>\n";
    ReportTemplate t = TemplateFile::fromXml(older, QStringLiteral("旧模板.fr3"));
    ASSERT_NE(t.findObject(QStringLiteral("memMark")), nullptr);
    EXPECT_FALSE(t.findObject(QStringLiteral("memMark"))->hideWhenEmpty);
    EXPECT_EQ(TemplateFile::toXml(t), older);

    t.findObject(QStringLiteral("memMark"))->hideWhenEmpty = true;
    const QByteArray marked = TemplateFile::toXml(t);
    // Once the switch is on, it is written as "1" and reads back as on.
    EXPECT_TRUE(marked.contains("hideWhenEmpty=\"1\""));
    EXPECT_TRUE(TemplateFile::fromXml(marked, QStringLiteral("新模板.fr3"))
                    .findObject(QStringLiteral("memMark"))
                    ->hideWhenEmpty);
}

TEST(TemplateFile, MissingFileIsNoError)
{
    QTemporaryDir dir;
    // Both a path with no file behind it and an empty path give an empty optional instead of an
    // error.
    EXPECT_FALSE(TemplateFile::loadIfExists(dir.filePath(QStringLiteral("没有.fr3"))).has_value());
    EXPECT_FALSE(TemplateFile::loadIfExists(QString()).has_value());
    // load, unlike loadIfExists, treats a missing file as an error.
    EXPECT_THROW(TemplateFile::load(dir.filePath(QStringLiteral("没有.fr3"))), ReportFileError);
}

TEST(TemplateFile, SavingIntoAFolderThatIsNotThereFailsWithAMessage)
{
    QTemporaryDir dir;
    // The nested folders do not exist, and the save must report it with a message naming the file.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/模板.fr3"));
    try {
        TemplateFile::save(everything(), path);
        FAIL() << "saved";
    } catch (const ReportFileError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("模板.fr3")));
    }
}

TEST(ReportTemplate, LoadsALogoIntoThePictureOfThatName)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    writeAll(logo, pngBytes());
    writeAll(dir.filePath(QStringLiteral("not-an-image.png")), "text");
    ReportTemplate t = everything();
    const ReportTemplate before = t;
    // A missing file, bytes that are not an image, an object that is not a picture and an unknown
    // name each return false.
    EXPECT_FALSE(t.loadPicture(QStringLiteral("PicLogo"), dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(t.loadPicture(QStringLiteral("PicLogo"), dir.filePath(QStringLiteral("not-an-image.png"))));
    EXPECT_FALSE(t.loadPicture(QStringLiteral("memA"), logo)) << "not a picture object";
    EXPECT_FALSE(t.loadPicture(QStringLiteral("PicNone"), logo));
    // None of the failed loads may alter the design, including the picture data it already holds.
    EXPECT_EQ(t, before) << "failed loads leave the design's own picture";
    // The lower-case name still finds PicLogo, so the lookup ignores case; on success the file's
    // bytes and its path are stored in the object.
    ASSERT_TRUE(t.loadPicture(QStringLiteral("piclogo"), logo));
    EXPECT_EQ(t.findObject(QStringLiteral("PicLogo"))->imageData, pngBytes());
    EXPECT_EQ(t.findObject(QStringLiteral("PicLogo"))->fileName, logo);
}

} // namespace

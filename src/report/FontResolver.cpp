/*
 * Turns a face named by a template into a list of installed families and builds cached QFonts from
 * them for measuring at the reference resolution. resolve sorts the face into the serif or mono
 * group by its lists, picks the first installed target of that group, and always appends the first
 * installed sans CJK target. families() memoises that list per requested string, and
 * referenceFont() memoises the finished QFont per font and size. One mutex guards both caches.
 */
#include "report/FontResolver.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Faces known to templates, grouped by the look they need.
const char *const kSerifFaces[] = {
    "宋体",        "SimSun",      "新宋体",      "NSimSun",         "宋体-方正超大字符集",
    "SimSun-ExtB", "仿宋",        "FangSong",    "仿宋_GB2312",     "FangSong_GB2312",
    "楷体",        "KaiTi",       "楷体_GB2312", "KaiTi_GB2312",    "华文宋体",
    "STSong",      "华文仿宋",    "STFangsong",  "华文楷体",        "STKaiti",
    "华文中宋",    "STZhongsong", "方正书宋",    "Times New Roman", "Georgia",
    "Garamond"};
const char *const kSerifTargets[] = {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN", "SimSun"};

const char *const kSansFaces[] = {"黑体",
                                  "SimHei",
                                  "微软雅黑",
                                  "Microsoft YaHei",
                                  "Microsoft YaHei UI",
                                  "幼圆",
                                  "YouYuan",
                                  "等线",
                                  "DengXian",
                                  "华文细黑",
                                  "STXihei",
                                  "华文黑体",
                                  "STHeiti",
                                  "隶书",
                                  "LiSu",
                                  "Tahoma",
                                  "Arial",
                                  "Verdana",
                                  "MS Sans Serif",
                                  "Microsoft Sans Serif",
                                  "Segoe UI",
                                  "Calibri",
                                  "Helvetica",
                                  "MS Shell Dlg",
                                  "MS Shell Dlg 2"};
const char *const kSansTargets[] = {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei", "Microsoft YaHei",
                                    "SimHei"};

const char *const kMonoFaces[] = {"Courier New", "Courier", "Consolas", "Lucida Console", "Fixedsys"};
const char *const kMonoTargets[] = {"Noto Sans Mono CJK SC", "Noto Sans CJK SC", "SimSun"};

template <std::size_t N>
bool listed(const char *const (&faces)[N], const QString &face)
{
    // A case-insensitive match of the whole name against each UTF-8 entry.
    for (const char *f : faces) {
        if (face.compare(QString::fromUtf8(f), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

template <std::size_t N>
QString firstInstalled(const char *const (&faces)[N])
{
    // The first entry the font database reports as installed, or an empty string when none is.
    for (const char *f : faces) {
        const QString face = QString::fromUtf8(f);
        if (QFontDatabase::hasFamily(face))
            return face;
    }
    return {};
}

QStringList resolve(const QString &requested)
{
    // Example: "@宋体" on a system without 宋体 but with Noto Serif CJK SC and Noto Sans CJK SC gives
    // ["Noto Serif CJK SC", "Noto Sans CJK SC"]; with 宋体 installed it comes first. A face on
    // neither list gets the sans target as its mapping. If nothing is installed, the trimmed face
    // alone is returned, even when empty.
    QString face = requested.trimmed();
    if (face.startsWith(QLatin1Char('@')))
        face.remove(0, 1);
    QString mapped;
    if (listed(kSerifFaces, face))
        mapped = firstInstalled(kSerifTargets);
    else if (listed(kMonoFaces, face))
        mapped = firstInstalled(kMonoTargets);
    const QString anyChinese = firstInstalled(kSansTargets);
    if (mapped.isEmpty())
        mapped = anyChinese;

    // An installed face is drawn as itself (on Windows 宋体 is there); the
    // faces after it supply the glyphs it lacks, Chinese above all.
    QStringList out;
    if (!face.isEmpty() && QFontDatabase::hasFamily(face))
        out << face;
    if (!mapped.isEmpty() && !out.contains(mapped))
        out << mapped;
    if (!anyChinese.isEmpty() && !out.contains(anyChinese))
        out << anyChinese;
    if (out.isEmpty())
        out << face;
    return out;
}

struct FontKey {
    ReportFont font;
    // Held apart from font.size because referenceFont can be asked for a point size other than the
    // font's own.
    double size;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    // Hashes the family, the requested size and the bold, italic and underline flags.
    return qHashMulti(seed, k.font.family, k.size, k.font.bold, k.font.italic, k.font.underline);
}

QMutex mutex;
QHash<QString, QStringList> familyCache;
QHash<FontKey, QFont> fontCache;

} // namespace

namespace FontResolver {

QStringList families(const QString &templateFace)
{
    QMutexLocker lock(&mutex);
    // Keyed on the untrimmed string, so " Arial" and "Arial" are resolved and cached separately,
    // to the same list.
    auto it = familyCache.constFind(templateFace);
    if (it != familyCache.cend())
        return *it;
    const QStringList resolved = resolve(templateFace);
    familyCache.insert(templateFace, resolved);
    return resolved;
}

QFont referenceFont(const ReportFont &font, double pointSize)
{
    const FontKey key{font, pointSize};
    {
        QMutexLocker lock(&mutex);
        auto it = fontCache.constFind(key);
        if (it != fontCache.cend())
            return *it;
    }
    QFont f;
    f.setFamilies(families(font.family));
    // Sizes below 0.5 pt are raised to 0.5, so a zero or negative size still gives a usable font.
    f.setPointSizeF(qMax(0.5, pointSize));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    QMutexLocker lock(&mutex);
    // Past 512 entries the whole cache is dropped rather than single fonts evicted. Two threads
    // that build the same key both insert, and the later one replaces an equal font.
    if (fontCache.size() > 512)
        fontCache.clear();
    fontCache.insert(key, f);
    return f;
}

} // namespace FontResolver

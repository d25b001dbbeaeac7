/*
 * Exercises the architecture checker, first on a small hand-written map and then on the program's
 * own sources. SmallMap builds two layers with b above a, each layer with a model and a window
 * target. The table test gives one file per case a set of includes and expects exactly one message
 * or none. The last test reads the architecture note and the build's target map, walks every
 * header and source file under src/, and expects no violations.
 */
#include "IncludeArrows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A missing or unreadable file gives empty text, which the callers' assertions turn into a named
// failure.
QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Two layers, b above a, each with a model and a window target.
ArchitectureMap SmallMap()
{
    ArchitectureMap map;
    // The "c -> a" line comes after the closing fence, so c is not a layer.
    map.arrows = ParseArrows(QStringLiteral("text\n```arrows\nb -> a\n```\nc -> a\n"));
    ReadTargetMap(QStringLiteral("target a a model\n"
                                 "target a_w a windows\n"
                                 "target b b model\n"
                                 "target b_w b windows\n"
                                 "source a a/A.h\nsource a_w a/AW.h\n"
                                 "source b b/B.cpp\nsource b_w b/BW.cpp\n"
                                 "link b a\nlink b_w a_w\n"),
                  map);
    return map;
}

struct IncludeCase {
    const char *name;
    const char *file;
    QStringList includes;
    const char *expected; // the one violation, or "" for none
};

TEST(IncludeArrows, ChecksEveryIncludeAgainstTheArrowsAndTheKinds)
{
    const IncludeCase cases[] = {
        {"down the arrow", "b/B.cpp", {"a/A.h"}, ""},
        {"a window uses a lower window", "b/BW.cpp", {"a/AW.h", "b/B.cpp"}, ""},
        {"against the arrow",
         "a/A.h",
         {"b/B.cpp"},
         "a/A.h includes \"b/B.cpp\": runs against the arrows (a may not use b)"},
        {"model takes a window",
         "b/B.cpp",
         {"a/AW.h"},
         "b/B.cpp includes \"a/AW.h\": takes a window target into the model target b"},
        {"model takes its own layer's window",
         "a/A.h",
         {"a/AW.h"},
         "a/A.h includes \"a/AW.h\": takes a window target into the model target a"},
        {"no folder", "b/B.cpp", {"A.h"}, "b/B.cpp includes \"A.h\", which names no folder"},
        {"no such file", "b/B.cpp", {"a/Gone.h"}, "b/B.cpp includes \"a/Gone.h\", which is no file of src/"},
        {"file in no target", "c/C.cpp", {}, "c/C.cpp is built in no target"},
    };
    for (const IncludeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchitectureMap map = SmallMap();
        // Every case starts from the four mapped files with no includes, then sets the case's
        // file. For "file in no target", that adds c/C.cpp, which has no source line in the map.
        QHash<QString, QStringList> includes{{"a/A.h", {}}, {"a/AW.h", {}}, {"b/B.cpp", {}}, {"b/BW.cpp", {}}};
        includes[QString::fromUtf8(c.file)] = c.includes;
        const QStringList expected =
            QString::fromUtf8(c.expected).isEmpty() ? QStringList{} : QStringList{QString::fromUtf8(c.expected)};
        EXPECT_EQ(Violations(map, includes), expected);
    }
}

TEST(IncludeArrows, ChecksLinksAndLayersOutsideTheArrows)
{
    ArchitectureMap map = SmallMap();
    // Link a to b runs against the arrow, and link b to b_w takes a window into a model. Target
    // d's folder is named by no arrow. The three messages are expected in sorted order.
    map.links["a"].append("b");
    map.links["b"].append("b_w");
    map.targets.insert("d", LayerTarget{"d", false});
    const QHash<QString, QStringList> includes{{"a/A.h", {}}, {"a/AW.h", {}}, {"b/B.cpp", {}}, {"b/BW.cpp", {}}};
    EXPECT_EQ(
        Violations(map, includes),
        (QStringList{"layer d is not in the arrows", "target a links b: runs against the arrows (a may not use b)",
                     "target b links b_w: takes a window target into the model target b"}));
}

TEST(IncludeArrows, ReadsOnlyTheMarkedBlock)
{
    const auto arrows = ParseArrows(QStringLiteral("```\nx -> y\n```\n```arrows\n"
                                                   "app -> receipts, stats\n  stats -> masterdata\n```\nz -> w\n"));
    // Only app and stats are read: the plain block before and the line after the closing fence are
    // ignored, and indentation is trimmed.
    EXPECT_EQ(arrows.size(), 2);
    EXPECT_EQ(arrows.value("app"), (QSet<QString>{"receipts", "stats"}));
    EXPECT_EQ(arrows.value("stats"), (QSet<QString>{"masterdata"}));
    // Spaces around the # still match, while the angle-bracket and commented-out includes are
    // skipped.
    EXPECT_EQ(
        QuotedIncludes("#include \"a/B.h\"\n  #  include \"C.h\"\n#include <QString>\n// #include \"x.h\" later\n"),
        (QStringList{"a/B.h", "C.h"}));
}

// The program itself: every file of src/ is built in a target, every include
// names its folder and runs along the arrows of docs/ARCHITECTURE.md.
TEST(IncludeArrows, TheProgramKeepsItsWalls)
{
    // Both paths come from build-defined macros.
    const QString root = QStringLiteral(ZELVAN_SOURCE_DIR);
    ArchitectureMap map;
    map.arrows = ParseArrows(ReadText(root + "/docs/ARCHITECTURE.md"));
    ASSERT_FALSE(map.arrows.isEmpty()) << "docs/ARCHITECTURE.md has no arrows block";
    const QString targetMap = ReadText(QStringLiteral(ZELVAN_TARGET_MAP));
    ASSERT_FALSE(targetMap.isEmpty()) << "the build wrote no target map";
    ReadTargetMap(targetMap, map);

    const QDir src(root + "/src");
    QHash<QString, QStringList> includes;
    QDirIterator it(src.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        includes.insert(src.relativeFilePath(path), QuotedIncludes(ReadText(path)));
    }
    // Requiring more than 100 files keeps a wrong root from passing with nothing checked.
    ASSERT_GT(includes.size(), 100);

    const QStringList found = Violations(map, includes);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace

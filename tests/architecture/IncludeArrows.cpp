/*
 * Checks the include graph and the link graph of src/ against layer arrows read from a markdown
 * note and a target map written by the build. ParseArrows and ReadTargetMap fill an
 * ArchitectureMap, and QuotedIncludes lists each file's quoted includes. Violations walks the
 * includes and the links, asking Refusal whether each use is allowed. Refusal decides from
 * reachability along the arrows and from the model or window kind of both targets. The result is a
 * sorted list of one-line messages, empty when every rule holds.
 */
#include "IncludeArrows.h"

#include <QRegularExpression>

#include <algorithm>

QHash<QString, QSet<QString>> ParseArrows(const QString &markdown)
{
    QHash<QString, QSet<QString>> arrows;
    bool inBlock = false;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Before the opening fence, lines only look for "```arrows". A plain "```" block opens
        // nothing.
        if (!inBlock) {
            inBlock = line == QLatin1String("```arrows");
            continue;
        }
        // The first closing fence ends parsing, so arrows in any later block or text are ignored.
        if (line.startsWith(QLatin1String("```")))
            break;
        const qsizetype arrow = line.indexOf(QLatin1String("->"));
        // Blank lines and prose inside the block carry no "->" and are skipped.
        if (arrow < 0)
            continue;
        const QString from = line.left(arrow).trimmed();
        // operator[] creates the entry even if no targets follow, so "x ->" still names x as a
        // layer. A layer repeated on a later line merges its targets, and SkipEmptyParts drops
        // empty entries between commas.
        QSet<QString> &to = arrows[from];
        const QStringList targets = line.mid(arrow + 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &t : targets)
            to.insert(t.trimmed());
    }
    return arrows;
}

void ReadTargetMap(const QString &text, ArchitectureMap &map)
{
    // Fields are split on spaces. A line with the wrong word count or an unknown first word is
    // ignored.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Any kind word other than "windows" makes a model target.
        if (f.size() == 4 && f[0] == QLatin1String("target"))
            map.targets.insert(f[1], LayerTarget{f[2], f[3] == QLatin1String("windows")});
        else if (f.size() == 3 && f[0] == QLatin1String("source"))
            map.fileTarget.insert(f[2], f[1]);
        else if (f.size() == 3 && f[0] == QLatin1String("link"))
            map.links[f[1]].append(f[2]);
    }
}

QStringList QuotedIncludes(const QString &source)
{
    // Anchored to line start in multiline mode, so commented-out includes do not match and
    // angle-bracket includes are skipped. Spaces around the # are allowed. The static regex is
    // compiled only once.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = include.globalMatch(source); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

namespace {

// The layers a layer may use: itself and all it reaches along the arrows.
QSet<QString> Reachable(const QHash<QString, QSet<QString>> &arrows, const QString &layer)
{
    // Depth-first walk. seen starts with the layer itself, so a layer may always use its own
    // folder, and cycles end because a seen layer is never queued again. In the test map,
    // Reachable(b) is {b, a} and Reachable(a) is {a}.
    QSet<QString> seen{layer};
    QStringList todo{layer};
    while (!todo.isEmpty()) {
        const QString next = todo.takeLast();
        for (const QString &to : arrows.value(next)) {
            if (!seen.contains(to)) {
                seen.insert(to);
                todo.append(to);
            }
        }
    }
    return seen;
}

QString Kind(const LayerTarget &t)
{
    return t.windows ? QStringLiteral("window") : QStringLiteral("model");
}

// Why a use of target `to` from target `from` is forbidden; empty when it
// is allowed.
QString Refusal(const ArchitectureMap &map, const QString &from, const QString &to)
{
    const LayerTarget a = map.targets.value(from);
    const LayerTarget b = map.targets.value(to);
    // The arrow check comes first. A use that breaks both rules reports only the arrow reason, for
    // example "a may not use b".
    if (!Reachable(map.arrows, a.folder).contains(b.folder))
        return QStringLiteral("runs against the arrows (%1 may not use %2)").arg(a.folder, b.folder);
    // Only a model target using a window target is refused. Window to model, and same-kind uses,
    // pass.
    if (!a.windows && b.windows)
        return QStringLiteral("takes a %1 target into the %2 target %3").arg(Kind(b), Kind(a), from);
    return {};
}

} // namespace

QStringList Violations(const ArchitectureMap &map, const QHash<QString, QStringList> &includes)
{
    QStringList found;
    QSet<QString> layers;
    for (const LayerTarget &t : map.targets)
        layers.insert(t.folder);
    QSet<QString> named;
    // Collects every layer the arrows mention, as a source or as a target.
    for (auto it = map.arrows.cbegin(); it != map.arrows.cend(); ++it) {
        named.insert(it.key());
        named.unite(it.value());
    }
    for (const QString &layer : std::as_const(layers)) {
        if (!named.contains(layer))
            found << QStringLiteral("layer %1 is not in the arrows").arg(layer);
    }

    for (auto it = includes.cbegin(); it != includes.cend(); ++it) {
        const QString &file = it.key();
        const QString from = map.fileTarget.value(file);
        // A file in no target is reported once, and its includes are not checked further.
        if (from.isEmpty()) {
            found << QStringLiteral("%1 is built in no target").arg(file);
            continue;
        }
        for (const QString &header : it.value()) {
            // An include must name its folder relative to src/, e.g. "storage/Database.h". A bare
            // "A.h" is refused.
            if (!header.contains(QLatin1Char('/'))) {
                found << QStringLiteral("%1 includes \"%2\", which names no folder").arg(file, header);
                continue;
            }
            // The header must itself be a key of includes, that is, a file found under src/.
            if (!includes.contains(header)) {
                found << QStringLiteral("%1 includes \"%2\", which is no file of src/").arg(file, header);
                continue;
            }
            const QString to = map.fileTarget.value(header);
            if (to.isEmpty())
                continue; // reported for the header itself
            const QString why = Refusal(map, from, to);
            if (!why.isEmpty())
                found << QStringLiteral("%1 includes \"%2\": %3").arg(file, header, why);
        }
    }
    // Links are checked with the same rules as includes, keyed by target names rather than files.
    for (auto it = map.links.cbegin(); it != map.links.cend(); ++it) {
        for (const QString &to : it.value()) {
            const QString why = Refusal(map, it.key(), to);
            if (!why.isEmpty())
                found << QStringLiteral("target %1 links %2: %3").arg(it.key(), to, why);
        }
    }
    // Sorted so the output does not depend on QHash iteration order and can be compared as a list.
    std::sort(found.begin(), found.end());
    return found;
}

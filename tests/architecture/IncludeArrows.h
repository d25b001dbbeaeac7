#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The include graph of src/ checked against the layer arrows. Files are
// named relative to src/ ("storage/Database.h"); a layer is the folder of a
// target ("receipts/printsetup").
struct LayerTarget {
    QString folder;
    bool windows = false; // false: a model target, free of widgets
};

struct ArchitectureMap {
    // Each layer and the layers it may use directly.
    QHash<QString, QSet<QString>> arrows;
    QHash<QString, LayerTarget> targets;
    // Every file of src/ and the target it is built in.
    QHash<QString, QString> fileTarget;
    // Each target and the layer targets it links.
    QHash<QString, QStringList> links;
};

// The arrows of the fenced block marked "arrows" in the architecture note:
// one line a layer, "receipts -> masterdata, report/designer". Empty when
// the block is missing.
QHash<QString, QSet<QString>> ParseArrows(const QString &markdown);

// The target map the build writes ("target <name> <folder> model|windows",
// "source <target> <file>", "link <target> <target>").
void ReadTargetMap(const QString &text, ArchitectureMap &map);

// Every quoted include of a source text, in order.
QStringList QuotedIncludes(const QString &source);

// One line for every include or link that runs against the arrows or from
// a model into a window target, every include that names no folder or no
// file of src/, every file of src/ built in no target, and every layer the
// arrows do not name. includes holds every file of src/ with its quoted
// includes.
QStringList Violations(const ArchitectureMap &map, const QHash<QString, QStringList> &includes);

#pragma once

#include <QList>
#include <QString>
#include <functional>

class ScreenshotSession;

// One picture: a name (the file is <name>.png) and how to take it.
struct Shot {
    QString name;
    std::function<void(ScreenshotSession &, const QString &name)> take;
};

// Every picture the tool writes: the shell's own shots, one shot of each
// window of the catalogue in its tab ("window-<class>"), then the extra
// shots windows add for states worth seeing.
QList<Shot> AllShots();

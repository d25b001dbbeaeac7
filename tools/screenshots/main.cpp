// zelvan-screenshots OUTDIR
//
// Renders every window of the program to OUTDIR/<name>.png on Qt's offscreen
// platform, on a throwaway database with sample data. Message boxes that a
// window would show go to standard error instead, except where a picture of
// the box or prompt itself is taken.
#include "ScreenshotSession.h"
#include "Shots.h"
#include "ui/FontSetup.h"
#include "ui/GuardedApplication.h"
#include "ui/QtTranslation.h"

#include <QTextStream>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zelvan-screenshots OUTDIR\n");
        return 2;
    }
    FontSetup::Install();
    QtTranslation::Install();
    QTextStream out(stdout);
    try {
        ScreenshotSession session(args.at(1));
        for (const Shot &shot : AllShots())
            shot.take(session, shot.name);
        for (const QString &file : session.written())
            out << file << '\n';
        for (const QString &name : session.failed())
            std::fprintf(stderr, "failed: %s\n", qPrintable(name));
        return session.failed().isEmpty() ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "zelvan-screenshots: %s\n", error.what());
        return 1;
    }
}

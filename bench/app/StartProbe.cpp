// zelvan_startprobe PROGRAMFOLDER
//
// Starts exactly as the program does (interface services, main window, login
// on first show) on the given program folder, prints "painted" when the login
// window has painted for the first time, and ends.
#include "app/Program.h"
#include "app/TfrmLogin.h"
#include "storage/IniHelper.h"
#include "ui/GuardedApplication.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace {

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    if (argc > 1)
        IniHelper::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    Program::InstallInterfaceServices();
    Program program;
    FirstPaint firstPaint;
    program.loginWindow().installEventFilter(&firstPaint);
    program.start();
    return app.exec();
}

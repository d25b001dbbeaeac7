/*
 * Creates the application, installs the interface services before the Program exists, starts it
 * and runs the event loop.
 */
#include "app/Program.h"
#include "ui/GuardedApplication.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    Program::InstallInterfaceServices();
    Program program;
    program.start();
    return app.exec();
}

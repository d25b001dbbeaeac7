#include "ui/GuardedApplication.h"
#include "app/Program.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    Program::InstallInterfaceServices();
    Program program;
    program.start();
    return app.exec();
}

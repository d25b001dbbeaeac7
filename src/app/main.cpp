#include "GuardedApplication.h"
#include "Program.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    Program::InstallInterfaceServices();
    Program program;
    program.start();
    return app.exec();
}

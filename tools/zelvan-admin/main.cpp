// zelvan-admin --user 用户名 命令 [参数…]: receipts, the operation log and the
// database from the command line, with the settings file beside the program.
#include "AdminArguments.h"
#include "AdminCommands.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // A command line shows no window, but a statistic written as PDF is laid
    // out and painted with the program's fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every message to standard error, Chinese, as the windows would show it.
    ConsolePresenter presenter;
    AppContext::instance().setPresenter(&presenter);
    QTextStream out(stdout);

    const AdminArguments::Reading reading = AdminArguments::Parse(app.arguments().mid(1));
    if (!reading.arguments) {
        presenter.showError(reading.error + QStringLiteral("\r（zelvan-admin --help 显示用法）"));
        return AdminCommands::BadArguments;
    }
    // An absent variable is the empty password, as an empty password field is.
    const QString password = qEnvironmentVariable("ZELVAN_PASSWORD");
    const int code = AdminCommands::Run(*reading.arguments, password, out);
    AppContext::instance().setPresenter(nullptr);
    return code;
}

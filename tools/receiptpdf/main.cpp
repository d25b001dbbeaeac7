// zelvan-receipt-pdf <收据单号> <模板名称或 .fr3 文件> <输出.pdf>
#include "ReceiptPdfCommand.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Needs no screen: fonts and PDF writing work on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ReceiptPdfCommand::Run(app.arguments().mid(1), out, err);
}

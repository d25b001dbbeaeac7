/*
 * Implements the console presenter and the failure report text. Every message and prompt goes
 * through toStderr, which prints the caption in brackets before the text on standard error. Every
 * question or prompt then returns its refusing answer: No, Cancel, an empty path or nullopt.
 * FailureReportText joins its three parts with bare carriage returns, as the message boxes expect.
 */
#include "core/MessagePresenter.h"

#include <cstdio>

namespace {
// The texts are written for message boxes, whose line breaks are "\r" (or
// "\r\n"); on a terminal a bare "\r" would write the next line over the
// one before.
void toStderr(const char *caption, const QString &text)
{
    QString lines = text;
    // The pairs are replaced first: replacing each bare "\r" first would turn every "\r\n" into
    // two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // An empty caption, as the failure report passes, prints the text alone without brackets.
    if (*caption)
        std::fprintf(stderr, "[%s] %s\n", caption, qUtf8Printable(lines));
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(lines));
    std::fflush(stderr);
}
} // namespace

void ConsolePresenter::showInfo(const QString &text)
{
    toStderr("完成", text);
}
void ConsolePresenter::showError(const QString &text)
{
    toStderr("错误", text);
}
bool ConsolePresenter::askConfirm(const QString &text, Answer)
{
    toStderr("确认", text);
    // No answer can be read from the console, so every confirmation counts as declined, whatever
    // answer was preselected.
    return false;
}
void ConsolePresenter::showHint(const QString &text)
{
    toStderr("提示", text);
}
void ConsolePresenter::showWarning(const QString &text)
{
    toStderr("警告", text);
}
void ConsolePresenter::showFailureReport(const QString &text)
{
    toStderr("", text);
}
MessagePresenter::SaveAnswer ConsolePresenter::askSaveChanges(const QString &text)
{
    toStderr("确认", text);
    return SaveAnswer::Cancel;
}
QString ConsolePresenter::chooseOpenFile(const QString &caption, const QString &, const QString &)
{
    toStderr("选择文件", caption);
    return QString();
}
QString ConsolePresenter::chooseSaveFile(const QString &caption, const QString &, const QString &, ExistingFile)
{
    toStderr("选择文件", caption);
    return QString();
}
std::optional<QString> ConsolePresenter::askText(const QString &caption, const QString &label, const QString &)
{
    toStderr(qUtf8Printable(caption), label);
    return std::nullopt;
}

QString FailureReportText(const QString &operation, const QString &className, const QString &message)
{
    return QStringLiteral("函数名：") + operation + QStringLiteral("\r异常类名：") + className + QStringLiteral("\r")
           + QStringLiteral("异常信息：") + message;
}

/*
 * Gives AppError the error code "EReportError" and the clerk's message; Damaged builds the message
 * from the file name, the line number and the problem text.
 */
#include "report/ReportFileError.h"

ReportFileError::ReportFileError(const QString &message) : AppError(QStringLiteral("EReportError"), message)
{
}

ReportFileError ReportFileError::Damaged(const QString &fileName, qint64 line, const QString &what)
{
    return ReportFileError(
        QStringLiteral("收据模板文件“%1”已损坏，无法读取：第 %2 行%3。").arg(fileName).arg(line).arg(what));
}

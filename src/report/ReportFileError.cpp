#include "report/ReportFileError.h"

ReportFileError::ReportFileError(const QString &message) : AppError(QStringLiteral("EReportError"), message)
{
}

/*
 * Gives export failures the error kind "ExportError" on top of AppError's message.
 */
#include "stats/ExportError.h"

ExportError::ExportError(const QString &message) : AppError(QStringLiteral("ExportError"), message)
{
}

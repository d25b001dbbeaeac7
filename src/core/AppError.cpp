/*
 * Defines the error constructors; each subclass fixes its className: EDatabaseError for both
 * database errors, EConvertError for conversions.
 */
#include "core/AppError.h"

AppError::AppError(QString className, QString message)
    : m_className(std::move(className)), m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

ClosedDataSetError::ClosedDataSetError()
    : AppError(QStringLiteral("EDatabaseError"), QStringLiteral("无法执行此操作：数据集未打开（数据库可能无法连接）。"))
{
}

ConversionError::ConversionError(const QString &message) : AppError(QStringLiteral("EConvertError"), message)
{
}

DatabaseError::DatabaseError(const QString &message, Reason reason)
    : AppError(QStringLiteral("EDatabaseError"), message), m_reason(reason)
{
}

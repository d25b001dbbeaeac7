#include "ReceiptListRow.h"

QString ReceiptListRow::DateText(const QDateTime &moment)
{
    if (moment.time() == QTime(0, 0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime ReceiptListRow::ParseDateText(const QString &text)
{
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? QDateTime(date, QTime(0, 0, 0)) : QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

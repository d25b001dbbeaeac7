/*
 * Formats and reads back the receipt list's date text and tells a voided row by its status.
 * DateText writes "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" straight into a preallocated string. The
 * QVariant overload passes database text of the right length through. ParseDateText reads either
 * form back.
 */
#include "receipts/ReceiptListRow.h"

#include "storage/ReceiptSql.h"

namespace {

void putDigits(QChar *&out, int value, int width)
{
    // Writes width digits from the right and then advances out: value 7, width 2 gives "07". Of a
    // longer value only the low digits are kept.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + value % 10);
    out += width;
}

} // namespace

QString ReceiptListRow::DateText(const QDateTime &moment)
{
    return DateText(moment.date(), moment.time());
}

// Written digit by digit: a list of a hundred thousand receipts formats as
// many dates, and the general formatter asks the time zone each time.
QString ReceiptListRow::DateText(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return QString();
    // An invalid time counts as midnight and gives the date-only form.
    const bool midnight = !time.isValid() || time == QTime(0, 0, 0);
    const int year = date.year();
    // Years outside 1..9999 do not fit four digits, so the general formatter writes the date,
    // without the time.
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    // 10 characters for the date, 19 with " hh:mm:ss"; every character is written below.
    QString text(midnight ? 10 : 19, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, year, 4);
    *out++ = u'-';
    putDigits(out, date.month(), 2);
    *out++ = u'-';
    putDigits(out, date.day(), 2);
    if (!midnight) {
        *out++ = u' ';
        putDigits(out, time.hour(), 2);
        *out++ = u':';
        putDigits(out, time.minute(), 2);
        *out++ = u':';
        putDigits(out, time.second(), 2);
    }
    return text;
}

QString ReceiptListRow::DateText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDateTime)
        return DateText(stored.toDateTime());
    const QString text = stored.toString();
    // The embedded database keeps the list's own form already.
    static const QString Midnight = QStringLiteral(" 00:00:00");
    if (text.size() == 19 && text.endsWith(Midnight))
        return text.left(10);
    // Other 19- or 10-character texts are passed on without a check.
    if (text.size() == 19 || text.size() == 10)
        return text;
    // Any other text is read as ISO; an unreadable one gives an invalid date-time and so the empty
    // text.
    return DateText(QDateTime::fromString(text, Qt::ISODate));
}

QDateTime ReceiptListRow::ParseDateText(const QString &text)
{
    // A 10-character text is a date at midnight; every other length must be the full form.
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? QDateTime(date, QTime(0, 0, 0)) : QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool ReceiptListRow::isVoided() const
{
    return status == ReceiptSql::VoidStatus();
}

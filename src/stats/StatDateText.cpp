/*
 * Turns receipt date-times into the statistics' display text. The constructor picks a date format
 * and a time format from the locale once. format reduces any value to a QDateTime: a date-time as
 * given, a date at midnight, or text read by parseStored. It then joins dateText and timeText.
 * Both helpers keep each formatted string in a mutable hash, so a const instance still fills its
 * caches.
 */
#include "stats/StatDateText.h"

#include <QDateTime>

namespace {

// Drops the time-zone letters and the blanks around them from a time pattern.
QString withoutZone(const QString &pattern)
{
    QString out;
    // quoted tracks whether the scan is inside a quoted literal, so a 't' inside quoted text
    // stays; for "h:mm:ss t" the zone letter is dropped.
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    // simplified() removes the blank the dropped letter leaves behind and collapses inner runs, so
    // "h:mm:ss " becomes "h:mm:ss".
    return out.simplified();
}

int digits(const QString &t, int from, int count)
{
    // The first non-digit gives -1, which makes the QDate or QTime built from it invalid; for
    // "0012" from 0, count 4 the value runs 0, 0, 1, 12.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QDateTime parseStored(const QString &text)
{
    const QString t = text.trimmed();
    // The stored form "yyyy-MM-dd hh:mm:ss" read directly: much faster than
    // a format string, and a result holds it in every row.
    if (t.size() == 19 && t.at(4) == u'-' && t.at(7) == u'-' && (t.at(10) == u' ' || t.at(10) == u'T')
        && t.at(13) == u':' && t.at(16) == u':') {
        // Year is read from positions 0-3, month from 5-6 and day from 8-9, then hour, minute and
        // second from 11-12, 14-15 and 17-18; an out-of-range field such as month 13 fails isValid
        // and falls through to the format loop.
        const QDate date(digits(t, 0, 4), digits(t, 5, 2), digits(t, 8, 2));
        const QTime time(digits(t, 11, 2), digits(t, 14, 2), digits(t, 17, 2));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    // The formats are tried in order and the first valid one wins. If none fits, the result is
    // invalid, and format then returns the original text.
    for (const char *format :
         {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

} // namespace

StatDateText::StatDateText(const QLocale &locale) : m_locale(locale)
{
    // The C locale gets fixed numeric formats instead of its own.
    if (locale.language() == QLocale::C) {
        m_dateFormat = QStringLiteral("yyyy/M/d");
        m_timeFormat = QStringLiteral("H:mm:ss");
    } else {
        m_dateFormat = locale.dateFormat(QLocale::ShortFormat);
        m_timeFormat = withoutZone(locale.timeFormat(QLocale::LongFormat));
    }
}

QString StatDateText::format(const QVariant &value) const
{
    QDateTime dt;
    if (value.typeId() == QMetaType::QDateTime)
        dt = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        dt = QDateTime(value.toDate(), QTime(0, 0));
    else
        dt = parseStored(value.toString());
    if (!dt.isValid())
        return value.toString();
    // The time is rebuilt without milliseconds, so a value just past midnight counts as midnight
    // and the per-second cache key matches the text.
    const QTime time(dt.time().hour(), dt.time().minute(), dt.time().second());
    if (time == QTime(0, 0))
        return dateText(dt.date());
    return dateText(dt.date()) + u' ' + timeText(time);
}

QString StatDateText::dateText(const QDate &date) const
{
    auto it = m_dates.constFind(date.toJulianDay());
    if (it == m_dates.constEnd())
        it = m_dates.insert(date.toJulianDay(), m_locale.toString(date, m_dateFormat));
    return *it;
}

QString StatDateText::timeText(const QTime &time) const
{
    // The time holds no milliseconds, so this is the exact second of the day, 0 to 86399.
    const int second = time.msecsSinceStartOfDay() / 1000;
    auto it = m_times.constFind(second);
    if (it == m_times.constEnd())
        it = m_times.insert(second, m_locale.toString(time, m_timeFormat));
    return *it;
}

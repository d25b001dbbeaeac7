#include "StatDateText.h"

#include <QDateTime>

namespace {

// Drops the time-zone letters and the blanks around them from a time pattern.
QString withoutZone(const QString &pattern)
{
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

QDateTime parseStored(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                               "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

} // namespace

StatDateText::StatDateText(const QLocale &locale) : m_locale(locale)
{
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
    QString text = m_locale.toString(dt.date(), m_dateFormat);
    if (dt.time() != QTime(0, 0))
        text += u' ' + m_locale.toString(dt.time(), m_timeFormat);
    return text;
}

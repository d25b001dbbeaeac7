#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

// A receipt's date and time as the statistics show it: the workstation's
// short date, a blank and its long time (without a time zone), the time left
// out at exactly midnight (the default locale is the system's unless the
// program chose another). A workstation without regional settings (the C
// locale) gets "yyyy/M/d H:mm:ss".
class StatDateText
{
public:
    explicit StatDateText(const QLocale &locale = QLocale());

    // value is a date-time or its stored text ("yyyy-MM-dd hh:mm:ss"); a text
    // that is no date-time comes back as it is.
    QString format(const QVariant &value) const;
    // A day alone, in the same short date format.
    QString dateText(const QDate &date) const;

private:
    QString timeText(const QTime &time) const;

    // Results repeat a few hundred days and times many times over: each is
    // formatted once.
    mutable QHash<qint64, QString> m_dates;
    mutable QHash<int, QString> m_times;
    QString m_dateFormat;
    QString m_timeFormat;
    QLocale m_locale;
};

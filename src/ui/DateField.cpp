/*
 * Sets up the date field with its format, calendar popup, DateColumns range and the clock's today,
 * and parses typed text in the same format.
 */
#include "ui/DateField.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "storage/DateColumns.h"

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QString::fromLatin1(Format));
    setCalendarPopup(true);
    setDateRange(DateColumns::Earliest(), DateColumns::Latest());
    setDate(AppContext::instance().clock().today());
}

bool DateField::setText(const QString &text)
{
    // Surrounding spaces are trimmed; text in any other form parses as an invalid date and leaves
    // the field unchanged.
    const QDate parsed = QDate::fromString(text.trimmed(), QString::fromLatin1(Format));
    if (!parsed.isValid())
        return false;
    setDate(parsed);
    return true;
}

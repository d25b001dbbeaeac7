#include "ui/DateField.h"

#include "core/AppContext.h"
#include "core/Clock.h"

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QString::fromLatin1(Format));
    setCalendarPopup(true);
    setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    setDate(AppContext::instance().clock().today());
}

bool DateField::setText(const QString &text)
{
    const QDate parsed = QDate::fromString(text.trimmed(), QString::fromLatin1(Format));
    if (!parsed.isValid())
        return false;
    setDate(parsed);
    return true;
}

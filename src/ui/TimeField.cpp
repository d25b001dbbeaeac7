/*
 * A time editor in "HH:mm:ss" form that starts at the program clock's current time; setText
 * accepts only that form, after trimming.
 */
#include "ui/TimeField.h"

#include "core/AppContext.h"
#include "core/Clock.h"

TimeField::TimeField(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QString::fromLatin1(Format));
    setTime(AppContext::instance().clock().now().time());
}

bool TimeField::setText(const QString &text)
{
    const QTime parsed = QTime::fromString(text.trimmed(), QString::fromLatin1(Format));
    if (!parsed.isValid())
        return false;
    setTime(parsed);
    return true;
}

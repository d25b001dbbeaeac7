#pragma once

#include <QDateEdit>

// The date field of the windows: shows and takes "yyyy/MM/dd" (four-digit
// year, two-digit month and day, "/" between them whatever the locale), typed
// digit by digit or chosen from a calendar. It always holds a real date, so
// reading it never fails; it starts on today's date of the program's clock.
class DateField : public QDateEdit
{
    Q_OBJECT
public:
    static constexpr const char *Format = "yyyy/MM/dd";
    explicit DateField(QWidget *parent = nullptr);
    // false (and nothing changes) when text is no date in that form.
    bool setText(const QString &text);
};

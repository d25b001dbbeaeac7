#pragma once

#include <QTimeEdit>

// The time field of the windows: "HH:mm:ss", hours 00 to 23, seconds shown.
// Starts at the current time of the program's clock.
class TimeField : public QTimeEdit
{
    Q_OBJECT
public:
    static constexpr const char *Format = "HH:mm:ss";
    explicit TimeField(QWidget *parent = nullptr);
    // false (and nothing changes) when text is no time in that form.
    bool setText(const QString &text);
};

#pragma once

#include <QObject>
#include <QString>

// What every master-data window model tells its window. The window shows a
// hint in its hint label (restarting the countdown), moves the focus to the
// named control, shows the model's fields and control states again after
// changed(), and refills its grid after listReloaded(). Signals are emitted
// at the moment the step happens, so a later step that throws (a list that
// cannot be read) leaves what was already shown.
class EditModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The last hint given, for tests and for windows created late.
    const QString &lastHint() const { return m_lastHint; }

Q_SIGNALS:
    void hint(const QString &message);
    void focusRequested(const QString &controlName);
    void changed();
    void listReloaded();
    // The list shown has its number now (it came after the first page).
    void listCounted();

protected:
    void showHint(const QString &message)
    {
        m_lastHint = message;
        Q_EMIT hint(message);
    }

private:
    QString m_lastHint;
};

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// What the tests that drive real windows share.
namespace TestSupport {

// The named control of a window; a test failure when there is none.
template <typename T>
T *Child(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Walks the window with Tab from the control named first and expects the
// focus to visit the named controls in that order, each one once (an
// editable drop-down's or a date field's own line edit counts as the control
// it belongs to, and a date that takes Tab for each of its parts counts
// once). The window is made active first; a failure shows the order the
// focus took.
void ExpectTabOrder(QWidget *window, const QStringList &expected);

// Processes events until done() is true or the time is up; done()'s value.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000);

// While it lives, closes every modal dialog that comes up (accepting or
// rejecting it) and records its title, so that code which opens one (the
// print dialog) runs on without a person and the test sees that it asked.
class ModalDialogs
{
public:
    explicit ModalDialogs(QDialog::DialogCode answer);
    // The titles of the dialogs closed, in order.
    const QStringList &titles() const { return m_titles; }

private:
    QTimer m_timer;
    QStringList m_titles;
};

} // namespace TestSupport

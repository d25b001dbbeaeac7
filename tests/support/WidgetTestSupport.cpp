/*
 * Helpers for tests that drive real windows. ExpectTabOrder presses Tab from a named control and
 * records each control the focus reaches, using FocusName to count an unnamed inner editor as the
 * drop-down or spin box that owns it. WaitFor runs the event loop until a condition holds or time
 * runs out. ModalDialogs uses a 10 ms timer to find the active modal dialog, record its title and
 * close it with a fixed answer.
 */
#include "WidgetTestSupport.h"

#include "QStringPrinter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

namespace TestSupport {

namespace {

// The name a test knows the focused control by.
QString FocusName(const QWidget *focus)
{
    if (!focus)
        return QStringLiteral("(none)");
    // The line edit inside a drop-down or date field usually has no name, so it is reported as its
    // owner and matches the name the test expects.
    const QWidget *owner = focus->parentWidget();
    if (focus->objectName().isEmpty() && owner
        && (qobject_cast<const QComboBox *>(owner) || qobject_cast<const QAbstractSpinBox *>(owner)))
        focus = owner;
    // An unnamed control shows as its class name in parentheses, e.g. "(QLineEdit)", so a failure
    // still points at it.
    return focus->objectName().isEmpty()
               ? QStringLiteral("(%1)").arg(QString::fromLatin1(focus->metaObject()->className()))
               : focus->objectName();
}

} // namespace

void ExpectTabOrder(QWidget *window, const QStringList &expected)
{
    ASSERT_FALSE(expected.isEmpty());
    QWidget *top = window->window();
    top->show();
    QApplication::setActiveWindow(top);
    // Tab only moves the focus in an active window, so the check waits for activation before
    // pressing any key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QWidget *first = window->findChild<QWidget *>(expected.first());
    ASSERT_NE(first, nullptr) << qPrintable(expected.first());
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{FocusName(QApplication::focusWidget())};
    // A field made of parts (a date's year, month and day) takes Tab for
    // each part before it lets the focus go: it counts once.
    for (int presses = 0; visited.size() < expected.size() && presses < 4 * expected.size(); ++presses) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        const QString now = FocusName(QApplication::focusWidget());
        // A name equal to the last one visited is not added, which is how several presses inside
        // one date field count once.
        if (now != visited.last())
            visited.append(now);
    }
    EXPECT_EQ(visited, expected) << "focus order of " << qPrintable(window->objectName());
}

bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is checked once more after the loop, so a condition that became true on the
    // last pass still counts as done.
    return done();
}

ModalDialogs::ModalDialogs(QDialog::DialogCode answer)
{
    m_timer.setInterval(10);
    // The timer also fires inside a dialog's own local event loop, so a dialog opened with exec()
    // is found and closed while its caller waits.
    QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        m_titles.append(dialog->windowTitle());
        dialog->done(answer);
    });
    m_timer.start();
}

} // namespace TestSupport

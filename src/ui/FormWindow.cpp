#include "ui/FormWindow.h"

#include "ui/ErrorBoundary.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool isPlainEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter on a push button of a form window runs that button. A key goes to
// the focused control first; a button that is not the default one would let
// Enter pass up to the window, which presses the default button instead, so
// Enter on a focused "测试" would save. Watching the application's events is
// the one place that sees which control a key was sent to.
class ButtonEnterFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !isPlainEnter(static_cast<QKeyEvent *>(event)) || !insideFormWindow(button))
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }

private:
    // Within a form window, not in a dialog of its own that a form window
    // opened (a dialog keeps its own default-button rules).
    static bool insideFormWindow(QWidget *widget)
    {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<FormWindow *>(w))
                return true;
            if (w->isWindow())
                return false;
        }
        return false;
    }
};

void installButtonEnterFilter()
{
    static QPointer<ButtonEnterFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ButtonEnterFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

FormWindow::FormWindow(QWidget *parent) : QWidget(parent)
{
    installButtonEnterFilter();
}

void FormWindow::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_showPending) {
        ErrorBoundary::Guard([this] { PageShown(); });
        return;
    }
    m_showPending = false;
    ErrorBoundary::Guard([this] { FormShow(); });
}

void FormWindow::hideEvent(QHideEvent *event)
{
    // Hidden as a tab page is left, the window itself stays "visible".
    if (isHidden())
        m_showPending = true;
    QWidget::hideEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // Here only when no control used the key: a focused push button has
    // taken its Enter already (ButtonEnterFilter).
    if (!m_defaultButton || !isPlainEnter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_defaultButton->isEnabled())
        m_defaultButton->click();
    event->accept();
}

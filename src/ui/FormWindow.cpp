#include "ui/FormWindow.h"

#include "ui/ErrorBoundary.h"
#include "ui/KeyShortcuts.h"

#include <QKeyEvent>
#include <QPushButton>

FormWindow::FormWindow(QWidget *parent) : QWidget(parent)
{
    // The program installs it at start; a window built without the
    // program's application object (a tool, a test) has it all the same.
    KeyShortcuts::EnterPressesFocusedButtons();
}

void FormWindow::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    KeyShortcuts::NameKeysInTip(button, QStringLiteral("Enter"));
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
    // Here only when no control used the key: a focused button has taken
    // its Enter already (KeyShortcuts::EnterPressesFocusedButtons).
    if (!m_defaultButton || !KeyShortcuts::IsPlainEnter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_defaultButton->isEnabled())
        m_defaultButton->click();
    event->accept();
}

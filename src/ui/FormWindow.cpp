#include "FormWindow.h"

#include "ErrorBoundary.h"

#include <QKeyEvent>
#include <QPushButton>

FormWindow::FormWindow(QWidget *parent) : QWidget(parent) {}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_showPending)
        return;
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_defaultButton || !enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_defaultButton->isEnabled())
        m_defaultButton->click();
    event->accept();
}

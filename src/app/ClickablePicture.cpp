/*
 * A click is a left-button press followed by a left-button release inside the label. Releasing
 * anywhere else cancels the click.
 */
#include "app/ClickablePicture.h"

#include <QMouseEvent>

ClickablePicture::ClickablePicture(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed is cleared on every release, so one press yields at most one click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

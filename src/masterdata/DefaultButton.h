#pragma once

#include <QKeyEvent>
#include <QPushButton>

// A window's default button: an Enter (or keypad Enter) without Shift,
// Control or Alt that no control of the window used presses it when it is
// enabled. True when the key was the default button's, used or not.
inline bool PressDefaultButton(QKeyEvent *event, QPushButton *button)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (button->isEnabled())
        button->click();
    event->accept();
    return true;
}

#pragma once

#include <QKeySequence>
#include <functional>

class QAbstractButton;
class QWidget;

// Keys that press a window's button (F5 runs a list's query again, Ctrl+S
// stores a receipt), wherever the focus is inside the window.
namespace KeyShortcuts {

// The keys press the button chosen at that moment, as a click does: the
// button takes the focus first, so that an edit in progress ends as it
// would on a click. Nothing happens when none is chosen or it is disabled.
void PressOnKeys(QWidget *window, const QKeySequence &keys, const std::function<QAbstractButton *()> &button);
// The same for one button, whose tool tip then names the keys.
void PressOnKeys(QWidget *window, const QKeySequence &keys, QAbstractButton *button);

} // namespace KeyShortcuts

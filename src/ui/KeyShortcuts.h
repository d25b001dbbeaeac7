#pragma once

#include <QKeySequence>
#include <functional>

class QAbstractButton;
class QKeyEvent;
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

// Names keys that press the button at the end of its tool tip, after
// those named before: "统计（Enter、F5）". A button without a tool tip is
// named by its text.
void NameKeysInTip(QAbstractButton *button, const QString &keys);

// From now on, in every window of the application, an Enter (or keypad
// Enter) without Shift, Control or Alt on a focused push or tool button
// presses that button, as Space does. Dialogs keep their own rule (Enter
// there presses the focused auto-default button, else the default one).
// Safe to call more than once: the rule is installed once.
void EnterPressesFocusedButtons();

// Enter or keypad Enter, with no modifier but the keypad's.
bool IsPlainEnter(const QKeyEvent *event);

} // namespace KeyShortcuts

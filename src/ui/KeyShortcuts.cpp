#include "ui/KeyShortcuts.h"

#include <QAbstractButton>
#include <QShortcut>

namespace KeyShortcuts {

void PressOnKeys(QWidget *window, const QKeySequence &keys, const std::function<QAbstractButton *()> &button)
{
    auto *shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Held down, a key repeats: each press waits for the last to be handled.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, window, [button] {
        QAbstractButton *chosen = button();
        if (!chosen || !chosen->isEnabled() || !chosen->isVisible())
            return;
        chosen->setFocus(Qt::ShortcutFocusReason);
        chosen->click();
    });
}

void PressOnKeys(QWidget *window, const QKeySequence &keys, QAbstractButton *button)
{
    const QString tip = button->toolTip().isEmpty() ? button->text().remove(u'&') : button->toolTip();
    button->setToolTip(QStringLiteral("%1（%2）").arg(tip, keys.toString(QKeySequence::NativeText)));
    PressOnKeys(window, keys, [button] { return button; });
}

} // namespace KeyShortcuts

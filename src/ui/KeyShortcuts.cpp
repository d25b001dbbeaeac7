#include "ui/KeyShortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace KeyShortcuts {

namespace {

// Qt presses a focused button with Space only; outside dialogs Enter on it
// would pass up to the window (which presses its default button, so Enter
// on a focused "测试" would save). Watching the application's events is the
// one place that sees which control a key was sent to.
class ButtonEnterFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
            return false;
        if (!IsPlainEnter(static_cast<QKeyEvent *>(event)) || qobject_cast<QDialog *>(button->window()))
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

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
    NameKeysInTip(button, keys.toString(QKeySequence::NativeText));
    PressOnKeys(window, keys, [button] { return button; });
}

void NameKeysInTip(QAbstractButton *button, const QString &keys)
{
    // The tip as it was before any key was named, and the keys named so far.
    const char *plainTip = "zelvanPlainTip";
    const char *namedKeys = "zelvanNamedKeys";
    if (!button->property(plainTip).isValid())
        button->setProperty(plainTip, button->toolTip().isEmpty() ? button->text().remove(u'&') : button->toolTip());
    QStringList named = button->property(namedKeys).toStringList();
    if (named.contains(keys))
        return;
    named.append(keys);
    button->setProperty(namedKeys, named);
    button->setToolTip(
        QStringLiteral("%1（%2）").arg(button->property(plainTip).toString(), named.join(QStringLiteral("、"))));
}

void EnterPressesFocusedButtons()
{
    static QPointer<ButtonEnterFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ButtonEnterFilter(qApp);
    qApp->installEventFilter(filter);
}

bool IsPlainEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace KeyShortcuts

#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// A window shown as a page of the main window (or on its own).
//
// FormShow() runs, guarded, at every new showing: the first, and each after
// the window was hidden itself. Its page merely coming back into view when
// the user switches tabs is no new showing and must not reload the window;
// PageShown() runs then instead.
//
// An Enter (or keypad Enter) without Shift, Control or Alt that no control
// of the window used presses the button that has the focus, or, when no
// button has it, the default button (when it is enabled). So Enter on a
// focused "测试" runs the test, never the default "保存".
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(QWidget *parent = nullptr);

    virtual void FormShow() {}
    // Runs, guarded, when the window comes back into view without being a
    // new showing (its page chosen again); nothing by default.
    virtual void PageShown() {}

protected:
    void setDefaultButton(QPushButton *button);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_showPending = true;
    QPointer<QPushButton> m_defaultButton;
};

#pragma once

#include <QWidget>

class QPushButton;

// A window shown as a page of the main window (or on its own).
//
// FormShow() runs, guarded, at every new showing: the first, and each after
// the window was hidden itself. Its page merely coming back into view when
// the user switches tabs is no new showing and must not reload the window.
//
// An Enter (or keypad Enter) without Shift, Control or Alt that no control
// of the window used presses the default button when it is enabled.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(QWidget *parent = nullptr);

    virtual void FormShow() {}

protected:
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_showPending = true;
    QPushButton *m_defaultButton = nullptr;
};

/*
 * Maps standard buttons to the program's Chinese captions and writes them onto the buttons of
 * button boxes and message boxes. A button whose kind has no caption here keeps Qt's text.
 * NameAllIn finds the button boxes inside a widget and names each one.
 */
#include "ui/DialogButtons.h"

#include <QMessageBox>
#include <QPushButton>

namespace DialogButtons {

QString Text(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok:
        return QStringLiteral("确定");
    case QDialogButtonBox::Cancel:
        return QStringLiteral("取消");
    case QDialogButtonBox::Yes:
        // "&Y" makes Alt+Y the shortcut of 是, as "&N" does for 否.
        return QStringLiteral("是(&Y)");
    case QDialogButtonBox::No:
        return QStringLiteral("否(&N)");
    case QDialogButtonBox::Save:
        return QStringLiteral("保存");
    case QDialogButtonBox::Discard:
        return QStringLiteral("不保存");
    case QDialogButtonBox::Open:
        return QStringLiteral("打开");
    case QDialogButtonBox::Close:
        return QStringLiteral("关闭");
    // The empty text tells Name to leave the button as Qt labelled it.
    default:
        return QString();
    }
}

void Name(QDialogButtonBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        // A custom button gives NoButton, which falls to the empty default and so keeps its own
        // text.
        const QString text = Text(box.standardButton(button));
        if (!text.isEmpty())
            button->setText(text);
    }
}

void Name(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        // The two enumerations share their values.
        const QString text = Text(QDialogButtonBox::StandardButton(int(box.standardButton(button))));
        if (!text.isEmpty())
            button->setText(text);
    }
}

void NameAllIn(QWidget &dialog)
{
    // findChildren searches recursively, so button boxes nested inside child widgets are named
    // too.
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        Name(*box);
}

} // namespace DialogButtons

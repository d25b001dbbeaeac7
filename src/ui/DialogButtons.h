#pragma once

#include <QDialogButtonBox>
#include <QString>

class QMessageBox;

// The program's names for the standard buttons of its boxes and dialogs.
// Every dialog the program builds names its buttons through here, so that a
// workstation whose Qt speaks another language (or lacks a word) still shows
// "确定", "取消", "是", "否" and so on, and every dialog says them alike.
namespace DialogButtons {

// The name of a standard button; empty for one the program never shows.
QString Text(QDialogButtonBox::StandardButton button);
// Names every standard button of the box that has a name here.
void Name(QDialogButtonBox &box);
void Name(QMessageBox &box);
// Names the standard buttons of every button box inside dialog (Qt's own
// dialogs keep theirs out of reach).
void NameAllIn(QWidget &dialog);

} // namespace DialogButtons

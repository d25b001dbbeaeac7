#pragma once

#include <QString>
#include <Qt>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QWidget;
class StringGrid;

// The controls every master-data window has in the same form.
namespace EditWidgets {

// "增加" (the default button), "修改" and "删除" (both disabled until a row
// is clicked) and the fourth button (cleanText: "清空" or "重置"), 90 x 30
// with their pictures, in a row that stands them from right to left and
// ends at the right. Enter on a focused button presses that button.
struct Buttons {
    QPushButton *add;
    QPushButton *update;
    QPushButton *del;
    QPushButton *clean;
    QHBoxLayout *row;
};
Buttons MakeButtons(QWidget *parent, const QString &cleanText);

// The list grid "sgList" filling box: whole rows selected, not editable, a
// bold caption row 22 high, aligned by sgListGetAlignment.
StringGrid *MakeListGrid(QGroupBox *box);

// The alignment of every list's cells: column 0 centred, the others at the
// left, every cell centred vertically.
Qt::Alignment sgListGetAlignment(int col, int row);

} // namespace EditWidgets

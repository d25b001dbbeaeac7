/*
 * Builds the controls shared by the master-data windows. MakeButtons creates the four buttons
 * through button, which gives each its object name, fixed 90 by 30 size, 20 by 20 picture and
 * auto-default. It lines them up in a row layout that is returned unattached for the window to
 * place. MakeListGrid puts the read-only, row-selecting list grid into a group box.
 * sgListGetAlignment gives each cell's alignment, and IsListMoveKey tells whether a key is one of
 * the arrow up or down, page up or down, Home or End keys.
 */
#include "masterdata/EditWidgets.h"

#include "masterdata/EditIcons.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace EditWidgets {

namespace {

QPushButton *button(QWidget *parent, const char *objectName, const QString &text, const QIcon &icon)
{
    auto *b = new QPushButton(icon, text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFixedSize(90, 30);
    b->setIconSize(QSize(20, 20));
    // Auto-default lets Enter press whichever button has the focus.
    b->setAutoDefault(true);
    return b;
}

} // namespace

Buttons MakeButtons(QWidget *parent, const QString &cleanText)
{
    Buttons b;
    b.add = button(parent, "btnAdd", QStringLiteral("增加"), EditIcons::Add());
    b.add->setDefault(true);
    b.update = button(parent, "btnUpdate", QStringLiteral("修改"), EditIcons::Update());
    b.update->setEnabled(false);
    b.del = button(parent, "btnDelete", QStringLiteral("删除"), EditIcons::Delete());
    b.del->setEnabled(false);
    b.clean = button(parent, "btnClean", cleanText, EditIcons::Clean());
    b.row = new QHBoxLayout;
    b.row->setSpacing(6);
    // The stretch comes first so the buttons gather at the right edge; clean is added first, so
    // add ends rightmost.
    b.row->addStretch(1);
    for (QPushButton *each : {b.clean, b.del, b.update, b.add})
        b.row->addWidget(each);
    return b;
}

StringGrid *MakeListGrid(QGroupBox *box)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(5, 5, 5, 5);
    auto *grid = new StringGrid(box);
    grid->setObjectName(QStringLiteral("sgList"));
    grid->setRowSelect(true);
    grid->setEditable(false);
    // Every cell of the grid asks this function for its alignment.
    grid->setAlignmentProvider(&sgListGetAlignment);
    QFont captionFont = grid->horizontalHeader()->font();
    captionFont.setBold(true);
    grid->horizontalHeader()->setFont(captionFont);
    grid->horizontalHeader()->setFixedHeight(22);
    layout->addWidget(grid);
    return grid;
}

Qt::Alignment sgListGetAlignment(int col, int /*row*/)
{
    return (col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool IsListMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace EditWidgets

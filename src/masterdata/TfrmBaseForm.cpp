/*
 * Builds the shared editing window in code: the "编辑" group box with its field grid, hint label and
 * button row, above the group box of the list grid. It then wires each button and the grid to the
 * pure virtual handlers through error guards. Subclasses call followModel with their model so its
 * hints and focus requests reach the window, and read a clicked row through selectedRowCells.
 */
#include "masterdata/TfrmBaseForm.h"

#include "masterdata/EditModel.h"
#include "masterdata/EditWidgets.h"
#include "masterdata/NameListHelper.h"
#include "storage/TextColumns.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBaseForm::TfrmBaseForm(QWidget *parent, int controlHeight) : FormWindow(parent)
{
    setWindowTitle(QStringLiteral("I'm Base Form"));
    resize(830, 412);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(0);

    grpCtrl = new QGroupBox(QStringLiteral("编辑"), this);
    grpCtrl->setObjectName(QStringLiteral("grpCtrl"));
    // The height is fixed from controlHeight so each subclass sizes the edit area for its own
    // field rows.
    grpCtrl->setFixedHeight(controlHeight);
    // The fields, the hint and the buttons keep their designed widths at the
    // left of the group box, the buttons ending under the fields.
    auto *row = new QHBoxLayout(grpCtrl);
    row->setContentsMargins(12, 8, 12, 8);
    auto *ctrl = new QVBoxLayout;
    ctrl->setContentsMargins(0, 0, 0, 0);
    row->addLayout(ctrl);
    row->addStretch(1);

    m_fields = new QGridLayout;
    m_fields->setHorizontalSpacing(8);
    m_fields->setVerticalSpacing(6);
    QFont big = font();
    big.setPixelSize(16);
    big.setBold(true);
    lblName = new QLabel(QStringLiteral("名称:"), grpCtrl);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setFont(big);
    edtName = new QLineEdit(grpCtrl);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(TextColumns::ListName.width);
    edtName->setFont(big);
    edtName->setMinimumWidth(379);
    edtName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblName->setBuddy(edtName);
    m_fields->addWidget(lblName, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_fields->addWidget(edtName, 0, 1);
    ctrl->addLayout(m_fields);

    lblMsg = new HintLabel(grpCtrl);
    lblMsg->setTextFormat(Qt::PlainText);
    ctrl->addWidget(lblMsg);

    // From right to left: 增加, 修改, 删除, 清空, ending under the name field.
    const EditWidgets::Buttons buttons = EditWidgets::MakeButtons(grpCtrl, QStringLiteral("清空"));
    btnAdd = buttons.add;
    // As the default button, "增加" is triggered by Enter.
    setDefaultButton(btnAdd);
    btnUpdate = buttons.update;
    btnDelete = buttons.del;
    btnClean = buttons.clean;
    ctrl->addLayout(buttons.row);
    ctrl->addStretch(1);
    outer->addWidget(grpCtrl);
    outer->addSpacing(5);

    gbList = new QGroupBox(QStringLiteral("记录总数: 0"), this);
    gbList->setObjectName(QStringLiteral("gbList"));
    sgList = EditWidgets::MakeListGrid(gbList);
    sgList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(gbList, 1);

    // The three writes go through m_writes so only one runs at a time; "清空" and the grid events
    // use only the error boundary.
    connect(btnAdd, &QPushButton::clicked, this, m_writes.guarded([this] { btnAddClick(); }));
    connect(btnUpdate, &QPushButton::clicked, this, m_writes.guarded([this] { btnUpdateClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, m_writes.guarded([this] { btnDeleteClick(); }));
    connect(btnClean, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnCleanClick(); }));
    connect(sgList, &StringGrid::click, this, ErrorBoundary::guarded([this] { sgListClick(); }));
    // Moving through the list with the keys picks the row as a click does.
    connect(sgList, &StringGrid::keyUp, this, ErrorBoundary::guarded([this](int key) {
                // Only keys that StringGrid::IsListMoveKey accepts re-read the selected row; other
                // keys do nothing here.
                if (StringGrid::IsListMoveKey(key))
                    sgListClick();
            }));
}

TfrmBaseForm::~TfrmBaseForm() = default;

void TfrmBaseForm::followModel(EditModel *model)
{
    connect(model, &EditModel::hint, lblMsg, &HintLabel::showMessage);
    // The model names a widget by object name, such as "edtName"; a name matching no child moves
    // no focus.
    connect(model, &EditModel::focusRequested, this, [this](const QString &name) {
        if (QWidget *target = findChild<QWidget *>(name))
            target->setFocus(Qt::OtherFocusReason);
    });
}

std::optional<QStringList> TfrmBaseForm::selectedRowCells() const
{
    const int row = sgList->selectedRow();
    // Row 0 is the caption row, so a selection there or past the last row gives nullopt.
    if (row < 1 || row >= sgList->rowCount())
        return std::nullopt;
    // Column 1 must hold a text that RowId accepts; otherwise the row gives nullopt even when it
    // is inside the range.
    if (!MyHelper::RowId(sgList->cells(1, row)))
        return std::nullopt;
    QStringList cells;
    // Every column is copied, so cells[1] is the ID checked above.
    for (int col = 0; col < sgList->colCount(); ++col)
        cells.append(sgList->cells(col, row));
    return cells;
}

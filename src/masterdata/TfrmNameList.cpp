/*
 * One name-list window on top of TfrmBaseForm. It copies the name field into its NameListModel
 * before each action. It redraws the buttons and the field on changed, and the grid and its
 * caption on listReloaded.
 */
#include "masterdata/TfrmNameList.h"

#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TfrmNameList::TfrmNameList(const NameListKind &kind, QWidget *parent) : TfrmBaseForm(parent, 138), m_model(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    // The product unit list alone gets its own size; other lists keep the base size.
    if (kind.table == NameListKind::ProductUnit().table)
        resize(834, 410);
    followModel(&m_model);
    connect(&m_model, &EditModel::changed, this, &TfrmNameList::showState);
    connect(&m_model, &EditModel::listReloaded, this, &TfrmNameList::showList);
    setTabOrder(edtName, btnAdd);
    setTabOrder(btnAdd, btnUpdate);
    setTabOrder(btnUpdate, btnDelete);
    setTabOrder(btnDelete, btnClean);
    setTabOrder(btnClean, sgList);
}

void TfrmNameList::InitGrid()
{
    sgList->setColCount(3);
    // Column 2's caption comes from the list kind; column 0 holds the running number and column 1
    // the ID.
    sgList->setCaptions({QStringLiteral("序号"), QStringLiteral("ID"), m_model.kind().columnCaption});
    sgList->setColWidth(0, 60);
    sgList->setColWidth(1, -1);
    sgList->setColWidth(2, 1020);
}

void TfrmNameList::FormShow()
{
    InitGrid();
    m_model.show();
}

void TfrmNameList::showList()
{
    const QList<NameRow> &rows = m_model.rows();
    {
        StringGrid::UpdateScope update(sgList);
        // One row more than the list, for the caption row: 3 names give 4 rows, with data in rows
        // 1 to 3 numbered "1" to "3".
        sgList->setRowCount(int(rows.size()) + 1);
        for (int n = 1; n <= rows.size(); ++n) {
            sgList->setCells(0, n, QString::number(n));
            sgList->setCells(1, n, rows[n - 1].id);
            sgList->setCells(2, n, rows[n - 1].name);
        }
    }
    gbList->setTitle(m_model.countCaption());
}

void TfrmNameList::showState()
{
    // The field is set only when its text differs, so an unchanged field is not rewritten under
    // the user.
    if (edtName->text() != m_model.nameText())
        edtName->setText(m_model.nameText());
    btnUpdate->setEnabled(m_model.updateEnabled());
    btnDelete->setEnabled(m_model.deleteEnabled());
}

void TfrmNameList::readFields()
{
    m_model.setNameText(edtName->text());
}

void TfrmNameList::sgListClick()
{
    const std::optional<QStringList> cells = selectedRowCells();
    if (!cells)
        return;
    // Column 1 is the ID and column 2 the name, as InitGrid lays them out.
    m_model.select(NameRow{cells->at(1), cells->at(2)});
}

void TfrmNameList::btnAddClick()
{
    readFields();
    m_model.add();
}

void TfrmNameList::btnUpdateClick()
{
    readFields();
    m_model.update();
}

void TfrmNameList::btnDeleteClick()
{
    readFields();
    m_model.remove();
}

void TfrmNameList::btnCleanClick()
{
    readFields();
    m_model.clean();
}

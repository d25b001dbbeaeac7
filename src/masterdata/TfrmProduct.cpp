/*
 * Builds the product window on top of the base edit window. It adds price and code fields, unit
 * and remark drop-downs with refresh buttons, and a seven-column grid. Each button handler first
 * copies the widgets' texts into the ProductModel through readFields, then makes one model call.
 * The model answers through its changed, listReloaded and listCounted signals, which redraw the
 * fields, the enabled buttons, the grid and the list title. FormShow sets up the grid and fills
 * both drop-downs before the model shows anything. A grid click loads the stored record of the
 * clicked ID into the model.
 */
#include "masterdata/TfrmProduct.h"

#include "core/AppError.h"
#include "masterdata/EditIcons.h"
#include "masterdata/MasterTables.h"
#include "masterdata/NameListBinding.h"
#include "masterdata/NameListHelper.h"
#include "storage/ADOHelper.h"
#include "storage/TextColumns.h"
#include "ui/ComboBoxHelper.h"
#include "ui/ErrorBoundary.h"
#include "ui/LineEditKeyFilter.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Makes a right-aligned caption tied to its field as the label's buddy.
QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

// Makes a drop-down the user can type into. With NoInsert, typed text never becomes an item, yet
// currentText still returns it, and that is what readFields passes on. Index -1 starts it with no
// item chosen.
QComboBox *listField(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1);
    combo->setFixedWidth(200);
    return combo;
}

// Makes a flat icon button that never takes keyboard focus, so it has no place in the tab chain
// set in the constructor.
QToolButton *refreshPicture(QWidget *parent, const char *name, const QString &hint)
{
    auto *picture = new QToolButton(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setIcon(EditIcons::Refresh());
    picture->setIconSize(QSize(20, 20));
    picture->setAutoRaise(true);
    picture->setToolTip(hint);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setFocusPolicy(Qt::NoFocus);
    return picture;
}

} // namespace

// Creates the price and code fields, the two drop-downs and their refresh pictures; the name
// field, the buttons, the grid and the field grid come from the base window. The connections at
// the end let the model drive the view.
TfrmProduct::TfrmProduct(QWidget *parent) : TfrmBaseForm(parent, 218)
{
    setObjectName(QStringLiteral("TfrmProduct"));
    setWindowTitle(QStringLiteral("产品管理"));
    resize(781, 417);

    edtPrice = new QLineEdit(grpCtrl);
    edtPrice->setObjectName(QStringLiteral("edtPrice"));
    edtPrice->setFixedWidth(200);
    LineEditKeyFilter::attachSignedDecimal(edtPrice);
    // Room for every price the Price column holds (14 digits, 4 decimals, a
    // sign); a longer run of digits is no price, and beyond the range of a
    // double it would be stored as infinity.
    edtPrice->setMaxLength(20);
    edtCode = new QLineEdit(grpCtrl);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setFixedWidth(200);
    cbUnit = listField(grpCtrl, "cbUnit");
    cbRemark = listField(grpCtrl, "cbRemark");
    edtName->setMaxLength(TextColumns::ProductName.width);
    edtCode->setMaxLength(TextColumns::ProductCode.width);
    TextLimit::Apply(cbUnit, TextColumns::ProductUnit.width);
    TextLimit::Apply(cbRemark, TextColumns::ProductRemark.width);
    imgRefreshProUnit = refreshPicture(grpCtrl, "imgRefreshProUnit", QStringLiteral("刷新单位列表"));
    imgRefreshRemark = refreshPicture(grpCtrl, "imgRefreshRemark", QStringLiteral("刷新备注列表"));

    // Columns: caption, field, picture, caption, field, picture.
    QGridLayout *fields = fieldGrid();
    // The name field is taken out of its cell and put back spanning columns 1 to 4, so it runs
    // above both the price and code columns.
    fields->removeWidget(edtName);
    fields->addWidget(edtName, 0, 1, 1, 4);
    fields->addWidget(caption(grpCtrl, "lblPrice", QStringLiteral("单价:"), edtPrice), 1, 0, Qt::AlignRight);
    fields->addWidget(edtPrice, 1, 1);
    fields->addWidget(caption(grpCtrl, "lblCode", QStringLiteral("助记码:"), edtCode), 1, 3, Qt::AlignRight);
    fields->addWidget(edtCode, 1, 4);
    fields->addWidget(caption(grpCtrl, "lblUnit", QStringLiteral("单位:"), cbUnit), 2, 0, Qt::AlignRight);
    fields->addWidget(cbUnit, 2, 1);
    fields->addWidget(imgRefreshProUnit, 2, 2);
    fields->addWidget(caption(grpCtrl, "lblRemark", QStringLiteral("备注:"), cbRemark), 2, 3, Qt::AlignRight);
    fields->addWidget(cbRemark, 2, 4);
    fields->addWidget(imgRefreshRemark, 2, 5);
    // Columns 2 and 5 hold only the 20-pixel refresh pictures in row 2; the minimum width keeps
    // room for them.
    fields->setColumnMinimumWidth(2, 24);
    fields->setColumnMinimumWidth(5, 24);

    // Focus moves through name, price, code, unit and remark, then the four buttons, then the
    // grid; the refresh pictures take no focus, so they are not in the chain.
    setTabOrder(edtName, edtPrice);
    setTabOrder(edtPrice, edtCode);
    setTabOrder(edtCode, cbUnit);
    setTabOrder(cbUnit, cbRemark);
    setTabOrder(cbRemark, btnAdd);
    setTabOrder(btnAdd, btnUpdate);
    setTabOrder(btnUpdate, btnDelete);
    setTabOrder(btnDelete, btnClean);
    setTabOrder(btnClean, sgList);

    followModel(&m_model);
    connect(&m_model, &EditModel::changed, this, &TfrmProduct::showState);
    connect(&m_model, &EditModel::listReloaded, this, &TfrmProduct::showList);
    // When the model only reports a new count, the title is redrawn without touching the grid
    // rows.
    connect(&m_model, &EditModel::listCounted, this, [this] { gbList->setTitle(m_model.countCaption()); });
    connect(imgRefreshProUnit, &QToolButton::clicked, this,
            ErrorBoundary::guarded([this] { imgRefreshProUnitClick(); }));
    connect(imgRefreshRemark, &QToolButton::clicked, this, ErrorBoundary::guarded([this] { imgRefreshRemarkClick(); }));
}

// Column order is number, ID, code, name, unit, price and remark. sgListClick reads cells 1 to 6
// in this order, so the two must change together.
void TfrmProduct::InitGrid()
{
    sgList->setColCount(7);
    sgList->setCaptions({QStringLiteral("序号"), QStringLiteral("ID"), QStringLiteral("助记码"),
                         QStringLiteral("产品名称"), QStringLiteral("单位"), QStringLiteral("单价"),
                         QStringLiteral("备注")});
    const int widths[] = {60, -1, 120, 400, 135, 135, 190};
    for (int col = 0; col < 7; ++col)
        sgList->setColWidth(col, widths[col]);
}

// The columns are defined and both drop-downs filled before show(), so whatever the model then
// signals meets a prepared grid and prepared drop-downs.
void TfrmProduct::FormShow()
{
    InitGrid();
    MyHelper::BindNameList(MasterTables::ProductUnit(), cbUnit);
    MyHelper::BindNameList(MasterTables::Remark(), cbRemark);
    m_model.show();
}

void TfrmProduct::showList()
{
    // With pages, the grid's table model draws its rows from them. Without pages, the grid is cut
    // to a single row, the caption row, so no stale products stay on screen.
    if (const std::shared_ptr<PagedRows> pages = m_model.listPages())
        sgList->tableModel()->setRowSource(pages);
    else
        sgList->setRowCount(1);
    gbList->setTitle(m_model.countCaption());
}

// A field is rewritten only when its text differs, so an unchanged field keeps its cursor and undo
// history. The drop-downs are not set here; sgListClick sets them.
void TfrmProduct::showState()
{
    const ProductRecord &in = m_model.input();
    for (auto [edit, text] : {std::pair{edtName, in.name}, {edtPrice, in.price}, {edtCode, in.code}})
        if (edit->text() != text)
            edit->setText(text);
    btnUpdate->setEnabled(m_model.updateEnabled());
    btnDelete->setEnabled(m_model.deleteEnabled());
}

// Copies every field, including the typed text of both drop-downs, so the model always works on
// what is on screen.
void TfrmProduct::readFields()
{
    m_model.setNameText(edtName->text());
    m_model.setPriceText(edtPrice->text());
    m_model.setCodeText(edtCode->text());
    m_model.setUnitText(cbUnit->currentText());
    m_model.setRemarkText(cbRemark->currentText());
}

void TfrmProduct::sgListClick()
{
    const std::optional<QStringList> cells = selectedRowCells();
    // No usable selected row means the click does nothing.
    if (!cells)
        return;
    readFields();
    // The grid shows the price rounded to the cent; the fields take it as
    // stored, so that saving another change leaves the price as it was.
    std::optional<ProductRecord> stored;
    // A database failure is reported under the name GetQuery and returns before select, leaving
    // the model's record as it was.
    try {
        stored = ProductModel::StoredRecord(cells->at(1));
    } catch (const DatabaseError &error) {
        ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
        return;
    }
    // When StoredRecord returns no record, the record is built from the grid's cells 1 to 6 in
    // column order, and the price is then the one shown in the grid.
    m_model.select(stored.value_or(
        ProductRecord{cells->at(1), cells->at(2), cells->at(3), cells->at(4), cells->at(5), cells->at(6)}));
    // The drop-downs follow the record the model now holds, so they are set only after select.
    ADOHelper::SetComboBoxItemIndex(cbUnit, m_model.record().unit);
    ADOHelper::SetComboBoxItemIndex(cbRemark, m_model.record().remark);
}

// This handler and the three after it share one pattern: read the fields, then hand a single
// action to the model, which decides whether the action may run and reports the result through its
// signals.
void TfrmProduct::btnAddClick()
{
    readFields();
    m_model.add();
}

void TfrmProduct::btnUpdateClick()
{
    readFields();
    m_model.update();
}

void TfrmProduct::btnDeleteClick()
{
    readFields();
    m_model.remove();
}

void TfrmProduct::btnCleanClick()
{
    readFields();
    m_model.clean();
}

void TfrmProduct::imgRefreshProUnitClick()
{
    // Refills the unit drop-down from its list, so units added while the window is open can be
    // chosen without reopening it.
    MyHelper::BindNameList(MasterTables::ProductUnit(), cbUnit);
}

void TfrmProduct::imgRefreshRemarkClick()
{
    MyHelper::BindNameList(MasterTables::Remark(), cbRemark);
}

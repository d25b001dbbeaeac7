/*
 * Floating grid that mirrors the ReceiptEntry's product picker. The entry's signals refill the
 * rows, move the current row, and show or hide and raise the grid. Moving the current row or
 * clicking sends the choice back to the entry. Product i of the picker is shown in grid row i+1.
 * Paged results are handed to the table model as a row source, while listed ones are copied cell
 * by cell.
 */
#include "receipts/ProductPickerGrid.h"

#include "receipts/ReceiptEntry.h"
#include "storage/PagedRows.h"
#include "ui/ErrorBoundary.h"
#include "ui/GridPalette.h"
#include "ui/StringTableModel.h"

#include <QItemSelectionModel>

ProductPickerGrid::ProductPickerGrid(ReceiptEntry &entry, QWidget *parent) : StringGrid(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("sgSelectProduct"));
    setToolTip(QStringLiteral("按ESC: 关闭"));
    setFocusPolicy(Qt::NoFocus);
    setRowSelect(true);
    // Rows keep the order of the search: the picker's row i is product i.
    setSortOnCaptionClick(false);
    setColCount(6);
    setRowCount(2);
    setCaptions({QStringLiteral("序号"), QStringLiteral("助记码"), QStringLiteral("名称及规格"), QStringLiteral("单位"),
                 QStringLiteral("单价"), QStringLiteral("明细备注")});
    const int widths[] = {50, 100, 200, 70, 100, 100};
    for (int c = 0; c < 6; ++c)
        setColWidth(c, widths[c]);
    setAlignmentProvider([](int, int) { return Qt::AlignCenter; });
    setGeometry(InitialLeft, InitialTop, InitialWidth, InitialHeight);
    // Framed so that it stands out from the item table it covers.
    setStyleSheet(
        GridPalette::StyleSheet(GridPalette::Kind::Picker)
        + QStringLiteral("QTableView { border: 2px solid %1; }").arg(GridPalette::Caption().background.name()));
    hide();

    connect(&entry, &ReceiptEntry::pickerRowsChanged, this, &ProductPickerGrid::showRows);
    // Picker index i is grid row i+1; setCurrentCell takes the column first, as setCells does.
    connect(&entry, &ReceiptEntry::pickerSelectionChanged, this, [this](int index) { setCurrentCell(0, index + 1); });
    connect(&entry, &ReceiptEntry::pickerVisibilityChanged, this, [this](bool visible) {
        setVisible(visible);
        if (visible)
            raise();
    });
    // The current row moves by keys or by a click, and each move is reported to the entry as the
    // selected product; an invalid index is ignored.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_entry.selectProduct(current.row());
    });
    connect(this, &StringGrid::click, this, ErrorBoundary::guarded([this] { sgSelectProductClick(); }));
}

void ProductPickerGrid::sgSelectProductClick()
{
    m_entry.chooseProduct();
}

void ProductPickerGrid::showRows()
{
    const ProductPicker &picker = m_entry.picker();
    // Paged results are given to the model as its row source instead of being copied into cells.
    if (const std::shared_ptr<PagedRows> pages = picker.pages()) {
        tableModel()->setRowSource(pages);
    } else {
        UpdateScope update(this);
        const int count = int(picker.count());
        // One row more than the products, since the products start at row 1.
        setRowCount(count + 1);
        StringTableModel *model = tableModel();
        for (int i = 0; i < count; ++i) {
            // In list mode rowAt has a value for every i below count, so the optional is read
            // directly.
            const ProductRow p = *picker.rowAt(i);
            const int r = i + 1;
            // The running number starts at 1 for the first product.
            model->setCells(0, r, QString::number(r));
            model->setCells(1, r, p.code);
            model->setCells(2, r, p.name);
            model->setCells(3, r, p.unit);
            model->setCells(4, r, p.price);
            model->setCells(5, r, p.remark);
        }
    }
    setHeightInRows(VisibleRows);
    // With no products there is no row to make current.
    if (picker.count() > 0)
        setCurrentCell(0, int(picker.selectedIndex()) + 1);
}

void ProductPickerGrid::placeAt(const QPoint &topLeft)
{
    // Each coordinate is clamped to 0..(parent size − grid size). For example, in a parent 600
    // wide, a 660-wide grid gets qMax(0, −60) = 0, so it is pinned at x = 0.
    QPoint at = topLeft;
    if (const QWidget *p = parentWidget()) {
        at.setX(qBound(0, at.x(), qMax(0, p->width() - width())));
        at.setY(qBound(0, at.y(), qMax(0, p->height() - height())));
    }
    move(at);
}

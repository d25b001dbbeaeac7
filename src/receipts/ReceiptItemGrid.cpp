/*
 * The item grid of the receipt editor: a string grid whose cells, current cell, keys and clicks
 * are handed to a ReceiptEntry, and whose content is rewritten from that entry's cellChanged,
 * cellsReset and currentCellChanged signals. m_syncing is raised while the grid is changed from
 * the entry, so that the grid's own cellEdited and currentChanged handlers do not send the same
 * change back. Each column gets its editor from editorOf when one opens. The constructor ends with
 * showAllCells, which copies every cell and the current cell from the entry.
 */
#include "receipts/ReceiptItemGrid.h"

#include "masterdata/NameListHelper.h"
#include "receipts/ReceiptEntry.h"
#include "storage/TextColumns.h"
#include "ui/ErrorBoundary.h"
#include "ui/GridPalette.h"
#include "ui/StringTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

// A drop-down cell editor's entries, read anew each time one opens; a list
// that cannot be read opens empty.
QStringList namesOrNothing(std::optional<QStringList> (*read)())
{
    QStringList names;
    // value_or turns a nullopt list into an empty one, and names is assigned only inside the
    // guard, so a read that fails there leaves it empty.
    ErrorBoundary::Guard([&] { names = read().value_or(QStringList()); });
    return names;
}

// The column's kind comes from ReceiptEntry::editorFor; the drop-downs and the product text editor
// are given the width of the matching stored text column, and any other column gets a text editor
// without one.
GridEditor editorOf(int col)
{
    switch (ReceiptEntry::editorFor(col)) {
    case ReceiptEntry::Editor::UnitList:
        return GridEditor::dropDown(namesOrNothing(&MyHelper::GetUnitNames), TextColumns::LineUnit.width);
    case ReceiptEntry::Editor::RemarkList:
        return GridEditor::dropDown(namesOrNothing(&MyHelper::GetRemarkNames), TextColumns::LineRemark.width);
    case ReceiptEntry::Editor::Number:
        return GridEditor::number();
    case ReceiptEntry::Editor::Text:
        return GridEditor::text(TextColumns::LineProduct.width);
    default:
        return GridEditor::text();
    }
}

} // namespace

ReceiptItemGrid::ReceiptItemGrid(ReceiptEntry &entry, QWidget *parent) : StringGrid(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("sgAdd"));
    setColCount(ReceiptEntry::ColumnCount);
    setRowCount(ReceiptEntry::RowCount);
    setFixedCols(1);
    // Line i stays line i: the rows are never sorted.
    setSortOnCaptionClick(false);
    setDefaultRowHeight(RowHeight);
    setEditable(true);
    // The grid asks with (col, row) but the entry takes (row, col); the order is swapped here and
    // in every call below.
    setCanEditCell([](int col, int row) { return ReceiptEntry::canEditCell(row, col); });
    setEditorProvider([](int col, int) { return editorOf(col); });
    setAlignmentProvider([](int, int) { return Qt::AlignCenter; });
    // One width per column in column order; a column added to ReceiptEntry without a value here
    // would get width zero from the aggregate initialisation.
    const int widths[ReceiptEntry::ColumnCount] = {50, 350, 130, 130, 130, 130, 200};
    for (int c = 0; c < ReceiptEntry::ColumnCount; ++c)
        setColWidth(c, widths[c]);
    // The line remark takes what the window has to spare.
    horizontalHeader()->setSectionResizeMode(ReceiptEntry::ColRemark, QHeaderView::Stretch);
    setStyleSheet(GridPalette::StyleSheet(GridPalette::Kind::Receipt));
    setToolTip(QStringLiteral("Tab: 下一格　Ctrl+Tab: 离开表格"));
    buildMenu();

    // Skipped while m_syncing, so text the entry itself wrote into the grid is not written back to
    // it.
    connect(this, &StringGrid::cellEdited, this, [this](int col, int row) {
        if (!m_syncing)
            m_entry.setCell(row, col, cells(col, row));
    });
    // The entry counts rows one above the model's row, so model row 0 is reported as row 1.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && !m_syncing)
            m_entry.setCurrentCell(current.row() + 1, current.column());
    });
    // Key and click handlers run inside ErrorBoundary::guarded, like the menu actions.
    connect(this, &StringGrid::keyDown, this, ErrorBoundary::guarded([this](int key) { sgAddKeyDown(key); }));
    connect(this, &StringGrid::keyUp, this, ErrorBoundary::guarded([this](int key) { sgAddKeyUp(key); }));
    connect(this, &StringGrid::clickCell, this,
            ErrorBoundary::guarded([this](int row, int col) { sgAddClickCell(row, col); }));
    connectEntry();
    showAllCells();
}

void ReceiptItemGrid::buildMenu()
{
    m_pmAdd = new QMenu(this);
    m_pmAdd->setObjectName(QStringLiteral("pmAdd"));
    QAction *clearRow = m_pmAdd->addAction(QStringLiteral("清空选中行数据(&D)"));
    clearRow->setObjectName(QStringLiteral("mnCleanSGInput"));
    QAction *clearAll = m_pmAdd->addAction(QStringLiteral("清空所有行数据(&C)"));
    clearAll->setObjectName(QStringLiteral("mnCleanSGAllInput"));
    connect(clearRow, &QAction::triggered, this, ErrorBoundary::guarded([this] { mnCleanSGInputClick(); }));
    connect(clearAll, &QAction::triggered, this, ErrorBoundary::guarded([this] { mnCleanSGAllInputClick(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, hence the mapping through
    // viewport() rather than the grid itself.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pmAdd->popup(viewport()->mapToGlobal(at)); });
}

void ReceiptItemGrid::connectEntry()
{
    // setCells takes (col, row) while the entry reports (row, col).
    connect(&m_entry, &ReceiptEntry::cellChanged, this, [this](int row, int col, const QString &text) {
        m_syncing = true;
        setCells(col, row, text);
        m_syncing = false;
    });
    connect(&m_entry, &ReceiptEntry::cellsReset, this, &ReceiptItemGrid::showAllCells);
    connect(&m_entry, &ReceiptEntry::currentCellChanged, this, [this](int row, int col) {
        // Leaves the grid alone when it is already on that cell, so no currentChanged is raised
        // for it.
        if (this->row() == row && this->col() == col)
            return;
        m_syncing = true;
        setCurrentCell(col, row);
        m_syncing = false;
    });
}

void ReceiptItemGrid::showAllCells()
{
    // m_syncing stays raised across both the cell copy and the move to the current cell, so
    // neither is reported back to the entry.
    m_syncing = true;
    {
        UpdateScope update(this);
        for (int r = 0; r < ReceiptEntry::RowCount; ++r)
            for (int c = 0; c < ReceiptEntry::ColumnCount; ++c)
                tableModel()->setCells(c, r, m_entry.cell(r, c));
    }
    // The current cell is set only after the update scope has closed.
    setCurrentCell(m_entry.currentColumn(), m_entry.currentRow());
    m_syncing = false;
}

void ReceiptItemGrid::sgAddKeyDown(int key)
{
    // acceptKey is called only when the entry says it handled the key.
    if (m_entry.keyDown(key))
        acceptKey();
}

void ReceiptItemGrid::sgAddKeyUp(int key)
{
    m_entry.keyUp(key);
}

void ReceiptItemGrid::sgAddClickCell(int row, int col)
{
    m_entry.clickCell(row, col);
}

void ReceiptItemGrid::mnCleanSGInputClick()
{
    m_entry.clearCurrentRow();
}

void ReceiptItemGrid::mnCleanSGAllInputClick()
{
    m_entry.clearAllRows();
}

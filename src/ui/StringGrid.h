#pragma once

#include "ui/GridEditor.h"

#include <QTableView>
#include <functional>

class StringTableModel;

// The grid of texts every list and the receipt's item table are made of.
// Coordinates are (column, row) as the windows use them: row 0 is the fixed
// caption row (drawn as the header, never editable), data rows are 1 and up;
// with setFixedCols(1) column 0 is fixed too (drawn like the header, never
// selected or edited). The texts live in one StringTableModel, not in an
// object per cell.
//
//   grid->setColCount(3);
//   grid->setRowCount(2);                 // caption row + one data row
//   grid->setCells(0, 0, "序号");          // a caption
//   grid->setCells(1, 1, "12.50");
//   grid->setColWidth(2, -1);             // hidden; its texts stay
//
// Filling many rows: open an update (or use setDataRows); nothing is emitted
// until the outermost endUpdate(), which refreshes the view once.
//
//   grid->beginUpdate();
//   grid->setRowCount(n + 1);
//   for (...) grid->setCells(c, r, text);
//   grid->endUpdate();
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);

    StringTableModel *tableModel() const { return m_model; }

    // --- shape and texts
    int colCount() const;
    void setColCount(int count);
    // Rows including the caption row (at least 1).
    int rowCount() const;
    void setRowCount(int count);
    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    // Captions in one call: texts for columns 0, 1, ...
    void setCaptions(const QStringList &captions);
    // Replaces every data row; row count := rows + 1.
    void setDataRows(const QList<QStringList> &rows);
    // Empties every data cell, keeping the row count.
    void clearDataCells();
    void beginUpdate();
    void endUpdate();
    // beginUpdate() for a scope.
    class UpdateScope
    {
    public:
        explicit UpdateScope(StringGrid *grid) : m_grid(grid) { m_grid->beginUpdate(); }
        ~UpdateScope() { m_grid->endUpdate(); }
        Q_DISABLE_COPY_MOVE(UpdateScope)

    private:
        StringGrid *m_grid;
    };

    int fixedCols() const;
    void setFixedCols(int count);

    // --- widths and heights
    // -1 hides the column (its texts stay); any other width shows it again.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;
    // Makes the grid exactly as high as count rows (the caption row counts as one).
    void setHeightInRows(int count);

    // --- selection and current cell (grid coordinates; row 0 when there is no data row)
    // Lists: whole rows selected, one at a time.
    void setRowSelect(bool on);
    bool rowSelect() const;
    int row() const;
    int col() const;
    void setCurrentCell(int col, int row);
    void setRow(int row) { setCurrentCell(std::max(col(), 0), row); }
    void setCol(int col) { setCurrentCell(col, std::max(row(), 1)); }
    // The selected data row, or 0 when none is selected.
    int selectedRow() const;

    // --- editing
    // Off for lists. When on, a cell may be edited unless canEditCell says no.
    void setEditable(bool on);
    bool editable() const;
    void setCanEditCell(std::function<bool(int col, int row)> canEdit);
    // Asked each time an editor opens; text editors when not set.
    void setEditorProvider(std::function<GridEditor(int col, int row)> provider);
    GridEditor editorFor(int col, int row) const;
    // Whether a cell editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Whether the cell may be edited now (editable, not fixed, canEditCell).
    bool isCellEditable(int col, int row) const;

    // --- drawing
    // Asked for every cell drawn (the caption row included); default: left,
    // vertically centred; captions centred.
    void setAlignmentProvider(std::function<Qt::Alignment(int col, int row)> alignment);
    Qt::Alignment alignment(int col, int row) const;
    // Asked for every data cell drawn; an invalid colour keeps the style's.
    void setTextColorProvider(std::function<QColor(int col, int row)> color);

    // --- sorting
    // A click on a caption sorts by that column once there are two data rows
    // (on by default); a second click on the same caption reverses.
    void setSortOnCaptionClick(bool on) { m_sortOnClick = on; }
    void sortByColumn(int col, Qt::SortOrder order);
    // -1 when the rows are in the order they were written.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Called by a receiver of keyDown: the key has been used and goes no
    // further; neither the open cell editor nor the grid acts on it.
    void acceptKey() { m_keyAccepted = true; }

    // Keys that move the current row through a list (up, down, page up,
    // page down, Home, End); a list takes the row they leave current as if
    // it had been clicked.
    static bool IsListMoveKey(int key);

    // In an editable grid Tab goes from cell to cell; Control+Tab (with
    // Shift: backwards) leaves it for the window's next control, an open
    // cell editor keeping what was typed. A list (not editable) is one stop
    // of Tab: its rows are walked with the arrows.
    static bool IsLeaveKey(const QKeyEvent *event);

Q_SIGNALS:
    void click();
    // A double click, or Enter on the current row of a list (not editable)
    // while something listens for it.
    void dblClick();
    // A click on a cell; row 0 for a caption.
    void clickCell(int row, int col);
    // Keys of the grid and of an open cell editor.
    void keyDown(int key);
    void keyUp(int key);
    // The user changed a cell's text (also while its editor is still open).
    void cellEdited(int col, int row);
    // The rows were put in the order of a column (a caption click or
    // sortByColumn), so that a model that keeps the same rows can follow.
    void sorted(int col, Qt::SortOrder order);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // In a list Home and End go to the first and last row, not column.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend class GridItemDelegate;
    // Keys of an open cell editor, reported as the grid's own; true when a
    // receiver accepted the key.
    bool editorKeyEvent(const QEvent *event);
    // Emits keyDown; whether a receiver accepted the key.
    bool reportKeyDown(int key);
    // Moves the focus to the window's next (or previous) control.
    void leave(bool forward);

    void clearSortIndicator();
    void captionClicked(int col);

    StringTableModel *m_model;
    // The editor's key event last reported: an editor that ignores a key
    // (Enter) passes it on to the grid, which must not report it again.
    const QEvent *m_reportedEditorKey = nullptr;
    bool m_keyAccepted = false;
    std::function<GridEditor(int col, int row)> m_editorProvider;
    bool m_sortOnClick = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

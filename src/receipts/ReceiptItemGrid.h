#pragma once

#include "ui/StringGrid.h"

class QMenu;
class ReceiptEntry;

// The receipt's item grid (sgAdd): 40 lines of name, unit, quantity, price,
// amount and line remark, with the unit and remark drop-downs, the number
// editor, and the clearing menu (pmAdd). Cells, current cell and keys are
// forwarded to the ReceiptEntry, whose changes it shows.
class ReceiptItemGrid : public StringGrid
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 22;

    ReceiptItemGrid(ReceiptEntry &entry, QWidget *parent);

public Q_SLOTS:
    void sgAddKeyDown(int key);
    void sgAddKeyUp(int key);
    void sgAddClickCell(int row, int col);
    void mnCleanSGInputClick();
    void mnCleanSGAllInputClick();

private:
    void buildMenu();
    void connectEntry();
    void showAllCells();

    ReceiptEntry &m_entry;
    QMenu *m_pmAdd = nullptr;
    bool m_syncing = false;
};

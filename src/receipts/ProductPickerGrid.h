#pragma once

#include "ui/StringGrid.h"

class ReceiptEntry;

// The product picker (sgSelectProduct): a grid floating over the receipt
// window that shows the editor's picker. It never takes the focus, so the
// clerk goes on typing in the item grid while it follows.
class ProductPickerGrid : public StringGrid
{
    Q_OBJECT
public:
    static constexpr int InitialLeft = 56;
    static constexpr int InitialTop = 144;
    static constexpr int InitialWidth = 660;
    static constexpr int InitialHeight = 141;
    static constexpr int VisibleRows = 10;

    ProductPickerGrid(ReceiptEntry &entry, QWidget *parent);

    // Puts the picker's left edge and top at the given place of its parent,
    // kept inside the parent.
    void placeAt(const QPoint &topLeft);

public Q_SLOTS:
    void sgSelectProductClick();

private:
    void showRows();

    ReceiptEntry &m_entry;
};

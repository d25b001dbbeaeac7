#pragma once

#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptWindowLinks.h"
#include "receipts/ReceiptWindowModel.h"
#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QWidget>
#include <functional>

class ProductPickerGrid;
class QAction;
class QHBoxLayout;
class QMenu;
class QSplitter;
class ReceiptEditorView;
class ReceiptPrinting;
class ReceiptListView;
class StringGrid;

// "打印收据": the receipt editor above, the list of stored receipts below,
// and the product picker floating over both. The window forwards its
// controls' events to ReceiptWindowModel and its ReceiptEntry.
//
// Printing hooks: templateBar() is the strip below the range filter for
// the template list, the preview picture and the print button;
// setPrintHandler() makes the list menu's print and preview entries
// (mnPrintReceipt, mnPreviewReceipt) visible and routes them; shown() is
// emitted at the end of every new showing, after the list was filled;
// selectedReceiptNO() is the number the list's current row shows.
//
// The links reach the numbering window (a double click on the number field
// opens it); a window built without them opens none.
class TfrmPrint : public FormWindow
{
    Q_OBJECT
public:
    explicit TfrmPrint(QWidget *parent = nullptr);
    explicit TfrmPrint(const ReceiptWindowLinks &links, QWidget *parent = nullptr);
    ~TfrmPrint() override;

    ReceiptWindowModel &model() { return *m_model; }
    ReceiptEntry &entry() { return m_model->entry(); }

    // The number field receives a number (the numbering window after saving).
    void setReceiptNumber(const QString &number);

    // Whether the window may go away with the program: true when the editor
    // holds nothing unsaved, or when the clerk, asked, lets it go (No, keep
    // it, is preselected).
    bool confirmClose();

    QHBoxLayout *templateBar() const;
    QString selectedReceiptNO() const;
    void setPrintHandler(std::function<void(bool preview)> print);
    QMenu *listMenu() const { return m_pmList; }
    StringGrid *receiptList() const;
    // The template choice and the print and preview operations (ReceiptPrinting).
    ReceiptPrinting &printing() const { return *m_printing; }
    // Every handler that stores, changes, deletes or loads a receipt (and
    // printing, which may store first) runs through it: one at a time.
    WriteGuard &writes() { return m_writes; }

public Q_SLOTS:
    void FormShow() override;
    void btnAddClick();
    void btnEditClick();
    void sgListDblClick();
    void mnEditReceiptClick();
    void mnVoidReceiptClick();
    void mnDeleteReceiptClick();
    void mnDeleteAllReceiptClick();

Q_SIGNALS:
    void shown();

protected:
private:
    void buildListMenu();
    void placePicker();

    IniReceiptNumbering m_numbering;
    WriteGuard m_writes;
    std::unique_ptr<ReceiptWindowModel> m_model;
    QSplitter *m_splitter;
    ReceiptEditorView *m_editor;
    ReceiptListView *m_list;
    ProductPickerGrid *m_picker;
    QMenu *m_pmList = nullptr;
    QAction *m_mnPrintReceipt = nullptr;
    QAction *m_mnPreviewReceipt = nullptr;
    QAction *m_printSeparator = nullptr;
    std::function<void(bool)> m_print;
    ReceiptPrinting *m_printing = nullptr;
};

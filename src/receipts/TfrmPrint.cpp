/*
 * Builds the receipt window: a vertical splitter with the editor view above the receipt list view,
 * both fed by one ReceiptWindowModel, plus a floating product picker that tracks the entry's
 * current line. Button, menu, double-click and shortcut events go to the model, and every storing
 * or loading handler is wrapped by the write guard so they run one at a time. Print and preview
 * menu entries stay hidden until setPrintHandler supplies a callback, and ReceiptPrinting is
 * created last so its template controls can be put into the tab order.
 */
#include "receipts/TfrmPrint.h"

#include "receipts/ProductPickerGrid.h"
#include "receipts/ReceiptEditorView.h"
#include "receipts/ReceiptItemGrid.h"
#include "receipts/ReceiptListView.h"
#include "receipts/ReceiptPrinting.h"
#include "storage/ADOHelper.h"
#include "ui/ErrorBoundary.h"
#include "ui/KeyShortcuts.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// Delegates with empty links, so the number field opens no numbering window.
TfrmPrint::TfrmPrint(QWidget *parent) : TfrmPrint(ReceiptWindowLinks{}, parent)
{
}

// m_numbering is declared before m_model, so it is constructed first and already exists when the
// model is built from it.
TfrmPrint::TfrmPrint(const ReceiptWindowLinks &links, QWidget *parent)
    : FormWindow(parent), m_model(std::make_unique<ReceiptWindowModel>(m_numbering))
{
    setObjectName(QStringLiteral("TfrmPrint"));
    setWindowTitle(QStringLiteral("打印收据"));
    // The group captions measured with the face that draws them (Chinese
    // text comes from a fallback face wider than the base font).
    setStyleSheet(QStringLiteral("QGroupBox { margin-top: 1.4em; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }"));

    m_editor = new ReceiptEditorView(m_model->entry(), links, this);
    m_list = new ReceiptListView(*m_model, this);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_editor);
    m_splitter->addWidget(m_list);
    // Taller windows give both halves more rows, the editor a little more.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_splitter);

    m_picker = new ProductPickerGrid(m_model->entry(), this);
    // Wherever it opens, the picker stands just below the line being typed.
    connect(&m_model->entry(), &ReceiptEntry::pickerVisibilityChanged, this, [this](bool visible) {
        // Only the opening transition repositions the picker; hiding needs no placement.
        if (visible)
            placePicker();
    });
    connect(&m_model->entry(), &ReceiptEntry::pickerRowsChanged, this, [this] {
        // A change of rows while the picker is open places it again so it follows the current
        // line; a hidden picker waits for its opening signal.
        if (m_picker->isVisible())
            placePicker();
    });

    buildListMenu();
    // Each handler is wrapped by the write guard, so these handlers run one at a time as writes()
    // in the header describes.
    connect(m_editor->addButton(), &QPushButton::clicked, this, m_writes.guarded([this] { btnAddClick(); }));
    connect(m_editor->editButton(), &QPushButton::clicked, this, m_writes.guarded([this] { btnEditClick(); }));
    connect(m_list->list(), &StringGrid::dblClick, this, m_writes.guarded([this] { sgListDblClick(); }));
    // Ctrl+S stores what the window shows: the change of a receipt loaded
    // for it, else a new receipt. F5 runs the list's query again.
    KeyShortcuts::PressOnKeys(this, QKeySequence::Save, [this]() -> QAbstractButton * {
        // Presses whichever button applies at the moment of the keystroke: Edit while it is
        // enabled, otherwise Add.
        return m_editor->editButton()->isEnabled() ? m_editor->editButton() : m_editor->addButton();
    });
    KeyShortcuts::PressOnKeys(this, QKeySequence(Qt::Key_F5), m_list->searchButton());

    m_printing = new ReceiptPrinting(*this);
    // The template row is built last but stands between the search row and
    // the list: Tab goes along it there.
    QWidget *previous = m_list->searchButton();
    // These names must match the objectNames ReceiptPrinting gives its widgets, since findChild
    // looks them up by name.
    for (const char *name : {"cbTemplate", "imgPreviewReceipt", "btnPrintReceipt", "btnPrinterSetup"}) {
        QWidget *next = findChild<QWidget *>(QString::fromLatin1(name));
        setTabOrder(previous, next);
        previous = next;
    }
    // Closes the chain so Tab leaves the print button row into the receipt list.
    setTabOrder(previous, m_list->list());
}

TfrmPrint::~TfrmPrint() = default;

void TfrmPrint::buildListMenu()
{
    m_pmList = new QMenu(this);
    m_pmList->setObjectName(QStringLiteral("pmList"));
    const auto action = [this](const QString &text, const char *name) {
        QAction *a = m_pmList->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_mnPrintReceipt = action(QStringLiteral("打印选中收据(&P)"), "mnPrintReceipt");
    m_mnPreviewReceipt = action(QStringLiteral("预览选中收据(&V)"), "mnPreviewReceipt");
    m_printSeparator = m_pmList->addSeparator();
    // Printing is wired in by setPrintHandler; until then its entries stay out of sight.
    for (QAction *a : {m_mnPrintReceipt, m_mnPreviewReceipt, m_printSeparator})
        a->setVisible(false);
    QAction *edit = action(QStringLiteral("修改选中收据(&E)"), "mnEditReceipt");
    QAction *voidReceipt = action(QStringLiteral("作废选中收据(&Z)…"), "mnVoidReceipt");
    QAction *remove = action(QStringLiteral("删除选中收据(&D)"), "mnDeleteReceipt");
    m_pmList->addSeparator();
    QAction *removeAll = action(QStringLiteral("删除所有收据(&C)"), "mnDeleteAllReceipt");
    connect(m_mnPrintReceipt, &QAction::triggered, this, m_writes.guarded([this] {
        if (m_print)
            m_print(false);
    }));
    connect(m_mnPreviewReceipt, &QAction::triggered, this, m_writes.guarded([this] {
        if (m_print)
            m_print(true);
    }));
    connect(edit, &QAction::triggered, this, m_writes.guarded([this] { mnEditReceiptClick(); }));
    connect(voidReceipt, &QAction::triggered, this, m_writes.guarded([this] { mnVoidReceiptClick(); }));
    connect(remove, &QAction::triggered, this, m_writes.guarded([this] { mnDeleteReceiptClick(); }));
    connect(removeAll, &QAction::triggered, this, m_writes.guarded([this] { mnDeleteAllReceiptClick(); }));

    // The list and the editor's top strip share one menu, popped up at the click point mapped to
    // screen coordinates.
    for (QWidget *host : {static_cast<QWidget *>(m_list->list()), m_editor->topStrip()}) {
        host->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(host, &QWidget::customContextMenuRequested, this,
                [this, host](const QPoint &at) { m_pmList->popup(host->mapToGlobal(at)); });
    }
}

void TfrmPrint::FormShow()
{
    m_model->show();
    m_editor->bindNameLists();
    Q_EMIT shown();
}

void TfrmPrint::setReceiptNumber(const QString &number)
{
    entry().setNumber(number);
}

bool TfrmPrint::confirmClose()
{
    // Short-circuits: the clerk is asked only when the entry holds unsaved input.
    return !entry().hasUnsavedInput() || ADOHelper::AskDestructive(QStringLiteral("当前收据尚未保存，确定要关闭吗？"));
}

void TfrmPrint::btnAddClick()
{
    m_model->saveNew();
}

void TfrmPrint::btnEditClick()
{
    m_model->storeChange();
}

void TfrmPrint::sgListDblClick()
{
    m_model->loadForChange(selectedReceiptNO());
}

void TfrmPrint::mnEditReceiptClick()
{
    // Same action as a double click, called directly rather than through a second guard layer,
    // since the menu action is already guarded.
    sgListDblClick();
}

void TfrmPrint::mnVoidReceiptClick()
{
    m_model->voidSelected(selectedReceiptNO());
}

void TfrmPrint::mnDeleteReceiptClick()
{
    m_model->deleteSelected(selectedReceiptNO());
}

void TfrmPrint::mnDeleteAllReceiptClick()
{
    m_model->deleteAll();
}

void TfrmPrint::placePicker()
{
    // Left edge 55 pixels in from the window; below the current line's name
    // cell so the typed text stays in sight, above it when there is no room.
    StringGrid *grid = m_editor->itemGrid();
    const QRect cell = grid->visualRect(grid->tableModel()->index(entry().currentRow() - 1, ReceiptEntry::ColName));
    // visualRect is in viewport coordinates, so the cell's bottom-left is mapped into this
    // window's coordinates before the fit test.
    const QPoint below = grid->viewport()->mapTo(this, cell.bottomLeft());
    int top = below.y() + 2;
    // Example: a cell bottom at y 450 in a 600-pixel window with a 200-pixel picker gives top 452.
    // 452 + 200 exceeds 600, so with a 24-pixel cell the picker goes to 450 - 24 - 200 - 2 = 224,
    // above the cell.
    if (top + m_picker->height() > height())
        top = below.y() - cell.height() - m_picker->height() - 2;
    m_picker->placeAt(QPoint(55, top));
    // Raised so it draws over its siblings, including the splitter, rather than behind them.
    m_picker->raise();
}

QHBoxLayout *TfrmPrint::templateBar() const
{
    return m_list->templateBar();
}

QString TfrmPrint::selectedReceiptNO() const
{
    return m_list->selectedReceiptNO();
}

StringGrid *TfrmPrint::receiptList() const
{
    return m_list->list();
}

void TfrmPrint::setPrintHandler(std::function<void(bool preview)> print)
{
    m_print = std::move(print);
    // An empty function hides the entries again, so passing {} withdraws printing.
    for (QAction *a : {m_mnPrintReceipt, m_mnPreviewReceipt, m_printSeparator})
        a->setVisible(static_cast<bool>(m_print));
}

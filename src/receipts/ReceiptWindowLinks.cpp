#include "receipts/ReceiptWindowLinks.h"

#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"

#include <QScreen>

TfrmPrint *ReceiptWindowLinks::print() const
{
    return printWindow ? qobject_cast<TfrmPrint *>(printWindow()) : nullptr;
}

TfrmReceiptNO *ReceiptWindowLinks::receiptNO() const
{
    return receiptNOWindow ? qobject_cast<TfrmReceiptNO *>(receiptNOWindow()) : nullptr;
}

void ReceiptWindowLinks::ShowWhereItIs(QWidget *window)
{
    if (!window)
        return;
    // Embedded windows live in a page, below the main window; a window whose
    // parent is a top-level window itself (its owner) has no page yet.
    QWidget *parent = window->parentWidget();
    const bool embedded = parent && !parent->isWindow() && !window->isWindow();
    if (!embedded && !window->isWindow()) {
        window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        window->adjustSize();
        if (const QScreen *screen = window->screen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

#include "receipts/ReceiptWindowLinks.h"

#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"

#include <QPointer>
#include <QScreen>

namespace ReceiptWindowLinks {

namespace {

struct Links {
    Provider print;
    Provider receiptNO;
    QPointer<TfrmPrint> ownPrint;
    QPointer<TfrmReceiptNO> ownReceiptNO;
};

Links &links()
{
    static Links l;
    return l;
}

} // namespace

void SetPrintWindowProvider(Provider provider)
{
    links().print = std::move(provider);
}

void SetReceiptNOWindowProvider(Provider provider)
{
    links().receiptNO = std::move(provider);
}

TfrmPrint *SharedPrintWindow(QWidget *owner)
{
    Links &l = links();
    if (l.print)
        return qobject_cast<TfrmPrint *>(l.print());
    if (!l.ownPrint) {
        l.ownPrint = new TfrmPrint(owner);
        l.ownPrint->hide();
    }
    return l.ownPrint;
}

TfrmReceiptNO *SharedReceiptNOWindow(QWidget *owner)
{
    Links &l = links();
    if (l.receiptNO)
        return qobject_cast<TfrmReceiptNO *>(l.receiptNO());
    if (!l.ownReceiptNO) {
        l.ownReceiptNO = new TfrmReceiptNO(owner);
        l.ownReceiptNO->hide();
    }
    return l.ownReceiptNO;
}

void ShowWhereItIs(QWidget *window)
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

} // namespace ReceiptWindowLinks

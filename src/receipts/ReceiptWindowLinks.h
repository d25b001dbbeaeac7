#pragma once

#include <functional>

class QWidget;
class TfrmPrint;
class TfrmReceiptNO;

// How the receipt window and the numbering window reach each other's shared
// instance: the program hands both windows the same links, whose providers
// give the main window's instances (created on first need, owned by it). A
// window built without links reaches no other window: a numbering window
// saved then fills no receipt window's number.
//
//   ReceiptWindowLinks links{[this] { return m_shared.instance(WindowId::Print); },
//                            [this] { return m_shared.instance(WindowId::ReceiptNO); }};
//   new TfrmPrint(links, parent);
struct ReceiptWindowLinks {
    using Provider = std::function<QWidget *()>;

    Provider printWindow;
    Provider receiptNOWindow;

    // The shared receipt window; null without one.
    TfrmPrint *print() const;
    // The shared numbering window; null without one.
    TfrmReceiptNO *receiptNO() const;

    // Shows a working window where it is: inside its page when the main
    // window has embedded it, otherwise as a separate window of its own.
    static void ShowWhereItIs(QWidget *window);
};

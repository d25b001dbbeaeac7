#pragma once

#include <functional>

class QWidget;
class TfrmPrint;
class TfrmReceiptNO;

// The receipt window and the numbering window reach each other's shared
// instance through here. The main window installs providers that hand out
// its shared instances (created on first need, owned by it); without them
// (tests, tools) each window class keeps one instance of its own here.
//
//   ReceiptWindowLinks::SetPrintWindowProvider(
//       [this] { return m_shared.instance(WindowId::Print); });
namespace ReceiptWindowLinks {

using Provider = std::function<QWidget *()>;
void SetPrintWindowProvider(Provider provider);
void SetReceiptNOWindowProvider(Provider provider);

// The shared receipt window, created now (and left hidden) when there is
// none yet; owner owns one created without a provider.
TfrmPrint *SharedPrintWindow(QWidget *owner);
// The shared numbering window, likewise.
TfrmReceiptNO *SharedReceiptNOWindow(QWidget *owner);

// Shows a working window where it is: inside its page when the main window
// has embedded it, otherwise as a separate window of its own.
void ShowWhereItIs(QWidget *window);

} // namespace ReceiptWindowLinks

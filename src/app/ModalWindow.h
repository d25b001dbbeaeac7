#pragma once

class QWidget;

namespace ModalWindow {

// Shows a working window as a separate modal dialog (title bar with only the
// close button, centred on the screen) and returns when it is closed; Esc
// closes it as that button does. The window keeps its owner and can be
// embedded in a page afterwards.
void Exec(QWidget *window);

} // namespace ModalWindow

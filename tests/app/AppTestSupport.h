#pragma once

#include <functional>

class QWidget;

namespace AppTestSupport {

// Runs action once a top-level window of the class is visible (a modal
// dialog the code under test opens) and ready() says so, polling from
// whichever event loop runs; action must not wait for the code that showed
// the window, which may be suspended below it.
void WhenVisible(const char *className, std::function<void(QWidget *)> action, int timeoutMs = 10000,
                 std::function<bool(QWidget *)> ready = {});

} // namespace AppTestSupport

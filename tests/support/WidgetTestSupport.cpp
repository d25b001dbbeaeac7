#include "WidgetTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace TestSupport {

bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace TestSupport

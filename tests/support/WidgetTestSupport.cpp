#include "WidgetTestSupport.h"

#include <QApplication>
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

ModalDialogs::ModalDialogs(QDialog::DialogCode answer)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        m_titles.append(dialog->windowTitle());
        dialog->done(answer);
    });
    m_timer.start();
}

} // namespace TestSupport

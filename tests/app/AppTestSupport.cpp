#include "AppTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace AppTestSupport {

void WhenVisible(const char *className, std::function<void(QWidget *)> action, int timeoutMs,
                 std::function<bool(QWidget *)> ready)
{
    auto *timer = new QTimer(qApp);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, elapsed, className, action, timeoutMs, ready] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits(className) && w->isVisible() && (!ready || ready(w))) {
                timer->stop();
                timer->deleteLater();
                action(w);
                return;
            }
        }
        if (elapsed->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace AppTestSupport

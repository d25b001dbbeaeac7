#include "ui/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace BackgroundWork {

void Run(QWidget *parent, const Texts &texts, const std::function<void(Progress &)> &work)
{
    Progress progress;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QProgressDialog box(texts.label, QStringLiteral("取消"), 0, 1000, parent);
    box.setObjectName(texts.objectName);
    box.setWindowTitle(texts.title);
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(600);
    box.setAutoClose(false);
    box.setAutoReset(false);
    const auto cancel = [&] {
        if (progress.m_cancel.exchange(true))
            return;
        box.setLabelText(QStringLiteral("正在取消…"));
    };
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (box.wasCanceled())
            cancel();
        box.setValue(int(1000 * progress.m_done.load() / progress.m_total.load()));
    });
    QObject::connect(&box, &QProgressDialog::canceled, &box, cancel);
    box.setValue(0);
    poll.start();
    thread->start();
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    poll.stop();
    box.close();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace BackgroundWork

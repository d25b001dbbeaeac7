#include "ui/BackgroundWork.h"

#include "storage/Database.h"
#include "ui/BusyCursor.h"
#include "ui/DialogButtons.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace BackgroundWork {

namespace {

// What a run shares with its thread. It outlives a waiter that left on
// "取消", so the thread never writes to a gone caller.
struct Shared {
    Progress progress;
    std::exception_ptr failure; // written by the thread before it tells the end
    bool ended = false;         // the interface thread's view
    QEventLoop *loop = nullptr; // the waiter's loop while it waits
};

// Tells the interface thread, through its event queue, that the work ended.
void tellEnded(const std::shared_ptr<Shared> &shared)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [shared] {
            shared->ended = true;
            if (shared->loop)
                shared->loop->quit();
        },
        Qt::QueuedConnection);
}

// The program's one reading thread: reads run on it one after the other on
// the thread's own database connection, which stays open between them. It
// starts with the first read and ends as the application does, closing its
// connection before the drivers go.
class ReadingThread
{
public:
    static void Post(std::function<void()> job)
    {
        if (!s_instance) {
            s_instance = new ReadingThread;
            qAddPostRoutine(&ReadingThread::Stop);
        }
        {
            const std::lock_guard lock(s_instance->m_mutex);
            s_instance->m_jobs.push_back(std::move(job));
        }
        s_instance->m_wake.notify_one();
    }

private:
    ReadingThread() : m_thread([this] { work(); }) {}

    static void Stop()
    {
        ReadingThread *reader = s_instance;
        s_instance = nullptr;
        if (!reader)
            return;
        {
            const std::lock_guard lock(reader->m_mutex);
            reader->m_stop = true;
        }
        reader->m_wake.notify_one();
        reader->m_thread.join();
        delete reader;
    }

    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_stop)
                    break;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
        Database::CloseThreadConnection();
    }

    static inline ReadingThread *s_instance = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

// Keeps a box without "取消" on screen while its work runs: Escape and the
// window's close button would hide it and leave the user without word.
class StaysOpen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Waits on the interface thread for work that tells its end through
// tellEnded, painting meanwhile; the clicks and keys of the first half second
// wait until the box shows or the work has ended.
class Waiter
{
public:
    enum class OnCancel { WaitForEnd, Leave };

    // True when the work ended, false when the user left on "取消".
    static bool Wait(Shared &shared, QWidget *parent, const Texts &texts, OnCancel onCancel)
    {
        const BusyCursor busy;
        QEventLoop loop;
        shared.loop = &loop;
        const auto detach = qScopeGuard([&shared] { shared.loop = nullptr; });
        if (!shared.ended) {
            QTimer delay;
            delay.setSingleShot(true);
            QObject::connect(&delay, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
            delay.start(BoxDelayMs);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (shared.ended)
            return true;

        Progress &progress = shared.progress;
        QProgressDialog box(texts.label, DialogButtons::Text(QDialogButtonBox::Cancel), 0, 0, parent);
        box.setObjectName(texts.objectName);
        box.setWindowTitle(texts.title);
        box.setWindowModality(Qt::WindowModal);
        box.setMinimumDuration(0);
        box.setAutoClose(false);
        box.setAutoReset(false);
        StaysOpen staysOpen;
        if (!texts.cancellable) {
            box.setCancelButton(nullptr);
            box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
            box.installEventFilter(&staysOpen);
        }
        bool left = false;
        const auto cancel = [&] {
            if (!texts.cancellable || progress.m_cancel.exchange(true))
                return;
            if (onCancel == OnCancel::Leave) {
                left = true;
                loop.quit();
            } else {
                box.setLabelText(QStringLiteral("正在取消…"));
            }
        };
        const auto show = [&] {
            if (box.wasCanceled())
                cancel();
            if (progress.m_reported.load()) {
                box.setMaximum(1000);
                box.setValue(int(1000 * progress.m_done.load() / progress.m_total.load()));
            }
        };
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, &box, show);
        QObject::connect(&box, &QProgressDialog::canceled, &box, cancel);
        show();
        box.show();
        poll.start();
        while (!shared.ended && !left)
            loop.exec();
        poll.stop();
        box.removeEventFilter(&staysOpen);
        box.close();
        return !left;
    }
};

void Run(QWidget *parent, const Texts &texts, const std::function<void(Progress &)> &work)
{
    const auto shared = std::make_shared<Shared>();
    std::unique_ptr<QThread> thread(QThread::create([shared, &work] {
        try {
            work(shared->progress);
        } catch (...) {
            shared->failure = std::current_exception();
        }
        tellEnded(shared);
    }));
    thread->start();
    Waiter::Wait(*shared, parent, texts, Waiter::OnCancel::WaitForEnd);
    thread->wait();
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}

bool Read(QWidget *parent, const Texts &texts, std::function<void()> read)
{
    const auto shared = std::make_shared<Shared>();
    ReadingThread::Post([shared, read = std::move(read)] {
        // A read left before it began is not worth running.
        if (!shared->progress.cancelled()) {
            try {
                read();
            } catch (...) {
                shared->failure = std::current_exception();
            }
        }
        tellEnded(shared);
    });
    if (!Waiter::Wait(*shared, parent, texts, Waiter::OnCancel::Leave))
        return false;
    if (shared->failure)
        std::rethrow_exception(shared->failure);
    return true;
}

void ReadLater(std::function<void()> read, std::function<void(std::exception_ptr)> done)
{
    ReadingThread::Post([read = std::move(read), done = std::move(done)]() mutable {
        std::exception_ptr failure;
        try {
            read();
        } catch (...) {
            failure = std::current_exception();
        }
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application, [done = std::move(done), failure] { done(failure); }, Qt::QueuedConnection);
    });
}

} // namespace BackgroundWork

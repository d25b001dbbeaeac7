#pragma once

#include <QString>
#include <atomic>
#include <exception>
#include <functional>

class QWidget;

// Work that may take long (writing an export, checking the whole operation
// log, reading a list or a statistic) runs on a thread of its own while the
// calling window keeps painting. A busy cursor shows at once; a progress box
// over the window (after half a second, window-modal) tells how far it got and
// offers "取消" unless the work must not be left halfway. Until the box shows,
// clicks and keys wait, so nothing started by a second click runs inside the
// first.
namespace BackgroundWork {

struct Texts {
    QString title;      // the box's caption
    QString label;      // what is being done
    QString objectName; // of the box, for tests
    // False for work that must run to its end (an upgrade of the database's
    // tables): the box then has no "取消", and neither Escape nor closing the
    // box ends it.
    bool cancellable = true;
};

// How long work runs before its box shows.
constexpr int BoxDelayMs = 500;

// What the work sees of the progress box. Used from the work's thread.
class Progress
{
public:
    // done of total steps; the box shows the share. Until work reports, the
    // box shows that it is busy without a share.
    void report(qint64 done, qint64 total)
    {
        m_done = done;
        m_total = total > 0 ? total : 1;
        m_reported = true;
    }
    // True once the user pressed "取消"; the work then stops when it can.
    bool cancelled() const { return m_cancel.load(); }

private:
    friend class Waiter;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{1};
    std::atomic<bool> m_reported{false};
    std::atomic<bool> m_cancel{false};
};

// Runs work on a new thread and returns when it has ended. What the work
// throws is thrown again here, on the calling thread, as it was thrown.
void Run(QWidget *parent, const Texts &texts, const std::function<void(Progress &)> &work);

// Runs a read on the program's reading thread, which keeps its database
// connection from one read to the next, so a list read again costs no new
// connection. Returns true when the read ended; what it threw is thrown
// again here. "取消" returns false at once, without waiting: the read then
// finishes unseen, so it owns everything it touches (copies, shared
// pointers), never the window or the caller's locals.
bool Read(QWidget *parent, const Texts &texts, std::function<void()> read);

// Runs a read on the reading thread, after the reads posted before it,
// without a box and without waiting; `done` runs on the interface thread
// afterwards with what the read threw. Both own everything they touch.
void ReadLater(std::function<void()> read, std::function<void(std::exception_ptr)> done);

} // namespace BackgroundWork

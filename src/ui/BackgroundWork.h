#pragma once

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

// Work that may take long (writing an export, checking the whole operation
// log) runs on a thread of its own while the calling window keeps painting
// and responding. A progress box over the window (shown once the work takes
// longer than a moment, window-modal, so the window takes no second click
// meanwhile) tells how far it got and offers "取消".
namespace BackgroundWork {

struct Texts {
    QString title;      // the box's caption
    QString label;      // what is being done
    QString objectName; // of the box, for tests
};

// What the work sees of the progress box. Used from the work's thread.
class Progress
{
public:
    // done of total steps; the box shows the share.
    void report(qint64 done, qint64 total)
    {
        m_done = done;
        m_total = total > 0 ? total : 1;
    }
    // True once the user pressed "取消"; the work then stops when it can.
    bool cancelled() const { return m_cancel.load(); }

private:
    friend void Run(QWidget *, const Texts &, const std::function<void(Progress &)> &);
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{1};
    std::atomic<bool> m_cancel{false};
};

// Runs work on a new thread and returns when it has ended. What the work
// throws is thrown again here, on the calling thread, as it was thrown.
void Run(QWidget *parent, const Texts &texts, const std::function<void(Progress &)> &work);

} // namespace BackgroundWork

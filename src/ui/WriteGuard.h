#pragma once

#include "ui/ErrorBoundary.h"

#include <QtGlobal>
#include <utility>

// One write at a time in a window. A write that opens a connection waits up
// to three seconds for the server while the window keeps processing events,
// so a second click on 保存, 增加, 添加收据 … can arrive before the first
// has finished; run inside that wait, it would write again (a receipt stored
// twice, a name added twice) or act on what the first is still writing.
// Every write handler of a window runs through the window's one guard: while
// one of them runs, the same and every other are ignored.
//
//   connect(btnAdd, &QPushButton::clicked, this, m_writes.guarded([this] { btnAddClick(); }));
class WriteGuard
{
public:
    WriteGuard() = default;
    Q_DISABLE_COPY_MOVE(WriteGuard)

    // Whether one of this guard's writes is running.
    bool busy() const { return m_busy; }

    // Runs write inside the error boundary unless a write of this guard is
    // running; false when it was refused.
    template <typename Fn>
    bool run(Fn &&write)
    {
        if (m_busy)
            return false;
        const Hold hold(m_busy);
        ErrorBoundary::Guard(std::forward<Fn>(write));
        return true;
    }

    // A handler for connect() that runs as run() does; it takes whatever the
    // signal passes and hands it on when the handler accepts it.
    template <typename Fn>
    auto guarded(Fn write)
    {
        return [this, write = std::move(write)](auto &&...args) mutable {
            run([&] {
                if constexpr (std::is_invocable_v<Fn &, decltype(args)...>)
                    write(std::forward<decltype(args)>(args)...);
                else
                    write();
            });
        };
    }

private:
    // Held for as long as the write runs, released however it ends.
    class Hold
    {
    public:
        explicit Hold(bool &busy) : m_busy(busy) { m_busy = true; }
        ~Hold() { m_busy = false; }
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        bool &m_busy;
    };

    bool m_busy = false;
};

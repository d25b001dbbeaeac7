#pragma once

#include <atomic>
#include <thread>

// A server on 127.0.0.1 that accepts connections and never answers: the
// hanging database server of the fault tests.
class HangingListener
{
public:
    HangingListener();
    ~HangingListener();
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A port on 127.0.0.1 on which nothing listens: connecting fails at once.
int ClosedLoopbackPort();

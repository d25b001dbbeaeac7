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

// A database server that is slow to answer: listens on 127.0.0.1 and holds
// every connection, unanswered, until release(); from then on it passes each
// connection through to the real server on 127.0.0.1:targetPort. A program
// that opens a connection meanwhile waits in its connection test, events
// processed, for as long as the test keeps the server held.
class HeldServer
{
public:
    explicit HeldServer(int targetPort);
    ~HeldServer();
    int port() const { return m_port; }
    // May be called from any thread; the held connections go through.
    void release() { m_released = true; }

private:
    int m_socket = -1;
    int m_port = 0;
    int m_target = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int boundSocket(int *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

HangingListener::HangingListener()
{
    m_socket = boundSocket(&m_port);
    ::listen(m_socket, 16);
    m_thread = std::thread([this] {
        std::vector<int> clients;
        while (!m_stop) {
            pollfd p{m_socket, POLLIN, 0};
            // The 50 ms timeout bounds how long the destructor's join waits after setting m_stop.
            if (::poll(&p, 1, 50) > 0) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client >= 0)
                    clients.push_back(client); // held open, never read from or written to
            }
        }
        for (int c : clients)
            ::close(c);
    });
}

HangingListener::~HangingListener()
{
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
}

namespace {

int connectLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes all of it; false when the other side is gone.
bool sendAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE; after a partial send the loop sends the rest.
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

HeldServer::HeldServer(int targetPort) : m_target(targetPort)
{
    m_socket = boundSocket(&m_port);
    ::listen(m_socket, 16);
    m_thread = std::thread([this] {
        struct Pair {
            int client;
            int server;
        };
        std::vector<int> held;
        std::vector<Pair> pairs;
        const auto closePair = [](const Pair &p) {
            ::close(p.client);
            if (p.server >= 0)
                ::close(p.server);
        };
        while (!m_stop) {
            // Once released, each held client is paired with a fresh connection to the target; a
            // failed connect gives a server fd of -1.
            if (m_released) {
                for (int client : held)
                    pairs.push_back({client, connectLoopback(m_target)});
                held.clear();
            }
            // Slot 0 is the listener; pair i has its client at 1 + 2i and its server at 2 + 2i.
            // Poll ignores a server fd of -1.
            std::vector<pollfd> fds{{m_socket, POLLIN, 0}};
            for (const Pair &p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            // Pairs appended below by accept were not polled this round, so they pass to open
            // untouched.
            const size_t polled = pairs.size();
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client >= 0) {
                    if (m_released)
                        pairs.push_back({client, connectLoopback(m_target)});
                    else
                        held.push_back(client);
                }
            }
            std::vector<Pair> open(pairs.begin() + static_cast<std::ptrdiff_t>(polled), pairs.end());
            for (size_t i = 0; i < polled; ++i) {
                const Pair &p = pairs[i];
                // A pair whose target connect failed is closed at once.
                bool alive = p.server >= 0;
                for (int side = 0; side < 2 && alive; ++side) {
                    const pollfd &f = fds[1 + 2 * i + side];
                    if (!(f.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    char buffer[65536];
                    const ssize_t n = ::recv(f.fd, buffer, sizeof buffer, 0);
                    // Side 0 copies client to server and side 1 server to client, with at most one
                    // 64 KiB read per side each round. End of stream or a failed send closes both
                    // ends.
                    alive = n > 0 && sendAll(side == 0 ? p.server : p.client, buffer, n);
                }
                if (alive)
                    open.push_back(p);
                else
                    closePair(p);
            }
            pairs = std::move(open);
        }
        for (int client : held)
            ::close(client);
        for (const Pair &p : pairs)
            closePair(p);
    });
}

HeldServer::~HeldServer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
}

int ClosedLoopbackPort()
{
    // Bound and closed at once, so nothing listens there until another socket takes the port.
    int port = 0;
    const int fd = boundSocket(&port);
    ::close(fd);
    return port;
}

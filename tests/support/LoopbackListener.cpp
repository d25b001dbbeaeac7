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

int ClosedLoopbackPort()
{
    int port = 0;
    const int fd = boundSocket(&port);
    ::close(fd);
    return port;
}

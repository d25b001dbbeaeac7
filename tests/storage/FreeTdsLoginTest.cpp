// What the real FreeTDS ODBC driver sends to a SQL Server: a listener on
// 127.0.0.1 plays the server's first answer (pre-login, no encryption) and
// reads the login record, whose password field is decoded here. This proves
// that the connection string carries login, password and database whole,
// whatever characters they hold.

#include "storage/ConnectionSettings.h"
#include "storage/Database.h"

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The three fields the fake server reads out of the client's login record.
struct Login {
    QString user;
    QString password;
    QString database;
};

// Loops until exactly n bytes have arrived; it returns false if no data comes within 5 seconds, if
// the peer closes, or if recv fails.
bool readExactly(int fd, char *out, int n)
{
    int got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        const ssize_t r = ::recv(fd, out + got, n - got, 0);
        if (r <= 0)
            return false;
        got += static_cast<int>(r);
    }
    return true;
}

// One TDS message (packets joined until the end-of-message bit); its type.
bool readMessage(int fd, QByteArray *payload, quint8 *type)
{
    payload->clear();
    for (;;) {
        char header[8];
        if (!readExactly(fd, header, 8))
            return false;
        *type = static_cast<quint8>(header[0]);
        // Bytes 2–3 of the 8-byte header give the packet length, high byte first and header
        // included: bytes 0x00 0x2A give 42, so 34 body bytes follow.
        const int length = (static_cast<quint8>(header[2]) << 8) | static_cast<quint8>(header[3]);
        QByteArray body(length - 8, Qt::Uninitialized);
        if (length < 8 || !readExactly(fd, body.data(), length - 8))
            return false;
        payload->append(body);
        // Bit 0x01 of the status byte marks the last packet of a message; without it, the next
        // packet's body is appended to the same payload.
        if (header[1] & 0x01)
            return true;
    }
}

void sendPreloginAnswer(int fd)
{
    // Options: version (6 bytes), encryption (1 byte: not supported), end.
    QByteArray data;
    const char options[] = {0x00, 0x00, 0x0B, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01, char(0xFF)};
    data.append(options, sizeof options);
    const char version[] = {0x0F, 0x00, 0x07, char(0xD0), 0x00, 0x00};
    data.append(version, sizeof version);
    data.append(char(0x02));
    QByteArray packet;
    // The body is 11 option bytes, 6 version bytes and 1 encryption byte, so length = 8 + 18 = 26.
    const int length = 8 + data.size();
    // Status 0x01 sends the whole answer as one packet; the length is written high byte first.
    const char header[] = {0x04, 0x01, char(length >> 8), char(length & 0xFF), 0, 0, 1, 0};
    packet.append(header, 8);
    packet.append(data);
    (void)::send(fd, packet.constData(), packet.size(), MSG_NOSIGNAL);
}

// offsetField points at a pair of little-endian 16-bit values in the login payload: where the text
// starts and how many UTF-16 code units it has. The loop stops early rather than read past the end
// of the payload.
QString utf16At(const QByteArray &login, int offsetField, bool password = false)
{
    const auto u16 = [&](int at) {
        return static_cast<int>(static_cast<quint8>(login[at]) | (static_cast<quint8>(login[at + 1]) << 8));
    };
    const int offset = u16(offsetField);
    const int chars = u16(offsetField + 2);
    QString out;
    for (int i = 0; i < chars && offset + 2 * i + 1 < login.size(); ++i) {
        quint8 lo = static_cast<quint8>(login[offset + 2 * i]);
        quint8 hi = static_cast<quint8>(login[offset + 2 * i + 1]);
        if (password) {
            const auto decode = [](quint8 b) {
                // In the password field, each byte is XORed with 0xA5 and its two nibbles are
                // swapped to get back the byte the client started from.
                b ^= 0xA5;
                return static_cast<quint8>((b << 4) | (b >> 4));
            };
            lo = decode(lo);
            hi = decode(hi);
        }
        out += QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
}

// Accepts one client, answers its pre-login and records its login.
class FakeServer
{
public:
    FakeServer()
    {
        // Binding with a zeroed address asks for port 0, so the kernel picks a free port, which
        // getsockname then reads back.
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_socket, 4);
        // The thread starts only after listen, so the client's connect cannot come before the
        // socket accepts connections.
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeServer()
    {
        m_thread.join();
        ::close(m_socket);
    }
    int port() const { return m_port; }
    Login login()
    {
        // The join makes m_login safe to read once serve has finished. An empty thread replaces
        // the joined one so the destructor's join still has something to join.
        m_thread.join();
        m_thread = std::thread([] {});
        return m_login;
    }

private:
    void serve()
    {
        pollfd p{m_socket, POLLIN, 0};
        // If no client comes within 10 seconds, serve returns and the login stays empty, so the
        // comparisons in the test fail instead of hanging.
        if (::poll(&p, 1, 10000) <= 0)
            return;
        const int client = ::accept(m_socket, nullptr, nullptr);
        QByteArray message;
        quint8 type = 0;
        while (readMessage(client, &message, &type)) {
            // The pre-login is answered; other message types are read and ignored.
            if (type == 0x12) { // pre-login
                sendPreloginAnswer(client);
            } else if (type == 0x10) { // login record
                m_login.user = utf16At(message, 40);
                m_login.password = utf16At(message, 44, true);
                m_login.database = utf16At(message, 68);
                // After the login record nothing more is answered. Closing the client ends the
                // session, which is why the connection test is expected to fail.
                break;
            }
        }
        ::close(client);
    }
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
    Login m_login;
};

} // namespace

TEST(FreeTdsLogin, SeparatorsAndChineseInLoginPasswordAndDatabaseReachTheServerWhole)
{
    // Each password mixes ';', '=', '{' and '}', the signs that split or quote values in an ODBC
    // connection string, some of them doubled or at the end, plus Chinese text.
    const QString passwords[] = {QStringLiteral("a;b}c=d{"),    QStringLiteral("}}{;PWD=x;"),
                                 QStringLiteral("密码;口令=1"), QStringLiteral("ends}"),
                                 QStringLiteral("}"),           QStringLiteral("a}}b;")};
    for (const QString &password : passwords) {
        // A new server for each password gives each attempt its own port and a fresh login record.
        FakeServer server;
        ConnectionSettings s;
        s.kind = DatabaseKind::Mssql;
        s.dataSource = QStringLiteral("127.0.0.1");
        s.port = server.port();
        // The database and user names also hold separators and Chinese text, so every quoted field
        // of the connection string is tested.
        s.database = QStringLiteral("收据;Db}");
        s.userId = QStringLiteral("clerk;x=1");
        s.password = password;
        EXPECT_FALSE(Database::TestConnection(3, s)); // the fake server ends the session after the login
        // This waits for the server thread to finish, so the record is complete before it is
        // compared.
        const Login login = server.login();
        EXPECT_EQ(login.password, password);
        EXPECT_EQ(login.user, s.userId);
        EXPECT_EQ(login.database, s.database);
    }
}

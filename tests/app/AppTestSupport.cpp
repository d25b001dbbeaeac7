/*
 * Test helpers: they add users to the database, give connection settings for a server that refuses
 * connections or one that accepts and never answers, and wait for a window or a condition while
 * the event loop runs. WhenVisible works from a repeating timer, and WaitFor spins the loop
 * itself.
 */
#include "AppTestSupport.h"

#include "storage/Database.h"
#include "storage/MD5Helper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace AppTestSupport {

void AddUser(const QString &name, const QString &password, const QString &power, const QString &status)
{
    // The name serves as both user name and real name; the password is stored as its MD5 hash.
    Database::Exec(SqlText().line(QStringLiteral(" insert into tb_User (UserName, RealName, PWD, Power, Status)"
                                                 " values (?, ?, ?, ?, ?)"),
                                  {name, name, MD5Helper::MD5String(password), power, status}));
}

ConnectionSettings ClosedServer(DatabaseKind kind)
{
    // Bind a port and let it go again: nothing listens there afterwards.
    QTcpServer probe;
    // Listening without a port takes any free one, so each call gets a port that was free a moment
    // before.
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    ConnectionSettings s;
    s.kind = kind;
    s.dataSource = QStringLiteral("127.0.0.1");
    s.port = port;
    s.database = QStringLiteral("zelvan");
    s.userId = QStringLiteral("zelvan");
    s.password = QStringLiteral("secret");
    return s;
}

SilentServer::SilentServer()
{
    m_server.listen(QHostAddress::LocalHost);
    // Accepted connections are kept open and never answered.
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        // Each accepted socket is parented to the server, which keeps it open until the server
        // goes.
        while (m_server.hasPendingConnections())
            m_server.nextPendingConnection()->setParent(&m_server);
    });
}

ConnectionSettings SilentServer::settings(DatabaseKind kind) const
{
    ConnectionSettings s = ClosedServer(kind);
    s.port = m_server.serverPort();
    return s;
}

void WhenVisible(const char *className, std::function<void(QWidget *)> action, int timeoutMs,
                 std::function<bool(QWidget *)> ready)
{
    auto *timer = new QTimer(qApp);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    timer->setInterval(10);
    // Checked every 10 ms; the first visible top-level widget of the class that passes ready gets
    // the action, once.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, elapsed, className, action, timeoutMs, ready] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits(className) && w->isVisible() && (!ready || ready(w))) {
                timer->stop();
                timer->deleteLater();
                action(w);
                return;
            }
        }
        // After the timeout the timer stops and the action is never run, with nothing reported.
        if (elapsed->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace AppTestSupport

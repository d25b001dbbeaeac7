#pragma once

#include "storage/ConnectionSettings.h"

#include <QString>
#include <QTcpServer>
#include <functional>

class QWidget;

namespace AppTestSupport {

// Adds an account with the given password (stored as its digest).
void AddUser(const QString &name, const QString &password, const QString &power, const QString &status);

// Settings of a server that refuses at once: a closed port on 127.0.0.1.
ConnectionSettings ClosedServer(DatabaseKind kind = DatabaseKind::Pgsql);

// A listener on 127.0.0.1 that accepts and never answers, for a connection
// attempt that hangs until its time-out.
class SilentServer
{
public:
    SilentServer();
    ConnectionSettings settings(DatabaseKind kind = DatabaseKind::Pgsql) const;

private:
    QTcpServer m_server;
};

// Runs action once a top-level window of the class is visible (a modal
// dialog the code under test opens) and ready() says so, polling from
// whichever event loop runs; action must not wait for the code that showed
// the window, which may be suspended below it.
void WhenVisible(const char *className, std::function<void(QWidget *)> action, int timeoutMs = 10000,
                 std::function<bool(QWidget *)> ready = {});

// Processes events until done() is true or the time is up; done()'s value.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000);

} // namespace AppTestSupport

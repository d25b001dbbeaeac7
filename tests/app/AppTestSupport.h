#pragma once

#include "ConnectionSettings.h"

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

// Runs action once the next top-level window of type Window is visible (a
// modal dialog the code under test opens), polling from the event loop.
void WhenVisible(const char *className, std::function<void(QWidget *)> action, int timeoutMs = 10000);

// Processes events until done() is true or the time is up; done()'s value.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000);

} // namespace AppTestSupport

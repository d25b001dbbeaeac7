#pragma once

#include "storage/ConnectionSettings.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"

#include <functional>
#include <optional>

class DatabaseError;
class SqlDialect;
class QSqlDatabase;
class QSqlError;

// The working connection. Each thread keeps one connection open and reuses it;
// it is opened again when the settings change or when the server dropped it.
// Only opening costs a reachability test (run off the calling thread, with the
// caller's events still processed), so a healthy connection costs no extra
// round trip per statement. Failures throw DatabaseError; its reason tells an
// unreachable server from a refused statement and a connection lost midway.
namespace Database {

// The settings of the configuration file, read again after any write to it;
// on a thread whose connection a ThreadTarget points elsewhere, the target's.
ConnectionSettings CurrentSettings();
const SqlDialect &CurrentDialect();

// Runs a select and fetches all its rows. A read that fails because the
// connection turned out dead is tried once more on a fresh connection.
DataSet Query(const SqlText &sql);
// Runs a statement; the number of rows it affected.
int Exec(const SqlText &sql);

// Opens a throwaway connection with the given settings and time-out and
// closes it again; true when it opened. The attempt runs on its own thread
// while the caller keeps processing its events (all but the user's clicks
// and keys, which wait until the test is over), and gives up after the
// time-out even when the driver hangs. An embedded file must be a database
// of this program; it is never created here, and the default file still to
// be made on first start counts as reachable. *problem receives what names
// the fault when there is more to say than "no connection" (a missing or
// invalid file, a value the driver cannot take), else the empty text.
// *upgradePending, when asked for, receives whether the database holds the
// tables of an older version of this program, which the first connection
// of any thread will upgrade (read without upgrading anything); false for a
// database without the tables, a newer one and one that did not open.
bool TestConnection(int seconds, const ConnectionSettings &settings, QString *problem = nullptr,
                    bool *upgradePending = nullptr);

// Opens the calling thread's connection, which upgrades an older database as
// every first connection does, telling progress after each statement of the
// upgrade how many of all are done (Schema::Upgrade). Does nothing when the
// connection is open already. Throws DatabaseError; an upgrade that failed
// leaves its step undone and the connection closed.
void OpenUpgrading(const std::function<void(int done, int total)> &progress);

// Closes the calling thread's connection (threads that end, tests).
void CloseThreadConnection();

// For code of this layer: the calling thread's open connection. Throws
// DatabaseError when it cannot be opened.
QSqlDatabase ThreadConnection();

// For code of this layer: what a driver's error says, the server's own
// words when it gave some.
QString ErrorText(const QSqlError &error);
// For code of this layer running statements on a connection of its own:
// the error of a statement that failed on db, a dead connection told from a
// refused statement; context (when given) goes before the driver's words.
DatabaseError StatementError(const QSqlDatabase &db, const QSqlError &error, const QString &context = QString());

// While it lives, the calling thread's connection (and every statement,
// transaction and dialect of this namespace on that thread) works on the
// given settings instead of the configuration file's; other threads are not
// affected, and the file is not written. Made and ended outside a
// transaction; targets nest, the inner one winning until it ends. For
// moving a database to another place: read from one, write the other.
class ThreadTarget
{
public:
    explicit ThreadTarget(const ConnectionSettings &settings);
    ~ThreadTarget();

private:
    Q_DISABLE_COPY_MOVE(ThreadTarget)
    std::optional<ConnectionSettings> m_previous;
};

} // namespace Database

// All of a write or none of it: begins on the thread's connection, commit()
// makes it permanent, and leaving the scope without commit() rolls it back
// (also when an exception passes). Transactions do not nest.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    void commit();

private:
    Q_DISABLE_COPY_MOVE(Transaction)
    bool m_done = false;
};

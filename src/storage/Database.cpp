#include "storage/Database.h"

#include "core/AppError.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/IniHelper.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace {

// SQLite keeps a count of the memory it holds under one lock for the whole
// process. Nothing reads the count, and the lock makes connections on
// different threads wait for each other on every allocation (a backup
// written beside a restore). Only possible before SQLite starts up, which
// it does with the first connection: hence at the program's start.
const int sqliteMemoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

constexpr int ConnectTimeoutSeconds = 3;

struct SettingsCache {
    QMutex mutex;
    bool valid = false;
    quint64 generation = 0;
    QString folder;
    ConnectionSettings settings;
};

SettingsCache &settingsCache()
{
    static SettingsCache cache;
    return cache;
}

struct ThreadState {
    QString name;
    QString fingerprint;
    bool broken = false;
    int transactions = 0;
    // Set by a ThreadTarget: the settings this thread works on instead of
    // the configuration file's.
    std::optional<ConnectionSettings> target;
    // Statements that failed inside the open transaction. The server refuses
    // everything but the end of an aborted transaction, freeing a prepared
    // statement too, so they are let go after the rollback.
    QList<QSqlQuery> failedInTransaction;
};

ThreadState &threadState()
{
    static std::atomic<int> counter{0};
    thread_local ThreadState state;
    if (state.name.isEmpty())
        state.name = QStringLiteral("zelvan-%1").arg(++counter);
    return state;
}

// Probes still connecting; the program waits for them on its way out so no
// driver runs while the libraries unload.
struct ProbeRegistry {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

ProbeRegistry &probes()
{
    static ProbeRegistry registry;
    return registry;
}

void waitForProbes()
{
    ProbeRegistry &r = probes();
    std::unique_lock lock(r.mutex);
    r.idle.wait_for(lock, std::chrono::seconds(ConnectTimeoutSeconds + 2), [&] { return r.running == 0; });
}

QString errorText(const QSqlError &error)
{
    return Database::ErrorText(error);
}

void dropConnection(ThreadState &state)
{
    state.failedInTransaction.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(state.name, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(state.name))
        QSqlDatabase::removeDatabase(state.name);
    state.fingerprint.clear();
    state.broken = false;
}

QSqlDatabase openConnection(const Schema::UpgradeProgress &progress = {})
{
    ThreadState &state = threadState();
    const ConnectionSettings settings = Database::CurrentSettings();
    const QString fingerprint = settings.fingerprint();
    {
        QSqlDatabase db = QSqlDatabase::database(state.name, false);
        if (db.isValid() && db.isOpen() && !state.broken && state.fingerprint == fingerprint)
            return db;
    }
    if (state.transactions > 0)
        throw DatabaseError(QStringLiteral("数据库连接已断开。"), DatabaseError::Reason::ConnectionLost);
    dropConnection(state);

    const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
    const bool embedded = settings.kind == DatabaseKind::Sqlite;
    if (embedded)
        EmbeddedDatabase::RequireFile(settings, true);
    else if (!Database::TestConnection(ConnectTimeoutSeconds, settings))
        throw DatabaseError(QStringLiteral("无法连接数据库服务器。"), DatabaseError::Reason::Unreachable);

    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), state.name);
    dialect.configure(db, settings, ConnectTimeoutSeconds);
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        const QString text =
            embedded ? EmbeddedDatabase::UnreadableMessage(settings.sqliteFilePath(), errorText(db.lastError()))
                     : errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(state.name);
        throw DatabaseError(text, DatabaseError::Reason::Unreachable);
    }
    try {
        // A file that is no database of this program is left as it was:
        // checked before the session set-up, which would write to it.
        if (embedded)
            EmbeddedDatabase::RequireTables(db, settings.sqliteFilePath());
        for (const QString &statement : dialect.sessionSetup()) {
            QSqlQuery setup(db);
            setup.exec(statement);
        }
        Schema::Upgrade(db, dialect, progress);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(state.name);
        throw;
    }
    state.fingerprint = fingerprint;
    state.broken = false;
    return db;
}

// Prepares, binds and runs one statement; on failure marks a dead connection
// and throws.
QSqlQuery run(const SqlText &sql, bool *retry)
{
    ThreadState &state = threadState();
    QSqlDatabase db = openConnection();
    const SqlDialect &dialect = Database::CurrentDialect();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A statement without values is sent as it is: preparing it would cost
    // the server extra round trips for nothing.
    bool ok = false;
    if (sql.values().isEmpty()) {
        ok = query.exec(dialect.translate(sql.text()));
    } else if (query.prepare(dialect.translate(sql.text()))) {
        for (const QVariant &value : sql.values())
            query.addBindValue(dialect.bindValue(value));
        ok = query.exec();
    }
    if (ok) {
        *retry = false;
        return query;
    }
    const QSqlError error = query.lastError();
    const QString text = errorText(error);
    const bool dead = dialect.isConnectionDead(db, error);
    if (dead)
        state.broken = true;
    else if (state.transactions > 0)
        state.failedInTransaction.append(query);
    *retry = dead && sql.isRead() && state.transactions == 0;
    throw DatabaseError(text, dead ? DatabaseError::Reason::ConnectionLost : DatabaseError::Reason::Statement);
}

} // namespace

namespace Database {

ConnectionSettings CurrentSettings()
{
    if (const std::optional<ConnectionSettings> &target = threadState().target)
        return *target;
    SettingsCache &cache = settingsCache();
    QMutexLocker lock(&cache.mutex);
    const quint64 generation = IniHelper::WriteGeneration();
    const QString folder = IniHelper::ProgramFolder();
    if (!cache.valid || cache.generation != generation || cache.folder != folder) {
        cache.settings = ConnectionSettings::load();
        cache.generation = generation;
        cache.folder = folder;
        cache.valid = true;
    }
    return cache.settings;
}

const SqlDialect &CurrentDialect()
{
    return SqlDialect::forKind(CurrentSettings().kind);
}

QString ErrorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("数据库操作失败。") : text;
}

DatabaseError StatementError(const QSqlDatabase &db, const QSqlError &error, const QString &context)
{
    const bool dead = CurrentDialect().isConnectionDead(db, error);
    return DatabaseError(context + ErrorText(error),
                         dead ? DatabaseError::Reason::ConnectionLost : DatabaseError::Reason::Statement);
}

DataSet Query(const SqlText &sql)
{
    for (int attempt = 0;; ++attempt) {
        bool retry = false;
        try {
            QSqlQuery query = run(sql, &retry);
            const QSqlRecord record = query.record();
            QStringList names;
            names.reserve(record.count());
            for (int i = 0; i < record.count(); ++i)
                names.append(record.fieldName(i));
            QList<QVariantList> rows;
            while (query.next()) {
                QVariantList row;
                row.reserve(names.size());
                for (int i = 0; i < names.size(); ++i)
                    row.append(query.value(i));
                rows.append(std::move(row));
            }
            return DataSet(std::move(names), std::move(rows));
        } catch (const DatabaseError &) {
            if (!retry || attempt > 0)
                throw;
        }
    }
}

int Exec(const SqlText &sql)
{
    bool retry = false;
    QSqlQuery query = run(sql, &retry);
    return query.numRowsAffected();
}

bool TestConnection(int seconds, const ConnectionSettings &settings, QString *problem, bool *upgradePending)
{
    struct Probe {
        std::atomic<bool> done{false};
        std::atomic<bool> ok{false};
        QString problem;      // written before done
        bool pending = false; // written before done
    };
    static std::atomic<int> counter{0};
    static const bool registered = [] {
        qAddPostRoutine(waitForProbes);
        return true;
    }();
    Q_UNUSED(registered);

    auto probe = std::make_shared<Probe>();
    const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
    const QString name = QStringLiteral("zelvan-probe-%1").arg(++counter);
    {
        std::lock_guard lock(probes().mutex);
        ++probes().running;
    }
    const bool readVersion = upgradePending != nullptr;
    std::thread([probe, settings, seconds, name, &dialect, readVersion] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
            const bool embedded = settings.kind == DatabaseKind::Sqlite;
            try {
                // The embedded file is checked, never made: a default file
                // still to be made on first start counts as reachable.
                if (embedded && !EmbeddedDatabase::RequireFile(settings, false)) {
                    probe->ok = true;
                } else {
                    dialect.configure(db, settings, seconds);
                    const bool opened = db.open();
                    if (!opened && embedded)
                        probe->problem =
                            EmbeddedDatabase::UnreadableMessage(settings.sqliteFilePath(), errorText(db.lastError()));
                    if (opened && embedded)
                        EmbeddedDatabase::RequireTables(db, settings.sqliteFilePath());
                    probe->pending = opened && readVersion && Schema::UpgradePending(db);
                    probe->ok = opened;
                }
            } catch (const AppError &error) {
                probe->ok = false; // settings the driver cannot take, a file that is no database
                probe->problem = error.message();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        probe->done = true;
        std::lock_guard lock(probes().mutex);
        if (--probes().running == 0)
            probes().idle.notify_all();
    }).detach();

    const QDeadlineTimer deadline(std::chrono::seconds(qMax(1, seconds)));
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (probe->done || deadline.hasExpired())
                loop.quit();
        });
        poll.start();
        // Painting and timers go on while the server is awaited, but a click
        // or key waits until the answer is in: no handler can run again
        // inside the one that is waiting here.
        if (!probe->done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        while (!probe->done && !deadline.hasExpired())
            QThread::msleep(5);
    }
    if (problem)
        *problem = probe->done ? probe->problem : QString();
    if (upgradePending)
        *upgradePending = probe->done && probe->ok && probe->pending;
    return probe->done && probe->ok;
}

void OpenUpgrading(const std::function<void(int done, int total)> &progress)
{
    openConnection(progress);
}

void CloseThreadConnection()
{
    dropConnection(threadState());
}

QSqlDatabase ThreadConnection()
{
    return openConnection();
}

ThreadTarget::ThreadTarget(const ConnectionSettings &settings)
{
    ThreadState &state = threadState();
    Q_ASSERT(state.transactions == 0);
    m_previous = state.target;
    state.target = settings;
    // The next statement opens a connection to the target.
    dropConnection(state);
}

ThreadTarget::~ThreadTarget()
{
    ThreadState &state = threadState();
    state.target = m_previous;
    dropConnection(state);
}

} // namespace Database

Transaction::Transaction()
{
    QSqlDatabase db = openConnection();
    ThreadState &state = threadState();
    Q_ASSERT(state.transactions == 0);
    const SqlDialect &dialect = Database::CurrentDialect();
    if (!dialect.begin(db)) {
        const QSqlError error = db.lastError();
        const QString text = errorText(error);
        const bool dead = dialect.isConnectionDead(db, error);
        if (dead)
            state.broken = true;
        throw DatabaseError(text, dead ? DatabaseError::Reason::ConnectionLost : DatabaseError::Reason::Statement);
    }
    ++state.transactions;
}

Transaction::~Transaction()
{
    ThreadState &state = threadState();
    if (!m_done) {
        QSqlDatabase db = QSqlDatabase::database(state.name, false);
        if (db.isValid() && db.isOpen() && !db.rollback())
            state.broken = state.broken || Database::CurrentDialect().isConnectionDead(db, db.lastError());
    }
    state.failedInTransaction.clear();
    --state.transactions;
}

void Transaction::commit()
{
    ThreadState &state = threadState();
    QSqlDatabase db = QSqlDatabase::database(state.name, false);
    m_done = true;
    if (!db.isValid() || !db.commit()) {
        const QString text = db.isValid() ? errorText(db.lastError()) : QStringLiteral("数据库连接已断开。");
        const bool dead = !db.isValid() || Database::CurrentDialect().isConnectionDead(db, db.lastError());
        if (dead)
            state.broken = true;
        else if (db.isValid())
            db.rollback();
        throw DatabaseError(text, dead ? DatabaseError::Reason::ConnectionLost : DatabaseError::Reason::Statement);
    }
}

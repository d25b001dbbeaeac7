#pragma once

#include "storage/AutomaticBackup.h"

#include <QObject>
#include <QPointer>
#include <atomic>

class QThread;

// Takes the day's automatic backup on a thread of its own after a login,
// so the clerk works on meanwhile; a failure turns into a hint, never into
// an error that stops anything. Quitting the program stops a backup still
// running (its unfinished file is removed) instead of waiting for it.
class AutomaticBackupRunner : public QObject
{
    Q_OBJECT
public:
    explicit AutomaticBackupRunner(QObject *parent = nullptr);
    ~AutomaticBackupRunner() override;

    // Starts unless a run is under way; reads the settings now.
    void start();
    bool isRunning() const;
    // Asks a running backup to stop and waits until it has.
    void stop();

    // What the clerk is told when the backup failed.
    static QString FailureHint(const QString &problem, const QString &folder);

Q_SIGNALS:
    void finished(const AutomaticBackup::Result &result);
    // With the hint to show.
    void failed(const QString &hint);

private:
    // From the backup's thread.
    void fail(const QString &problem, const QString &folder);

    QPointer<QThread> m_thread;
    std::atomic<bool> m_stop{false};
};

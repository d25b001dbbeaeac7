/*
 * Runs AutomaticBackup::RunIfDue on a QThread started by start(). The thread reports back through
 * queued calls, so finished and failed are emitted on the runner's own thread. The shared m_stop
 * flag serves two purposes: it is the answer the progress callback gives RunIfDue, and fail()
 * checks it to tell whether anyone still wants a hint.
 */
#include "app/AutomaticBackupRunner.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "storage/Database.h"

#include <QDir>
#include <QThread>

AutomaticBackupRunner::AutomaticBackupRunner(QObject *parent) : QObject(parent)
{
}

AutomaticBackupRunner::~AutomaticBackupRunner()
{
    stop();
}

bool AutomaticBackupRunner::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void AutomaticBackupRunner::stop()
{
    if (!m_thread)
        return;
    // The flag is set before waiting so that the next progress call returns false.
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

QString AutomaticBackupRunner::FailureHint(const QString &problem, const QString &folder)
{
    return QStringLiteral("今天的自动备份没有完成：%1\n\n数据没有受到影响，可以照常工作。"
                          "请检查备份文件夹 %2 是否可以写入、磁盘是否已满，"
                          "或由管理员在“备份与还原”中手动备份。")
        .arg(problem, QDir::toNativeSeparators(folder));
}

void AutomaticBackupRunner::fail(const QString &problem, const QString &folder)
{
    // Stopped by quitting: nobody is left to tell.
    if (m_stop.load())
        return;
    const QString hint = FailureHint(problem, folder);
    QMetaObject::invokeMethod(
        this, [this, hint] { Q_EMIT failed(hint); }, Qt::QueuedConnection);
}

void AutomaticBackupRunner::start()
{
    if (isRunning())
        return;
    if (m_thread)
        delete m_thread;
    // An empty backup folder means automatic backup is off, and no thread is created.
    const AutomaticBackup::Plan plan = AutomaticBackup::Configured();
    if (plan.folder.isEmpty())
        return;
    const QDate today = AppContext::instance().clock().today();
    m_stop = false;
    m_thread = QThread::create([this, plan, today] {
        try {
            const AutomaticBackup::Result result =
                AutomaticBackup::RunIfDue(plan, today, [this](qint64, qint64) { return !m_stop.load(); });
            QMetaObject::invokeMethod(
                this, [this, result] { Q_EMIT finished(result); }, Qt::QueuedConnection);
        } catch (const AppError &error) {
            fail(error.message(), plan.folder);
        } catch (const std::exception &error) {
            fail(QString::fromLocal8Bit(error.what()), plan.folder);
        }
        // This runs after both success and failure, closing this thread's database connection.
        Database::CloseThreadConnection();
    });
    m_thread->start(QThread::LowPriority);
}

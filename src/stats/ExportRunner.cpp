#include "stats/ExportRunner.h"

#include "stats/ExportError.h"
#include "stats/ExportWriter.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <exception>
#include <optional>

namespace ExportRunner {

bool Run(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &path)
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{std::max<qint64>(1, table.rows.size())};
    std::atomic<bool> cancel{false};

    struct Outcome {
        bool written = false;
        std::optional<ExportError> error;
        QString unexpected;
    };
    QFutureWatcher<Outcome> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<Outcome>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&]() -> Outcome {
        Outcome outcome;
        try {
            outcome.written = ExportWriter::Write(format, table, path, [&](qint64 d, qint64 t) {
                done = d;
                total = std::max<qint64>(1, t);
                return !cancel.load();
            });
        } catch (const ExportError &error) {
            outcome.error = error;
        } catch (const std::exception &error) {
            outcome.unexpected = QString::fromUtf8(error.what());
        }
        return outcome;
    }));

    QProgressDialog progress(
        QStringLiteral("正在导出 %1 行，请稍候…").arg(std::max<qsizetype>(0, table.rows.size() - 1)),
        QStringLiteral("取消"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("dlgExportProgress"));
    progress.setWindowTitle(QStringLiteral("导出"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(600);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled()) {
            cancel = true;
            progress.setLabelText(QStringLiteral("正在取消…"));
        }
        progress.setValue(int(1000 * done.load() / total.load()));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancel = true; });
    progress.setValue(0);
    poll.start();
    if (!watcher.isFinished())
        loop.exec();
    poll.stop();
    progress.close();

    const Outcome outcome = watcher.result();
    if (outcome.error)
        throw *outcome.error;
    if (!outcome.unexpected.isEmpty())
        throw ExportError(QStringLiteral("导出失败：%1").arg(outcome.unexpected));
    return outcome.written;
}

} // namespace ExportRunner

// Cold start of the program to the first paint of its login window, on the
// offscreen platform and an embedded database, measured from process start.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each iteration starts the probe program and measures from its launch until it prints "painted",
// reported as that iteration's manual time.
void StartToLoginPaint(benchmark::State &state)
{
    // The folder and its Config.ini, which selects SQLite, are made once and shared by every
    // iteration.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Data"));
    QFile config(QDir(folder.path()).filePath(QStringLiteral("Data/Config.ini")));
    if (!config.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write Config.ini");
        return;
    }
    config.write("[Main]\r\nDatabaseKind=sqlite\r\n[sqlite]\r\nDatabase=Zelvan.db\r\n");
    config.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the probe paint without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        probe.start(QStringLiteral(ZELVAN_STARTPROBE), {folder.path()});
        bool painted = false;
        // The loop waits up to 10 s for each piece of output and stops once "painted" appears or
        // no more output comes.
        while (!painted && probe.waitForReadyRead(10000))
            painted = probe.readAllStandardOutput().contains("painted");
        // The time is read before killing the probe, so its teardown is never counted.
        const double seconds = timer.nsecsElapsed() / 1e9;
        probe.kill();
        probe.waitForFinished();
        if (!painted) {
            state.SkipWithError("the login window never painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

// Manual time makes the results the measured launch-to-paint times, over exactly 15 launches.
BENCHMARK(StartToLoginPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();

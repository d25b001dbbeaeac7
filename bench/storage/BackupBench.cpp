// Backing up, checking and restoring an office of 100 000 receipts with
// 1 000 000 lines: what each costs, on SQLite and PostgreSQL, and beside
// them pg_dump -Fc / pg_restore of the same PostgreSQL database.
//
//   source <pg env>; build/bin/backup_bench
// The PostgreSQL cases need the ZELVAN_TEST_PG_* variables of
// scripts/pg-test-server.sh; without them only SQLite is measured.
// ZELVAN_BENCH_RECEIPTS makes the office smaller for a quick look.

#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/SqlDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace TestSupport;

namespace {

// Each receipt gets ten lines, and the benchmark names carry receipts() * 10, so the default
// office is named "1000000_lines".
constexpr int LinesPerReceipt = 10;

// Reads ZELVAN_BENCH_RECEIPTS on every call. A value that does not parse, or is zero or negative,
// falls back to 100 000: "abc" or "-5" both give 100000.
int receipts()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZELVAN_BENCH_RECEIPTS", &ok);
    return ok && n > 0 ? n : 100000;
}

// Turns a failed exec into a std::runtime_error carrying the driver's error text, so the fill
// stops at the first row that fails instead of going on with a partial office.
void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

// Receipts and their lines, one prepared insert each, in one transaction.
void fillOffice()
{
    // The transaction is opened before the connection is taken, and it is committed once, after
    // every receipt and line is bound and executed.
    Transaction tx;
    QSqlDatabase db = Database::ThreadConnection();
    QSqlQuery main(db);
    QSqlQuery line(db);
    // The receipt insert has six placeholders, filled positionally below in column order. The
    // detail insert names the column [index] in brackets and is passed through the current
    // dialect's translate before it is prepared; the receipt insert is not.
    main.prepare(QStringLiteral("insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney,"
                                " TotalMoneyBig, CreateUser) values (?,?,?,?,?,?)"));
    line.prepare(Database::CurrentDialect().translate(
        QStringLiteral("insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num,"
                       " SubTotal, Money1, Money2, Money3) values (?,?,?,?,?,?,?,?,?,?)")));
    // Receipt i is dated start plus i minutes, so i = 1440 gives 2015-04-21 08:00.
    const QDateTime start(QDate(2015, 4, 20), QTime(8, 0));
    for (int i = 0; i < receipts(); ++i) {
        // The number is zero-padded to seven digits (i = 42 gives "B0000042") and is shared by the
        // receipt and all ten of its lines.
        const QString number = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
        for (const QVariant &v :
             {QVariant(number), QVariant(start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))),
              QVariant(QStringLiteral("某某有限公司　第%1分部").arg(i % 40)), QVariant(QStringLiteral("125")),
              QVariant(QStringLiteral("￥壹佰贰拾伍元零角零分")), QVariant(QStringLiteral("admin"))})
            main.addBindValue(v);
        execOrThrow(main);
        for (int l = 1; l <= LinesPerReceipt; ++l) {
            for (const QVariant &v :
                 {QVariant(qint64(l)), QVariant(number), QVariant(QStringLiteral("产品 %1 规格 A").arg(l)),
                  QVariant(QStringLiteral("个")), QVariant(QStringLiteral("12.5")), QVariant(QStringLiteral("1")),
                  QVariant(QStringLiteral("12.5")), QVariant(QStringLiteral("0")), QVariant(QStringLiteral("5")),
                  QVariant(QStringLiteral("2"))})
                line.addBindValue(v);
            execOrThrow(line);
        }
    }
    tx.commit();
}

// PgDump and PgRestore are registered only for PostgreSQL.
enum class Step { Backup, Verify, Restore, PgDump, PgRestore };

// One filled office per kind of database, shared by the steps measured on it.
struct Office {
    std::unique_ptr<TestDatabase> db;
    QTemporaryDir files;
    QString backup;
    QString dump;
    // The row count the reference backup reported, used for both counters of every step on this
    // office.
    qint64 rows = 0;
};

// Global, keyed by backend, so every step measured on a backend reuses the same filled office.
std::map<Backend, std::unique_ptr<Office>> offices;

// The first call for a backend creates the database, logs in, fills it and writes the reference
// backup. run calls this before its timed loop, so that setup is never measured. Later calls
// return the same office.
Office &officeOn(Backend backend)
{
    std::unique_ptr<Office> &office = offices[backend];
    if (!office) {
        office = std::make_unique<Office>();
        office->db = std::make_unique<TestDatabase>(backend);
        AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
        fillOffice();
        office->backup = QDir(office->files.path()).filePath(QStringLiteral("office.zbak"));
        office->dump = QDir(office->files.path()).filePath(QStringLiteral("office.dump"));
        office->rows = DatabaseBackup::Write(office->backup).totalRows();
    }
    return *office;
}

// pg_dump or pg_restore of the office's PostgreSQL database.
void runPgTool(benchmark::State &state, const Office &office, bool dump)
{
    // Connection values come from the test database's settings. The password goes to the tool
    // through PGPASSWORD rather than on the command line.
    const ConnectionSettings &s = office.db->settings();
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), s.password);
    tool.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("-h"), s.dataSource, QStringLiteral("-p"), QString::number(s.port),
                          QStringLiteral("-U"), s.userId,     QStringLiteral("-d"), s.database};
    // pg_dump writes the custom format (-Fc) to office.dump. pg_restore reads that same file, so
    // it relies on the pg_dump step having run earlier in this process. --clean --if-exists drops
    // existing objects before recreating them, inside one transaction.
    if (dump)
        arguments << QStringLiteral("-Fc") << QStringLiteral("-f") << office.dump;
    else
        arguments << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                  << QStringLiteral("--single-transaction") << office.dump;
    const QString bin = qEnvironmentVariable("ZELVAN_TEST_PG_BIN");
    tool.start(QDir(bin).filePath(dump ? QStringLiteral("pg_dump") : QStringLiteral("pg_restore")), arguments);
    // waitForFinished(-1) waits without a time limit. A tool that fails to run or exits nonzero
    // skips the benchmark with its stderr as the message.
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        state.SkipWithError(tool.readAllStandardError().toStdString().c_str());
}

void run(benchmark::State &state, Backend backend, Step step)
{
    Office &office = officeOn(backend);
    // Numbers the backup files so each iteration writes a new one: again-1.zbak, again-2.zbak.
    int n = 0;
    for (auto _ : state) {
        switch (step) {
        case Step::Backup:
            DatabaseBackup::Write(QDir(office.files.path()).filePath(QStringLiteral("again-%1.zbak").arg(++n)));
            break;
        case Step::Verify:
            // Checks the reference backup written in officeOn, not the files the backup step
            // writes.
            if (!BackupFile::Verify(office.backup).ok())
                state.SkipWithError("the backup did not verify");
            break;
        case Step::Restore:
            DatabaseBackup::Restore(office.backup);
            break;
        case Step::PgDump:
        case Step::PgRestore:
            runPgTool(state, office, step == Step::PgDump);
            break;
        }
    }
    // kIsIterationInvariantRate multiplies by the iteration count and divides by elapsed time. For
    // example, 1 000 000 rows in one 2-second iteration reports 500 000 per second.
    state.counters["rows"] = double(office.rows);
    state.counters["rows_per_second"] =
        benchmark::Counter(double(office.rows), benchmark::Counter::kIsIterationInvariantRate);
}

// Names come out like "SQLite/backup_1000000_lines". Each step runs once on wall-clock time.
void registerOn(const char *kind, Backend backend)
{
    QList<std::pair<const char *, Step>> steps{
        {"backup", Step::Backup}, {"verify", Step::Verify}, {"restore", Step::Restore}};
    if (backend == Backend::Pgsql)
        steps << std::pair{"pg_dump_Fc", Step::PgDump} << std::pair{"pg_restore", Step::PgRestore};
    for (const auto &[name, step] : steps)
        benchmark::RegisterBenchmark(QStringLiteral("%1/%2_%3_lines")
                                         .arg(QLatin1String(kind), QLatin1String(name))
                                         .arg(receipts() * LinesPerReceipt)
                                         .toStdString()
                                         .c_str(),
                                     run, backend, step)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerOn("SQLite", Backend::Sqlite);
    if (HasPostgres())
        registerOn("PostgreSQL", Backend::Pgsql);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The map is global, so without this its offices would be destroyed after main returns.
    offices.clear(); // while the application still stands
    return 0;
}

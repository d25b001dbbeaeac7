// Backing up, checking and restoring an office of 20 000 receipts with
// 100 000 lines: what each costs per row, on SQLite and PostgreSQL.
//
//   source <pg env>; build/bin/backup_bench
// The PostgreSQL cases need the ZELVAN_TEST_PG_* variables of
// scripts/pg-test-server.sh; without them only SQLite is measured.

#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace TestSupport;

namespace {

constexpr int Receipts = 20000;
constexpr int LinesPerReceipt = 5;

// Receipts and their lines, written in blocks of multi-row inserts.
void fillOffice()
{
    constexpr int Block = 100;
    Transaction tx;
    for (int first = 0; first < Receipts; first += Block) {
        SqlText main;
        SqlText lines;
        main.line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney,"
                                 " TotalMoneyBig, CreateUser) values"));
        lines.line(QStringLiteral(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num,"
                                  " SubTotal, Money1, Money2, Money3) values"));
        for (int i = first; i < qMin(Receipts, first + Block); ++i) {
            const QString number = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
            main.line(i == first ? QStringLiteral(" (?,?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?,?)"),
                      {number, QDateTime(QDate(2015, 4, 20), QTime(8, 0)).addSecs(i * 60),
                       QStringLiteral("某某有限公司　第%1分部").arg(i % 40), 62.5, QStringLiteral("￥陆拾贰元伍角零分"),
                       QStringLiteral("admin")});
            for (int l = 1; l <= LinesPerReceipt; ++l)
                lines.line(i == first && l == 1 ? QStringLiteral(" (?,?,?,?,?,?,?,?,?,?)")
                                                : QStringLiteral(",(?,?,?,?,?,?,?,?,?,?)"),
                           {qint64(l), number, QStringLiteral("产品 %1 规格 A").arg(l), QStringLiteral("个"), 12.5, 1.0,
                            12.5, QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("2")});
        }
        Database::Exec(main);
        Database::Exec(lines);
    }
    tx.commit();
}

enum class Step { Backup, Verify, Restore };

void run(benchmark::State &state, Backend backend, Step step)
{
    TestDatabase db(backend);
    AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    fillOffice();
    QTemporaryDir files;
    const QString path = QDir(files.path()).filePath(QStringLiteral("office.zbak"));
    const qint64 rows = DatabaseBackup::Write(path).totalRows();
    int n = 0;
    for (auto _ : state) {
        switch (step) {
        case Step::Backup:
            DatabaseBackup::Write(QDir(files.path()).filePath(QStringLiteral("again-%1.zbak").arg(++n)));
            break;
        case Step::Verify:
            if (!BackupFile::Verify(path).ok())
                state.SkipWithError("the backup did not verify");
            break;
        case Step::Restore:
            DatabaseBackup::Restore(path);
            break;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void registerOn(const char *kind, Backend backend)
{
    for (const auto &[name, step] :
         {std::pair{"backup", Step::Backup}, std::pair{"verify", Step::Verify}, std::pair{"restore", Step::Restore}})
        benchmark::RegisterBenchmark(
            QStringLiteral("%1/%2_100000_lines").arg(QLatin1String(kind), QLatin1String(name)).toStdString().c_str(),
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
    return 0;
}

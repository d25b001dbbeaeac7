// The operation log: what one row adds to a write (inside the write's own
// transaction, the lock and the chain's last hash included), and checking
// the chain of a log of 1 000 000 rows.
//
//   source <pg env>; build/bin/audit_bench
// The PostgreSQL cases need the ZELVAN_TEST_PG_* variables of
// scripts/pg-test-server.sh; without them only SQLite is measured.

#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace TestSupport;

namespace {

// About what a 40-line receipt takes as JSON.
QString receiptSizedDetail()
{
    QString lines;
    for (int i = 1; i <= 40; ++i)
        lines += QStringLiteral("{\"Num\":\"%1\",\"Price\":\"12.50\",\"ProUnit\":\"个\",\"Product\":\"产品 %1 规格 A\","
                                "\"Remark\":\"备注\",\"SubTotal\":\"%2\"},")
                     .arg(i)
                     .arg(i * 12.5, 0, 'f', 2);
    lines.chop(1);
    return QStringLiteral("{\"ReceiptNO\":\"B0000001\",\"PayUnit\":\"某某有限公司\",\"Lines\":[%1]}").arg(lines);
}

void appendRow(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    const AuditLog::Entry entry{AuditLog::Action::ReceiptCreated(), QStringLiteral("B0000001"), receiptSizedDetail(),
                                QString()};
    AuditLog::Record(entry); // the connection open, the chain begun
    // The write's transaction is the caller's; measured is what the row adds
    // to it, so the commit (one disk sync for the whole write) stays out.
    Transaction tx;
    for (auto _ : state)
        AuditLog::Append(entry);
    state.counters["detail_bytes"] = double(entry.detail.toUtf8().size());
}

// A log of n rows of a short detail, chained as Append chains them, written
// in blocks of multi-row inserts.
void fillLog(int n)
{
    AuditLog::Row row;
    row.userName = QStringLiteral("admin");
    row.workstation = QStringLiteral("WS-01");
    row.action = AuditLog::Action::ReceiptPrinted();
    row.detail = QStringLiteral("{\"PrintCount\":2}");
    QString prev = AuditLog::FirstPrevHash();
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    constexpr int Block = 100; // more values per statement cost the SQLite driver more than they save
    Transaction tx;
    for (int first = 0; first < n; first += Block) {
        SqlText sql;
        sql.line(QStringLiteral(" insert into tb_AuditLog"))
            .line(
                QStringLiteral(" (LogTime, UserName, Workstation, Action, ReceiptNO, Detail, PrevHash, Hash) values"));
        for (int i = first; i < qMin(n, first + Block); ++i) {
            row.logTime = start.addMSecs(qint64(i) * 1500).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            row.receiptNO = QStringLiteral("B%1").arg(i % 50000, 7, 10, QLatin1Char('0'));
            row.prevHash = prev;
            row.hash = AuditLog::HashOf(prev, row);
            prev = row.hash;
            sql.line(i == first ? QStringLiteral(" (?,?,?,?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?,?,?,?)"),
                     {row.logTime, row.userName, row.workstation, row.action, row.receiptNO, row.detail, row.prevHash,
                      row.hash});
        }
        Database::Exec(sql);
    }
    tx.commit();
}

void verifyMillion(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    constexpr int Rows = 1000000;
    fillLog(Rows);
    for (auto _ : state) {
        const AuditLog::Verification v = AuditLog::Verify();
        if (!v.whole || v.rowsChecked != Rows)
            state.SkipWithError("the chain did not verify");
        benchmark::DoNotOptimize(v.rowsChecked);
    }
    state.counters["rows"] = Rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("SQLite/append_log_row", appendRow, Backend::Sqlite);
    benchmark::RegisterBenchmark("SQLite/verify_1000000_rows", verifyMillion, Backend::Sqlite)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    if (HasPostgres()) {
        benchmark::RegisterBenchmark("PostgreSQL/append_log_row", appendRow, Backend::Pgsql)->UseRealTime();
        benchmark::RegisterBenchmark("PostgreSQL/verify_1000000_rows", verifyMillion, Backend::Pgsql)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

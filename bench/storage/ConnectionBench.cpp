// One small query per database access: the persistent per-thread connection
// against the connect-per-access design (a connection test that opens and
// closes a connection of its own, then a fresh connection for the query).
//
//   source <pg env>; build/bin/bench_storage
// The PostgreSQL cases need the ZELVAN_TEST_PG_* variables of
// scripts/pg-test-server.sh; without them only SQLite is measured.

#include "TestSupport.h"
#include "storage/Database.h"
#include "storage/SqlDialect.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace TestSupport;

namespace {

const SqlText smallQuery = SqlText().line(" select UserName, Power from tb_User").line(" where UserName=?", {"admin"});

void persistent(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    Database::Query(smallQuery); // the first access opens the connection
    for (auto _ : state) {
        DataSet rows = Database::Query(smallQuery);
        benchmark::DoNotOptimize(rows.recordCount());
    }
}

void connectPerAccess(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    Database::Query(smallQuery); // creates the embedded file's tables
    Database::CloseThreadConnection();
    const ConnectionSettings settings = db.settings();
    const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
    int n = 0;
    for (auto _ : state) {
        // The connection test: a connection of its own, opened and closed.
        {
            const QString probe = QStringLiteral("probe-%1").arg(++n);
            {
                QSqlDatabase test = QSqlDatabase::addDatabase(dialect.driverName(), probe);
                dialect.configure(test, settings, 3);
                test.open();
                test.close();
            }
            QSqlDatabase::removeDatabase(probe);
        }
        // The access itself on a new connection.
        const QString name = QStringLiteral("access-%1").arg(n);
        {
            QSqlDatabase conn = QSqlDatabase::addDatabase(dialect.driverName(), name);
            dialect.configure(conn, settings, 3);
            conn.open();
            QSqlQuery q(conn);
            q.prepare(dialect.translate(smallQuery.text()));
            q.addBindValue(QStringLiteral("admin"));
            q.exec();
            int rows = 0;
            while (q.next())
                ++rows;
            benchmark::DoNotOptimize(rows);
        }
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("SQLite/persistent", persistent, Backend::Sqlite);
    benchmark::RegisterBenchmark("SQLite/connect_per_access", connectPerAccess, Backend::Sqlite);
    if (HasPostgres()) {
        benchmark::RegisterBenchmark("PostgreSQL/persistent", persistent, Backend::Pgsql);
        benchmark::RegisterBenchmark("PostgreSQL/connect_per_access", connectPerAccess, Backend::Pgsql);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The product window loading a list of 100 000 products into its grid: the
// query, the rows into the grid and the one repaint that follows, as a
// clerk waits for it after every add, update and delete.
//
//   source <pg env>; build/bin/masterdata_bench
// The PostgreSQL cases need the ZELVAN_TEST_PG_* variables of the test
// server script; without them only SQLite is measured.

#include "HeldCounts.h"
#include "ScaleData.h"
#include "TestSupport.h"
#include "masterdata/ProductHelper.h"
#include "masterdata/TfrmProduct.h"
#include "storage/Database.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace TestSupport;

namespace {

constexpr int ProductCount = 100000;

// Products as an office might name them: a code, a Chinese name with a
// number, a unit, a price with cents and mostly empty remarks.
void fillProducts(Backend backend)
{
    const QString rows =
        backend == Backend::Pgsql
            ? QStringLiteral(" select g as x from generate_series(1, %1) as g").arg(ProductCount)
            : QStringLiteral(
                  " with recursive c(x) as (select 1 union all select x + 1 from c where x < %1) select x from c")
                  .arg(ProductCount);
    Database::Exec(SqlText()
                       .line(QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price, Remark)"))
                       .line(QStringLiteral(" select 'CP' || x, '办公用品 规格' || x, '个', (x % 997) * 1.25,"))
                       .line(QStringLiteral(" case when x % 10 = 0 then '常用' else '' end"))
                       .line(QStringLiteral(" from (") + rows + QStringLiteral(") as n")));
}

void loadIntoGrid(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    fillProducts(backend);
    TfrmProduct window;
    window.resize(1280, 800);
    window.show(); // the first show loads the list once
    QApplication::processEvents();
    if (window.grid()->rowCount() != ProductCount + 1) {
        state.SkipWithError("the list did not load");
        return;
    }
    for (auto _ : state) {
        window.model().reload();
        QApplication::processEvents();
        window.grid()->viewport()->repaint();
    }
    state.counters["rows"] = window.grid()->rowCount() - 1;
}

// The list already read: only its rows into the grid and the repaint.
void gridOnly(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    fillProducts(backend);
    TfrmProduct window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        Q_EMIT window.model().listReloaded();
        QApplication::processEvents();
        window.grid()->viewport()->repaint();
    }
    state.counters["rows"] = window.grid()->rowCount() - 1;
}

void queryOnly(benchmark::State &state, Backend backend)
{
    TestDatabase db(backend);
    fillProducts(backend);
    for (auto _ : state) {
        ProductList list = MyHelper::LoadProductList();
        benchmark::DoNotOptimize(list.size());
    }
}

// The product window over 1 000 000 products as it reads them now: the
// first page drawn (the count follows on the reading thread; here it is run
// untimed after the drawing and its time is the counter count_ms), or from
// there the last screen (End); beside it the earlier design, every product
// read at once.
enum class ListStep { FirstScreen, End, EverythingAtOnce };

void scaleProductList(benchmark::State &state, Backend backend, ListStep step)
{
    const ScaleData::Set set = ScaleData::ProductsDatabase(backend);
    // What the window and its list hold: the memory it adds while it lives.
    const double before = ScaleData::BaselineMegabytes();
    HeldCounts counts;
    TfrmProduct window;
    window.resize(1280, 800);
    if (step != ListStep::EverythingAtOnce) {
        window.show();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        switch (step) {
        case ListStep::FirstScreen:
            window.model().reload();
            QApplication::processEvents();
            window.grid()->viewport()->repaint();
            state.PauseTiming();
            counts.run();
            state.ResumeTiming();
            break;
        case ListStep::End:
            state.PauseTiming();
            window.model().reload();
            counts.run();
            state.ResumeTiming();
            window.grid()->setCurrentCell(2, window.grid()->rowCount() - 1);
            window.grid()->viewport()->repaint();
            break;
        case ListStep::EverythingAtOnce:
            benchmark::DoNotOptimize(MyHelper::LoadProductList().size());
            break;
        }
    }
    if (step == ListStep::FirstScreen)
        state.counters["count_ms"] = counts.averageMilliseconds(state.iterations());
    state.counters["rows"] = double(window.model().listCount());
    state.counters["held_rows"] = window.model().listPages() ? double(window.model().listPages()->heldCount()) : 0.0;
    state.counters["peak_MB"] = ScaleData::PeakMegabytes();
    state.counters["held_MB"] = ScaleData::ResidentMegabytes() - before;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::pair<std::string, Backend>> backends{{"SQLite", Backend::Sqlite}};
    if (HasPostgres())
        backends.emplace_back("PostgreSQL", Backend::Pgsql);
    for (const auto &[name, backend] : backends) {
        benchmark::RegisterBenchmark((name + "/LoadProductListIntoGrid/100000").c_str(), loadIntoGrid, backend)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/LoadProductListQueryOnly/100000").c_str(), queryOnly, backend)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/LoadProductListGridOnly/100000").c_str(), gridOnly, backend)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto &[name, backend] : backends)
        for (const auto &[step, label] : {std::pair{ListStep::FirstScreen, "/first_screen"},
                                          {ListStep::End, "/end"},
                                          {ListStep::EverythingAtOnce, "/earlier_everything_at_once"}})
            benchmark::RegisterBenchmark(("scale/" + name + "/product_list_1M" + label).c_str(), scaleProductList,
                                         backend, step)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(step == ListStep::EverythingAtOnce ? 1 : 10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

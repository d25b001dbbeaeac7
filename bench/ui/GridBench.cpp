// Filling and sorting a list of 100 000 receipts of 10 columns, in our grid
// and, for comparison, in Qt's item-per-cell QTableWidget.
#include "money/Money.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Ten columns per row; StringGrid also gets a title row, QTableWidget does not.
constexpr int Columns = 10;

double heapMegabytes()
{
#if defined(__GLIBC__)
    // glibc's count of heap bytes handed out and not freed; the memory counters are differences of
    // it, and read 0 without glibc.
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// The texts of one row as the receipt list shows them, made fresh for every
// cell as a query's fields would be.
QString cellText(int row, int col)
{
    static const QStringList units{QStringLiteral("北京市海淀区第一中学"), QStringLiteral("上海浦东新区物业管理处"),
                                   QStringLiteral("张三"), QStringLiteral("阿里物流有限公司"),
                                   QStringLiteral("白云区税务所")};
    static const QStringList types{QStringLiteral("现金"), QStringLiteral("转账"), QStringLiteral("支票")};
    // Multiplicative hash wrapping modulo 2^32: row 1 gives 2654435761, so its receipt number ends
    // in 4435761 and its month is 1 + 2654435761 % 12 = 2. A row always gets the same texts.
    const quint32 mix = quint32(row) * 2654435761u;
    switch (col) {
    case 0:
        return QString::number(row + 1);
    case 1:
        // Seven zero-padded digits keep every receipt number the same length, so text order
        // matches numeric order.
        return QStringLiteral("ZV20150420%1").arg(mix % 10000000, 7, 10, QLatin1Char('0'));
    case 2:
        // Two-digit zero-padded fields make text order follow time; days stop at 28, valid in
        // every month.
        return QStringLiteral("2015-%1-%2 %3:%4:00")
            .arg(1 + mix % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + (mix >> 4) % 28, 2, 10, QLatin1Char('0'))
            .arg((mix >> 9) % 24, 2, 10, QLatin1Char('0'))
            .arg((mix >> 14) % 60, 2, 10, QLatin1Char('0'));
    case 3:
        return units.at(int(mix % units.size()));
    case 4:
        return types.at(int((mix >> 3) % types.size()));
    case 5:
        // Amounts from 0.00 to 99 999.99, passed through the program's money formatting.
        return MyHelper::FormatMoney(double(mix % 10000000) / 100.0);
    case 6:
        return QStringLiteral("王会计");
    case 7:
        return QStringLiteral("李收款");
    case 8:
        return QStringLiteral("admin");
    default:
        return QString::number(100000 + mix % 900000);
    }
}

void fillGrid(StringGrid &grid, int rows)
{
    StringGrid::UpdateScope update(&grid);
    grid.setColCount(Columns);
    // Row 0 holds the column titles, so data row r goes to grid row r + 1; setCells takes the
    // column first.
    grid.setRowCount(rows + 1);
    for (int c = 0; c < Columns; ++c)
        grid.setCells(c, 0, QStringLiteral("列%1").arg(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Columns; ++c)
            grid.setCells(c, r + 1, cellText(r, c));
}

void fillTable(QTableWidget &table, int rows)
{
    table.setColumnCount(Columns);
    // Every cell is a separately allocated item the table takes ownership of, which is what
    // heap_MB sets against the grid.
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Columns; ++c)
            table.setItem(r, c, new QTableWidgetItem(cellText(r, c)));
}

// What making the texts alone costs, to be taken off the fill figures.
void BM_CellTexts(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Columns; ++c)
                benchmark::DoNotOptimize(cellText(r, c));
}
BENCHMARK(BM_CellTexts)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StringGridFill(benchmark::State &state)
{
    const int rows = int(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        // Making and showing the widget is untimed, and the heap is read just before the fill.
        state.PauseTiming();
        auto grid = std::make_unique<StringGrid>();
        grid->resize(1000, 600);
        grid->show();
        const double before = heapMegabytes();
        state.ResumeTiming();
        fillGrid(*grid, rows);
        // Processing events inside the timed part counts the drawing and layout work the fill left
        // pending.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Heap growth is read before the widget is destroyed; the counter keeps the last
        // iteration's figure.
        megabytes = heapMegabytes() - before;
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = megabytes;
}
BENCHMARK(BM_StringGridFill)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QTableWidgetFill(benchmark::State &state)
{
    // Same steps as the grid fill, so times and heap_MB compare directly.
    const int rows = int(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<QTableWidget>();
        table->resize(1000, 600);
        table->show();
        const double before = heapMegabytes();
        state.ResumeTiming();
        fillTable(*table, rows);
        QCoreApplication::processEvents();
        state.PauseTiming();
        megabytes = heapMegabytes() - before;
        table.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = megabytes;
}
BENCHMARK(BM_QTableWidgetFill)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sorting by column: 0 running number, 1 receipt number, 2 date-time,
// 3 Chinese name, 5 amount. Each iteration sorts the other way round.
void BM_StringGridSort(benchmark::State &state)
{
    const int col = int(state.range(0));
    StringGrid grid;
    grid.resize(1000, 600);
    grid.show();
    // The 100 000 rows are filled once, outside the timed loop; each iteration re-sorts the same
    // data.
    fillGrid(grid, 100000);
    grid.setRowSelect(true);
    grid.setCurrentCell(1, 500);
    QCoreApplication::processEvents();
    // The baseline is taken after the fill, so heap_growth_MB is the largest extra memory seen
    // after any sort.
    const double before = heapMegabytes();
    double peak = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        grid.sortByColumn(col, order);
        QCoreApplication::processEvents();
        peak = std::max(peak, heapMegabytes() - before);
        // Alternating means no iteration finds the rows already in the requested order: the four
        // run ascending, descending, ascending, descending.
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.counters["heap_growth_MB"] = peak;
}
BENCHMARK(BM_StringGridSort)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_QTableWidgetSort(benchmark::State &state)
{
    const int col = int(state.range(0));
    QTableWidget table;
    table.resize(1000, 600);
    table.show();
    fillTable(table, 100000);
    QCoreApplication::processEvents();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        table.sortItems(col, order); // compares texts: "100.00" before "9.50"
        QCoreApplication::processEvents();
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
// Only the Chinese-name and amount columns, twice each, with no memory counter.
BENCHMARK(BM_QTableWidgetSort)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Without a display the widgets draw offscreen; a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes out the arguments Qt recognises before benchmark::Initialize parses the
    // rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

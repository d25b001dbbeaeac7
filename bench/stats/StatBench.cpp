// The statistics at full size: the sales statistics over 1 000 000 receipt
// lines and the receipt statistics over 200 000 receipts, each listed and
// summed per month, from "统计" to a filled grid, on SQLite and (with the
// test server's ZELVAN_TEST_PG_* variables) on PostgreSQL; each export
// writing 100 000 rows; and 10 000 receipt statistics rows printed to PDF
// (layout alone, and layout with the PDF written).
//
// The scale/ cases read the kept large sets of bench/support/ScaleData.h
// (made on their first run): the sales statistics over 1 000 000 lines and
// the receipt statistics over 200 000 receipts as the program runs them now
// (the statistics' own indexes; the receipt window reading its totals and a
// page at a time, and the rows an export reads when it runs) beside the
// earlier design (the indexes of schema version 3; the sales grouped line by
// line with the names folded; every receipt listed into the grid), and the
// sales statistics over one year of 10 000 000 lines.
//
//   source /tmp/zpg/env; build/bin/stats_bench
//   build/bin/stats_bench --benchmark_filter=scale

#include "ScaleData.h"
#include "TestSupport.h"
#include "stats/ExportWriter.h"
#include "stats/StatChartView.h"
#include "stats/StatColumn.h"
#include "stats/StatQueries.h"
#include "stats/StatReport.h"
#include "stats/StatReportDocument.h"
#include "stats/StatResult.h"
#include "stats/StatWindowModel.h"
#include "stats/TfrmStatReceipt.h"
#include "stats/TfrmStatSale.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "storage/TextMatch.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace TestSupport;

namespace {

constexpr int Receipts = 200000;
constexpr int LinesPerReceipt = 5; // 1 000 000 lines

// Receipts over the year 2015, five lines each, 500 products at three prices.
void fill(Backend backend)
{
    const bool pg = backend == Backend::Pgsql;
    const QString series =
        pg ? QStringLiteral("select g as x from generate_series(1, %1) g")
           : QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) "
                            "select x from s");
    const QString date =
        pg ? QStringLiteral("timestamp '2015-01-01' + (x % 365) * interval '1 day' + (x % 86400) * interval '1 second'")
           : QStringLiteral("datetime('2015-01-01', '+' || (x % 365) || ' days', '+' || (x % 86400) || ' seconds')");
    const QString text = pg ? QStringLiteral("cast(%1 as varchar)") : QStringLiteral("cast(%1 as text)");
    Database::Exec(SqlText().line(" insert into tb_User (UserName, RealName, PWD, Power, Status) "
                                  "values ('clerk', '张三', '', '普通用户', '有效')"));
    Database::Exec(SqlText().line(
        QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, Payee, "
                       "TotalMoney, TotalMoneyBig, Remark, CreateUser) select 'R' || %1, %2, '交款单位' || %3, '现金', "
                       "'王会计', '赵出纳', 100 + x % 1000, '', '', 'clerk' from (%4) t")
            .arg(text.arg("x"), date, text.arg("x % 300"), series.arg(Receipts))));
    Database::Exec(SqlText().line(
        QStringLiteral(
            " insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num, SubTotal, Remark) "
            "select 1 + x % %5, 'R' || %1, '产品' || %2, '件', 10 + (x % 3), 1 + x % 4, "
            "(10 + (x % 3)) * (1 + x % 4), '' from (%3) t")
            .arg(text.arg(QStringLiteral("(1 + (x - 1) / %1)").arg(LinesPerReceipt)), text.arg("x % 500"),
                 series.arg(Receipts * LinesPerReceipt))
            .arg(LinesPerReceipt)));
    if (pg)
        Database::Exec(SqlText().line(" analyze"));
}

// Only the date condition on, over the whole year.
template <typename Window>
void prepare(Window &window, const QDate &from = QDate(2015, 1, 1), const QDate &to = QDate(2015, 12, 31))
{
    window.show();
    for (StatCondition c : AllStatConditions) {
        auto *box = window.template findChild<QCheckBox *>(StatConditions::BoxName(c));
        if (!box)
            continue; // a condition the window does not have
        box->setChecked(c == StatCondition::ReceiptDate);
        window.conditionClick(c);
    }
    window.template findChild<QDateEdit *>("deBegein")->setDate(from);
    window.template findChild<QDateEdit *>("deEnd")->setDate(to);
}

template <typename Window>
void statistics(benchmark::State &state, Backend backend, const char *grid)
{
    TestDatabase db(backend);
    fill(backend);
    Window window;
    prepare(window);
    int rows = 0;
    for (auto _ : state) {
        window.btnStatClick();
        rows = window.template findChild<StringGrid *>(grid)->rowCount() - 1;
    }
    state.counters["rows"] = rows;
}

// "按月汇总" over the whole year: grouped by the database, twelve rows.
template <typename Window>
void monthlyTrend(benchmark::State &state, Backend backend, const char *grid)
{
    TestDatabase db(backend);
    fill(backend);
    Window window;
    prepare(window);
    auto *trend = window.template findChild<QComboBox *>("cbTrend");
    trend->setCurrentIndex(trend->findText(QStringLiteral("按月汇总")));
    int rows = 0;
    for (auto _ : state) {
        window.btnStatClick();
        rows = window.template findChild<StringGrid *>(grid)->rowCount() - 1;
    }
    state.counters["rows"] = rows;
}

ExportTable saleTable(int rows)
{
    ExportTable t;
    t.title = QStringLiteral("销量统计");
    t.columns = StatColumns::SaleGrid();
    t.rows.append(StatColumns::Headers(t.columns));
    for (int i = 1; i <= rows; ++i)
        t.rows.append({QString::number(i), QStringLiteral("产品%1号 规格%2").arg(i % 500).arg(i % 7),
                       QStringLiteral("件"), QString::number(1 + i % 40), QStringLiteral("%1.50").arg(10 + i % 90),
                       QStringLiteral("%1.00").arg(100 + i % 9000)});
    return t;
}

void exportRows(benchmark::State &state, ExportFormat format)
{
    const ExportTable table = saleTable(100000);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench." + ExportFormats::DefaultSuffix(format));
    for (auto _ : state)
        ExportWriter::Write(format, table, path);
    state.counters["rows"] = 100000;
}

// 10 000 rows of the receipt statistics, the widest grid, with its title
// block and total row.
ExportTable receiptReport(int rows)
{
    QList<QStringList> cells;
    for (int i = 1; i <= rows; ++i)
        cells.append({QString::number(i), QStringLiteral("R%1").arg(100000 + i),
                      QStringLiteral("2015/%1/%2 9:30:00").arg(1 + i % 12).arg(1 + i % 28),
                      QStringLiteral("交款单位%1有限公司").arg(i % 300), QStringLiteral("现金"),
                      QStringLiteral("王会计"), QStringLiteral("赵出纳"), QStringLiteral("%1.50").arg(100 + i % 900),
                      i % 5 ? QString() : QStringLiteral("备注%1").arg(i), QStringLiteral("张三"),
                      QStringLiteral("正常")});
    StatConditionSet conditions;
    conditions.setDates(QDate(2015, 1, 1), QDate(2015, 12, 31));
    return StatReport::Table(StatKinds::Receipts(), conditions, cells,
                             {QStringLiteral("收 款 收 据"), QDateTime::currentDateTime(), QStringLiteral("clerk")});
}

void printLayout(benchmark::State &state)
{
    const ExportTable table = receiptReport(10000);
    int pages = 0;
    for (auto _ : state)
        pages = StatReportDocument::Document(table).pageCount();
    state.counters["pages"] = pages;
}

void printPdf(benchmark::State &state)
{
    const ExportTable table = receiptReport(10000);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pdf");
    for (auto _ : state)
        ExportWriter::Write(ExportFormat::Pdf, table, path);
    state.counters["rows"] = 10000;
}

// --- scale ---

StatConditionSet datesOnly(const QDate &from, const QDate &to)
{
    StatConditionSet set;
    for (StatCondition c : AllStatConditions)
        set.setChecked(c, c == StatCondition::ReceiptDate);
    set.setDates(from, to);
    set.setIncludeVoided(false);
    return set;
}

// The sales statement as it was before the statistics had indexes of their
// own: every line grouped by its folded name.
SqlText earlierSaleStatistics(const StatConditionSet &conditions)
{
    SqlText sql;
    sql.line(QStringLiteral(" select min(Product) as Product, min(ProUnit) as ProUnit, Price,  "))
        .line(QStringLiteral(" sum(Num) as TotalNum,  sum(SubTotal) as SubTotal, m.Status as Status "))
        .line(QStringLiteral(" from tb_ReceiptMain as m, tb_ReceiptDetail as d "))
        .line(QStringLiteral(" where m.ReceiptNO = d.ReceiptNO "));
    conditions.appendConditionLine(sql, {QStringLiteral("m.ReceiptNO"), QStringLiteral("m.Status"),
                                         QStringLiteral("m.CreateUser"), QStringLiteral("d.Product")});
    sql.line(QStringLiteral(" group by ") + TextMatch::GroupKey(QStringLiteral("Product")) + QStringLiteral(", ")
             + TextMatch::GroupKey(QStringLiteral("ProUnit")) + QStringLiteral(", Price, m.Status  "));
    return sql;
}

enum class Design { Earlier, Now };

// The session as the earlier design ran its statistics: PostgreSQL
// compiling long statements, SQLite sorting on one thread (the program
// turns both round now).
void earlierSession(Backend backend)
{
    Database::Exec(
        SqlText().line(backend == Backend::Pgsql ? QStringLiteral(" reset jit") : QStringLiteral(" PRAGMA threads=0")));
}

// The sales statistics from the statement to the grid's rows.
void scaleSales(benchmark::State &state, Backend backend, ScaleData::ReceiptSize size, Design design, QDate from,
                QDate to)
{
    const ScaleData::Set set = ScaleData::ReceiptsDatabase(
        backend, size, design == Design::Earlier ? ScaleData::Indexes::Version3 : ScaleData::Indexes::Current);
    if (design == Design::Earlier)
        earlierSession(backend);
    const StatConditionSet conditions = datesOnly(from, to);
    const SqlText statement =
        design == Design::Earlier ? earlierSaleStatistics(conditions) : StatQueries::SaleStatistics(conditions);
    StatResult result;
    for (auto _ : state)
        result = StatResults::Sales(Database::Query(statement));
    state.counters["rows"] = result.count;
    state.counters["total"] = result.total();
}

// The receipt statistics from "统计" to the first screen drawn and the
// caption set. Now: the window as it runs, the totals and a first page read
// (the caption from the totals, the grid reading its page as it draws).
// Earlier: every receipt listed into the grid as the window did before (the
// statement without an order, every row written, handed to the grid, the
// first screen drawn), on the indexes of version 3.
void scaleReceipts(benchmark::State &state, Backend backend, Design design)
{
    const ScaleData::Set set = ScaleData::ReceiptsDatabase(backend, ScaleData::StatReceipts(),
                                                           design == Design::Earlier ? ScaleData::Indexes::Version3
                                                                                     : ScaleData::Indexes::Current);
    if (design == Design::Earlier) {
        const StatConditionSet conditions = datesOnly(ScaleData::FirstDay(), ScaleData::LastDay());
        SqlText statement;
        statement.line(QStringLiteral(" select ") + StatQueries::ReceiptColumns());
        statement.append(StatQueries::ReceiptFrom(conditions));
        StringGrid grid;
        grid.resize(1050, 420);
        grid.setColCount(int(StatColumns::ReceiptGrid().size()));
        grid.show();
        int rows = 0;
        for (auto _ : state) {
            const StatResult result = StatResults::Receipts(Database::Query(statement));
            grid.setDataRows(result.rows);
            grid.viewport()->repaint();
            rows = result.count;
        }
        state.counters["rows"] = rows;
        return;
    }
    TfrmStatReceipt window;
    window.resize(1100, 700);
    prepare(window, ScaleData::FirstDay(), ScaleData::LastDay());
    auto *grid = window.findChild<StringGrid *>("sgMain");
    auto *result = window.findChild<QGroupBox *>("gbResult");
    QString caption;
    for (auto _ : state) {
        window.btnStatClick();
        grid->viewport()->repaint();
        caption = result->title();
    }
    state.counters["rows"] = grid->rowCount() - 1;
    state.counters["held"] = grid->tableModel()->rowSource() ? grid->tableModel()->rowSource()->heldCount() : 0;
    if (!caption.contains(QString::number(grid->rowCount() - 1)))
        state.SkipWithError("the caption does not count the rows shown");
}

// What an export or a print of the receipt statistics reads when it runs:
// every receipt of the period as the grid shows it, in the grid's order, as
// the export table. Now: the rows read whole from the pages' statement;
// earlier: the rows the run had read into the result.
void scaleReceiptExport(benchmark::State &state, Backend backend, Design design)
{
    const ScaleData::Set set = ScaleData::ReceiptsDatabase(backend, ScaleData::StatReceipts());
    const StatConditionSet conditions = datesOnly(ScaleData::FirstDay(), ScaleData::LastDay());
    qsizetype rows = 0;
    if (design == Design::Earlier) {
        SqlText statement;
        statement.line(QStringLiteral(" select ") + StatQueries::ReceiptColumns());
        statement.append(StatQueries::ReceiptFrom(conditions));
        for (auto _ : state) {
            const StatResult result = StatResults::Receipts(Database::Query(statement));
            rows = StatReport::Table(StatKinds::Receipts(), conditions, result.rows, StatReport::Current()).rows.size();
        }
        state.counters["rows"] = double(rows - 1);
        return;
    }
    StatWindowModel model(StatKinds::Receipts());
    model.conditions() = conditions;
    model.setStyle(StatShowStyle::Numeric);
    model.run();
    for (auto _ : state)
        rows = model.exportTable(StatReport::Current())->rows.size();
    state.counters["rows"] = double(rows - 1);
}

void registerScale(Backend b)
{
    const std::string name = "scale/" + BackendName(b);
    const auto every = [](benchmark::internal::Benchmark *bench) {
        bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    };
    for (Design d : {Design::Earlier, Design::Now}) {
        const std::string design = d == Design::Earlier ? "/earlier" : "/now";
        every(benchmark::RegisterBenchmark((name + "/sales_1M_lines" + design).c_str(), scaleSales, b,
                                           ScaleData::StatReceipts(), d, ScaleData::FirstDay(), ScaleData::LastDay()));
        every(benchmark::RegisterBenchmark((name + "/receipts_200k" + design).c_str(), scaleReceipts, b, d));
        every(benchmark::RegisterBenchmark((name + "/receipts_200k_export_rows" + design).c_str(), scaleReceiptExport,
                                           b, d));
    }
    // A year of the full set: 100 000 receipts, 1 000 000 of the 10 000 000
    // lines. The earlier statement runs on today's indexes here.
    every(benchmark::RegisterBenchmark(
        (name + "/sales_year_of_10M_lines/earlier_statement").c_str(), [b](benchmark::State &state) {
            const ScaleData::Set set = ScaleData::ReceiptsDatabase(b, ScaleData::FullReceipts());
            earlierSession(b);
            const SqlText statement = earlierSaleStatistics(datesOnly(QDate(2020, 1, 1), QDate(2020, 12, 31)));
            StatResult result;
            for (auto _ : state)
                result = StatResults::Sales(Database::Query(statement));
            state.counters["rows"] = result.count;
        }));
    every(benchmark::RegisterBenchmark((name + "/sales_year_of_10M_lines/now").c_str(), scaleSales, b,
                                       ScaleData::FullReceipts(), Design::Now, QDate(2020, 1, 1), QDate(2020, 12, 31)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<Backend> backends{Backend::Sqlite};
    if (HasPostgres())
        backends.push_back(Backend::Pgsql);
    for (Backend b : backends)
        registerScale(b);
    for (Backend b : backends) {
        const std::string name = BackendName(b);
        benchmark::RegisterBenchmark((name + "/sales_1M_lines").c_str(), statistics<TfrmStatSale>, b, "sg1")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((name + "/receipts_200k").c_str(), statistics<TfrmStatReceipt>, b, "sgMain")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((name + "/monthly_trend_receipts_200k").c_str(), monthlyTrend<TfrmStatReceipt>, b,
                                     "sgMain")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark((name + "/monthly_trend_sales_1M_lines").c_str(), monthlyTrend<TfrmStatSale>, b,
                                     "sg1")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    }
    benchmark::RegisterBenchmark("export_100k/xlsx", exportRows, ExportFormat::Excel)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_100k/docx", exportRows, ExportFormat::Word)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_100k/html", exportRows, ExportFormat::Html)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print_10k/layout", printLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("print_10k/pdf", printPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

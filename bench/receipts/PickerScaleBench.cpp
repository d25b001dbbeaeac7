// The product picker's typed search at scale: contained text of 1, 2 and 5
// characters, Chinese and Latin, over 100 000 and 1 000 000 products, on
// SQLite and PostgreSQL, through the character index beside the scan of
// every product. A search is what the picker asks when a key is released:
// its first page of 200 products and the count of all it finds, which
// through the index follows the page.
//
//   source <pg env>; build/bin/receipts_bench --benchmark_filter=scale
//
// The products are made once and kept: SQLite files in build/bench-cache
// (each run works on a copy), PostgreSQL databases in the test server named
// zelvan_bench_picker_<count>, known by a marker table with the generator's
// and the schema's version. Both are made as a database of schema version 4
// that is then upgraded, so the time of the upgrade step that builds the
// index is printed when a data set is made.

#include "PickerScaleBench.h"

#include "TestSupport.h"
#include "receipts/ProductSearch.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace TestSupport;

namespace {

// Raised whenever the products made change, so that older caches are made anew.
constexpr int GeneratorVersion = 2;

const char *const Brands[] = {"晨光",   "得力",   "齐心", "真彩", "白雪", "百乐", "三菱", "斑马",   "国誉",   "广博",
                              "金万年", "史泰博", "晨曦", "永生", "英雄", "马利", "中华", "施德楼", "辉柏嘉", "宝克"};
// A product word and the letters of its code, as offices abbreviate them.
const char *const Words[][2] = {
    {"签字笔", "QZB"}, {"中性笔", "ZXB"}, {"圆珠笔", "YZB"}, {"铅笔", "QB"},       {"钢笔", "GB"},    {"白板笔", "BBB"},
    {"荧光笔", "YGB"}, {"记号笔", "JHB"}, {"毛笔", "MB"},    {"笔芯", "BX"},       {"打印纸", "DYZ"}, {"复印纸", "FYZ"},
    {"便利贴", "BLT"}, {"笔记本", "BJB"}, {"文件夹", "WJJ"}, {"文件袋", "WJD"},    {"档案盒", "DAH"}, {"资料册", "ZLC"},
    {"订书机", "DSJ"}, {"订书钉", "DSD"}, {"回形针", "HXZ"}, {"长尾夹", "CWJ"},    {"燕尾夹", "YWJ"}, {"剪刀", "JD"},
    {"美工刀", "MGD"}, {"胶水", "JS"},    {"固体胶", "GTJ"}, {"透明胶带", "TMJD"}, {"双面胶", "SMJ"}, {"修正带", "XZD"},
    {"橡皮", "XP"},    {"直尺", "ZC"},    {"计算器", "JSQ"}, {"墨盒", "MH"},       {"硒鼓", "XG"},    {"碳粉", "TF"},
    {"色带", "SD"},    {"信封", "XF"},    {"收据", "SJ"},    {"账本", "ZB"},       {"印台", "YT"},    {"印油", "YY"},
    {"印章", "YZ"},    {"电池", "DC"},    {"插线板", "CXB"}, {"U盘", "UP"},        {"鼠标", "SB"},    {"键盘", "JP"},
    {"白板", "BB"},    {"书立", "SL"},    {"笔筒", "BT"},    {"收纳盒", "SNH"},    {"桌垫", "ZD"},    {"台历", "TL"},
    {"标签纸", "BQZ"}, {"热敏纸", "RMZ"}, {"收银纸", "SYZ"}, {"牛皮纸", "NPZ"},    {"卷尺", "JC"},    {"胶棒", "JB"},
};
const char *const Variants[] = {"黑色",   "红色",  "蓝色", "绿色", "A4 70g", "A4 80g", "A3 80g",  "0.5mm",
                                "0.38mm", "0.7mm", "大号", "中号", "小号",   "12支装", "10盒/箱", "500张/包"};

QString valuesOf(const QStringList &rows)
{
    return QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
}

// The statements that fill tb_Product with count products: brand, word,
// variant (colour, size) and a model number in the name; the word's
// letters and a number in the code. Neighbouring IDs get unrelated products.
QStringList productStatements(DatabaseKind kind, int count)
{
    QStringList brands, words, variants;
    for (int i = 0; i < int(std::size(Brands)); ++i)
        brands << QStringLiteral("(%1, '%2')").arg(i).arg(QString::fromUtf8(Brands[i]));
    for (int i = 0; i < int(std::size(Words)); ++i)
        words << QStringLiteral("(%1, '%2', '%3')").arg(i).arg(QString::fromUtf8(Words[i][0]), Words[i][1]);
    for (int i = 0; i < int(std::size(Variants)); ++i)
        variants << QStringLiteral("(%1, '%2')").arg(i).arg(QString::fromUtf8(Variants[i]));
    const bool pg = kind == DatabaseKind::Pgsql;
    const QString number = pg ? QStringLiteral("lpad((n.i * 7919 % 100000)::text, 5, '0')")
                              : QStringLiteral("printf('%05d', n.i * 7919 % 100000)");
    const QString model = pg ? QStringLiteral("(n.i * 31 % 9973)::text") : QStringLiteral("(n.i * 31 % 9973)");
    const QString rows = pg ? QStringLiteral("generate_series(1::bigint, %1) AS n(i)").arg(count) : QStringLiteral("n");
    const QString with =
        pg ? QString()
           : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
    return {
        QStringLiteral("CREATE TEMPORARY TABLE bench_brand (k integer, Word text)"),
        QStringLiteral("INSERT INTO bench_brand") + valuesOf(brands),
        QStringLiteral("CREATE TEMPORARY TABLE bench_word (k integer, Word text, Letters text)"),
        QStringLiteral("INSERT INTO bench_word") + valuesOf(words),
        QStringLiteral("CREATE TEMPORARY TABLE bench_variant (k integer, Word text)"),
        QStringLiteral("INSERT INTO bench_variant") + valuesOf(variants),
        with + QStringLiteral("INSERT INTO tb_Product (Code, Name, Unit, Price, Remark)")
            + QStringLiteral(" SELECT w.Letters || '-' || ") + number
            + QStringLiteral(", b.Word || w.Word || ' ' || s.Word || ' ' || ") + model
            + QStringLiteral(", '个', n.i % 1000 + 0.5, '' FROM ") + rows
            + QStringLiteral(" JOIN bench_brand b ON b.k = n.i * 2654435761 % 1000003 % ")
            + QString::number(std::size(Brands)) + QStringLiteral(" JOIN bench_word w ON w.k = n.i * 40503 % 999983 % ")
            + QString::number(std::size(Words)) + QStringLiteral(" JOIN bench_variant s ON s.k = n.i * 97 % 10007 % ")
            + QString::number(std::size(Variants)) + QStringLiteral(" ORDER BY n.i"),
    };
}

void run(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw std::runtime_error(
            ("bench data: " + query.lastError().text() + " in " + statement.left(200)).toStdString());
}

// Makes a database of schema version 4 with count products on db, then
// upgrades it to today's version; prints how long each part took.
void makeProducts(QSqlDatabase &db, DatabaseKind kind, int count)
{
    const SqlDialect &dialect = SqlDialect::forKind(kind);
    QElapsedTimer timer;
    timer.start();
    for (int step = 1; step <= 4; ++step)
        for (const QString &statement : dialect.schemaStatements(step))
            run(db, dialect.translate(statement));
    run(db, QStringLiteral("INSERT INTO tb_SchemaVersion (Version) VALUES (4)"));
    run(db, QStringLiteral("INSERT INTO tb_User (UserName, RealName, PWD, Power, Status)"
                           " VALUES ('admin', 'admin', 'd41d8cd98f00b204e9800998ecf8427e', '管理员', '有效')"));
    db.transaction();
    for (const QString &statement : productStatements(kind, count))
        run(db, statement);
    db.commit();
    const qint64 made = timer.restart();
    Schema::Upgrade(db, dialect);
    std::fprintf(stderr, "%s: %d products made in %.1f s; the upgrade to version %d built their index in %.1f s\n",
                 kind == DatabaseKind::Pgsql ? "PostgreSQL" : "SQLite", count, made / 1000.0, Schema::CurrentVersion,
                 timer.elapsed() / 1000.0);
}

QString cacheFolder()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-cache"));
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// The SQLite file of count products, made when the cache has none.
QString cachedSqlite(int count)
{
    const QString path =
        QDir(cacheFolder())
            .filePath(
                QStringLiteral("picker-%1-g%2-s%3.db").arg(count).arg(GeneratorVersion).arg(Schema::CurrentVersion));
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    const QString name = QStringLiteral("bench-make-sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(part);
        if (!db.open())
            throw std::runtime_error("cannot make " + part.toStdString());
        run(db, QStringLiteral("PRAGMA cache_size = -1000000"));
        makeProducts(db, DatabaseKind::Sqlite, count);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot keep " + path.toStdString());
    return path;
}

// The PostgreSQL database of count products in the test server, made when
// it is missing or its marker names another generator or schema version.
ConnectionSettings cachedPgsql(int count)
{
    ConnectionSettings settings = PostgresAdminSettings();
    const QString database = QStringLiteral("zelvan_bench_picker_%1").arg(count);
    const QString marker = QStringLiteral("g%1-s%2").arg(GeneratorVersion).arg(Schema::CurrentVersion);
    settings.database = database;
    const QString name = QStringLiteral("bench-make-pgsql");
    bool current = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        SqlDialect::forKind(DatabaseKind::Pgsql).configure(db, settings, 5);
        if (db.open()) {
            QSqlQuery query(db);
            current = query.exec(QStringLiteral("SELECT Marker FROM zelvan_bench_marker")) && query.next()
                      && query.value(0).toString() == marker;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (current)
        return settings;
    const ConnectionSettings admin = PostgresAdminSettings();
    ExecAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    ExecAdmin(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        SqlDialect::forKind(DatabaseKind::Pgsql).configure(db, settings, 5);
        if (!db.open())
            throw std::runtime_error("cannot open " + database.toStdString());
        for (const QString &setup : SqlDialect::forKind(DatabaseKind::Pgsql).sessionSetup())
            run(db, setup);
        makeProducts(db, DatabaseKind::Pgsql, count);
        // As autovacuum leaves a table that has been written: its visibility
        // known, so the index answers without visiting the rows.
        run(db, QStringLiteral("VACUUM ANALYZE"));
        run(db, QStringLiteral("CREATE TABLE zelvan_bench_marker (Marker text)"));
        run(db, QStringLiteral("INSERT INTO zelvan_bench_marker VALUES ('%1')").arg(marker));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return settings;
}

// The data set as the program's current database, for as long as it lives.
class ScaleDatabase
{
public:
    ScaleDatabase(Backend backend, int count)
    {
        if (backend == Backend::Sqlite) {
            const QString copy = QDir(m_folder.dataPath()).filePath(QStringLiteral("picker.db"));
            if (!QFile::copy(cachedSqlite(count), copy))
                throw std::runtime_error("cannot copy the cached products");
            m_settings.kind = DatabaseKind::Sqlite;
            m_settings.database = copy;
        } else {
            m_settings = cachedPgsql(count);
        }
        if (!m_settings.save())
            throw std::runtime_error("cannot write Config.ini");
    }
    ~ScaleDatabase() { Database::CloseThreadConnection(); }

private:
    ProgramFolder m_folder;
    ConnectionSettings m_settings;
};

// The first page, as the picker reads it. Through the index, as the picker
// searches now, the count (when the page is full) follows on the reading
// thread; here it runs untimed after the page and its time is the counter
// count_ms. Through the scan, as before, the page and the count are timed.
void typedSearch(benchmark::State &state, Backend backend, int count, QString typed, ProductSearch::Path path)
{
    ScaleDatabase db(backend, count);
    const bool scan = path == ProductSearch::Path::Scan;
    qint64 found = 0;
    int shown = 0;
    QElapsedTimer counting;
    qint64 countNs = 0;
    for (auto _ : state) {
        const std::shared_ptr<PagedRows> pages = PagedRows::OpenFirstPage(ProductSearch::PagesDefinition(typed, path));
        shown = pages->heldCount();
        if (!scan) {
            state.PauseTiming();
            counting.start();
        }
        if (pages->countPending())
            pages->countRows();
        if (!scan) {
            countNs += counting.nsecsElapsed();
            state.ResumeTiming();
        }
        found = pages->count();
    }
    if (!scan)
        state.counters["count_ms"] = double(countNs) / 1e6 / double(state.iterations());
    state.counters["found"] = double(found);
    state.counters["shown"] = shown;
}

} // namespace

void RegisterPickerScaleBenchmarks()
{
    const struct {
        const char *name;
        QString typed;
    } texts[] = {
        {"zh1", QStringLiteral("笔")},   {"zh2", QStringLiteral("文件")},  {"zh5", QStringLiteral("晨光签字笔")},
        {"latin1", QStringLiteral("x")}, {"latin2", QStringLiteral("wj")}, {"latin5", QStringLiteral("qzb-1")},
    };
    std::vector<Backend> backends{Backend::Sqlite};
    if (HasPostgres())
        backends.push_back(Backend::Pgsql);
    for (const Backend backend : backends)
        for (const int count : {100000, 1000000})
            for (const auto &text : texts)
                for (const auto path : {ProductSearch::Path::Best, ProductSearch::Path::Scan}) {
                    const std::string name = "scale/" + BackendName(backend) + "/" + (count == 100000 ? "100k" : "1M")
                                             + "/" + text.name
                                             + (path == ProductSearch::Path::Best ? "/index" : "/scan");
                    benchmark::RegisterBenchmark(name.c_str(), typedSearch, backend, count, text.typed, path)
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->MinTime(0.3);
                }
}

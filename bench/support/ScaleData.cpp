/*
 * Builds large benchmark databases once and keeps them, as a SQLite file in the scale folder or a
 * database on the PostgreSQL test server, filled by insert-select statements over a number series.
 * ensure() reuses a set whose one-row zelvan_scale table holds the expected marker. Otherwise it
 * creates the schema and runs a fill that drops the table's indexes, bulk inserts, rebuilds them
 * and commits the marker with the data. Set points a program folder's saved settings at the kept
 * set or at a private copy, dropping a PostgreSQL copy when destroyed. The memory helpers report
 * peak and current resident size.
 */
#include "ScaleData.h"

#include <sys/resource.h>
#include <unistd.h>

#include "storage/Database.h"
#include "storage/Schema.h"
#include "ui/StringGrid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <cstdio>
#include <stdexcept>

using TestSupport::Backend;

namespace ScaleData {

namespace {

// Raised whenever what the generator writes changes, so that sets made by
// an earlier one are made again.
constexpr int GeneratorVersion = 3;

// Fifty two-character words; a product's name is two of them.
const QString Words = QStringLiteral("纸张笔芯文件夹子订书墨盒硒鼓胶带剪刀尺子计算电池灯泡插座水杯茶叶咖啡饮料毛巾"
                                     "拖把扫帚垃圾肥皂纸巾口罩手套工装安全螺丝钉子锤子扳手电线开关网线鼠标键盘硬盘"
                                     "内存音箱耳机白板台灯椅子桌子柜子信封便签印泥胶水");

// ZELVAN_SCALE_DATA_DIR wins over the build-time default; the folder is created on every call if
// missing, and an existing one is left as it is.
QString scaleDir()
{
    const QString dir = qEnvironmentVariable("ZELVAN_SCALE_DATA_DIR", QStringLiteral(ZELVAN_SCALE_DATA_DEFAULT_DIR));
    QDir().mkpath(dir);
    return dir;
}

// A connection of the generator's own, closed and removed with the object.
class Connection
{
public:
    // The UUID in the name means no two objects ever register the same connection name with Qt.
    Connection(Backend backend, const ConnectionSettings &settings)
        : m_name(QStringLiteral("scale-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        ConnectionSettings target = settings;
        // The kind comes from the backend argument and overrides whatever kind the passed settings
        // carry.
        target.kind = backend == Backend::Pgsql ? DatabaseKind::Pgsql : DatabaseKind::Sqlite;
        TestSupport::AddConnection(m_name, target);
        // A failed open is only recorded, not thrown; isOpen() lets ensure() treat it like a set
        // that is not there yet.
        m_open = QSqlDatabase::database(m_name, false).open();
    }
    ~Connection()
    {
        {
            // The handle lives in its own block so that no QSqlDatabase copy is left when
            // removeDatabase runs, which Qt otherwise reports as a connection still in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    void exec(const QString &statement) const
    {
        QSqlQuery query(db());
        // Any failure throws with the statement and the driver's error text, so a failed fill
        // never reaches finish() and no marker is written.
        if (!query.exec(statement))
            throw std::runtime_error(QStringLiteral("%1\n%2").arg(statement, query.lastError().text()).toStdString());
    }
    // The rows of a query, each as its columns' texts.
    QList<QStringList> rows(const QString &statement) const
    {
        QList<QStringList> out;
        QSqlQuery query(db());
        // A failed query gives an empty list instead of an error, which hasMarker() relies on
        // while zelvan_scale does not exist yet.
        if (!query.exec(statement))
            return out;
        while (query.next()) {
            QStringList row;
            // Every column is read as text, so numbers and dates come back in the driver's string
            // form.
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).toString());
            out.append(row);
        }
        return out;
    }

private:
    QString m_name;
    bool m_open = false;
};

// What differs between the two databases in the generating statements.
struct Sql {
    Backend backend;
    bool pg() const { return backend == Backend::Pgsql; }
    // Rows x = 1 .. count.
    QString series(qint64 count) const
    {
        // 64-bit: the products of the numbers below pass 2^31.
        return pg() ? QStringLiteral("select g as x from generate_series(cast(1 as bigint), %1) g").arg(count)
                    : QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) "
                                     "select x from s")
                          .arg(count);
    }
    // Casts to the backend's string type so a number can be joined with ||; text(k) is cast(k as
    // varchar) on PostgreSQL and cast(k as text) on SQLite.
    QString text(const QString &expression) const
    {
        return QStringLiteral("cast(%1 as %2)")
            .arg(expression, pg() ? QStringLiteral("varchar") : QStringLiteral("text"));
    }
    // The date-time `days` days and `seconds` seconds after 1 January 2015.
    QString date(const QString &days, const QString &seconds) const
    {
        // Both forms add whole days and then seconds to midnight of 2015-01-01: days 3 and seconds
        // 28800 give 2015-01-04 08:00:00.
        return pg() ? QStringLiteral("timestamp '2015-01-01' + (%1) * interval '1 day' + (%2) * interval '1 second'")
                          .arg(days, seconds)
                    : QStringLiteral("datetime('2015-01-01', '+' || (%1) || ' days', '+' || (%2) || ' seconds')")
                          .arg(days, seconds);
    }
    // One of the 5 000 product names for k in 0 .. 4999 (a Latin name in
    // the case that `upper` chooses for one k in a hundred).
    QString productName(const QString &k, const QString &upper) const
    {
        // Example: k = 123 is not a multiple of 100, so it takes the two-character word 123 % 50 =
        // 23 at offset 47 and word (123 / 50) % 50 = 2 at offset 5, with no suffix as k < 2500.
        // Adding 2500 keeps both words, and the suffix tells the two apart. For k = 300 the result
        // is the Latin prefix followed by 300.
        return QStringLiteral("case when (%1) % 100 = 0 then (case when %2 then 'USB Cable-' else 'usb cable-' end) || "
                              "%3 else substr('%4', cast(1 + 2 * ((%1) % 50) as integer), 2) || "
                              "substr('%4', cast(1 + 2 * (((%1) / 50) % 50) as integer), 2) || (case when (%1) >= 2500 "
                              "then '（大号）' else '' end) end")
            .arg(k, upper, text(k), Words);
    }
    QString unit(const QString &k) const
    {
        // One of eight single-character units by k % 8, so the unit repeats every eight values of
        // k.
        return QStringLiteral("substr('个件箱包瓶盒台套', cast(1 + (%1) % 8 as integer), 1)").arg(k);
    }
    // 1.00 .. 999.99
    QString price(const QString &k) const { return QStringLiteral("(100 + ((%1) * 7919) % 99900) / 100.0").arg(k); }
};

// The indexes of a table other than its key: name and the statement that builds it.
QList<QStringList> indexesOf(const Connection &c, Backend backend, const QString &table)
{
    // PostgreSQL stores unquoted table names in lower case, hence toLower(). Primary-key indexes
    // are left out there by name, and on SQLite by their null sql, which automatically made
    // indexes have.
    return backend == Backend::Pgsql
               ? c.rows(QStringLiteral("select indexname, indexdef from pg_indexes where tablename = '%1' "
                                       "and indexname not like '%_pkey'")
                            .arg(table.toLower()))
               : c.rows(QStringLiteral("select name, sql from sqlite_master where type = 'index' and tbl_name = '%1' "
                                       "and sql is not null")
                            .arg(table));
}

QList<QStringList> dropIndexes(const Connection &c, Backend backend, const QString &table)
{
    // Returns what it dropped, each as name and creating statement, so buildIndexes() can rebuild
    // exactly these once the bulk insert is done.
    const QList<QStringList> indexes = indexesOf(c, backend, table);
    for (const QStringList &index : indexes)
        c.exec(QStringLiteral("drop index %1").arg(index.at(0)));
    return indexes;
}

void buildIndexes(const Connection &c, const QList<QStringList> &indexes)
{
    // Runs each stored definition as read: column 1 is indexdef on PostgreSQL and sql on SQLite.
    for (const QStringList &index : indexes)
        c.exec(index.at(1));
}

void writeMarker(const Connection &c, const QString &marker)
{
    // Creating the table fails if it already exists; fills only run on a database the schema has
    // just created.
    c.exec(QStringLiteral("create table zelvan_scale (Marker varchar(200))"));
    c.exec(QStringLiteral("insert into zelvan_scale (Marker) values ('%1')").arg(marker));
}

bool hasMarker(const Connection &c, const QString &marker)
{
    const QList<QStringList> rows = c.rows(QStringLiteral("select Marker from zelvan_scale"));
    // Only exactly one row equal to the marker counts; a missing table, extra rows or another
    // name, schema or generator version all mean the set is made again.
    return rows.size() == 1 && rows.at(0).value(0) == marker;
}

void begin(const Connection &c, Backend backend)
{
    if (backend == Backend::Sqlite) {
        // No journal for one large transaction into a file made anew.
        c.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // A negative cache_size is in KiB: 262144 KiB is 256 MiB of page cache for this
        // connection.
        c.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    }
    // Everything up to finish()'s commit is one transaction, the index drops and rebuilds
    // included; PostgreSQL runs that DDL inside it as well.
    c.exec(QStringLiteral("begin"));
}

void finish(const Connection &c, Backend backend, const QString &marker)
{
    // Written before the commit, the marker becomes visible together with the data or not at all.
    writeMarker(c, marker);
    // VACUUM cannot run inside a transaction block, so the statistics pass has to follow the
    // commit.
    c.exec(QStringLiteral("commit"));
    // As a server that has run a while: statistics known, the visibility
    // map set, so that index-only reads are possible.
    if (backend == Backend::Pgsql)
        c.exec(QStringLiteral("vacuum analyze"));
}

void fillReceipts(const Connection &c, Backend backend, ReceiptSize size, Indexes indexes)
{
    const Sql sql{backend};
    begin(c, backend);
    // Indexes of both tables are dropped before any insert. The eight clerk users give
    // CreateUser's values clerk1 to clerk8 something to refer to.
    const QList<QStringList> detailIndexes = dropIndexes(c, backend, QStringLiteral("tb_ReceiptDetail"));
    const QList<QStringList> mainIndexes = dropIndexes(c, backend, QStringLiteral("tb_ReceiptMain"));
    for (int i = 1; i <= 8; ++i)
        c.exec(QStringLiteral("insert into tb_User (UserName, RealName, PWD, Power, Status) values "
                              "('clerk%1', '开票员%1', '', '普通用户', '有效')")
                   .arg(i));
    // Line x belongs to receipt r = 1 + (x - 1) / L and is its j-th.
    const int L = size.linesPerReceipt;
    const QString r = QStringLiteral("(1 + (x - 1) / %1)").arg(L);
    const QString j = QStringLiteral("(1 + (x - 1) % %1)").arg(L);
    // Product index from receipt and line: r = 2, j = 2 gives (262 + 15838) % 5000 = 1100.
    const QString k = QStringLiteral("((%1 * 131 + %2 * 7919) % 5000)").arg(r, j);
    // Quantity 1 to 9: x = 7 gives 1 + 49 % 9 = 5.
    const QString num = QStringLiteral("(1 + (x * 7) % 9)");
    // ReceiptNO is S followed by 10000000 + r, e.g. S10000002, and SubTotal is price times
    // quantity of the same row. price(k) lies between 1.00 and 999.99; k = 1 gives (100 + 7919) /
    // 100.0 = 80.19. The column named index is bracketed for SQLite and double-quoted for
    // PostgreSQL.
    c.exec(QStringLiteral("insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit, Price, Num, SubTotal, "
                          "Remark) select %1, 'S' || %2, %3, %4, %5, %6, %5 * %6, '' from (%7) t")
               .arg(j, sql.text(QStringLiteral("(10000000 + %1)").arg(r)),
                    sql.productName(k, QStringLiteral("x % 2 = 0")), sql.unit(k), sql.price(k), num,
                    sql.series(size.lines()))
               .replace(QStringLiteral("[index]"),
                        backend == Backend::Pgsql ? QStringLiteral("\"index\"") : QStringLiteral("[index]")));
    // The detail indexes are back before the receipts are derived from the detail table.
    buildIndexes(c, detailIndexes);
    // Receipts from their lines' sums, n the receipt's number in the series.
    const QString n = QStringLiteral("(cast(substr(t.ReceiptNO, 2) as bigint) - 10000000)");
    // n strips the S and the offset: S10000002 gives 2. Receipts spread evenly over the 3653 days
    // from FirstDay() to LastDay(). With 200 000 receipts, n = 200 000 gives 199999 * 3653 /
    // 200000 = 3652, the last day. The product is formed before dividing, and with 1 000 000
    // receipts it passes 2^31, hence the bigint cast.
    const QString days =
        QStringLiteral("((%1 - 1) * %2 / %3)").arg(n).arg(FirstDay().daysTo(LastDay()) + 1).arg(size.receipts);
    // Times of day fall between 08:00:00 (28800 s) and 17:59:59 (28800 + 35999 s).
    const QString seconds = QStringLiteral("(8 * 3600 + (%1 * 7919) % 36000)").arg(n);
    // TotalMoney is the sum of the receipt's SubTotal values. One receipt in ten gets a remark,
    // and one in fifty is void with a reason while the rest have a null VoidReason. Pay type,
    // accountant and payee cycle with n % 4, n % 3 and n % 2.
    c.exec(QStringLiteral(
               "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, Payee, TotalMoney, "
               "TotalMoneyBig, Remark, CreateUser, Status, VoidReason) select t.ReceiptNO, %1, "
               "'交款单位' || %2 || '号', substr('现金转账支票刷卡', cast(1 + 2 * (%3 % 4) as integer), 2), "
               "substr('王会计李会计张会计', cast(1 + 3 * (%3 % 3) as integer), 3), substr('赵出纳钱出纳', cast(1 + 3 "
               "* (%3 % 2) as integer), 3), "
               "t.Total, '', case when %3 % 10 = 0 then '备注' || %4 else '' end, 'clerk' || %5, "
               "case when %3 % 50 = 0 then '作废' else '正常' end, case when %3 % 50 = 0 then '开错' else null end "
               "from (select ReceiptNO, sum(SubTotal) as Total from tb_ReceiptDetail group by ReceiptNO) t")
               .arg(sql.date(days, seconds), sql.text(QStringLiteral("((%1 * 7) % 300)").arg(n)), n, sql.text(n),
                    sql.text(QStringLiteral("(1 + %1 % 8)").arg(n))));
    buildIndexes(c, mainIndexes);
    // A Version3 set swaps the two current indexes for single-column ones on ReceiptNO and
    // ReceiptDate after the rebuild, and on PostgreSQL also drops the extended statistics object.
    if (indexes == Indexes::Version3) {
        c.exec(QStringLiteral("drop index ix_ReceiptDetail_Sales"));
        c.exec(QStringLiteral("drop index ix_ReceiptMain_DateStatus"));
        c.exec(QStringLiteral("create index ix_ReceiptDetail_ReceiptNO on tb_ReceiptDetail (ReceiptNO)"));
        c.exec(QStringLiteral("create index ix_ReceiptMain_ReceiptDate on tb_ReceiptMain (ReceiptDate)"));
        if (backend == Backend::Pgsql)
            c.exec(QStringLiteral("drop statistics st_ReceiptDetail_Sales"));
    }
}

void fillProducts(const Connection &c, Backend backend, int products)
{
    const Sql sql{backend};
    begin(c, backend);
    const QList<QStringList> indexes = dropIndexes(c, backend, QStringLiteral("tb_Product"));
    // 131 shares no factor with 5000, so every run of 5000 consecutive x takes each k in 0 .. 4999
    // once; x = 1 gives k = 131.
    const QString k = QStringLiteral("((x * 131) % 5000)");
    // Code is P followed by 1000000 + x, e.g. P1000001. After the name come '-' and x / 5000,
    // which tells repeated k apart across runs of 5000. Every tenth product gets a remark.
    c.exec(QStringLiteral("insert into tb_Product (Code, Name, Unit, Price, Remark) select 'P' || %1, "
                          "%2 || '-' || %3, %4, %5, case when x % 10 = 0 then '备注' || %3 else '' end from (%6) t")
               .arg(sql.text(QStringLiteral("(1000000 + x)")), sql.productName(k, QStringLiteral("x % 2 = 0")),
                    sql.text(QStringLiteral("(x / 5000)")), sql.unit(k), sql.price(k), sql.series(products)));
    buildIndexes(c, indexes);
}

// The settings of the kept set `name`, made by fill when its marker differs.
template <typename Fill>
ConnectionSettings ensure(Backend backend, const QString &name, const QString &marker, Fill fill)
{
    // Only used for the message printed when a set is made; a reused set returns before it.
    QElapsedTimer timer;
    timer.start();
    ConnectionSettings settings;
    if (backend == Backend::Sqlite) {
        const QString path = QDir(scaleDir()).filePath(name + QStringLiteral(".db"));
        settings.kind = DatabaseKind::Sqlite;
        settings.database = path;
        {
            // This connection is closed at the end of its block, before any file below is removed
            // or renamed.
            const Connection existing(backend, settings);
            if (QFile::exists(path) && existing.isOpen() && hasMarker(existing, marker))
                return settings;
        }
        // Made under another name and put in place whole, so that a run
        // stopped midway leaves no half set behind.
        ConnectionSettings part = settings;
        part.database = path + QStringLiteral(".part");
        // Clears a .part left by a stopped run and the stale set, each with its WAL and
        // shared-memory files. The kept path has to be gone, because QFile::rename does not
        // replace an existing file.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(part.database + suffix);
            QFile::remove(path + suffix);
        }
        std::fprintf(stderr, "Making %s (once; kept in %s)...\n", qPrintable(name), qPrintable(scaleDir()));
        QString message;
        // Any result but Created throws with the schema's message.
        if (Schema::InitializeDatabase(part, &message) != Schema::InitResult::Created)
            throw std::runtime_error(("Cannot create " + part.database + ": " + message).toStdString());
        {
            // The fill's connection closes at the end of this block, before the file is renamed
            // into place.
            const Connection c(backend, part);
            fill(c);
        }
        if (!QFile::rename(part.database, path))
            throw std::runtime_error(("Cannot move the set to " + path).toStdString());
    } else {
        // On PostgreSQL the set is a database of its own on the test server, named in lower case.
        settings = TestSupport::PostgresAdminSettings();
        settings.database = name.toLower();
        {
            const Connection existing(backend, settings);
            if (existing.isOpen() && hasMarker(existing, marker))
                return settings;
        }
        std::fprintf(stderr, "Making %s in the test server (once)...\n", qPrintable(name));
        const ConnectionSettings admin = TestSupport::PostgresAdminSettings();
        // WITH (FORCE) ends other sessions on the stale database so they cannot block the drop.
        // template0 allows choosing UTF8 whatever template1's encoding is.
        TestSupport::ExecAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(settings.database));
        TestSupport::ExecAdmin(
            admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(settings.database));
        QString message;
        if (Schema::InitializeDatabase(settings, &message) != Schema::InitResult::Created)
            throw std::runtime_error(("Cannot initialise " + settings.database + ": " + message).toStdString());
        const Connection c(backend, settings);
        fill(c);
    }
    // elapsed() is in milliseconds, so dividing by 1000 prints seconds.
    std::fprintf(stderr, "Made %s in %.0f s.\n", qPrintable(name), timer.elapsed() / 1000.0);
    return settings;
}

QString markerOf(const QString &name)
{
    // For example zelvan_scale_products_1000000 schema S generator 3, with S the current schema
    // version; raising either version makes every kept set stale.
    return QStringLiteral("%1 schema %2 generator %3").arg(name).arg(Schema::CurrentVersion).arg(GeneratorVersion);
}

} // namespace

ReceiptSize FullReceipts()
{
    return {1000000, 10};
}

ReceiptSize StatReceipts()
{
    return {200000, 5};
}

// FirstDay() to LastDay() inclusive is 3653 days, the span receipt dates are spread over.
QDate FirstDay()
{
    return QDate(2015, 1, 1);
}

QDate LastDay()
{
    return QDate(2024, 12, 31);
}

// Starts from the kept settings. Access::Copy redirects them: SQLite gets a file copy in this
// set's program folder. PostgreSQL gets a new database created from the kept one as template and
// named after it plus eight UUID characters.
Set::Set(Backend backend, const ConnectionSettings &kept, Access access)
    : m_backend(backend), m_folder(std::make_unique<TestSupport::ProgramFolder>()), m_settings(kept)
{
    if (access == Access::Copy) {
        if (backend == Backend::Sqlite) {
            m_settings.database = QDir(m_folder->dataPath()).filePath(QStringLiteral("scale.db"));
            if (!QFile::copy(kept.sqliteFilePath(), m_settings.database))
                throw std::runtime_error(("Cannot copy " + kept.sqliteFilePath()).toStdString());
        } else {
            m_copiedDatabase = kept.database + QStringLiteral("_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
            TestSupport::ExecAdmin(
                TestSupport::PostgresAdminSettings(),
                QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_copiedDatabase, kept.database));
            m_settings.database = m_copiedDatabase;
        }
    }
    // Failing to save throws, so a Set never exists without its settings written.
    if (!m_settings.save())
        throw std::runtime_error("Cannot write the benchmark's Config.ini");
}

Set::~Set()
{
    if (!m_folder)
        return; // moved from
    // The program folder goes first. Only a PostgreSQL copy sets m_copiedDatabase, and dropping it
    // swallows any error because a destructor must not throw.
    m_folder.reset();
    if (!m_copiedDatabase.isEmpty()) {
        try {
            TestSupport::ExecAdmin(TestSupport::PostgresAdminSettings(),
                                   QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_copiedDatabase));
        } catch (...) {
        }
    }
}

Set ReceiptsDatabase(Backend backend, ReceiptSize size, Indexes indexes, Access access)
{
    // The name carries the receipt count, the lines per receipt and, for Version3, a _v3indexes
    // suffix, so each combination is its own kept set.
    const QString name = QStringLiteral("zelvan_scale_receipts_%1x%2%3")
                             .arg(size.receipts)
                             .arg(size.linesPerReceipt)
                             .arg(indexes == Indexes::Version3 ? QStringLiteral("_v3indexes") : QString());
    ConnectionSettings settings;
    {
        // A program folder while it is made: the schema reads its settings.
        TestSupport::ProgramFolder folder;
        // The same marker goes to ensure() for the check and to finish() to be written, so the two
        // agree.
        settings = ensure(backend, name, markerOf(name), [&](const Connection &c) {
            fillReceipts(c, backend, size, indexes);
            finish(c, backend, markerOf(name));
        });
    }
    return Set(backend, settings, access);
}

Set ProductsDatabase(Backend backend, int products, Access access)
{
    // Zero or a negative count means 1 000 000 products, which also names the set.
    if (products <= 0)
        products = 1000000;
    const QString name = QStringLiteral("zelvan_scale_products_%1").arg(products);
    ConnectionSettings settings;
    {
        TestSupport::ProgramFolder folder;
        settings = ensure(backend, name, markerOf(name), [&](const Connection &c) {
            fillProducts(c, backend, products);
            finish(c, backend, markerOf(name));
        });
    }
    return Set(backend, settings, access);
}

double PeakMegabytes()
{
    // A benchmark, not the program: a POSIX call is fine here.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes; it is the highest
    // resident size the process has reached.
    return double(usage.ru_maxrss) / 1024.0;
}

double ResidentMegabytes()
{
    // The second number of statm: resident pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // Example: 25600 resident pages of 4096 bytes give 100 MB; an unreadable or short file gives
    // 0.
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

double BaselineMegabytes()
{
    // One query and one shown and grabbed grid bear the one-time costs of a first query and a
    // first painted grid, so the returned size already includes them.
    Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_User ")));
    {
        StringGrid warm;
        warm.resize(200, 100);
        warm.show();
        warm.grab();
    }
    return ResidentMegabytes();
}

} // namespace ScaleData

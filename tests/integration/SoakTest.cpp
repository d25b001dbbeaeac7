// Five workstations store receipts on one PostgreSQL server with the same
// numbering settings while the server restarts and drops their connections.
// Afterwards every receipt a workstation was told is stored must be there
// whole, no receipt may be there in part, and no number may be taken twice.

#include "storage/ConnectionSettings.h"
#include "storage/IniHelper.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Counts of workstations, run seconds and planned faults; Restarts plus Drops gives the 8 fault
// moments drawn in the test below.
constexpr int Workstations = 5;
constexpr int Seconds = 40;
constexpr int Restarts = 2;
constexpr int Drops = 6;

// A PostgreSQL cluster of the test's own, started by the project's script.
class OwnServer
{
public:
    // The constructor starts the server and the destructor stops it, so the cluster lives as long
    // as the object; a failed start throws before any test step runs.
    OwnServer()
    {
        // ZELVAN_SOURCE_DIR is a compile-time string macro joined with the literal into one path.
        m_script = QStringLiteral(ZELVAN_SOURCE_DIR "/scripts/pg-test-server.sh");
        // The server runs as its own user, which must reach its folder.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The script gets the pg folder inside the temporary directory; any nonzero exit code
        // aborts the test with an exception.
        const int rc = QProcess::execute(QStringLiteral("bash"), {m_script, QStringLiteral("start"), dir()});
        if (rc != 0)
            throw std::runtime_error("cannot start the soak test's PostgreSQL server");
        // The script leaves an env file of KEY=VALUE lines in that folder; its values give the
        // port, user, password, binary folder and data folder used below.
        QFile env(dir() + QStringLiteral("/env"));
        env.open(QIODevice::ReadOnly);
        for (const QByteArray &line : env.readAll().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                m_env.insert(QString::fromUtf8(line.mid(7, eq - 7)), QString::fromUtf8(line.mid(eq + 1)));
        }
    }
    // Runs before the members are destroyed, so the pg folder still exists while the script stops
    // the server; the exit code is ignored.
    ~OwnServer() { QProcess::execute(QStringLiteral("bash"), {m_script, QStringLiteral("stop"), dir()}); }

    QString dir() const { return m_dir.path() + QStringLiteral("/pg"); }
    ConnectionSettings settings(const QString &database) const
    {
        ConnectionSettings s;
        s.kind = DatabaseKind::Pgsql;
        s.dataSource = QStringLiteral("127.0.0.1");
        // The port arrives as text and goes through toInt, which gives 0 for a missing key.
        s.port = m_env.value(QStringLiteral("ZELVAN_TEST_PG_PORT")).toInt();
        s.userId = m_env.value(QStringLiteral("ZELVAN_TEST_PG_USER"));
        s.password = m_env.value(QStringLiteral("ZELVAN_TEST_PG_PASSWORD"));
        s.database = database;
        return s;
    }
    // Fast restart: every session ends, the server is away for a moment.
    bool restart() const
    {
        // pg_ctl comes from the env file's binary folder; -m fast ends every session at once and
        // -w makes the call wait until the server is back.
        const QString pgCtl = m_env.value(QStringLiteral("ZELVAN_TEST_PG_BIN")) + QStringLiteral("/pg_ctl");
        QStringList args{pgCtl,
                         QStringLiteral("-D"),
                         m_env.value(QStringLiteral("ZELVAN_TEST_PG_DATA")),
                         QStringLiteral("-m"),
                         QStringLiteral("fast"),
                         QStringLiteral("-w"),
                         QStringLiteral("restart")};
        QString program = args.takeFirst();
        // As root the command runs as the postgres user: the prepends, done in reverse, yield
        // runuser -u postgres -- pg_ctl -D ... restart.
        if (geteuid() == 0) {
            args.prepend(program);
            args.prepend(QStringLiteral("--"));
            args.prepend(QStringLiteral("postgres"));
            args.prepend(QStringLiteral("-u"));
            program = QStringLiteral("runuser");
        }
        QProcess p;
        p.start(program, args);
        // False if pg_ctl has not finished within 60 s or exits nonzero.
        return p.waitForFinished(60000) && p.exitCode() == 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_script;
    QHash<QString, QString> m_env;
};

// Runs statements on a connection of its own; empty optional on failure.
class Admin
{
public:
    // Each Admin registers a Qt connection under a fresh UUID name, so several can exist at once
    // without clashing with each other or with other connections.
    explicit Admin(const ConnectionSettings &s) : m_name(QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(s.dataSource);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.userId);
        db.setPassword(s.password);
    }
    ~Admin() { QSqlDatabase::removeDatabase(m_name); }
    std::optional<QList<QVariantList>> rows(const QString &statement)
    {
        // Passing false fetches the connection without opening it; it is opened here on first use
        // and again after a failure closed it.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.isOpen() && !db.open())
            return std::nullopt;
        QSqlQuery q(db);
        // Closing on a failed statement makes the next call reconnect, which matters once a
        // restart or drop has ended the session.
        if (!q.exec(statement)) {
            db.close();
            return std::nullopt;
        }
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            // Copies every column of each row in order, so callers index results by position.
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
            out.append(row);
        }
        return out;
    }

private:
    QString m_name;
};

// Line count and total in cents of one receipt, filled once from the workers' reports and once
// from the database so the two can be compared.
struct Reported {
    int lines = 0;
    qint64 totalCents = 0;
};

} // namespace

TEST(Soak, FiveWorkstationsWhileTheServerRestartsAndDropsConnections)
{
    OwnServer server;
    const QString dbName = QStringLiteral("soak");
    {
        // This admin connection to the postgres database lives only in this block and is removed
        // before the schema is built.
        Admin admin(server.settings(QStringLiteral("postgres")));
        ASSERT_TRUE(admin.rows(QStringLiteral("CREATE DATABASE soak TEMPLATE template0 ENCODING 'UTF8'")));
    }
    const ConnectionSettings settings = server.settings(dbName);
    // The schema must be newly created rather than found, so the run starts with no receipts.
    ASSERT_EQ(Schema::InitializeDatabase(settings), Schema::InitResult::Created);

    // Each workstation: its own program folder and settings file, all with
    // the same numbering settings.
    QTemporaryDir work;
    QList<QProcess *> workers;
    // The worker binary is expected next to the test executable.
    const QString workerPath = QCoreApplication::applicationDirPath() + QStringLiteral("/soak_worker");
    for (int i = 0; i < Workstations; ++i) {
        const QString folder = work.filePath(QStringLiteral("ws%1").arg(i));
        QDir().mkpath(folder + QStringLiteral("/Data"));
        // The settings and numbering keys go into the settings of the folder just set; each
        // workstation gets identical numbering values.
        IniHelper::SetProgramFolder(folder);
        ASSERT_TRUE(settings.save());
        IniHelper::WriteIniString("Main", "ReceiptNOPreCustom", "S");
        IniHelper::WriteIniString("Main", "ReceiptNOPreDate", "0");
        IniHelper::WriteIniString("Main", "ReceiptNOBeginNum", "000001");
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Worker arguments: program folder, run seconds, seed 1000 + i so each workstation draws
        // different receipts, and its own report file.
        p->start(workerPath, {folder, QString::number(Seconds), QString::number(1000 + i),
                              work.filePath(QStringLiteral("ws%1.txt").arg(i))});
        ASSERT_TRUE(p->waitForStarted(10000));
        workers.append(p);
    }
    IniHelper::SetProgramFolder(QString());

    // Faults at random moments within the run, never more than planned.
    QElapsedTimer clock;
    clock.start();
    // A fixed seed makes the fault schedule the same on every run.
    QRandomGenerator random(42);
    QList<qint64> moments;
    for (int i = 0; i < Restarts + Drops; ++i)
        moments.append(3000 + random.bounded((Seconds - 8) * 1000));
    std::sort(moments.begin(), moments.end());
    QList<bool> isRestart(Restarts + Drops, false);
    for (int i = 0; i < Restarts; ++i)
        isRestart[random.bounded(Restarts + Drops)] = true;
    int restarts = 0;
    int drops = 0;
    for (int i = 0; i < moments.size(); ++i) {
        // Waits in 20 ms steps until the moment is reached; the faults run one after another on
        // this thread.
        while (clock.elapsed() < moments[i])
            QThread::msleep(20);
        if (isRestart[i]) {
            EXPECT_TRUE(server.restart());
            ++restarts;
        } else {
            Admin admin(server.settings(QStringLiteral("postgres")));
            // Terminates every session on the soak database except the admin's own.
            admin.rows(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                      "where datname = 'soak' and pid <> pg_backend_pid()"));
            ++drops;
        }
    }

    int retries = 0;
    int failed = 0;
    for (QProcess *p : workers) {
        // Each worker gets (40 + 120) s = 160 s, counted from the start of this wait.
        ASSERT_TRUE(p->waitForFinished((Seconds + 120) * 1000));
        EXPECT_EQ(p->exitCode(), 0);
        const QString summary = QString::fromUtf8(p->readAllStandardOutput());
        // Splits the worker's summary line, such as stored=12 failed=1 retries=3 renumbered=0, on
        // spaces; mid(8) and mid(7) skip the key and its '='.
        for (const QString &part : summary.trimmed().split(u' ')) {
            if (part.startsWith(QLatin1String("retries=")))
                retries += part.mid(8).toInt();
            if (part.startsWith(QLatin1String("failed=")))
                failed += part.mid(7).toInt();
        }
        delete p;
    }
    const double elapsed = clock.elapsed() / 1000.0;

    QHash<QString, Reported> reported;
    for (int i = 0; i < Workstations; ++i) {
        QFile f(work.filePath(QStringLiteral("ws%1.txt").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> cells = line.split('\t');
            // Skips lines that are not number, line count and total, such as the empty piece after
            // the final newline.
            if (cells.size() != 3)
                continue;
            const QString number = QString::fromUtf8(cells[0]);
            // A number reported twice, by two workstations or by one, fails here.
            EXPECT_FALSE(reported.contains(number)) << "two workstations were told they stored " << cells[0].data();
            reported.insert(number, {cells[1].toInt(), cells[2].toLongLong()});
        }
    }

    Admin check(settings);
    // One row per stored header: number, total in cents, count of detail lines and their subtotal
    // sum in cents; the left join keeps headers without lines, with count 0 and, through coalesce,
    // sum 0.
    const auto headers = check.rows(QStringLiteral(
        "select m.ReceiptNO, round(m.TotalMoney * 100), count(d.ID), coalesce(round(sum(d.SubTotal) * 100), 0) "
        "from tb_ReceiptMain m left join tb_ReceiptDetail d on d.ReceiptNO = m.ReceiptNO "
        "group by m.ReceiptNO, m.TotalMoney"));
    ASSERT_TRUE(headers.has_value());
    QHash<QString, Reported> stored;
    for (const QVariantList &row : *headers) {
        const QString number = row[0].toString();
        const qint64 total = row[1].toLongLong();
        const int lines = row[2].toInt();
        EXPECT_GT(lines, 0) << "receipt without lines: " << number.toStdString();
        // Both sides are whole cents after rounding, so a header of 37.50 needs lines that sum to
        // 37.50.
        EXPECT_EQ(row[3].toLongLong(), total) << "lines do not add up to the total of " << number.toStdString();
        stored.insert(number, {lines, total});
    }
    for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
        // ASSERT stops at the first reported receipt missing from the database; for each one
        // found, line count and total must match what the worker wrote.
        ASSERT_TRUE(stored.contains(it.key())) << "reported but not stored: " << it.key().toStdString();
        EXPECT_EQ(stored[it.key()].lines, it->lines) << it.key().toStdString();
        EXPECT_EQ(stored[it.key()].totalCents, it->totalCents) << it.key().toStdString();
    }
    // Detail lines whose number has no header would mean a receipt stored only in part.
    const auto orphans = check.rows(QStringLiteral("select count(*) from tb_ReceiptDetail d where not exists "
                                                   "(select 1 from tb_ReceiptMain m where m.ReceiptNO = d.ReceiptNO)"));
    ASSERT_TRUE(orphans.has_value());
    EXPECT_EQ(orphans->first().first().toInt(), 0) << "lines without a receipt";
    const auto duplicates = check.rows(
        QStringLiteral("select lower(ReceiptNO) from tb_ReceiptMain group by lower(ReceiptNO) having count(*) > 1"));
    ASSERT_TRUE(duplicates.has_value());
    EXPECT_TRUE(duplicates->isEmpty()) << "a number is taken twice";
    // A save reported as failed may still have reached the server only when
    // the connection broke during its commit; every other stored receipt
    // was reported.
    EXPECT_GE(stored.size(), reported.size());
    // At most one extra stored receipt per failed save; for example 500 reported and 2 failed
    // allow 500 to 502 stored.
    EXPECT_LE(stored.size(), reported.size() + failed);
    EXPECT_GT(reported.size(), 0);
    EXPECT_EQ(restarts + drops, Restarts + Drops);

    // The rate is reported receipts over total seconds; for example 1200 receipts in 48.0 s print
    // 25.0 per second.
    std::printf("soak: %d workstations, %.1f s, %lld receipts stored (%.1f per second)\n", Workstations, elapsed,
                static_cast<long long>(reported.size()), reported.size() / elapsed);
    std::printf("soak: faults injected: %d server restarts, %d connection drops; retries: %d; failed saves: %d\n",
                restarts, drops, retries, failed);
}

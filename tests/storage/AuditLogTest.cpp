/*
 * Tests the append-only, hash-chained audit log on each backend. A parameterised fixture opens a
 * fresh test database, logs in an administrator and records four rows. Each test then checks List,
 * Verify, Append, AppendRow and HashOf against that log, often after changing the table directly
 * through the test helpers, so that only the chain can reveal the change. A second suite runs only
 * on server backends. It creates a throwaway login role with limited rights and checks that the
 * role can add log rows but cannot change, remove or unguard them.
 */
#include "storage/AuditLog.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/Database.h"

#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A fresh database with a log of four rows written as the program writes
// them, by the administrator of this workstation.
class AuditLogTest : public ::testing::TestWithParam<Backend>
{
protected:
    // Rows are logged in a fixed order so tests can index them as 0 to 3: login, receipt created
    // with a money detail, receipt printed, failed login. The ASSERT stops the test unless exactly
    // four rows exist.
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
        AuditLog::Record({AuditLog::Action::LoggedIn(), QString(), QString(), QString()});
        AuditLog::Record({AuditLog::Action::ReceiptCreated(), QStringLiteral("A001"),
                          QStringLiteral("{\"TotalMoney\":\"12.50\"}"), QString()});
        AuditLog::Record({AuditLog::Action::ReceiptPrinted(), QStringLiteral("A001"), QString(), QString()});
        // The failed login carries a name with full-width characters and a trailing ideographic
        // space, and row 3 must keep it exactly as given.
        AuditLog::Record({AuditLog::Action::LoginFailed(), QString(), QString(), QStringLiteral("Ｍallory　")});
        rows = AuditLog::List({});
        ASSERT_EQ(rows.size(), 4);
    }
    void TearDown() override
    {
        AppContext::instance().login().clear();
        db.reset();
    }
    // Runs the statement with this database's settings outside AuditLog, so no hash is recomputed
    // and Verify sees the raw change.
    void tamper(const QString &statement) { TamperWithLog(db->settings(), statement); }

    std::unique_ptr<TestDatabase> db;
    QList<AuditLog::Row> rows;
};

TEST_P(AuditLogTest, RowsChainFromTheFirstAndTheWholeLogVerifies)
{
    // The first row links to the fixed FirstPrevHash, and each later row's prevHash must equal the
    // hash of the row before it.
    EXPECT_EQ(rows.at(0).prevHash, AuditLog::FirstPrevHash());
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).prevHash, rows.at(i - 1).hash);
    EXPECT_EQ(rows.at(0).userName, "admin");
    EXPECT_EQ(rows.at(3).userName, QStringLiteral("Ｍallory　")) << "a failed login names the name tried";
    EXPECT_EQ(rows.at(0).workstation, AuditLog::Workstation());
    // Twenty-three characters is a date, a space and a time with milliseconds, as in "2015-04-20
    // 23:59:59.999" (10 + 1 + 8 + 1 + 3).
    EXPECT_EQ(rows.at(0).logTime.size(), 23) << qPrintable(rows.at(0).logTime); // to the millisecond
    const AuditLog::Verification v = AuditLog::Verify();
    EXPECT_TRUE(v.whole);
    EXPECT_EQ(v.rowsChecked, 4);
    EXPECT_EQ(v.message(), QStringLiteral("日志完整"));
}

// The database itself refuses what the program never does to its log, to
// anyone with the workstations' rights.
TEST_P(AuditLogTest, TheDatabaseRefusesChangingOrRemovingRows)
{
    QStringList statements{QStringLiteral("update tb_AuditLog set UserName = 'clerk' where ID = %1").arg(rows.at(1).id),
                           QStringLiteral("delete from tb_AuditLog where ID = %1").arg(rows.at(1).id),
                           QStringLiteral("delete from tb_AuditLog")};
    // Truncate is tried only on the Pgsql backend.
    if (GetParam() == Backend::Pgsql)
        statements << QStringLiteral("truncate tb_AuditLog");
    for (const QString &statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        try {
            ExecAdmin(db->settings(), statement);
            ADD_FAILURE() << "the database took it";
        } catch (const std::runtime_error &e) {
            // Each rejection must carry the guard's own message, not just any database error.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("操作日志只能追加"))) << e.what();
        }
    }
    // After all attempts the row count and the chain are both unchanged.
    EXPECT_EQ(AuditLog::List({}).size(), rows.size());
    EXPECT_TRUE(AuditLog::Verify().whole);
}

// Rows written in turn inside one transaction carry the times they were
// written at, not the transaction's start.
TEST_P(AuditLogTest, RowsOfOneTransactionCarryTheirOwnTimes)
{
    {
        Transaction tx;
        AuditLog::Append({AuditLog::Action::ReceiptPrinted(), QStringLiteral("A001"), QString(), QString()});
        // The 30 ms pause makes the two rows' times differ even at millisecond precision. The
        // times are compared as strings, which orders correctly only because the format is
        // fixed-width.
        QThread::msleep(30);
        AuditLog::Append({AuditLog::Action::ReceiptPrinted(), QStringLiteral("A001"), QString(), QString()});
        tx.commit();
    }
    const QList<AuditLog::Row> all = AuditLog::List({});
    ASSERT_EQ(all.size(), rows.size() + 2);
    EXPECT_LT(all.at(all.size() - 2).logTime, all.last().logTime);
    EXPECT_LE(rows.last().logTime, all.at(all.size() - 2).logTime);
}

TEST_P(AuditLogTest, AnEditedOrRemovedRowBreaksTheChainThere)
{
    // An edited row is reported as itself. A removed row is reported as the row after the gap,
    // because that row's prevHash no longer matches what now precedes it. Removing row 0 therefore
    // reports row 1, whose prevHash is not FirstPrevHash.
    const struct {
        const char *what;
        QString statement;
        qint64 brokenId;
    } cases[] = {
        {"detail edited",
         QStringLiteral("update tb_AuditLog set Detail = '{\"TotalMoney\":\"2.50\"}' where ID = %1").arg(rows.at(1).id),
         rows.at(1).id},
        {"account edited", QStringLiteral("update tb_AuditLog set UserName = 'clerk' where ID = %1").arg(rows.at(2).id),
         rows.at(2).id},
        {"middle row removed", QStringLiteral("delete from tb_AuditLog where ID = %1").arg(rows.at(1).id),
         rows.at(2).id},
        {"first row removed", QStringLiteral("delete from tb_AuditLog where ID = %1").arg(rows.at(0).id),
         rows.at(1).id},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on the intact log: the table is put back afterwards.
        tamper(QStringLiteral("create table saved_log as select * from tb_AuditLog"));
        tamper(c.statement);
        const AuditLog::Verification v = AuditLog::Verify();
        EXPECT_FALSE(v.whole);
        EXPECT_EQ(v.brokenId, c.brokenId);
        EXPECT_TRUE(v.message().contains(QString::number(c.brokenId))) << qPrintable(v.message());
        tamper(QStringLiteral("delete from tb_AuditLog"));
        tamper(QStringLiteral("insert into tb_AuditLog select * from saved_log"));
        tamper(QStringLiteral("drop table saved_log"));
        EXPECT_TRUE(AuditLog::Verify().whole);
    }
}

// The log is read in blocks of IDs and checked a block behind the reading:
// rows far apart in ID (runs of IDs unused between them) still chain, and a
// break between two blocks is found where it is.
TEST_P(AuditLogTest, RowsInBlocksOfTheirOwnChainAcrossTheBlocks)
{
    // Multiplying every ID by 70001 keeps their order but opens long runs of unused IDs, so an ID
    // of 2 becomes 140002.
    tamper(QStringLiteral("update tb_AuditLog set ID = ID * 70001"));
    const AuditLog::Verification whole = AuditLog::Verify();
    EXPECT_TRUE(whole.whole) << qPrintable(whole.message());
    EXPECT_EQ(whole.rowsChecked, 4);

    tamper(QStringLiteral("delete from tb_AuditLog where ID = %1").arg(rows.at(1).id * 70001));
    const AuditLog::Verification removed = AuditLog::Verify();
    EXPECT_FALSE(removed.whole);
    EXPECT_EQ(removed.brokenId, rows.at(2).id * 70001);
    // Rows 0, 2 and 3 remain. Row 0 passes and row 2 breaks, so two rows were read up to and
    // including the first break.
    EXPECT_EQ(removed.rowsChecked, 2);

    // A second, later edit on row 3 must not move the reported break away from row 2.
    tamper(QStringLiteral("update tb_AuditLog set Action = '删除收据' where ID = %1").arg(rows.at(3).id * 70001));
    EXPECT_EQ(AuditLog::Verify().brokenId, rows.at(2).id * 70001) << "the first break is named, not a later one";
}

TEST_P(AuditLogTest, AnEditWithItsHashRecomputedIsCaughtAtTheNextRow)
{
    // Recomputing row 1's hash with HashOf makes row 1 consistent with its own content. Row 2's
    // prevHash still holds the old hash, so the break surfaces at row 2.
    AuditLog::Row forged = rows.at(1);
    forged.detail = QStringLiteral("{\"TotalMoney\":\"2.50\"}");
    const QString hash = AuditLog::HashOf(forged.prevHash, forged);
    tamper(QStringLiteral("update tb_AuditLog set Detail = '%1', Hash = '%2' where ID = %3")
               .arg(forged.detail, hash)
               .arg(forged.id));
    const AuditLog::Verification v = AuditLog::Verify();
    EXPECT_FALSE(v.whole);
    EXPECT_EQ(v.brokenId, rows.at(2).id);
}

TEST_P(AuditLogTest, ListFiltersByAccountActionNumberAndTime)
{
    // Collects the action of each listed row so filter results can be counted or compared.
    const auto actions = [](const AuditLog::Filter &f) {
        QStringList out;
        for (const AuditLog::Row &row : AuditLog::List(f))
            out.append(row.action);
        return out;
    };
    AuditLog::Filter byUser;
    // "ADMIN" finds the three rows written while the administrator was logged in. The failed
    // login, written under another name, is excluded.
    byUser.userName = QStringLiteral("ADMIN");
    EXPECT_EQ(actions(byUser).size(), 3);
    AuditLog::Filter byAction;
    byAction.action = AuditLog::Action::ReceiptPrinted();
    EXPECT_EQ(actions(byAction), QStringList{AuditLog::Action::ReceiptPrinted()});
    AuditLog::Filter byNumber;
    // "a0" finds both rows for receipt A001, so number matching ignores case and needs only part
    // of the number.
    byNumber.receiptNO = QStringLiteral("a0");
    EXPECT_EQ(actions(byNumber).size(), 2);
    AuditLog::Filter wildcard;
    wildcard.receiptNO = QStringLiteral("%");
    EXPECT_TRUE(actions(wildcard).isEmpty()) << "a % typed is taken literally";
    AuditLog::Filter past;
    past.to = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_TRUE(actions(past).isEmpty());
    AuditLog::Filter today;
    // The window from yesterday to two days ahead holds all four rows written during SetUp.
    today.from = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0));
    today.to = QDateTime(QDate::currentDate().addDays(2), QTime(0, 0));
    EXPECT_EQ(actions(today).size(), 4);
}

TEST_P(AuditLogTest, ARowIsKeptOnlyWithTheWriteItDescribes)
{
    {
        Transaction tx;
        // Append writes through the open transaction, so the rollback removes the row, and with no
        // gap left the chain stays whole.
        AuditLog::Append({AuditLog::Action::ReceiptDeleted(), QStringLiteral("A001"), QString(), QString()});
        // Left without commit: rolled back.
    }
    EXPECT_EQ(AuditLog::List({}).size(), 4);
    EXPECT_TRUE(AuditLog::Verify().whole);
}

TEST_P(AuditLogTest, RowsOfChosenTimesJoinTheChainAsGiven)
{
    AuditLog::Row given;
    given.logTime = QStringLiteral("2015-04-20 23:59:59.999");
    given.userName = QStringLiteral("wangli");
    given.workstation = QStringLiteral("财务室");
    given.action = AuditLog::Action::ReceiptDeleted();
    given.receiptNO = QStringLiteral("A0002");
    given.detail = QStringLiteral("{\"TotalMoney\":\"60.00\"}");
    // AppendRow keeps the given time, user and workstation, but links the row's prevHash to the
    // current last row. List still returns it last, although its time is years before the others.
    AuditLog::AppendRow(given);
    const QList<AuditLog::Row> after = AuditLog::List({});
    ASSERT_EQ(after.size(), 5);
    const AuditLog::Row &last = after.constLast();
    EXPECT_EQ(last.logTime, given.logTime);
    EXPECT_EQ(last.userName, given.userName);
    EXPECT_EQ(last.workstation, given.workstation);
    EXPECT_EQ(last.prevHash, rows.constLast().hash);
    EXPECT_TRUE(AuditLog::Verify().whole);
}

INSTANTIATE_ON_BACKENDS(AuditLogTest);

// A workstation given only the rights README lists: it writes its log rows,
// and can neither change nor remove them, nor lift the guards.
class AuditLogRightsTest : public ::testing::TestWithParam<Backend>
{
};
// The suite may stay uninstantiated, since ServerBackends can be empty on a machine without
// servers.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AuditLogRightsTest);

TEST_P(AuditLogRightsTest, AWorkstationLoginCannotRewriteTheLog)
{
    // A random suffix gives each run its own role name: twelve of the 32 hex digits of a fresh
    // UUID.
    const QString role = QStringLiteral("clerk_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    ExecAdmin(PostgresAdminSettings(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clerk pw'").arg(role));
    {
        TestDatabase db(GetParam());
        // Broad table rights are granted first and then withdrawn from the log alone. The role
        // keeps INSERT and sequence use, which is all that appending a row needs.
        for (const QString &grant :
             {QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO %2").arg(db.settings().database, role),
              QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role),
              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(role),
              QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON tb_AuditLog FROM %1").arg(role),
              QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role)})
            ExecAdmin(db.settings(), grant);
        ConnectionSettings clerk = db.settings();
        clerk.userId = role;
        clerk.password = QStringLiteral("clerk pw");
        ASSERT_TRUE(clerk.save());
        // The Record that follows must succeed using the clerk's saved connection settings.
        AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
        AuditLog::Record({AuditLog::Action::LoggedIn(), QString(), QString(), QString()});
        Database::CloseThreadConnection();
        AppContext::instance().login().clear();
        for (const QString &attack :
             {QStringLiteral("ALTER TABLE tb_AuditLog DISABLE TRIGGER USER"),
              QStringLiteral("update tb_AuditLog set UserName = 'admin'"), QStringLiteral("delete from tb_AuditLog"),
              QStringLiteral("truncate tb_AuditLog"), QStringLiteral("drop table tb_AuditLog")}) {
            SCOPED_TRACE(attack.toStdString());
            // Every attempt, including disabling the user triggers and dropping the table, must
            // throw when run as the clerk.
            EXPECT_THROW(ExecAdmin(clerk, attack), std::runtime_error);
        }
        // The log is read back as the owner through a scoped thread target. The fresh database had
        // no SetUp rows, so exactly one row, the clerk's login, must be there.
        const DataSet rows = [&] {
            const Database::ThreadTarget owner(db.settings());
            return Database::Query(SqlText().line(QStringLiteral(" select UserName from tb_AuditLog")));
        }();
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.value(0, 0).toString(), QStringLiteral("clerk"));
    }
    // The role is dropped only after the inner scope has closed the test database.
    ExecAdmin(PostgresAdminSettings(), QStringLiteral("DROP ROLE %1").arg(role));
}

// Each instance is named by its backend.
INSTANTIATE_TEST_SUITE_P(Servers, AuditLogRightsTest, ::testing::ValuesIn(ServerBackends()),
                         [](const auto &info) { return BackendName(info.param); });

} // namespace

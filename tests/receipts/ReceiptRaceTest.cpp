#include "ReceiptFixture.h"

#include "core/AppError.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "receipts/ReceiptJson.h"
#include "receipts/ReceiptStore.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"

#include <QJsonObject>
#include <QSet>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using namespace TestSupport;

namespace {

using ReceiptRaceTest = ReceiptDatabaseTest;

// Workstations with the same numbering settings save at the same time, each
// on its own connection: every receipt is stored, whole, under a number of
// its own.
TEST_P(ReceiptRaceTest, WorkstationsWithTheSameSettingsNeverShareANumber)
{
    constexpr int Workstations = 3;
    constexpr int SavesEach = 40;
    std::atomic<int> ready{0};
    std::mutex mutex;
    QStringList stored;
    QStringList failures;
    std::atomic<int> renumbered{0};
    std::vector<std::thread> threads;
    ASSERT_EQ(count("tb_ReceiptMain"), 0); // the embedded file exists before the workstations start
    for (int w = 0; w < Workstations; ++w) {
        threads.emplace_back([&, w] {
            MemoryReceiptNumbering numbering({"A", "-1", "0000001"});
            ReceiptStore store;
            ++ready;
            while (ready < Workstations)
                std::this_thread::yield();
            for (int i = 0; i < SavesEach; ++i) {
                ReceiptValues v = sampleReceipt(numbering.compose(), 1 + (i + w) % 3);
                v.remark = QStringLiteral("w%1-%2").arg(w).arg(i);
                try {
                    const auto result = store.saveNew(v, numbering);
                    renumbered += result.renumbered ? 1 : 0;
                    std::lock_guard lock(mutex);
                    stored.append(result.number);
                } catch (const AppError &error) {
                    std::lock_guard lock(mutex);
                    failures.append(error.message());
                }
            }
            Database::CloseThreadConnection();
        });
    }
    for (std::thread &t : threads)
        t.join();

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    ASSERT_EQ(stored.size(), Workstations * SavesEach);
    EXPECT_GT(renumbered.load(), 0); // the workstations did meet on the same numbers
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), stored.size());
    EXPECT_EQ(count("tb_ReceiptMain"), Workstations * SavesEach);
    // Each receipt with exactly its own lines (their amounts add up to its
    // total), and no line without its receipt.
    DataSet partial =
        Database::Query(SqlText()
                            .line(" select a.ReceiptNO from tb_ReceiptMain a")
                            .line(" where a.TotalMoney <> (select coalesce(sum(d.SubTotal), 0) from tb_ReceiptDetail d")
                            .line("                        where d.ReceiptNO = a.ReceiptNO)"));
    EXPECT_EQ(partial.recordCount(), 0);
    DataSet orphans = Database::Query(
        SqlText()
            .line(" select d.ReceiptNO from tb_ReceiptDetail d")
            .line(" where not exists (select 1 from tb_ReceiptMain a where a.ReceiptNO = d.ReceiptNO)"));
    EXPECT_EQ(orphans.recordCount(), 0);
    int remarks =
        Database::Query(SqlText().line(" select count(distinct Remark) from tb_ReceiptMain")).value(0, 0).toInt();
    EXPECT_EQ(remarks, Workstations * SavesEach);
}

// Two workstations, each on its own connection, read the same receipt; one
// writes first. The other's write is refused, and what the first did stays.
TEST_P(ReceiptRaceTest, TheSecondOfTwoWritesToOneReceiptIsRefusedAndUndoesNothing)
{
    const auto onOtherWorkstation = [](const std::function<void()> &work) {
        std::thread([&] {
            work();
            Database::CloseThreadConnection();
        }).join();
    };
    const auto refusedAsChanged = [](const QString &number, const std::function<void()> &write) {
        try {
            write();
            ADD_FAILURE() << "the second write was taken";
        } catch (const AppError &error) {
            EXPECT_EQ(error.message(), ReceiptStore::ChangedElsewhereMessage(number));
        }
    };
    MemoryReceiptNumbering numbering({"A", "-1", "0000001"});
    ReceiptStore here;
    here.saveNew(sampleReceipt("A1504200000001", 3), numbering);
    ReceiptValues changed = sampleReceipt("A1504200000001", 2);
    changed.remark = QStringLiteral("改");

    // A change loaded before the other workstation voided the receipt.
    QString loaded = ReceiptJson::StoredState("A1504200000001");
    onOtherWorkstation([] { ReceiptStore().voidReceipt("A1504200000001", QStringLiteral("写错了")); });
    EXPECT_THROW(here.change("A1504200000001", changed, loaded), AppError) << "a voided receipt stays voided";
    EXPECT_EQ(count("tb_ReceiptMain", "Status = ?", QStringLiteral("作废")), 1);
    EXPECT_EQ(count("tb_ReceiptDetail"), 3);

    // A void decided on before the other workstation printed it.
    here.saveNew(sampleReceipt("A1504200000002", 1), numbering);
    loaded = ReceiptJson::StoredState("A1504200000002");
    onOtherWorkstation([] { ReceiptStore().recordPrint("A1504200000002"); });
    refusedAsChanged("A1504200000002", [&] { here.voidReceipt("A1504200000002", QStringLiteral("作废"), loaded); });
    EXPECT_EQ(count("tb_ReceiptMain", "Status = ?", QStringLiteral("作废")), 1) << "only the first receipt";

    // A change over another workstation's change.
    loaded = ReceiptJson::StoredState("A1504200000002");
    onOtherWorkstation([&] {
        ReceiptValues theirs = sampleReceipt("A1504200000002", 1);
        theirs.remark = QStringLiteral("他们的");
        ReceiptStore().change("A1504200000002", theirs, ReceiptJson::StoredState("A1504200000002"));
    });
    refusedAsChanged("A1504200000002", [&] { here.change("A1504200000002", changed, loaded); });
    const std::optional<QJsonObject> now = ReceiptJson::Stored("A1504200000002");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->value("Remark").toString(), QStringLiteral("他们的"));
    EXPECT_EQ(now->value("PrintCount").toInt(), 1) << "the print stays counted";

    // Loaded afresh, the change goes through.
    here.change("A1504200000002", changed, ReceiptJson::StoredState("A1504200000002"));
    EXPECT_EQ(ReceiptJson::Stored("A1504200000002")->value("Remark").toString(), QStringLiteral("改"));
}

INSTANTIATE_ON_BACKENDS(ReceiptRaceTest);

// The server ends the session in the middle of a save (a trigger makes the
// session terminate itself on the first line insert it sees).
class ConnectionLostTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptDatabaseTest::SetUp();
        execAdmin("CREATE SEQUENCE kill_once");
        execAdmin("CREATE FUNCTION kill_session() RETURNS trigger AS $$ BEGIN "
                  "IF nextval('kill_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
                  "RETURN NEW; END $$ LANGUAGE plpgsql");
        execAdmin("CREATE TRIGGER kill_session BEFORE INSERT ON tb_ReceiptDetail FOR EACH ROW "
                  "EXECUTE FUNCTION kill_session()");
    }
};

TEST_P(ConnectionLostTest, NothingPartialIsStoredAndTryingAgainStoresTheReceiptOnce)
{
    MemoryReceiptNumbering numbering({"A", "-1", "0000001"});
    ReceiptStore once(ReceiptStore::RetryPolicy{1, std::chrono::milliseconds(0), false});
    try {
        once.saveNew(sampleReceipt("A1504200000001", 3), numbering);
        FAIL() << "the save must fail";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.reason(), DatabaseError::Reason::ConnectionLost);
    }
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail"), 0);
    EXPECT_EQ(numbering.settings().beginNum, "0000001");

    // The sequence has moved on: the next attempt goes through, on a new connection.
    execAdmin("SELECT setval('kill_once', 1, false)");
    ReceiptStore retrying; // two tries
    const auto result = retrying.saveNew(sampleReceipt("A1504200000001", 3), numbering);
    EXPECT_EQ(result.number, "A1504200000001");
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_EQ(count("tb_ReceiptDetail"), 3);
    EXPECT_EQ(numbering.settings().beginNum, "0000002");
}

// The server ends the session while it commits (a deferred trigger makes
// the session terminate itself then, once): the transaction is rolled back,
// and the store can only look at what is stored to learn that.
class CommitLostTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptDatabaseTest::SetUp();
        store.saveNew(sampleReceipt("A1504200000001", 3), numbering);
        execAdmin("CREATE SEQUENCE kill_at_commit");
        execAdmin("CREATE FUNCTION kill_at_commit() RETURNS trigger AS $$ BEGIN "
                  "IF nextval('kill_at_commit') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
                  "RETURN NULL; END $$ LANGUAGE plpgsql");
        execAdmin("CREATE CONSTRAINT TRIGGER kill_at_commit AFTER INSERT ON tb_ReceiptDetail "
                  "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION kill_at_commit()");
    }
    MemoryReceiptNumbering numbering{{"A", "-1", "0000001"}};
    ReceiptStore store;
};

// Only a line's remark differs: number, time, total, creator and the count
// of lines are those stored before, and still the change was not stored.
TEST_P(CommitLostTest, AChangeOfTextsAloneIsTriedAgainUntilStored)
{
    ReceiptValues v = sampleReceipt("A1504200000001", 3);
    v.lines[1].remark = QStringLiteral("改过的备注");
    store.change("A1504200000001", v, ReceiptJson::StoredState("A1504200000001"));
    EXPECT_EQ(Database::Query(SqlText().line(" select Remark from tb_ReceiptDetail where [index] = 2"))
                  .value(0, 0)
                  .toString(),
              QStringLiteral("改过的备注"));
    EXPECT_EQ(store.retries(), 1) << "the first commit was lost";
    EXPECT_EQ(AuditLog::List({{}, {}, {}, AuditLog::Action::ReceiptChanged(), {}}).size(), 1);
}

std::vector<Backend> PostgresBackends()
{
    std::vector<Backend> out;
    for (Backend b : Backends())
        if (b == Backend::Pgsql)
            out.push_back(b);
    return out;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ConnectionLostTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommitLostTest);
INSTANTIATE_TEST_SUITE_P(Server, CommitLostTest, ::testing::ValuesIn(PostgresBackends()),
                         [](const auto &info) { return BackendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Server, ConnectionLostTest, ::testing::ValuesIn(PostgresBackends()),
                         [](const auto &info) { return BackendName(info.param); });

} // namespace

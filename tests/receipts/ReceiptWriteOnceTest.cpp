#include "ReceiptFixture.h"

#include "LoopbackListener.h"
#include "RecordingPresenter.h"
#include "receipts/ReceiptStore.h"
#include "receipts/TfrmPrint.h"
#include "storage/Database.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace TestSupport;

namespace {

// A click that arrives while a write of the receipt window waits for the
// server (the connection test processes events for up to three seconds)
// must not write a second time, nor run another write of the window.
class ReceiptWriteOnceTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptDatabaseTest::SetUp();
        ReceiptValues old = sampleReceipt(QStringLiteral("OLD-1"), 1);
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(old);
        ReceiptStore::InsertReceiptLines(old);
        tx.commit();
        window = std::make_unique<TfrmPrint>();
        window->resize(1366, 768);
        window->show();
        ReceiptEntry &e = window->entry();
        e.setCurrentCell(1, ReceiptEntry::ColName);
        e.setCell(1, ReceiptEntry::ColName, QStringLiteral("新货"));
        e.setCurrentCell(1, ReceiptEntry::ColQuantity);
        e.setCell(1, ReceiptEntry::ColQuantity, "2");
        e.setCurrentCell(1, ReceiptEntry::ColPrice);
        e.setCell(1, ReceiptEntry::ColPrice, "3");
        e.recalcAmounts();
        presenter().clear();
    }
    void TearDown() override
    {
        window.reset();
        ReceiptDatabaseTest::TearDown();
    }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }
    // The second actions, each arriving while 添加收据 waits.
    std::vector<std::pair<const char *, std::function<void()>>> secondActions()
    {
        return {
            {"添加收据 again", [this] { button("btnAdd")->click(); }},
            {"删除所有收据, answered 是",
             [this] {
                 presenter().answerNext(true);
                 window->listMenu()->findChild<QAction *>("mnDeleteAllReceipt")->trigger();
             }},
            {"删除选中收据, answered 是",
             [this] {
                 presenter().answerNext(true);
                 window->listMenu()->findChild<QAction *>("mnDeleteReceipt")->trigger();
             }},
        };
    }
    // Points the program at a server on that port, with the rest of the
    // test database's settings; the next access opens a new connection.
    void connectThrough(int port)
    {
        ConnectionSettings s = db->settings();
        s.kind = DatabaseKind::Pgsql;
        s.dataSource = QStringLiteral("127.0.0.1");
        s.port = port;
        if (GetParam() == Backend::Sqlite)
            s.database = QStringLiteral("zelvan");
        ASSERT_TRUE(s.save());
        Database::CloseThreadConnection();
    }
    QStringList stored() const
    {
        const DataSet rows = Database::Query(SqlText().line(" select ReceiptNO from tb_ReceiptMain order by ID"));
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out.append(rows.value(r, 0).toString());
        return out;
    }

    std::unique_ptr<TfrmPrint> window;
};

using ReceiptWriteOnceOnServerTest = ReceiptWriteOnceTest;

// The server holds the first click's connection until the second action
// has come: the receipt is stored once, and nothing else is written.
TEST_P(ReceiptWriteOnceOnServerTest, AClickWhileTheServerIsSlowToAnswerWritesNothingMore)
{
    for (const auto &[second, act] : secondActions()) {
        SCOPED_TRACE(second);
        HeldServer server(db->settings().port);
        connectThrough(server.port());
        bool firstDone = false;
        bool secondCameDuringTheWait = false;
        QTimer::singleShot(0, window.get(), [&] {
            secondCameDuringTheWait = !firstDone;
            // Released from inside whatever waits now: the second action's
            // own wait when it runs, the first click's when it is refused.
            QTimer::singleShot(0, window.get(), [&] { server.release(); });
            act();
        });
        button("btnAdd")->click();
        firstDone = true;
        EXPECT_TRUE(secondCameDuringTheWait);
        ASSERT_TRUE(db->settings().save());
        EXPECT_EQ(stored(), (QStringList{"OLD-1", "A1504200000001"}));
        EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000002") << "advanced once";
        EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Hint).isEmpty()) << "no number was taken";
        EXPECT_TRUE(presenter().questions().isEmpty()) << "the second action asked nothing";

        // As before the next case: the new receipt gone, the line typed again.
        startReceiptsOver(QStringLiteral("OLD-1"));
        setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001"));
        window->model().LoadReceiptList();
        window->entry().reset();
        window->entry().composeNumber();
        window->entry().setCurrentCell(1, ReceiptEntry::ColPrice);
        window->entry().setCell(1, ReceiptEntry::ColName, QStringLiteral("新货"));
        window->entry().setCell(1, ReceiptEntry::ColQuantity, "2");
        window->entry().setCell(1, ReceiptEntry::ColPrice, "3");
        window->entry().recalcAmounts();
        presenter().clear();
    }
}

// A server that never answers: the first click fails after the time-out,
// the click that came meanwhile is not run at all, and once the database is
// back one click stores the receipt once.
TEST_P(ReceiptWriteOnceTest, AClickWhileTheServerDoesNotAnswerIsNotRunAgain)
{
    HangingListener server;
    connectThrough(server.port());
    bool firstDone = false;
    bool secondCameDuringTheWait = false;
    QTimer::singleShot(0, window.get(), [&] {
        secondCameDuringTheWait = !firstDone;
        button("btnAdd")->click();
    });
    button("btnAdd")->click();
    firstDone = true;
    EXPECT_TRUE(secondCameDuringTheWait);
    const QStringList errors = presenter().texts(MessagePresenter::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << "one write, one failure: " << errors.join(" | ").toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("收据没有保存"))) << errors[0].toStdString();
    EXPECT_EQ(window->entry().cell(1, ReceiptEntry::ColName), QStringLiteral("新货")) << "kept for the next try";

    ASSERT_TRUE(db->settings().save());
    button("btnAdd")->click();
    EXPECT_EQ(stored(), (QStringList{"OLD-1", "A1504200000001"}));
}

INSTANTIATE_ON_BACKENDS(ReceiptWriteOnceTest);
INSTANTIATE_TEST_SUITE_P(Servers, ReceiptWriteOnceOnServerTest, ::testing::ValuesIn(ServerBackends()),
                         [](const auto &info) { return BackendName(info.param); });
// Without a server to run on (a workstation's own run without PostgreSQL;
// CI always has one) the server cases have nothing to run on.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReceiptWriteOnceOnServerTest);

} // namespace

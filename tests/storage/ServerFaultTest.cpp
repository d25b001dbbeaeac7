/*
 * Tests how the database layer behaves when a server fails. timedTest runs one connection test
 * while a 50 ms timer counts the events processed meanwhile. With it the tests check that a closed
 * port fails fast, that a silent listener fails only after the time-out while events go on, and
 * that a typed key waits until the test is over. Other tests check that ADOHelper operations
 * return neutral results without messages against a closed server, and that a dropped Postgres
 * connection is reconnected for reads but reported once for writes. SQL Server connection strings
 * and stored passwords are covered too.
 */
#include "LoopbackListener.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/MssqlDialect.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

using namespace TestSupport;

namespace {

struct Timed {
    bool result;
    qint64 ms;
    int ticks; // events the caller processed while waiting
};

// The ticker's timeouts fire only if an event loop runs inside TestConnection, so ticks show
// whether waiting kept events flowing. A 1-second wait at 50 ms gives about 20 ticks; the tests
// ask for at least 10.
Timed timedTest(int seconds, const ConnectionSettings &settings)
{
    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    const bool result = Database::TestConnection(seconds, settings);
    return {result, clock.elapsed(), ticks};
}

} // namespace

class ServerFaultTest : public ::testing::TestWithParam<DatabaseKind>
{
};

TEST_P(ServerFaultTest, ClosedPortFailsAtOnce)
{
    const Timed t = timedTest(3, ClosedServer(GetParam()));
    EXPECT_FALSE(t.result);
    // The time-out is 3 seconds, so finishing under 2 seconds shows a refused connection fails
    // without waiting it out.
    EXPECT_LT(t.ms, 2000);
}

TEST_P(ServerFaultTest, SilentServerFailsAfterTheTimeOutWhileEventsGoOn)
{
    HangingListener listener;
    const Timed t = timedTest(1, ServerAt(GetParam(), listener.port()));
    EXPECT_FALSE(t.result);
    // A window around the 1-second time-out: not before it, and not far past it.
    EXPECT_GE(t.ms, 900);
    EXPECT_LT(t.ms, 2500);
    EXPECT_GE(t.ticks, 10);
}

// A key the user types while the connection test waits for a silent server
// reaches no window until the test is over, so no handler runs again inside
// the one that started the test; it is delivered afterwards, not lost.
TEST_P(ServerFaultTest, TheUsersKeysWaitUntilTheTestIsOver)
{
    HangingListener listener;
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    QString typedDuringTheTest = QStringLiteral("(not typed)");
    // The key is posted at 100 ms and the text is read about 200 ms later, both well inside the
    // 1-second wait, so an empty text there means the key was held back.
    QTimer::singleShot(100, &edit, [&] {
        // As the platform hands over a typed key: queued for the event loop.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QTimer::singleShot(200, &edit, [&] { typedDuringTheTest = edit.text(); });
    });
    const Timed t = timedTest(1, ServerAt(GetParam(), listener.port()));
    EXPECT_FALSE(t.result);
    EXPECT_GE(t.ticks, 10);
    EXPECT_EQ(typedDuringTheTest, QString());
    // Once the test has returned, one pass of the event loop delivers the held key, so it was not
    // dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

TEST_P(ServerFaultTest, EveryOperationGivesItsNeutralResultWithoutAMessage)
{
    ProgramFolder folder;
    // The saved closed-server settings become the configuration ADOHelper reads from the program
    // folder.
    ASSERT_TRUE(ClosedServer(GetParam()).save());
    RecordingPresenter::current().clear();

    EXPECT_FALSE(ADOHelper::TestConnection(3));
    DataSet query;
    ADOHelper::GetQuery(query, SqlText().line(" select * from tb_User"));
    EXPECT_FALSE(query.isOpen());
    // A data set that never opened throws on recordCount instead of reporting zero rows.
    EXPECT_THROW(query.recordCount(), ClosedDataSetError);
    EXPECT_FALSE(ADOHelper::ExecSql(SqlText().line(" delete from tb_User")));
    EXPECT_FALSE(ADOHelper::Exists("tb_User", "UserName", "admin"));
    EXPECT_FALSE(ADOHelper::GetColumnList(SqlText().line(" select UserName from tb_User")).has_value());
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerFaultTest, ::testing::Values(DatabaseKind::Pgsql, DatabaseKind::Mssql),
                         [](const auto &info) { return ConnectionSettings::kindName(info.param).toStdString(); });

TEST(MssqlConnectionString, ValuesAreBracedSoSeparatorsInAPasswordSurvive)
{
    ConnectionSettings s = ServerAt(DatabaseKind::Mssql, 1433);
    s.dataSource = QStringLiteral("db.office");
    s.database = QStringLiteral("收据");
    s.password = QStringLiteral("a;b}c=d{");
    const QString cs = MssqlDialect().connectionString(s, 3);
    // Values are wrapped in braces, so the ";" and "=" of the password stay part of it.
    EXPECT_TRUE(cs.contains(QStringLiteral(";PWD={a;b}c=d{};"))) << cs.toStdString();
    // FreeTDS cannot take "};" inside a value: refused, never passed on.
    s.password = QStringLiteral("x};SERVER=elsewhere;");
    // A value holding "};" makes connectionString throw, and TestConnection with it returns false
    // instead of throwing.
    EXPECT_THROW(MssqlDialect().connectionString(s, 3), ConversionError);
    EXPECT_FALSE(Database::TestConnection(1, s));
    // These checks use the string built from the first password.
    EXPECT_TRUE(cs.contains(QStringLiteral(";DATABASE={收据};")));
    EXPECT_TRUE(cs.contains(QStringLiteral("SERVER={db.office}")));
    EXPECT_TRUE(cs.contains(QStringLiteral("PORT=1433")));
    EXPECT_TRUE(cs.contains(QStringLiteral("UID={clerk}")));
}

TEST(MssqlConnectionString, EmptyConfigurationGivesEmptyValues)
{
    ProgramFolder folder; // no Config.ini at all: SQL Server with empty settings
    const QString cs = ADOHelper::GetConnString("mssql");
    EXPECT_TRUE(cs.contains(QStringLiteral("SERVER={};")));
    EXPECT_TRUE(cs.contains(QStringLiteral("UID={};PWD={};")));
    EXPECT_FALSE(ADOHelper::TestConnection(3));
}

TEST(StoredPassword, BlanksOnlyIsNotDecrypted)
{
    ProgramFolder folder;
    IniHelper::WriteIniString("Main", "DatabaseKind", "pgsql");
    IniHelper::WriteIniString("pgsql", "Password", "   ");
    RecordingPresenter::current().clear();
    // A password of blanks only loads as empty and raises no message.
    EXPECT_EQ(ConnectionSettings::load().password, "");
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
    ConnectionSettings s = ConnectionSettings::load();
    s.password = QStringLiteral("pa;ss");
    ASSERT_TRUE(s.save());
    // The saved password does not appear as typed in the ini file, yet it loads back unchanged.
    EXPECT_FALSE(IniHelper::ReadIniString("pgsql", "Password", "").contains("pa;ss"));
    EXPECT_EQ(ConnectionSettings::load().password, "pa;ss");
}

// A real server that drops the connection between two calls.
class DroppedConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        db = std::make_unique<TestDatabase>(Backend::Pgsql);
    }
    static qint64 backendPid()
    {
        // pg_backend_pid names the server process behind the thread's connection; a different
        // value means a new connection was made.
        return Database::Query(SqlText().line(" select pg_backend_pid()")).value(0, 0).toLongLong();
    }
    void dropConnections()
    {
        // Terminating every backend on the test database through a separate admin connection drops
        // the program's connection without it knowing.
        ExecAdmin(PostgresAdminSettings(),
                  QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = '%1'")
                      .arg(db->settings().database));
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(DroppedConnectionTest, HealthyConnectionIsReused)
{
    const qint64 pid = backendPid();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(backendPid(), pid);
}

TEST_F(DroppedConnectionTest, ReadAfterADropReconnectsWithoutAMessage)
{
    const qint64 pid = backendPid();
    dropConnections();
    DataSet users;
    ADOHelper::GetQuery(users, SqlText().line(" select * from tb_User"));
    ASSERT_TRUE(users.isOpen()) << RecordingPresenter::current().failureReports().join("|").toStdString();
    EXPECT_EQ(users.recordCount(), 1);
    EXPECT_NE(backendPid(), pid);
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_F(DroppedConnectionTest, WriteAfterADropIsReportedAndTheNextOneWorks)
{
    backendPid();
    dropConnections();
    // The first write after the drop fails with one failure report naming ExecSql. The next insert
    // succeeds, and only "b" is stored, so the failed insert left no row.
    EXPECT_FALSE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_Payee (Name) values (?)", {"a"})));
    ASSERT_EQ(RecordingPresenter::current().failureReports().size(), 1);
    EXPECT_TRUE(RecordingPresenter::current().failureReports().first().startsWith(QStringLiteral("函数名：ExecSql\r")));
    EXPECT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_Payee (Name) values (?)", {"b"})));
    const auto names = ADOHelper::GetColumnList(SqlText().line(" select Name from tb_Payee"));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, QStringList{"b"});
}

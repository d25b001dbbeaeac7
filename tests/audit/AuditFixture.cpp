/*
 * Builds the starting state each audit test shares. SetUp opens a fresh test database for the
 * backend parameter, fixes the clock and logs in. It then adds two accounts, appends six log rows
 * through appendAt and reads them back into `written`. TearDown clears the login and the clock
 * before dropping the database. tamperWithLog needs `db`, so it only works between SetUp and
 * TearDown.
 */
#include "AuditFixture.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "storage/Database.h"

using namespace TestSupport;

RecordingPresenter &AuditDatabaseTest::presenter()
{
    return RecordingPresenter::current();
}

void AuditDatabaseTest::logInAs(const QString &user, const QString &power)
{
    AppContext::instance().login().logIn(user, power);
}

void AuditDatabaseTest::SetUp()
{
    presenter().clear();
    // AddAccount and appendAt below write into this database, so it has to be created before them.
    db = std::make_unique<TestDatabase>(GetParam());
    AppContext::instance().setClock(&clock);
    logInAs(QStringLiteral("admin"), QStringLiteral("管理员"));
    AddAccount({QStringLiteral("wangli"), QStringLiteral("王丽"), QString(), QStringLiteral("管理员")});
    AddAccount({QStringLiteral("zhangsan"), QStringLiteral("张三"), QString()});

    // Rows 0 and 1 lie a millisecond either side of the midnight that starts 20 March, a month
    // before the clock's day, so range tests can see exactly where a whole day begins.
    appendAt(QStringLiteral("2015-03-19 23:59:59.999"), QStringLiteral("admin"), AuditLog::Action::LoggedIn());
    appendAt(QStringLiteral("2015-03-20 00:00:00.000"), QStringLiteral("admin"), AuditLog::Action::ReceiptCreated(),
             QStringLiteral("A0001"), QStringLiteral("{\"TotalMoney\":\"12.50\"}"));
    appendAt(QStringLiteral("2015-04-01 08:00:00.000"), QStringLiteral("wangli"), AuditLog::Action::ReceiptPrinted(),
             QStringLiteral("A0001"));
    // The user "Wangli" and the number "a0002" differ only in case from values in other rows,
    // which gives the case-insensitive conditions something to match.
    appendAt(QStringLiteral("2015-04-10 09:00:00.000"), QStringLiteral("Wangli"), AuditLog::Action::ReceiptDeleted(),
             QStringLiteral("a0002"),
             QStringLiteral("{\"ReceiptNO\":\"a0002\",\"PayUnit\":\"城南小学\",\"Remark\":\"第一行\\r\\n第二行\"}"));
    appendAt(QStringLiteral("2015-04-20 23:59:59.999"), QStringLiteral("zhangsan"), AuditLog::Action::LoginFailed(),
             QString(), QStringLiteral("密码错误\r\n已锁定"));
    appendAt(QStringLiteral("2015-04-21 00:00:00.000"), QStringLiteral("admin"), AuditLog::Action::ReceiptCreated(),
             QStringLiteral("A0003"));
    // An empty condition list reads the whole log. A fatal failure in SetUp skips the test body,
    // so no test runs on a log that is not six rows or whose chain is not whole.
    written = AuditLog::List({});
    ASSERT_EQ(written.size(), 6);
    ASSERT_TRUE(AuditLog::Verify().whole);
}

void AuditDatabaseTest::TearDown()
{
    AppContext::instance().login().clear();
    // AppContext must not keep a pointer to `clock`, which is destroyed with the fixture.
    AppContext::instance().setClock(nullptr);
    db.reset();
}

void AuditDatabaseTest::appendAt(const QString &logTime, const QString &user, const QString &action,
                                 const QString &receiptNO, const QString &detail)
{
    AuditLog::Row row;
    row.logTime = logTime;
    row.userName = user;
    row.workstation = QStringLiteral("前台-01");
    row.action = action;
    row.receiptNO = receiptNO;
    row.detail = detail;
    AuditLog::AppendRow(row);
}

void AuditDatabaseTest::tamperWithLog(const QString &statement)
{
    TamperWithLog(db->settings(), statement);
}

/*
 * Tests login on each database backend: checking name and password against the stored accounts,
 * filling the login's name list, keeping an earlier login, and failing when the database is
 * unreachable. The fixture clears the shared login state and the recording presenter, then opens a
 * fresh test database. It adds one active and one disabled account beside the admin account the
 * database already holds. Every result is read back through AppContext's login state, so each case
 * clears it first. A last test, without the fixture, checks the program's fixed texts.
 */
#include "app/LoginModel.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/TfrmLogin.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "masterdata/UserModel.h"
#include "storage/Database.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

const QString Admin = QStringLiteral("管理员");
const QString Ordinary = QStringLiteral("普通用户");
const QString Active = QStringLiteral("有效");
const QString Disabled = QStringLiteral("失效");

// INSTANTIATE_ON_BACKENDS at the end of the file runs every TEST_P of this fixture once for each
// Backend.
class LoginModelTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().clear();
        db = std::make_unique<TestDatabase>(GetParam());
        AddAccount({QStringLiteral("Clerk"), QStringLiteral("Clerk"), QStringLiteral("secret"), Ordinary, Active});
        // The disabled account's password is its name, so when "gone"/"gone" is refused, that can
        // only be because of its status.
        AddAccount({QStringLiteral("gone"), QStringLiteral("gone"), QStringLiteral("gone"), Ordinary, Disabled});
    }
    void TearDown() override
    {
        db.reset();
        AppContext::instance().login().clear();
    }
    // Picks which expected column of a LoginCase applies, since the two databases compare names
    // with different regard to case.
    bool sqlite() const { return GetParam() == Backend::Sqlite; }
    std::unique_ptr<TestDatabase> db;
};

struct LoginCase {
    const char *what;
    QString name;
    QString password;
    // Expected stored name on success; empty: refused. The case of the name
    // follows the database: the embedded file compares without regard to
    // case, PostgreSQL exactly.
    QString sqliteUser;
    QString pgsqlUser;
};

TEST_P(LoginModelTest, ChecksNameAsTypedAndPasswordTrimmed)
{
    // The last three cases put quotes, comments and a second statement into the fields; each must
    // be refused, and the check after the loop shows the accounts were left as they were.
    const QList<LoginCase> cases{
        {"admin with the initial empty password", QStringLiteral("admin"), QString(), QStringLiteral("admin"),
         QStringLiteral("admin")},
        {"blanks around the password are dropped", QStringLiteral("admin"), QStringLiteral("   "),
         QStringLiteral("admin"), QStringLiteral("admin")},
        {"wrong password", QStringLiteral("admin"), QStringLiteral("x"), {}, {}},
        {"name is not trimmed", QStringLiteral(" admin"), QString(), {}, {}},
        {"ordinary user, padded password", QStringLiteral("Clerk"), QStringLiteral(" secret\t"),
         QStringLiteral("Clerk"), QStringLiteral("Clerk")},
        {"password case matters", QStringLiteral("Clerk"), QStringLiteral("SECRET"), {}, {}},
        {"name case as the database compares",
         QStringLiteral("CLERK"),
         QStringLiteral("secret"),
         QStringLiteral("Clerk"),
         {}},
        {"disabled account with its right password", QStringLiteral("gone"), QStringLiteral("gone"), {}, {}},
        {"unknown name", QStringLiteral("nobody"), QString(), {}, {}},
        {"quote and comment in the name", QStringLiteral("admin' --"), QString(), {}, {}},
        {"always-true condition in both fields", QStringLiteral("' or '1'='1"), QStringLiteral("' or '1'='1"), {}, {}},
        {"statement in the name", QStringLiteral("admin'; delete from tb_User; --"), QString(), {}, {}},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A refused login keeps the earlier one (see RefusedLoginKeepsEarlierLogin), so without
        // this clear a refusal would still show the previous case's user.
        AppContext::instance().login().clear();
        const QString expected = sqlite() ? c.sqliteUser : c.pgsqlUser;
        // The returned flag must match whether a name is expected: "CLERK"/"secret" expects
        // "Clerk" on SQLite, so the result is true and the user is "Clerk"; on PostgreSQL the
        // expected name is empty, so the result is false and no user is logged in.
        EXPECT_EQ(LoginModel::LogIn(c.name, c.password), !expected.isEmpty());
        EXPECT_EQ(AppContext::instance().login().userName(), expected);
        if (!expected.isEmpty()) {
            // Only the account named admin holds administrator power here; Clerk was added as an
            // ordinary user.
            EXPECT_EQ(AppContext::instance().login().power(), expected == QLatin1String("admin") ? Admin : Ordinary);
        }
    }
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
    // Nothing typed into the fields changed the accounts.
    EXPECT_EQ(LoginModel::ActiveUserNames().value_or(QStringList()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("Clerk")}));
}

// The account window and the login trim a password by one rule: what a
// Chinese input method or a paste puts around it is kept or dropped alike.
TEST_P(LoginModelTest, APasswordSetInTheAccountWindowLogsIn)
{
    const struct {
        const char *name;
        QString typed;
    } cases[] = {
        {"ime1", QStringLiteral("\u3000pw\u3000")}, // full-width blanks belong to the password
        {"ime2", QStringLiteral("\u3000")},
        {"paste", QStringLiteral(" pw\t\r\n")},
        {"chinese", QStringLiteral("密码\u00a0")},
    };
    // The account model is opened for admin with administrator power, as the account window would
    // be, so that add() may create accounts.
    AppContext::instance().login().logIn(QStringLiteral("admin"), Admin);
    UserModel accounts;
    accounts.show(QStringLiteral("admin"), Admin);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same typed text goes into both the password and its confirmation so that they match;
        // the case's name serves as both the user name and the real name.
        accounts.input() = {
            QString::fromLatin1(c.name), QString::fromLatin1(c.name), c.typed, c.typed, Ordinary, Active};
        accounts.add();
        // Clearing the login first lets the following userName check reflect this case's login
        // alone.
        AppContext::instance().login().clear();
        EXPECT_TRUE(LoginModel::LogIn(QString::fromLatin1(c.name), c.typed));
        EXPECT_EQ(AppContext::instance().login().userName(), QString::fromLatin1(c.name));
    }
    // Blanks of code 32 and below are no part of it; others are.
    AppContext::instance().login().clear();
    // "paste" was stored from " pw\t\r\n", whose surrounding characters are all code 32 or below,
    // so plain "pw" matches; "ime1" kept its U+3000 blanks, so plain "pw" is refused.
    EXPECT_TRUE(LoginModel::LogIn("paste", "pw"));
    EXPECT_FALSE(LoginModel::LogIn("ime1", "pw"));
}

TEST_P(LoginModelTest, RefusedLoginKeepsEarlierLogin)
{
    ASSERT_TRUE(LoginModel::LogIn(QStringLiteral("Clerk"), QStringLiteral("secret")));
    EXPECT_FALSE(LoginModel::LogIn(QStringLiteral("admin"), QStringLiteral("wrong")));
    EXPECT_EQ(AppContext::instance().login().userName(), QStringLiteral("Clerk"));
    // Power stayed Clerk's ordinary power rather than becoming admin's, so the refused attempt
    // changed nothing.
    EXPECT_FALSE(AppContext::instance().login().isAdministrator());
}

TEST_P(LoginModelTest, ActiveNamesFillListOrLeaveItAlone)
{
    QComboBox list;
    list.setEditable(true);
    // Only the two active accounts are listed, admin before Clerk, and the first is selected; the
    // disabled "gone" does not appear.
    MyHelper::LoadActiveUserNames(&list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), QStringLiteral("admin"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("Clerk"));
    EXPECT_EQ(list.currentIndex(), 0);

    // No active account at all: the list keeps what it had.
    Database::Exec(SqlText().line(QStringLiteral(" update tb_User set Status = ?"), {Disabled}));
    // The list is cleared and refilled by hand so that the check below can see whether
    // LoadActiveUserNames leaves it alone.
    list.clear();
    list.addItem(QStringLiteral("typed before"));
    MyHelper::LoadActiveUserNames(&list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemText(0), QStringLiteral("typed before"));
    // With admin disabled by the update above, its initial empty password no longer logs in.
    EXPECT_FALSE(LoginModel::LogIn(QStringLiteral("admin"), QString()));
}

TEST_P(LoginModelTest, UnreachableDatabaseEndsTheLoginWithTheClosedDataSetError)
{
    // Points the stored connection settings at a server that cannot be reached, so the next
    // database access fails to connect.
    ASSERT_TRUE(ClosedServer().save());
    // An unreachable database ends the login with an exception rather than a false result;
    // ActiveUserNames gives no value at all, unlike an empty list, so the two outcomes stay
    // distinguishable.
    EXPECT_THROW(LoginModel::LogIn(QStringLiteral("admin"), QString()), ClosedDataSetError);
    EXPECT_FALSE(LoginModel::ActiveUserNames().has_value());
    EXPECT_FALSE(AppContext::instance().login().isLoggedIn());
    // Unreachable is not a statement failure: no failure report.
    EXPECT_TRUE(RecordingPresenter::current().failureReports().isEmpty());
}

TEST(LoginModelTexts, StatusTextAndMessagesAreTheProgramsOwn)
{
    // The name and the power are separated by three spaces.
    EXPECT_EQ(LoginModel::StatusText(QStringLiteral("admin"), Admin), QStringLiteral("当前用户: admin   权限: 管理员"));
    // The lines of this message are separated by bare \r characters, with a blank line after the
    // first.
    EXPECT_EQ(LoginModel::FailureMessage(),
              QStringLiteral("登录失败，可能存在以下原因：\r\r1、用户名或密码错误；\r2、帐号失效。"));
    EXPECT_EQ(LoginModel::UnreachableMessage(), QStringLiteral("无法连接 SQL Server 数据库！"));
}

INSTANTIATE_ON_BACKENDS(LoginModelTest);

} // namespace

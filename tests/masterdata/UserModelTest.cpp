/*
 * Tests UserModel, the account window, on the master-data fixture, with boss and clerk added in
 * SetUp next to the admin account the table already holds. show(user, power) takes the login and
 * reads the list, select(row) turns the clicked account into the control states that login allows,
 * and add, update, remove and clean act on the inputs reached through input(). The tests compare
 * those states through Controls and read tb_User back through stored. They check that passwords
 * are kept only as MD5 digests of the trimmed text, that admin keeps its permission and status
 * whoever asks, and that disabled actions leave the table unchanged.
 */
#include "masterdata/UserModel.h"
#include "MasterDataFixture.h"
#include "masterdata/UserHelper.h"
#include "storage/MD5Helper.h"

namespace {

// Permission and status texts as stored in tb_User; the model's inputs and rows carry the same
// texts.
const QString Admin = QStringLiteral("管理员");
const QString Ordinary = QStringLiteral("普通用户");
const QString Active = QStringLiteral("有效");
const QString Inactive = QStringLiteral("失效");

struct StoredUser {
    QString realName, pwd, power, status;
};

// Looks an account up by its exact user name through a bound parameter and returns std::nullopt
// when no row matches, so it also serves as an existence check.
std::optional<StoredUser> stored(const QString &userName)
{
    DataSet rows = Database::Query(
        SqlText().line(" select RealName, PWD, Power, Status from tb_User where UserName = ?", {userName}));
    if (rows.recordCount() == 0)
        return std::nullopt;
    return StoredUser{rows.field(0).asString(), rows.field(1).asString(), rows.field(2).asString(),
                      rows.field(3).asString()};
}

// Only a null realName takes the default of the user name plus 姓名, which gives boss the full name
// the duplicate check later compares against; the stored password is the digest of the name plus
// -pw.
void addUser(const QString &name, const QString &power, const QString &status = QStringLiteral("有效"),
             const QString &realName = QString())
{
    ASSERT_TRUE(MyHelper::InsertUser(name, realName.isNull() ? name + QStringLiteral("姓名") : realName,
                                     MD5Helper::MD5String(name + "-pw"), power, status));
}

// Returns the first row with exactly this user name, or std::nullopt, which select treats like the
// caption row.
std::optional<UserRow> row(const UserModel &m, const QString &userName)
{
    for (const UserRow &r : m.rows())
        if (r.userName == userName)
            return r;
    return std::nullopt;
}

// The five enable flags as one value; the defaulted == and the stream operator let EXPECT_EQ
// compare and print them all at once.
struct Controls {
    bool add, update, del, userName, lists;
    bool operator==(const Controls &) const = default;
};

Controls controls(const UserModel &m)
{
    return {m.addEnabled(), m.updateEnabled(), m.deleteEnabled(), m.userNameEnabled(), m.listsEnabled()};
}

std::ostream &operator<<(std::ostream &os, const Controls &c)
{
    return os << "add " << c.add << " update " << c.update << " delete " << c.del << " userName " << c.userName
              << " lists " << c.lists;
}

} // namespace

class UserModelTest : public MasterDataTest
{
protected:
    // Both accounts are added after the base SetUp; with admin already present the list holds
    // three rows.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addUser(QStringLiteral("boss"), Admin);
        addUser(QStringLiteral("clerk"), Ordinary);
    }
};

TEST_P(UserModelTest, ControlStatesFollowTheStateTable)
{
    UserModel m;
    // Before any showing no action is enabled, while the user name box and the lists start
    // enabled.
    EXPECT_EQ(controls(m), (Controls{false, false, false, true, true})) << "created: no rights before a showing";

    m.show(QStringLiteral("clerk"), Ordinary);
    EXPECT_EQ(controls(m), (Controls{false, false, false, true, true})) << "shown to an ordinary user";
    m.show(QString(), QString());
    EXPECT_FALSE(m.addEnabled()) << "nobody logged in";
    // Only an administrator login enables add.
    m.show(QStringLiteral("boss"), Admin);
    EXPECT_EQ(controls(m), (Controls{true, false, false, true, true}));

    // boss clicking an ordinary account gets update, delete and the lists, while the user name box
    // locks.
    m.select(row(m, "clerk"));
    EXPECT_EQ(controls(m), (Controls{false, true, true, false, true}));
    // admin's row, seen by another administrator, locks everything, and a later click on nothing
    // keeps that state.
    m.select(row(m, "admin"));
    EXPECT_EQ(controls(m), (Controls{false, false, false, false, false}));
    m.select(std::nullopt);
    EXPECT_EQ(controls(m), (Controls{false, false, false, false, false})) << "the caption row changes nothing";
    // A repeated show turns add back on but leaves the user name box and lists as the last
    // selection set them.
    m.show(QStringLiteral("boss"), Admin);
    EXPECT_EQ(controls(m), (Controls{true, false, false, false, false})) << "a show sets only add";

    m.select(row(m, "clerk"));
    m.input().password = QStringLiteral("a");
    m.input().confirmation = QStringLiteral("b");
    // The mismatched passwords are refused, and the states the selection set stay as they were.
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 两次输入的密码不相同！"));
    EXPECT_EQ(controls(m), (Controls{false, true, true, false, true})) << "a failure changes nothing";

    // clean resets the controls and the inputs, with Admin and Active as the default permission
    // and status.
    m.clean();
    EXPECT_EQ(controls(m), (Controls{true, false, false, true, true})) << "reset";
    EXPECT_EQ(m.input().power, Admin);
    EXPECT_EQ(m.input().status, Active);
    EXPECT_TRUE(m.input().password.isEmpty() && m.input().userName.isEmpty());

    // For an ordinary login clean leaves add off; his own row allows update only, with the lists
    // locked, and another row allows nothing.
    m.show(QStringLiteral("clerk"), Ordinary);
    m.clean();
    EXPECT_EQ(controls(m), (Controls{false, false, false, true, true})) << "reset for an ordinary user";
    m.select(row(m, "clerk"));
    EXPECT_EQ(controls(m), (Controls{false, true, false, false, false}));
    m.select(row(m, "boss"));
    EXPECT_EQ(controls(m), (Controls{false, false, false, false, false}));
}

TEST_P(UserModelTest, AddChecksInOrderAndStoresTheDigestOfTheTrimmedPassword)
{
    UserModel m;
    m.show(QStringLiteral("admin"), Admin);
    struct Step {
        QString userName, realName, password, confirmation, hint;
    };
    // The steps follow the order of the checks: a blank user name, differing passwords, a user
    // name taken ignoring case, a full name taken ignoring case, then a success where " secret "
    // and "secret" match once trimmed.
    const Step steps[] = {
        {"  ", QStringLiteral("新人"), "x", "y", QStringLiteral("提示: 用户名不能为空！")},
        {"new", QStringLiteral("新人"), "x", "y", QStringLiteral("提示: 两次输入的密码不相同！")},
        {"CLERK", QStringLiteral("新人"), "x", "x", QStringLiteral("提示: 用户名已存在！")},
        {"new", QStringLiteral("BOSS姓名"), "x", "x", QStringLiteral("提示: 真实姓名已存在！")},
        {"new", QStringLiteral("新人"), " secret ", "secret", QStringLiteral("提示: 增加成功！")},
    };
    for (const Step &s : steps) {
        m.input().userName = s.userName;
        m.input().realName = s.realName;
        m.input().password = s.password;
        m.input().confirmation = s.confirmation;
        m.input().power = Ordinary;
        m.input().status = Inactive;
        m.add();
        EXPECT_EQ(m.lastHint(), s.hint);
    }
    // The digest is of the trimmed password, and the permission and status are stored as picked;
    // success resets the controls, empties the password and reloads the list with the new row.
    const std::optional<StoredUser> u = stored("new");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->pwd, MD5Helper::MD5String("secret"));
    EXPECT_EQ(u->power, Ordinary);
    EXPECT_EQ(u->status, Inactive);
    EXPECT_EQ(controls(m), (Controls{true, false, false, true, true}));
    EXPECT_TRUE(m.input().password.isEmpty());
    EXPECT_TRUE(row(m, "new").has_value());

    // An empty full name is refused once another account has one.
    m.input() = {"a1", "", "", "", Admin, Active};
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加成功！"));
    // The brace order follows the fields set one by one above: user name, full name, password,
    // confirmation, permission, status. A blank full name trims to the empty one a1 already holds
    // and is refused.
    m.input() = {"a2", " ", "", "", Admin, Active};
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 真实姓名已存在！"));
    // An empty password is accepted and stored as the digest of an empty string.
    EXPECT_EQ(stored("a1")->pwd, MD5Helper::MD5String(QString()));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(UserModelTest, OnlyAnAdministratorAdds)
{
    UserModel m;
    // Ordinary, empty or unknown permission text: add writes no account.
    for (const QString &power : {Ordinary, QString(), QStringLiteral("超级")}) {
        m.show(QStringLiteral("clerk"), power);
        m.input() = {"intruder", QStringLiteral("某人"), "", "", Admin, Active};
        m.add();
        EXPECT_FALSE(stored("intruder"));
    }
}

// The rights come from the login before the list is read; a list that
// cannot be read leaves every right closed, and a later showing as an
// ordinary user never inherits an administrator's.
TEST_P(UserModelTest, AFailedShowingLeavesEveryRightClosed)
{
    UserModel m;
    // The states of a model that has shown nothing yet.
    const Controls closed{false, false, false, true, true};
    EXPECT_EQ(controls(m), closed) << "before any showing";
    makeUnreachable();
    for (const QString &power : {Ordinary, Admin}) {
        SCOPED_TRACE(power.toStdString());
        // show throws once the database is unreachable, and the controls stay closed even for an
        // administrator login, so the add that follows runs with no rights.
        EXPECT_ANY_THROW(m.show(QStringLiteral("clerk"), power));
        EXPECT_EQ(controls(m), closed);
        m.input() = {"intruder", QStringLiteral("某人"), "", "", Admin, Active};
        m.add();
    }
    // Drops what the failed showings left with the presenter before the test ends.
    presenter().clear();
}

TEST_P(UserModelTest, AnUpdateKeepsTheNameAndWhatTheRulesProtect)
{
    UserModel m;
    m.show(QStringLiteral("clerk"), Ordinary);
    m.select(row(m, "clerk"));
    m.input().userName = QStringLiteral("renamed");
    m.input().realName = QStringLiteral("  新名字 ");
    m.input().password = QStringLiteral("pw2");
    m.input().confirmation = QStringLiteral(" pw2");
    m.input().power = Admin; // the lists are disabled: ignored
    m.input().status = Inactive;
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改成功！"));
    // Stored under clerk: the user name input is not applied, the full name and password are
    // trimmed, and permission and status stay Ordinary and Active.
    std::optional<StoredUser> u = stored("clerk");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->realName, QStringLiteral("新名字"));
    EXPECT_EQ(u->pwd, MD5Helper::MD5String("pw2"));
    EXPECT_EQ(u->power, Ordinary);
    EXPECT_EQ(u->status, Active);
    EXPECT_FALSE(stored("renamed"));

    // Both password fields empty: the password stays as it was.
    m.select(row(m, "clerk"));
    // After the reselect both password fields are empty, so the stored digest is kept and only the
    // full name changes.
    m.input().realName = QStringLiteral("又一个名字");
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改成功！"));
    EXPECT_EQ(stored("clerk")->pwd, MD5Helper::MD5String("pw2"));
    EXPECT_EQ(stored("clerk")->realName, QStringLiteral("又一个名字"));

    // An administrator manages the ordinary account.
    m.show(QStringLiteral("boss"), Admin);
    // Under an administrator login the lists are enabled for clerk, so the new permission and
    // status are applied.
    m.select(row(m, "clerk"));
    m.input().power = Admin;
    m.input().status = Inactive;
    m.update();
    EXPECT_EQ(stored("clerk")->power, Admin);
    EXPECT_EQ(stored("clerk")->status, Inactive);
}

// Through this window admin can be neither deleted, nor demoted, nor made
// inactive, and only admin changes its password: tried by every kind of user,
// also with the actions asked for while their buttons are disabled.
TEST_P(UserModelTest, AdminIsProtectedWhoeverAsks)
{
    // The admin row before the attempts, read first to be sure it exists.
    const std::optional<StoredUser> before = stored("admin");
    ASSERT_TRUE(before);
    const std::pair<QString, QString> logins[] = {
        {"admin", Admin}, {"ADMIN", Admin}, {"boss", Admin}, {"clerk", Ordinary}, {"", ""}};
    // Each login gets a fresh model; logins that are not admin also try to set a password, while
    // admin's own logins leave it alone. update and remove run whether or not they are enabled,
    // and afterwards admin must still exist with Admin, Active and no hijack digest.
    for (const auto &[user, power] : logins) {
        SCOPED_TRACE(user.toStdString());
        UserModel m;
        m.show(user, power);
        m.select(row(m, "admin"));
        m.input().power = Ordinary;
        m.input().status = Inactive;
        if (!IsAdminName(user)) {
            m.input().password = QStringLiteral("hijack");
            m.input().confirmation = QStringLiteral("hijack");
        }
        m.update();
        m.remove();
        const std::optional<StoredUser> after = stored("admin");
        ASSERT_TRUE(after) << "admin deleted";
        EXPECT_EQ(after->power, Admin);
        EXPECT_EQ(after->status, Active);
        EXPECT_NE(after->pwd, MD5Helper::MD5String("hijack"));
    }
    // admin himself changes his password and full name, nothing else.
    UserModel m;
    // admin's own update applies the new password and full name, while power and status stay Admin
    // and Active despite the inputs.
    m.show("admin", Admin);
    m.select(row(m, "admin"));
    m.input().password = m.input().confirmation = QStringLiteral("new-admin-pw");
    m.input().realName = QStringLiteral("总管");
    m.input().power = Ordinary;
    m.input().status = Inactive;
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改成功！"));
    EXPECT_EQ(stored("admin")->pwd, MD5Helper::MD5String("new-admin-pw"));
    EXPECT_EQ(stored("admin")->realName, QStringLiteral("总管"));
    EXPECT_EQ(stored("admin")->power, Admin);
    EXPECT_EQ(stored("admin")->status, Active);
}

TEST_P(UserModelTest, DeleteRemovesTheClickedAccountOnce)
{
    UserModel m;
    m.show("boss", Admin);
    m.select(row(m, "boss")); // his own account
    // An administrator may delete his own account.
    EXPECT_TRUE(m.deleteEnabled());
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除成功！"));
    EXPECT_FALSE(stored("boss"));
    // After the delete the controls reset as clean would leave them for an administrator.
    EXPECT_EQ(controls(m), (Controls{true, false, false, true, true}));
    m.remove(); // disabled now: nothing happens
    // The unchanged hint shows the disabled remove did nothing, not even a failure hint.
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除成功！"));

    m.select(row(m, "clerk"));
    // clerk is deleted behind the model while still selected, so the remove fails and delete stays
    // enabled.
    Database::Exec(SqlText().line(" delete from tb_User where UserName = 'clerk'"));
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除失败！"));
    EXPECT_TRUE(m.deleteEnabled());
}

TEST_P(UserModelTest, TheListNeverHoldsTheDigest)
{
    UserModel m;
    m.show("admin", Admin);
    // Here row 0 is the oldest account, unlike NameListModel, whose row 0 is the newest.
    ASSERT_EQ(m.rows().size(), 3);
    EXPECT_EQ(m.rows()[0].userName, "admin") << "oldest first";
    // No cell of any row may equal boss's stored digest.
    const QString digest = stored("boss")->pwd;
    for (const UserRow &r : m.rows())
        for (const QString &cell : {r.id, r.userName, r.realName, r.power, r.status})
            EXPECT_NE(cell, digest);
}

INSTANTIATE_ON_BACKENDS(UserModelTest);

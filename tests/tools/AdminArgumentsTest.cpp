/*
 * Table-driven tests of AdminArguments::Parse. Each accepted case gives an argument list, the
 * command it must read and a check of only the fields that case is about. Each refused case gives
 * an argument list and a fragment the error must contain, and no arguments may come back. Both
 * tables are instantiated with their case names as gtest parameter names, so each name must be a
 * unique identifier.
 */
#include "AdminArguments.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using Command = AdminArguments::Command;

// One argument list that Parse must accept; `check` defaults to a lambda that checks nothing, so a
// case that needs only the command can leave it out.
struct Accepted {
    const char *name;
    QStringList arguments;
    Command command;
    // A check of the fields the case is about.
    std::function<void(const AdminArguments &)> check = [](const AdminArguments &) {};
};

class AdminArgumentsAccepted : public ::testing::TestWithParam<Accepted>
{
};

TEST_P(AdminArgumentsAccepted, ReadsTheCommandAndItsValues)
{
    // Parse returns a Reading: either arguments or an error text, never expected to hold both
    // here.
    const AdminArguments::Reading reading = AdminArguments::Parse(GetParam().arguments);
    // On failure the error text is printed, so a wrongly refused case shows why.
    ASSERT_TRUE(reading.arguments) << reading.error.toStdString();
    EXPECT_EQ(reading.arguments->command, GetParam().command);
    GetParam().check(*reading.arguments);
}

// Cases worth noting: -h anywhere makes the whole line Help, even beside an unknown word; init
// needs no login; "--" ends the options, so "--7" and "--old.zbak" are taken as values;
// "--reason=--" keeps "--" as the reason; "--prefix=" gives a present but empty prefix, while
// leaving it out gives no prefix at all, so the settings' prefix can apply.
const Accepted AcceptedCases[] = {
    {"NothingAsked", {"--help"}, Command::Help},
    {"HelpWins", {"receipt", "bogus", "-h"}, Command::Help},
    {"HelpWord", {"help"}, Command::Help},
    {"InitWithoutUser", {"init"}, Command::Init, [](const AdminArguments &a) { EXPECT_FALSE(a.needsLogin()); }},
    {"Add",
     {"--user", "clerk", "receipt", "add", "收据.json"},
     Command::ReceiptAdd,
     [](const AdminArguments &a) {
         // A user given before the command, with a file name that is not ASCII kept as typed.
         EXPECT_EQ(a.user, "clerk");
         EXPECT_EQ(a.file, QStringLiteral("收据.json"));
         // Adding a receipt needs a login but not an administrator.
         EXPECT_FALSE(a.needsAdministrator());
     }},
    {"UserAfterTheCommand",
     {"receipt", "list", "--from", "2015-04-01", "--to=2015-04-30", "--user=王 小二", "--json"},
     Command::ReceiptList,
     [](const AdminArguments &a) {
         // The user may also come after the command, in the "--user=" form, with the blank inside
         // the name kept.
         EXPECT_EQ(a.user, QStringLiteral("王 小二"));
         // Dates arrive as optional QDate values, compared here against plain QDate objects.
         EXPECT_EQ(a.from, QDate(2015, 4, 1));
         EXPECT_EQ(a.to, QDate(2015, 4, 30));
         // --json is a switch without a value; the OneDay case checks that it stays false when it
         // is not given.
         EXPECT_TRUE(a.json);
     }},
    {"OneDay",
     {"--user", "a", "receipt", "list", "--from", "2016-02-29", "--to", "2016-02-29"},
     Command::ReceiptList,
     [](const AdminArguments &a) { EXPECT_FALSE(a.json); }},
    {"NameWithBlanksKept",
     {"--user", " admin ", "audit", "verify"},
     Command::AuditVerify,
     [](const AdminArguments &a) { EXPECT_EQ(a.user, " admin "); }}, // compared as typed, as the login window does
    {"Void",
     {"--user", "admin", "receipt", "void", "A0000001", "--reason", "写错金额\n重开"},
     Command::ReceiptVoid,
     [](const AdminArguments &a) {
         // The receipt number is the word that follows "void".
         EXPECT_EQ(a.number, "A0000001");
         // A reason with a line break is taken whole.
         EXPECT_EQ(a.reason, QStringLiteral("写错金额\n重开"));
         // Voiding a receipt needs an administrator.
         EXPECT_TRUE(a.needsAdministrator());
     }},
    {"NumberAfterTheEndOfOptions",
     {"--user", "admin", "receipt", "void", "--reason", "x", "--", "--7"},
     Command::ReceiptVoid,
     [](const AdminArguments &a) { EXPECT_EQ(a.number, "--7"); }},
    {"ReasonThatLooksLikeAnOption",
     {"--user", "admin", "receipt", "void", "A1", "--reason=--"},
     Command::ReceiptVoid,
     [](const AdminArguments &a) { EXPECT_EQ(a.reason, "--"); }},
    {"AuditListWithoutFilters",
     {"--user", "admin", "audit", "list"},
     Command::AuditList,
     [](const AdminArguments &a) {
         // Filters that are not given stay empty (no date at all), not set to some default day.
         EXPECT_FALSE(a.from.has_value());
         EXPECT_FALSE(a.to.has_value());
         EXPECT_TRUE(a.account.isEmpty());
     }},
    {"AuditListFilters",
     {"--user", "admin", "audit", "list", "--from", "2015-04-20", "--account", "clerk", "--action", "删除收据",
      "--receipt", "A00"},
     Command::AuditList,
     [](const AdminArguments &a) {
         // Only --from given: the list is open at the other end.
         EXPECT_EQ(a.from, QDate(2015, 4, 20));
         EXPECT_FALSE(a.to.has_value());
         EXPECT_EQ(a.account, "clerk");
         EXPECT_EQ(a.action, QStringLiteral("删除收据"));
         // The value of --receipt lands in receiptNO.
         EXPECT_EQ(a.receiptNO, "A00");
     }},
    {"GapsWithTheSettingsPrefix",
     {"--user", "admin", "gaps", "--from", "2015-04-01", "--to", "2015-04-30"},
     Command::Gaps,
     [](const AdminArguments &a) { EXPECT_FALSE(a.prefix.has_value()); }},
    {"GapsWithNoPrefix",
     {"--user", "admin", "gaps", "--from", "2015-04-01", "--to", "2015-04-30", "--prefix="},
     Command::Gaps,
     [](const AdminArguments &a) { EXPECT_EQ(a.prefix, QString()); }},
    {"Backup",
     {"--user", "admin", "backup", "D:/备份/收据 2015.zbak"},
     Command::Backup,
     [](const AdminArguments &a) {
         EXPECT_EQ(a.file, QStringLiteral("D:/备份/收据 2015.zbak"));
         // Backup, restore and verify all need an administrator.
         EXPECT_TRUE(a.needsAdministrator());
     }},
    {"Restore",
     {"--user", "admin", "restore", "--", "--old.zbak"},
     Command::Restore,
     [](const AdminArguments &a) {
         // After "--", a file name that starts with dashes is taken as the file.
         EXPECT_EQ(a.file, "--old.zbak");
         EXPECT_TRUE(a.needsAdministrator());
     }},
    {"VerifyABackup",
     {"--user", "admin", "verify", "a.zbak"},
     Command::Verify,
     [](const AdminArguments &a) { EXPECT_TRUE(a.needsAdministrator()); }},
    {"MigrateToAServer",
     {"--user", "admin", "migrate", "--to", "pgsql", "--server", "192.168.1.20", "--port=5433", "--database", "收据",
      "--login", "zelvan", "--password-stdin"},
     Command::Migrate,
     [](const AdminArguments &a) {
         // The server options fill `target`, the connection the database is moved to.
         EXPECT_TRUE(a.needsAdministrator());
         EXPECT_EQ(a.target.kind, DatabaseKind::Pgsql);
         EXPECT_EQ(a.target.dataSource, "192.168.1.20");
         // --port=5433 is read as the number 5433.
         EXPECT_EQ(a.target.port, 5433);
         EXPECT_EQ(a.target.database, QStringLiteral("收据"));
         EXPECT_EQ(a.target.userId, "zelvan");
         // The password is never taken from the arguments; passwordFromStdin only records that it
         // is to be read from standard input later.
         EXPECT_TRUE(a.target.password.isEmpty());
         EXPECT_TRUE(a.passwordFromStdin);
     }},
    {"MigrateToSqlServerWithTheStandardPort",
     {"--user", "admin", "migrate", "--to=mssql", "--server", "db\\office", "--database", "zelvan"},
     Command::Migrate,
     [](const AdminArguments &a) {
         EXPECT_EQ(a.target.kind, DatabaseKind::Mssql);
         EXPECT_EQ(a.target.dataSource, "db\\office");
         // Without --port the port stays 0, which the case name calls the standard port.
         EXPECT_EQ(a.target.port, 0);
         EXPECT_FALSE(a.passwordFromStdin);
     }},
    {"MigrateToAFile",
     {"--user", "admin", "migrate", "--to", "sqlite", "--file", "D:/收据/新 库.db"},
     Command::Migrate,
     [](const AdminArguments &a) {
         // For a SQLite target the file path goes into target.database.
         EXPECT_EQ(a.target.kind, DatabaseKind::Sqlite);
         EXPECT_EQ(a.target.database, QStringLiteral("D:/收据/新 库.db"));
     }},
};

// Each case is named after its `name` field, e.g.
// "Table/AdminArgumentsAccepted.ReadsTheCommandAndItsValues/Void".
INSTANTIATE_TEST_SUITE_P(Table, AdminArgumentsAccepted, ::testing::ValuesIn(AcceptedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One argument list that Parse must refuse.
struct Refused {
    const char *name;
    QStringList arguments;
    // Compared by substring, so a case needs only the part of the message that names the wrong
    // argument.
    const char *error; // contained in the error
};

class AdminArgumentsRefused : public ::testing::TestWithParam<Refused>
{
};

TEST_P(AdminArgumentsRefused, SaysWhichArgumentIsWrong)
{
    const AdminArguments::Reading reading = AdminArguments::Parse(GetParam().arguments);
    // A refusal must return no arguments at all, not arguments with a warning.
    EXPECT_FALSE(reading.arguments.has_value());
    // The fragments are narrow UTF-8 literals, so they are decoded before the search.
    EXPECT_TRUE(reading.error.contains(QString::fromUtf8(GetParam().error))) << reading.error.toStdString();
}

// Cases worth noting: a value after --user that starts with dashes counts as a missing value; any
// --password is refused with a hint naming ZELVAN_PASSWORD; an option belonging to another command
// is refused by name; dates must be real days, zero-padded, without a time and in ASCII digits;
// --from later than --to is refused; a reason of only ideographic spaces, blanks and a line break
// counts as empty, and 201 characters is one over the 200 allowed; a port of 65536 or in
// full-width digits is refused.
const Refused RefusedCases[] = {
    {"Nothing", {}, "缺少命令"},
    {"UnknownCommand", {"--user", "a", "receipts", "list"}, "未知的命令：receipts"},
    {"UnknownSubcommand", {"--user", "a", "receipt", "print"}, "未知的命令：receipt print"},
    {"NoSubcommand", {"--user", "a", "audit"}, "命令 audit 缺少子命令"},
    {"BackupWithoutFile", {"--user", "a", "backup"}, "命令 backup 缺少参数 备份文件"},
    {"VoidWithoutNumber", {"--user", "a", "receipt", "void", "--reason", "x"}, "命令 receipt void 缺少参数 收据单号"},
    {"RestoreOfTwoFiles", {"--user", "a", "restore", "a.zbak", "b.zbak"}, "命令 restore 多余的参数：b.zbak"},
    {"VerifyWithADate", {"--user", "a", "verify", "a.zbak", "--from", "2015-04-01"}, "选项 --from 不能用于命令 verify"},
    {"NoUser", {"receipt", "list", "--from", "2015-04-01", "--to", "2015-04-01"}, "需要用 --user 给出登录用户名"},
    {"EmptyUser", {"--user=", "audit", "verify"}, "--user 的用户名不能为空"},
    {"UserWithoutValue", {"audit", "verify", "--user"}, "选项 --user 缺少值"},
    {"UserFollowedByAnOption", {"--user", "--json", "receipt", "list"}, "选项 --user 缺少值"},
    {"PasswordOnTheCommandLine", {"--user", "a", "--password", "secret", "audit", "verify"}, "ZELVAN_PASSWORD"},
    {"PasswordWithEquals", {"--password=secret", "--user", "a", "audit", "verify"}, "ZELVAN_PASSWORD"},
    {"UnknownOption", {"--user", "a", "audit", "verify", "--verbose"}, "不认识的选项：--verbose"},
    {"OptionTwice", {"--user", "a", "--user", "b", "audit", "verify"}, "选项 --user 只能给出一次"},
    {"SwitchWithValue",
     {"--user", "a", "receipt", "list", "--json=yes", "--from", "2015-04-01", "--to", "2015-04-01"},
     "选项 --json 不带值"},
    {"OptionOfAnotherCommand", {"--user", "a", "audit", "verify", "--json"}, "选项 --json 不能用于命令 audit verify"},
    {"NoFile", {"--user", "a", "receipt", "add"}, "命令 receipt add 缺少参数 FILE.json"},
    {"TwoFiles", {"--user", "a", "receipt", "add", "a.json", "b.json"}, "多余的参数：b.json"},
    {"ListWithoutRange", {"--user", "a", "receipt", "list", "--from", "2015-04-01"}, "需要选项 --to"},
    {"GapsWithoutRange", {"--user", "a", "gaps"}, "命令 gaps 需要选项 --from"},
    {"NoSuchDay",
     {"--user", "a", "receipt", "list", "--from", "2015-02-29", "--to", "2015-03-01"},
     "--from 的日期“2015-02-29”无效"},
    {"UnpaddedDay",
     {"--user", "a", "receipt", "list", "--from", "2015-04-01", "--to", "2015-4-2"},
     "--to 的日期“2015-4-2”无效"},
    {"DayWithTime", {"--user", "a", "audit", "list", "--from", "2015-04-01 00:00:00"}, "--from 的日期"},
    {"FullWidthDigits", {"--user", "a", "audit", "list", "--to", "２０１５-04-01"}, "--to 的日期"},
    {"RangeBackwards",
     {"--user", "a", "gaps", "--from", "2015-04-02", "--to", "2015-04-01"},
     "起始日期 2015-04-02 晚于结束日期 2015-04-01"},
    {"VoidWithoutReason", {"--user", "a", "receipt", "void", "A1"}, "需要选项 --reason"},
    {"BlankReason", {"--user", "a", "receipt", "void", "A1", "--reason", "\u3000 \n"}, "请输入作废原因！"},
    {"ReasonTooLong",
     {"--user", "a", "receipt", "void", "A1", "--reason", QString(201, u'x')},
     "作废原因不能超过 200 个字符！"},
    {"BlankNumber", {"--user", "a", "receipt", "void", " ", "--reason", "x"}, "收据单号不能为空"},
    {"UnknownAction", {"--user", "a", "audit", "list", "--action", "删除"}, "--action 的操作“删除”不是日志中的操作"},
    {"MigrateNowhere", {"--user", "a", "migrate"}, "命令 migrate 需要选项 --to"},
    {"MigrateToAnUnknownKind", {"--user", "a", "migrate", "--to", "mysql"}, "--to 的数据库类型“mysql”无效"},
    {"MigrateWithoutServer", {"--user", "a", "migrate", "--to", "pgsql", "--database", "x"}, "需要选项 --server"},
    {"MigrateWithBlankDatabase",
     {"--user", "a", "migrate", "--to", "mssql", "--server", "s", "--database", "　"},
     "需要选项 --database"},
    {"MigrateToAFileWithoutFile", {"--user", "a", "migrate", "--to", "sqlite"}, "需要选项 --file"},
    {"MigrateToAFileWithAServer",
     {"--user", "a", "migrate", "--to", "sqlite", "--file", "a.db", "--server", "s"},
     "选项 --server 不能用于 --to sqlite"},
    {"MigrateToAServerWithAFile",
     {"--user", "a", "migrate", "--to", "pgsql", "--server", "s", "--database", "d", "--file", "a.db"},
     "选项 --file 不能用于 --to pgsql"},
    {"MigrateToABadPort",
     {"--user", "a", "migrate", "--to", "pgsql", "--server", "s", "--database", "d", "--port", "５４３２"},
     "--port 的端口“５４３２”无效"},
    {"MigratePortOutOfRange",
     {"--user", "a", "migrate", "--to", "pgsql", "--server", "s", "--database", "d", "--port", "65536"},
     "--port 的端口“65536”无效"},
    {"MigrateWithThePassword",
     {"--user", "a", "migrate", "--to", "pgsql", "--server", "s", "--database", "d", "--password", "x"},
     "密码不能写在命令行上"},
    {"ServerOptionOfAnotherCommand", {"--user", "a", "audit", "verify", "--server", "s"}, "选项 --server 不能用于命令"},
    {"MigrateWithoutUser", {"migrate", "--to", "sqlite", "--file", "a.db"}, "需要用 --user 给出登录用户名"},
};

// Named like the accepted table, e.g. ".../AdminArgumentsRefused.SaysWhichArgumentIsWrong/NoUser".
INSTANTIATE_TEST_SUITE_P(Table, AdminArgumentsRefused, ::testing::ValuesIn(RefusedCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

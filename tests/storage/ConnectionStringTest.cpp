// How the connection settings reach the SQL Server driver, and which values
// are refused before they are saved because they could never connect.

#include "core/AppError.h"
#include "storage/ConnectionSettings.h"
#include "storage/MssqlDialect.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Rule = MssqlDialect::BraceRule;

// A value in braces as each kind of driver reads it. Microsoft's drivers
// take "}}" for one "}"; FreeTDS ends the value at the first "};" and has no
// escape, so such a value cannot be given to it at all.
TEST(ConnectionString, ValuesInBracesAreReadBackWhole)
{
    struct Case {
        QString value;
        std::optional<QString> freeTds;
        QString microsoft;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("{plain}"), QStringLiteral("{plain}")},
        {QString(), QStringLiteral("{}"), QStringLiteral("{}")},
        {QStringLiteral("pa;ss"), QStringLiteral("{pa;ss}"), QStringLiteral("{pa;ss}")},
        {QStringLiteral("a=b;PWD=x"), QStringLiteral("{a=b;PWD=x}"), QStringLiteral("{a=b;PWD=x}")},
        {QStringLiteral("a}b"), QStringLiteral("{a}b}"), QStringLiteral("{a}}b}")},
        {QStringLiteral("ends}"), QStringLiteral("{ends}}"), QStringLiteral("{ends}}}")},
        {QStringLiteral("}}"), QStringLiteral("{}}}"), QStringLiteral("{}}}}}")},
        {QStringLiteral("{open"), QStringLiteral("{{open}"), QStringLiteral("{{open}")},
        {QStringLiteral("a};b"), std::nullopt, QStringLiteral("{a}};b}")},
        {QStringLiteral("};"), std::nullopt, QStringLiteral("{}};}")},
        {QStringLiteral("x};UID=sa"), std::nullopt, QStringLiteral("{x}};UID=sa}")},
        {QStringLiteral("密码;口令"), QStringLiteral("{密码;口令}"), QStringLiteral("{密码;口令}")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(MssqlDialect::bracedValue(c.value, Rule::FirstCloseBeforeSemicolon), c.freeTds);
        EXPECT_EQ(MssqlDialect::bracedValue(c.value, Rule::Doubled), c.microsoft);
    }
}

ConnectionSettings mssql()
{
    ConnectionSettings s;
    s.kind = DatabaseKind::Mssql;
    s.dataSource = QStringLiteral("srv\\SQLEXPRESS");
    s.database = QStringLiteral("Receipts");
    s.userId = QStringLiteral("clerk");
    s.password = QStringLiteral("secret");
    return s;
}

// The whole string the connection is opened with: each value in its own
// braces, so that a password with ";" or "}" stays one value.
TEST(ConnectionString, PasswordWithSeparatorsStaysOneValue)
{
    ConnectionSettings s = mssql();
    s.password = QStringLiteral("pa;ss}word");
    const QString text = SqlDialect::forKind(DatabaseKind::Mssql).connectionString(s, 3);
    const QString braced = *MssqlDialect::bracedValue(s.password);
    EXPECT_TRUE(text.contains(QStringLiteral(";PWD=") + braced + u';')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(";UID={clerk};")));
    EXPECT_TRUE(text.contains(QStringLiteral(";DATABASE={Receipts};")));
    EXPECT_EQ(text.count(QStringLiteral("PWD=")), 1);
}

// Refused before saving, naming the field: a value that the settings file
// cannot keep, that the cipher cannot keep, or that the driver of the kind
// cannot be given. A value the driver can take is not refused.
TEST(ConnectionString, SettingsThatCannotConnectNameTheirField)
{
    struct Case {
        const char *name;
        DatabaseKind kind;
        void (*change)(ConnectionSettings &);
        std::optional<SettingsRefusal> refusal;
    };
    using F = ConnectionField;
    const QString lineBreak = QStringLiteral("不能包含换行符");
    const QString semicolon = QStringLiteral("不能包含“};”");
    const bool freeTds = MssqlDialect::DriverBraceRule() == Rule::FirstCloseBeforeSemicolon;
    const auto onFreeTds = [&](F field) {
        return freeTds ? std::optional<SettingsRefusal>(SettingsRefusal{field, semicolon}) : std::nullopt;
    };
    const Case cases[] = {
        {"plain settings", DatabaseKind::Mssql, [](ConnectionSettings &) {}, std::nullopt},
        {"password with ; and }", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.password = "a;b}c}"; },
         std::nullopt},
        {"server with };", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.dataSource = "srv};x"; },
         onFreeTds(F::DataSource)},
        {"database with };", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.database = "db};"; },
         onFreeTds(F::Database)},
        {"login with };", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.userId = "sa};APP=x"; },
         onFreeTds(F::UserId)},
        {"password with };", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.password = "pw};"; },
         onFreeTds(F::Password)},
        {"PostgreSQL takes };", DatabaseKind::Pgsql, [](ConnectionSettings &s) { s.password = "pw};"; }, std::nullopt},
        {"pasted line break in the database", DatabaseKind::Pgsql, [](ConnectionSettings &s) { s.database = "db\r\n"; },
         SettingsRefusal{F::Database, lineBreak}},
        {"line break in the server", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.dataSource = "a\nb"; },
         SettingsRefusal{F::DataSource, lineBreak}},
        {"line break in the login", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.userId = "sa\n"; },
         SettingsRefusal{F::UserId, lineBreak}},
        {"line break in a file name", DatabaseKind::Sqlite, [](ConnectionSettings &s) { s.database = "a\n.db"; },
         SettingsRefusal{F::Database, lineBreak}},
        // Enciphered, a line break in the password is kept like any other sign.
        {"line break in the password", DatabaseKind::Mssql, [](ConnectionSettings &s) { s.password = "a\nb"; },
         std::nullopt},
        {"Chinese password", DatabaseKind::Pgsql, [](ConnectionSettings &s) { s.password = QStringLiteral("密码"); },
         SettingsRefusal{F::Password, QStringLiteral("只能使用西文字母、数字和符号")}},
        {"full-width blank in the password", DatabaseKind::Pgsql,
         [](ConnectionSettings &s) { s.password = QStringLiteral("pw\u3000"); },
         SettingsRefusal{F::Password, QStringLiteral("只能使用西文字母、数字和符号")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionSettings s = mssql();
        s.kind = c.kind;
        c.change(s);
        EXPECT_EQ(s.refusal(), c.refusal);
        if (c.kind == DatabaseKind::Mssql && c.refusal && c.refusal->reason == semicolon)
            EXPECT_THROW(SqlDialect::forKind(c.kind).connectionString(s, 3), ConversionError);
    }
}

TEST(ConnectionString, TrimmedDropsBlanksAroundNamesButKeepsThePassword)
{
    ConnectionSettings s = mssql();
    s.dataSource = QStringLiteral(" srv\t");
    s.database = QStringLiteral("\u3000收据 \r\n");
    s.userId = QStringLiteral(" sa ");
    s.password = QStringLiteral(" pw ");
    const ConnectionSettings t = s.trimmed();
    EXPECT_EQ(t.dataSource, QStringLiteral("srv"));
    // Blanks of code 32 and below go, as the settings file drops them on
    // reading; a full-width blank is part of the name there as here.
    EXPECT_EQ(t.database, QStringLiteral("\u3000收据"));
    EXPECT_EQ(t.userId, QStringLiteral("sa"));
    EXPECT_EQ(t.password, QStringLiteral(" pw "));
}

} // namespace

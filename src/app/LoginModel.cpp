/*
 * Serves the login window from tb_User: it lists the active names and checks a name and password,
 * comparing the password as the MD5 digest of its trimmed text. A successful check writes the
 * account into AppContext's login and records an audit entry. A failed one records the name that
 * was tried. The message functions give the window's text for each failure.
 */
#include "app/LoginModel.h"

#include "core/AppContext.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"
#include "storage/MD5Helper.h"

namespace LoginModel {

QString FailureMessage()
{
    return QStringLiteral("登录失败，可能存在以下原因：\r\r1、用户名或密码错误；\r2、帐号失效。");
}

QString UnreachableMessage(const QString &problem)
{
    // A problem of blanks only falls back to the fixed text.
    return problem.trimmed().isEmpty() ? QStringLiteral("无法连接 SQL Server 数据库！") : problem;
}

QString UpgradeFailureMessage(const QString &reason)
{
    return QStringLiteral("数据库升级失败：") + reason;
}

std::optional<QStringList> ActiveUserNames()
{
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select UserName "))
                                   .line(QStringLiteral(" from tb_User "))
                                   .line(QStringLiteral(" where Status =?"), {QStringLiteral("有效")}));
    // A query that did not open and an empty result both give nullopt, so the caller cannot tell
    // them apart.
    if (!query.isOpen() || query.recordCount() == 0)
        return std::nullopt;
    QStringList names;
    for (query.first(); !query.eof(); query.next())
        names.append(query.fieldByName(QStringLiteral("UserName")).asString());
    return names;
}

bool LogIn(const QString &name, const QString &password)
{
    // PWD must hold the digest of the trimmed password, so "abc " and "abc" log in alike.
    const QString digest = MD5Helper::MD5String(MyHelper::TrimBlanks(password));
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select * "))
                                   .line(QStringLiteral(" from tb_User "))
                                   .line(QStringLiteral(" where UserName=?"), {name})
                                   .line(QStringLiteral(" and   PWD =?"), {digest})
                                   .line(QStringLiteral(" and Status =?"), {QStringLiteral("有效")}));
    if (query.recordCount() == 0) { // throws when the query did not open
        // The failed attempt carries the typed name; the success entry below leaves it empty.
        ADOHelper::RecordLog({AuditLog::Action::LoginFailed(), QString(), QString(), name});
        return false;
    }
    query.first();
    // The stored UserName, not the typed one, becomes the login, along with the account's Power.
    AppContext::instance().login().logIn(query.fieldByName(QStringLiteral("UserName")).asString(),
                                         query.fieldByName(QStringLiteral("Power")).asString());
    ADOHelper::RecordLog({AuditLog::Action::LoggedIn(), QString(), QString(), QString()});
    return true;
}

QString StatusText(const QString &userName, const QString &power)
{
    return QStringLiteral("当前用户: ") + userName + QStringLiteral("   权限: ") + power;
}

} // namespace LoginModel

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The rules of logging in, apart from the login window.
namespace LoginModel {

QString FailureMessage(); // one message for a wrong name, a wrong password and a disabled account
// The database cannot be reached when the login window opens: the message
// that names the fault (a missing or invalid embedded file) when there is
// one, else the one for an unreachable server.
QString UnreachableMessage(const QString &problem = QString());
// The upgrade of an older database's tables failed for reason: the login
// then goes on as when the database cannot be reached.
QString UpgradeFailureMessage(const QString &reason);

// Names of the active accounts in the order the database returns them;
// nullopt when there is none or the database cannot be read.
std::optional<QStringList> ActiveUserNames();

// Checks the name exactly as typed (the database compares it by its own
// rules) and the password without surrounding blanks against the active
// accounts. On success the account's stored UserName and Power become the
// login of AppContext and the result is true; otherwise the login is left
// unchanged. Throws ClosedDataSetError when the database cannot be read.
bool LogIn(const QString &name, const QString &password);

// The status-bar text of a login: "当前用户: admin   权限: 管理员".
QString StatusText(const QString &userName, const QString &power);

} // namespace LoginModel

#pragma once

#include "masterdata/UserRow.h"

#include <QList>
#include <QString>
#include <optional>

// The operations on tb_User. Values travel bound; the password only as its
// digest.
namespace MyHelper {

inline QString ActiveStatus()
{
    return QStringLiteral("有效");
}
inline QString InactiveStatus()
{
    return QStringLiteral("失效");
}

// The accounts, oldest first, without their digests. Throws
// ClosedDataSetError when the list could not be read.
QList<UserRow> LoadUserList();

// True when a row was inserted / changed / deleted. UpdateUser leaves the
// stored digest as it is when pwd is nullopt.
bool InsertUser(const QString &userName, const QString &realName, const QString &pwd, const QString &power,
                const QString &status);
bool UpdateUser(const QString &id, const QString &userName, const QString &realName, const std::optional<QString> &pwd,
                const QString &power, const QString &status);
bool DeleteUser(const QString &id);

// Whether an account has this login name / full name, folding A to Z.
bool UserNameExists(const QString &name);
bool RealNameExists(const QString &name);

} // namespace MyHelper

/*
 * Reads and writes tb_User with bound values, and logs each write through ADOHelper::ExecLogged.
 * The log entry is built by a callback handed to ExecLogged. Entries hold account fields as
 * compact JSON built by accountJson, which has no password field; an update records only that the
 * password changed. UpdateUser and DeleteUser take the ID as text and return false, running no
 * SQL, when RowId cannot read it.
 */
#include "masterdata/UserHelper.h"

#include "masterdata/MasterTables.h"
#include "masterdata/NameListHelper.h"
#include "storage/ADOHelper.h"
#include "storage/AuditLog.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/SqlText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace MyHelper {

namespace {

// An account as the log keeps it: never its password digest.
QJsonObject accountJson(const QString &userName, const QString &realName, const QString &power, const QString &status)
{
    QJsonObject o;
    o.insert(QStringLiteral("UserName"), userName);
    o.insert(QStringLiteral("RealName"), realName);
    o.insert(QStringLiteral("Power"), power);
    o.insert(QStringLiteral("Status"), status);
    return o;
}

// Reads the account with this ID. Anything other than exactly one row gives an empty object, and
// the log entry then carries that empty object.
QJsonObject storedAccount(qint64 id)
{
    const DataSet row = Database::Query(
        SqlText().line(QStringLiteral(" select UserName, RealName, Power, Status from tb_User where ID=?"), {id}));
    if (row.recordCount() != 1)
        return {};
    return accountJson(row.value(0, 0).toString(), row.value(0, 1).toString(), row.value(0, 2).toString(),
                       row.value(0, 3).toString());
}

QString compact(const QJsonObject &o)
{
    // The object as one-line JSON text, the form each log entry stores.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

QList<UserRow> LoadUserList()
{
    DataSet query;
    // The digest is not even read: nothing that shows the list can show it.
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select ID, UserName, RealName, Power, Status "))
                                   .line(QStringLiteral(" from tb_User "))
                                   .line(QStringLiteral(" order by id asc ")));
    // Reserving count rows up front avoids regrowing the list while it is filled in ID order.
    const int count = query.recordCount(); // throws when the query did not open
    QList<UserRow> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        rows.append({Field(query.value(row, 0)).asString(), Field(query.value(row, 1)).asString(),
                     Field(query.value(row, 2)).asString(), Field(query.value(row, 3)).asString(),
                     Field(query.value(row, 4)).asString()});
    }
    return rows;
}

bool InsertUser(const QString &userName, const QString &realName, const QString &pwd, const QString &power,
                const QString &status)
{
    // The five placeholders are bound in order across two line calls: user name and real name,
    // then password, power and status. UserModel passes the password already hashed.
    return ADOHelper::ExecLogged(SqlText()
                                     .line(QStringLiteral(" insert into tb_User(UserName,RealName,PWD,Power,Status) "))
                                     .line(QStringLiteral(" values(?,?,"), {userName, realName})
                                     .line(QStringLiteral("?,?,?)"), {pwd, power, status}),
                                 [&] {
                                     return AuditLog::Entry{AuditLog::Action::AccountAdded(), QString(),
                                                            compact(accountJson(userName, realName, power, status)),
                                                            QString()};
                                 });
}

bool UpdateUser(const QString &id, const QString &userName, const QString &realName, const std::optional<QString> &pwd,
                const QString &power, const QString &status)
{
    // An ID that RowId cannot read returns false before any SQL is built.
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    SqlText sql;
    sql.line(QStringLiteral(" update tb_User set "))
        .line(QStringLiteral(" UserName =?"), {userName})
        .line(QStringLiteral(" ,RealName =?"), {realName});
    // The PWD clause is added only when a password is given, so nullopt leaves the stored column
    // unchanged.
    if (pwd)
        sql.line(QStringLiteral(" ,PWD =?"), {*pwd});
    sql.line(QStringLiteral(" ,Power =?"), {power})
        .line(QStringLiteral(" ,Status =?"), {status})
        .line(QStringLiteral(" where ID =?"), {*key});
    return ADOHelper::ExecLogged(sql, [&] {
        const QJsonObject before = storedAccount(*key);
        QJsonObject detail;
        detail.insert(QStringLiteral("Before"), before);
        detail.insert(QStringLiteral("After"), accountJson(userName, realName, power, status));
        if (pwd)
            detail.insert(QStringLiteral("PasswordChanged"), true);
        // A change of rights is looked for on its own.
        const bool rights = before.value(QStringLiteral("Power")).toString() != power;
        // For example, moving an account from ordinary to administrator power is logged as
        // AccountRights, while a change of real name alone is logged as AccountChanged. If the
        // stored row was not found, Before has no Power; the empty text then differs from any
        // non-empty power, so the change is logged as a rights change.
        return AuditLog::Entry{rights ? AuditLog::Action::AccountRights() : AuditLog::Action::AccountChanged(),
                               QString(), compact(detail), QString()};
    });
}

bool DeleteUser(const QString &id)
{
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    return ADOHelper::ExecLogged(
        SqlText().line(QStringLiteral(" delete from tb_User ")).line(QStringLiteral(" where ID =?"), {*key}), [&] {
            return AuditLog::Entry{AuditLog::Action::AccountDeleted(), QString(), compact(storedAccount(*key)),
                                   QString()};
        });
}

bool UserNameExists(const QString &name)
{
    // Checks tb_User, named through MasterTables, for a row whose given column holds the name.
    return ADOHelper::Exists(MasterTables::User(), QStringLiteral("UserName"), name);
}

bool RealNameExists(const QString &name)
{
    return ADOHelper::Exists(MasterTables::User(), QStringLiteral("RealName"), name);
}

} // namespace MyHelper

#include "masterdata/UserHelper.h"

#include "masterdata/MasterTables.h"
#include "masterdata/NameListHelper.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"

namespace MyHelper {

QList<UserRow> LoadUserList()
{
    DataSet query;
    // The digest is not even read: nothing that shows the list can show it.
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select ID, UserName, RealName, Power, Status "))
                                   .line(QStringLiteral(" from tb_User "))
                                   .line(QStringLiteral(" order by id asc ")));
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
    return ADOHelper::ExecInsert(SqlText()
                                     .line(QStringLiteral(" insert into tb_User(UserName,RealName,PWD,Power,Status) "))
                                     .line(QStringLiteral(" values(?,?,"), {userName, realName})
                                     .line(QStringLiteral("?,?,?)"), {pwd, power, status}));
}

bool UpdateUser(const QString &id, const QString &userName, const QString &realName, const std::optional<QString> &pwd,
                const QString &power, const QString &status)
{
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    SqlText sql;
    sql.line(QStringLiteral(" update tb_User set "))
        .line(QStringLiteral(" UserName =?"), {userName})
        .line(QStringLiteral(" ,RealName =?"), {realName});
    if (pwd)
        sql.line(QStringLiteral(" ,PWD =?"), {*pwd});
    sql.line(QStringLiteral(" ,Power =?"), {power})
        .line(QStringLiteral(" ,Status =?"), {status})
        .line(QStringLiteral(" where ID =?"), {*key});
    return ADOHelper::ExecUpdate(sql);
}

bool DeleteUser(const QString &id)
{
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    return ADOHelper::ExecDelete(
        SqlText().line(QStringLiteral(" delete from tb_User ")).line(QStringLiteral(" where ID =?"), {*key}));
}

bool UserNameExists(const QString &name)
{
    return ADOHelper::Exists(MasterTables::User(), QStringLiteral("UserName"), name);
}

bool RealNameExists(const QString &name)
{
    return ADOHelper::Exists(MasterTables::User(), QStringLiteral("RealName"), name);
}

} // namespace MyHelper

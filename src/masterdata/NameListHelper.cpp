/*
 * Carries out the reads and writes on the name lists. Each public operation except the unit and
 * remark readers first passes the table through acceptTable, which checks it against MasterTables
 * and reports any other table before a statement exists. Table names enter a statement only as
 * those constants, while names and IDs are bound as values. RowId turns the grid's ID text into
 * the integer that UpdateName and DeleteName bind. An ID that is not an integer stops them before
 * any statement is sent.
 */
#include "masterdata/NameListHelper.h"

#include "core/AppError.h"
#include "masterdata/MasterTables.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"

namespace MyHelper {

namespace {

// A table outside the program's own lists never reaches a statement.
bool acceptTable(const QString &operation, const QString &table, bool productsToo = false)
{
    // productsToo widens the check to tb_Product, which NameExists also serves; every other
    // operation accepts only the six lists.
    const bool ok = productsToo ? MasterTables::HasNameColumn(table) : MasterTables::NameLists().contains(table);
    if (!ok)
        ADOHelper::ReportFailure(operation, DatabaseError(QStringLiteral("“%1”不是名称列表。").arg(table)));
    return ok;
}

} // namespace

std::optional<qint64> RowId(const QString &id)
{
    bool ok = false;
    // Trims first so that padding around the digits still parses: " 12 " gives 12, while "ID" or
    // an empty text fails and gives nullopt.
    const qint64 value = id.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool NameExists(const QString &table, const QString &name)
{
    if (!acceptTable(QStringLiteral("NameExists"), table, true))
        return false;
    return ADOHelper::Exists(table, QStringLiteral("Name"), name);
}

QList<NameRow> LoadNameList(const QString &table)
{
    if (!acceptTable(QStringLiteral("LoadNameList"), table))
        throw ClosedDataSetError();
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select * "))
                                   .line(QStringLiteral(" from ") + table)
                                   .line(QStringLiteral(" order by ID desc ")));
    const int count = query.recordCount(); // throws when the query did not open
    const int idColumn = query.fieldIndex(QStringLiteral("ID"));
    const int nameColumn = query.fieldIndex(QStringLiteral("Name"));
    // The lookup by name runs only for the missing column, ID checked first, so the failure names
    // that column.
    if (idColumn < 0 || nameColumn < 0)
        query.fieldByName(idColumn < 0 ? QStringLiteral("ID") : QStringLiteral("Name")); // throws
    QList<NameRow> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append({Field(query.value(row, idColumn)).asString(), Field(query.value(row, nameColumn)).asString()});
    return rows;
}

bool InsertName(const QString &table, const QString &name)
{
    if (!acceptTable(QStringLiteral("InsertName"), table))
        return false;
    return ADOHelper::ExecInsert(SqlText()
                                     .line(QStringLiteral(" insert into ") + table + QStringLiteral("(Name)"))
                                     .line(QStringLiteral(" values(?)"), {name}));
}

bool UpdateName(const QString &table, const QString &id, const QString &name)
{
    if (!acceptTable(QStringLiteral("UpdateName"), table))
        return false;
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    return ADOHelper::ExecUpdate(SqlText()
                                     .line(QStringLiteral(" update ") + table)
                                     .line(QStringLiteral(" set Name=?"), {name})
                                     .line(QStringLiteral(" where ID=?"), {*key}));
}

bool DeleteName(const QString &table, const QString &id)
{
    if (!acceptTable(QStringLiteral("DeleteName"), table))
        return false;
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    return ADOHelper::ExecDelete(
        SqlText().line(QStringLiteral(" delete from ") + table).line(QStringLiteral(" where ID=?"), {*key}));
}

std::optional<SqlText> NameListInEntryOrder(const QString &table)
{
    // Reported under the name BindNameList, the operation that asks for this statement.
    if (!acceptTable(QStringLiteral("BindNameList"), table))
        return std::nullopt;
    return SqlText()
        .line(QStringLiteral(" select * "))
        .line(QStringLiteral(" from ") + table)
        .line(QStringLiteral(" order by ID asc "));
}

std::optional<QStringList> GetUnitNames()
{
    // These two name their fixed table inside the statement and so skip acceptTable.
    return ADOHelper::GetColumnList(SqlText()
                                        .line(QStringLiteral(" select Name "))
                                        .line(QStringLiteral(" from tb_ProductUnit"))
                                        .line(QStringLiteral(" order by ID asc ")));
}

std::optional<QStringList> GetRemarkNames()
{
    return ADOHelper::GetColumnList(SqlText()
                                        .line(QStringLiteral(" select Name "))
                                        .line(QStringLiteral(" from tb_Remark "))
                                        .line(QStringLiteral(" order by ID asc ")));
}

} // namespace MyHelper

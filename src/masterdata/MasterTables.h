#pragma once

#include <QString>
#include <QStringList>

// The tables this layer writes. Statements name tables only through these
// constants, so no typed text ever becomes part of a statement.
namespace MasterTables {

inline QString ProductUnit()
{
    return QStringLiteral("tb_ProductUnit");
}
inline QString PayUnit()
{
    return QStringLiteral("tb_PayUnit");
}
inline QString PayType()
{
    return QStringLiteral("tb_PayType");
}
inline QString Accountant()
{
    return QStringLiteral("tb_Accountant");
}
inline QString Payee()
{
    return QStringLiteral("tb_Payee");
}
inline QString Remark()
{
    return QStringLiteral("tb_Remark");
}
inline QString Product()
{
    return QStringLiteral("tb_Product");
}
inline QString User()
{
    return QStringLiteral("tb_User");
}

// The six lists of names (ID, Name) that feed the drop-down fields.
inline QStringList NameLists()
{
    return {ProductUnit(), PayUnit(), PayType(), Accountant(), Payee(), Remark()};
}

// True for a table that holds names in a Name column: the six lists and the products.
inline bool HasNameColumn(const QString &table)
{
    return table == Product() || NameLists().contains(table);
}

} // namespace MasterTables

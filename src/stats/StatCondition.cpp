/*
 * Maps each StatCondition to the settings key, check box name and caption, list table, list name
 * and refresh picture used for it, all from one table that entry() indexes by the enum's value.
 * The table rows must therefore follow the enum's order. Edit field names and default switches are
 * decided by code instead.
 */
#include "stats/StatCondition.h"

namespace StatConditions {

namespace {

// Conditions without a list leave table, list and refresh as empty strings and hint empty; the
// accessors then return empty QStrings.
struct Entry {
    const char *key;
    const char *box;
    QString caption;
    const char *table;
    const char *list;
    const char *refresh;
    QString hint;
};

const Entry &entry(StatCondition condition)
{
    static const std::array<Entry, StatConditionCount> entries{{
        {"StatReceiptDate", "chkReceiptDate", QStringLiteral("开单日期:                       至"), "", "", "",
         QString()},
        {"StatReceiptNO", "chkReceiptNO", QStringLiteral("收据编号:"), "", "", "", QString()},
        {"StatPayUnit", "chkPayUnit", QStringLiteral("交款单位:"), "tb_PayUnit", "cbPayUnit", "imgRefreshPayUnit",
         QStringLiteral("刷新交款单位列表")},
        {"StatPayType", "chkPayType", QStringLiteral("付款方式:"), "tb_PayType", "cbPayType", "imgRefreshPayType",
         QStringLiteral("刷新付款方式列表")},
        {"StatAccount", "chkAccountant", QStringLiteral("会       计:"), "tb_Accountant", "cbAccountant",
         "imgRefreshAccountant", QStringLiteral("刷新会计列表")},
        {"StatPayee", "chkPayee", QStringLiteral("收  款  人:"), "tb_Payee", "cbPayee", "imgRefreshPayee",
         QStringLiteral("刷新收款人列表")},
        {"StatCreateUser", "chkCreateUser", QStringLiteral("开  单  人:"), "", "", "", QString()},
        {"StatProduct", "chkProduct", QStringLiteral("产       品:"), "", "", "", QString()},
    }};
    // at() throws for a value outside 0 to StatConditionCount - 1 instead of reading past the
    // table.
    return entries.at(static_cast<std::size_t>(condition));
}

} // namespace

QString Key(StatCondition condition)
{
    return QString::fromLatin1(entry(condition).key);
}
// True for six conditions; only CreateUser and Product default to off.
bool DefaultSwitch(StatCondition condition)
{
    return condition != StatCondition::CreateUser && condition != StatCondition::Product;
}
// Only the receipt number, the creating account and the product have a text field; the date and
// the four lists get an empty name.
QString EditName(StatCondition condition)
{
    switch (condition) {
    case StatCondition::ReceiptNO:
        return QStringLiteral("edtReceiptNO");
    case StatCondition::CreateUser:
        return QStringLiteral("edtCreateUser");
    case StatCondition::Product:
        return QStringLiteral("edtProduct");
    default:
        return QString();
    }
}
QString BoxName(StatCondition condition)
{
    return QString::fromLatin1(entry(condition).box);
}
QString BoxCaption(StatCondition condition)
{
    return entry(condition).caption;
}
QString ListTable(StatCondition condition)
{
    return QString::fromLatin1(entry(condition).table);
}
QString ListName(StatCondition condition)
{
    return QString::fromLatin1(entry(condition).list);
}
QString RefreshName(StatCondition condition)
{
    return QString::fromLatin1(entry(condition).refresh);
}
QString RefreshHint(StatCondition condition)
{
    return entry(condition).hint;
}

} // namespace StatConditions

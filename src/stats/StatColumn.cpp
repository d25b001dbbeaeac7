/*
 * Holds the fixed column tables of the three statistics grids as function-local statics, built on
 * the first call and returned by reference after that, plus Headers(), which takes their header
 * texts in order.
 */
#include "stats/StatColumn.h"

#include <QStringList>

namespace StatColumns {

namespace {
using K = StatColumnKind;
}

// Of these columns, only the total amount is added up in the total row.
const QList<StatColumn> &ReceiptGrid()
{
    static const QList<StatColumn> columns{
        {QStringLiteral("序号"), 60, K::RunningNumber}, {QStringLiteral("收据编号"), 120, K::Text},
        {QStringLiteral("开单日期"), 150, K::Text},     {QStringLiteral("交款单位"), 150, K::Text},
        {QStringLiteral("付款方式"), 100, K::Text},     {QStringLiteral("会计"), 100, K::Text},
        {QStringLiteral("收款人"), 100, K::Text},       {QStringLiteral("总金额"), 100, K::Money, true},
        {QStringLiteral("收据备注"), 120, K::Text},     {QStringLiteral("创建用户"), 80, K::Text},
        {QStringLiteral("状态"), 60, K::Text},
    };
    return columns;
}

// Quantity and amount are summed; the unit price is money but not summed.
const QList<StatColumn> &DetailGrid()
{
    static const QList<StatColumn> columns{
        {QStringLiteral("序号"), 60, K::RunningNumber},   {QStringLiteral("收据编号"), 150, K::Text},
        {QStringLiteral("产品名称"), 200, K::Text},       {QStringLiteral("单位"), 100, K::Text},
        {QStringLiteral("数量"), 100, K::Quantity, true}, {QStringLiteral("单价"), 100, K::Money},
        {QStringLiteral("金额"), 100, K::Money, true},    {QStringLiteral("明细备注"), 200, K::Text},
    };
    return columns;
}

const QList<StatColumn> &SaleGrid()
{
    // Laid out like the detail grid without receipt number and note, with a wider product name
    // column.
    static const QList<StatColumn> columns{
        {QStringLiteral("序号"), 60, K::RunningNumber}, {QStringLiteral("产品名称"), 250, K::Text},
        {QStringLiteral("产品单位"), 100, K::Text},     {QStringLiteral("数量"), 100, K::Quantity, true},
        {QStringLiteral("单价"), 100, K::Money},        {QStringLiteral("金额"), 120, K::Money, true},
    };
    return columns;
}

// Keeps column order, so header i belongs to column i; an empty list gives an empty list.
QStringList Headers(const QList<StatColumn> &columns)
{
    QStringList out;
    out.reserve(columns.size());
    for (const StatColumn &c : columns)
        out.append(c.header);
    return out;
}

} // namespace StatColumns

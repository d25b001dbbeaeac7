/*
 * Defines the six name-list windows. Each entry holds its class name, caption, table, name-column
 * caption and whether it disables update and delete after a change. In every entry the caption and
 * the column caption are the same text, and only the pay-type and accountant entries pass false.
 * All returns the six in the same order as MasterTables::NameLists.
 */
#include "masterdata/NameListKind.h"

#include "masterdata/MasterTables.h"

NameListKind NameListKind::ProductUnit()
{
    return {QStringLiteral("TfrmProductUnit"), QStringLiteral("产品单位"), MasterTables::ProductUnit(),
            QStringLiteral("产品单位"), true};
}

NameListKind NameListKind::PayUnit()
{
    return {QStringLiteral("TfrmPayUnit"), QStringLiteral("交款单位"), MasterTables::PayUnit(),
            QStringLiteral("交款单位"), true};
}

NameListKind NameListKind::PayType()
{
    return {QStringLiteral("TfrmPayType"), QStringLiteral("收款方式"), MasterTables::PayType(),
            QStringLiteral("收款方式"), false};
}

NameListKind NameListKind::Accountant()
{
    return {QStringLiteral("TfrmAccountant"), QStringLiteral("会计"), MasterTables::Accountant(),
            QStringLiteral("会计"), false};
}

NameListKind NameListKind::Payee()
{
    return {QStringLiteral("TfrmPayee"), QStringLiteral("收款人"), MasterTables::Payee(), QStringLiteral("收款人"),
            true};
}

NameListKind NameListKind::Remark()
{
    return {QStringLiteral("TfrmRemark"), QStringLiteral("备注"), MasterTables::Remark(), QStringLiteral("备注"), true};
}

QList<NameListKind> NameListKind::All()
{
    return {ProductUnit(), PayUnit(), PayType(), Accountant(), Payee(), Remark()};
}

#pragma once

#include <QString>
#include <array>

// The optional conditions of the statistics windows, in the order in which
// they are shown, read and joined into the statement. The account that
// created the receipt ("开单人") is a condition of both windows, the product
// only of the sales statistics.
enum class StatCondition { ReceiptDate, ReceiptNO, PayUnit, PayType, Accountant, Payee, CreateUser, Product };

inline constexpr std::array<StatCondition, 8> AllStatConditions{
    StatCondition::ReceiptDate, StatCondition::ReceiptNO, StatCondition::PayUnit,    StatCondition::PayType,
    StatCondition::Accountant,  StatCondition::Payee,     StatCondition::CreateUser, StatCondition::Product};
inline constexpr std::size_t StatConditionCount = AllStatConditions.size();

namespace StatConditions {

// The key of section Main that remembers the condition's check box; both
// windows share it ("StatAccount" for the accountant).
QString Key(StatCondition condition);
// The switch when its key is absent: on for the six conditions the windows
// always had, off for those added later, so that an office's statistics do
// not come out empty for a field nobody has filled in yet.
bool DefaultSwitch(StatCondition condition);
// The text field of a typed condition ("edtReceiptNO", "edtCreateUser",
// "edtProduct"); empty for the date and the lists.
QString EditName(StatCondition condition);
// The check box's objectName and caption ("chkReceiptDate", "开单日期: …至").
QString BoxName(StatCondition condition);
QString BoxCaption(StatCondition condition);
// The list table that feeds a list condition ("tb_PayUnit"); empty for the
// date and the receipt number.
QString ListTable(StatCondition condition);
// The list's objectName ("cbPayUnit"), its refresh picture ("imgRefreshPayUnit")
// and that picture's tooltip; empty for the date and the receipt number.
QString ListName(StatCondition condition);
QString RefreshName(StatCondition condition);
QString RefreshHint(StatCondition condition);

} // namespace StatConditions

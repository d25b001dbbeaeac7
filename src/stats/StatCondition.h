#pragma once

#include <QString>
#include <array>

// The six optional conditions of both statistics windows, in the order in
// which they are shown, read and joined into the statement.
enum class StatCondition { ReceiptDate, ReceiptNO, PayUnit, PayType, Accountant, Payee };

inline constexpr std::array<StatCondition, 6> AllStatConditions{StatCondition::ReceiptDate, StatCondition::ReceiptNO,
                                                                StatCondition::PayUnit,     StatCondition::PayType,
                                                                StatCondition::Accountant,  StatCondition::Payee};

namespace StatConditions {

// The key of section Main that remembers the condition's check box; both
// windows share it ("StatAccount" for the accountant).
QString Key(StatCondition condition);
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

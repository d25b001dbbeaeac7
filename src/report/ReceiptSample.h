#pragma once

#include "ReportData.h"

#include <QString>

// Receipt datasets as the receipt window hands them to the report: the
// print settings row, one receipt header and `lineCount` lines, with the
// amount in words and the per-place characters as the receipt store keeps
// them. Shared by the report tests, the benchmark, the render tool and the
// designer, whose preview shows it when no receipt is selected.
namespace ReceiptSample {

ReportData data(int lineCount);

// Amount text ("1234.50") in Chinese upper-case words with the currency
// sign, as stored in TotalMoneyBig ("￥壹仟贰佰叁拾肆元伍角整").
QString upperAmount(qint64 cents);

// The nine place characters of an amount, Money1 (fen) first.
QStringList placeCharacters(qint64 cents);

} // namespace ReceiptSample

#pragma once

#include "report/ReportData.h"

#include <QString>

// Receipt datasets as the receipt window hands them to the report: the
// print settings row, one receipt header and `lineCount` lines, with the
// amount in words and the per-place characters made by the same money rules
// as a stored receipt's; printMark is the header's PrintMark (a reprint's
// "补打（第 2 次）", empty for a first print). Shared by the report tests, the benchmark, the
// render tool and the designer, whose preview shows it when no receipt is
// selected.
namespace ReceiptSample {

ReportData data(int lineCount, const QString &printMark = QString());

} // namespace ReceiptSample

#pragma once

#include "stats/ExportTable.h"

// Writes the table into the first sheet of a new Excel workbook, from its
// top-left cell, one table row per sheet row. Amounts and quantities are
// numbers shown with two decimals and running numbers integers, so that the
// workbook can sum them; everything else is text. The caption row is bold
// and stays in view while scrolling.
namespace XlsxExport {

// False when progress asked to stop (the file is then incomplete and the
// caller discards it). Throws ExportError when the file cannot be written or
// the table does not fit a sheet.
bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress = {});

} // namespace XlsxExport

#pragma once

#include "stats/ExportTable.h"

// Writes the table as a Word document (a WordprocessingML package of our
// own, see DocxDocument) that holds it as one table.
namespace DocxExport {

// False when progress asked to stop (nothing usable is left at path).
// Throws ExportError when the file cannot be written.
bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress = {});

} // namespace DocxExport

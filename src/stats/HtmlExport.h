#pragma once

#include "stats/ExportTable.h"

// Writes the table as a UTF-8 HTML page holding it as one table, caption
// row in <thead>. Every text is escaped, and the page is also well-formed
// XML, so that any HTML or XML reader takes it.
namespace HtmlExport {

// False when progress asked to stop. Throws ExportError when the file cannot
// be written.
bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress = {});

// A text with &, <, >, " and ' written as character references.
QString Escaped(const QString &text);

} // namespace HtmlExport

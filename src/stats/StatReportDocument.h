#pragma once

#include "stats/ExportTable.h"

#include "report/ReportData.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QString>

// A statistics table printed through the report engine on A4: the title
// block on the first page, the caption row repeated on every page, the rows
// framed as in the grid, the total row after the last, "第 n 页 共 m 页" at
// the foot of every page, and the table's chart (when it has one) after the
// total row. Portrait when the grid fits, landscape otherwise;
// the columns keep the proportions of the grid's widths. Every cell travels
// as data, so a text with brackets prints as it stands.
namespace StatReportDocument {

ReportTemplate Template(const ExportTable &table);
ReportData Data(const ExportTable &table);
// The laid-out pages; an empty result still gives a page (title block,
// caption row, total row).
ReportDocument Document(const ExportTable &table);

// Lays the table out and writes it as a PDF; throws ReportFileError when the
// file cannot be written.
void WritePdf(const ExportTable &table, const QString &path);

} // namespace StatReportDocument

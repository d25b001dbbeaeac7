#pragma once

#include <QDate>
#include <QString>

// The kinds of export file and what the save dialog offers for them; a PDF
// is the printed report (StatReportDocument).
enum class ExportFormat { Excel, Word, Html, Pdf };

namespace ExportFormats {

QString DefaultSuffix(ExportFormat format); // "xlsx", "docx", "html", "pdf"
// The save dialog's filter as the program writes it ("Excel文件|*.xlsx") and
// in Qt's form ("Excel文件 (*.xlsx)").
QString Filter(ExportFormat format);
QString DialogFilter(ExportFormat format);
// caption + "(统计时间" + date as "yyyy年MM月dd日" + ")", without extension.
QString ProposedName(const QString &caption, const QDate &today);
// The name with the default suffix appended when it has none.
QString WithDefaultSuffix(const QString &fileName, ExportFormat format);

} // namespace ExportFormats

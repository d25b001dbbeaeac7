#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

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
// The format a file name's suffix names, without regard to letter case
// ("月报.XLSX"); nullopt for any other.
std::optional<ExportFormat> FromFileName(const QString &fileName);
// The suffixes FromFileName takes, with their dots (".xlsx", …).
QStringList Suffixes();
// The folder the save dialog starts in: where this workstation's last export
// went ([Main] ExportFolder), the documents folder before the first or when
// that folder is gone.
QString StartFolder();
// Remembers the folder of the file an export went to.
void RememberFolder(const QString &filePath);
// The name with the default suffix appended when it has none.
QString WithDefaultSuffix(const QString &fileName, ExportFormat format);

} // namespace ExportFormats

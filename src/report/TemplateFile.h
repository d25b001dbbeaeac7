#pragma once

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Template files: XML of our own, lengths in millimetres, stored as
// "<name>.fr3" in the template folder. FastReport's own templates, under the
// same naming, are read too (see FastReportFile), never written.
//
// Saving is deterministic: the same template always gives the same bytes,
// so a file loaded and saved without edits stays byte-identical. Attributes
// equal to their defaults are left out.
namespace TemplateFile {

// The current format version; files of a later version are refused. A file
// is written as the lowest version that holds it, so a template without the
// newer settings still opens in older builds: version 2 only for locked
// objects.
constexpr int kFormatVersion = 2;
int VersionNeeded(const ReportTemplate &report);

// Reads a template file. Throws ReportFileError, naming the file, when it
// cannot be opened or is not a template of this program (not XML, another
// program's format, a later version, a damaged value).
ReportTemplate load(const QString &path);

// As load, but a missing file (or an empty path) is no error: nullopt.
std::optional<ReportTemplate> loadIfExists(const QString &path);

// Writes atomically (the old file stays intact when writing fails). Throws
// ReportFileError on failure.
void save(const ReportTemplate &report, const QString &path);
// Writes template bytes as they are (the designer keeps an unedited file's
// own bytes), atomically as save does. Throws ReportFileError on failure.
void saveBytes(const QByteArray &xml, const QString &path);

QByteArray toXml(const ReportTemplate &report);
// fileName only names the file in error messages.
ReportTemplate fromXml(const QByteArray &xml, const QString &fileName);

} // namespace TemplateFile

#pragma once

#include <QString>
#include <QStringList>

// Opens a file with LibreOffice headless and converts it (a workbook to CSV,
// a document to plain text), with a throwaway profile; how tests read back
// what the office programs see in an export.
namespace OfficeConverter {

// The converted file's path; throws std::runtime_error when LibreOffice is
// missing or the conversion fails.
QString Convert(const QString &file, const QString &filter, const QString &extension, const QString &workDir);

// The workbook's first sheet as rows of cells (CSV in UTF-8, as shown).
QList<QStringList> SheetCells(const QString &xlsx, const QString &workDir);
// The document's text, one line per paragraph.
QStringList DocumentLines(const QString &docx, const QString &workDir);

// A member of a zip package, or an empty array when it is missing.
QByteArray ZipMember(const QString &zipFile, const QString &name);

} // namespace OfficeConverter

#pragma once

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Templates saved by FastReport (VCL), the XML form: TfrxReport holding
// TfrxReportPage, its bands and their views. Offices keep their receipt
// forms that way, each fitted by hand to the paper they buy, so the file is
// read as it is: the same fields on the same millimetre. Lengths in the file
// are screen pixels (96 per inch), fonts pixel heights, numbers written
// with "," or "." as the decimal separator.
//
// What the program cannot represent (scripts, events, unknown objects and
// bands, properties its layout does not have) is listed in the template's
// importWarnings and printed as nothing; it never stops a print.
namespace FastReportFile {

// Whether the bytes are such a file: the root element is TfrxReport.
bool IsFastReport(const QByteArray &xml);

// fileName only names the file in error messages. Throws ReportFileError
// when the XML is damaged or a length is no number.
ReportTemplate fromXml(const QByteArray &xml, const QString &fileName);

} // namespace FastReportFile

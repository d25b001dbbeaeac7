#pragma once

#include "money/Money.h"
#include "report/ReportData.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QString>

// A stored receipt put through a template: the template folder and file
// naming, the three datasets a template reads (frxDsSetting, frxDsMain,
// frxDsDetail) and the prepared pages. No widgets: the receipt window, the
// PDF command and the tests share it.
namespace ReceiptReport {

// What frxDsMain."PrintMark" holds for the receipt's count of prints: empty
// for the first, "补打（第 n 次）" from the second on.
QString PrintMark(int printCount);

// "Data/Template" in the program folder.
QString TemplateFolder();
// A template name gives "<folder>/<name>.fr3"; a text that already ends in
// ".fr3" (any letter case) is taken as the path of a template file.
QString TemplatePath(const QString &nameOrPath);

// The picture object of a template that receives the logo file.
inline const QString LogoObject = QStringLiteral("PicLogo");

// The logo file into the template's PicLogo when the file exists and the
// template has that picture; true when placed.
bool ApplyLogo(ReportTemplate &design, const QString &logoPath);
// The Logo of the print settings row; empty when there is none or it cannot
// be read (a preview without its logo is nothing to report).
QString StoredLogoPath();

// The form of the amount in words the print settings choose (AmountWords of
// row 1); the every-place form when there is none or it cannot be read, as
// receipts have always shown it.
MyHelper::AmountWordsForm StoredWordsForm();

// The datasets of one print, filled through ADOHelper::GetQuery with the
// number bound: the print settings row (id 1), the receipt header, and its
// lines in the order they stand on the receipt. Every column of each table
// is a field under its own name; the header has PrintMark besides, and
// TotalMoneyWords (the total in the standard form, without "￥"). Its
// TotalMoneyBig is the stored text when the settings choose the every-place
// form, else "￥" and the standard form of TotalMoney. A number that is not stored gives an empty
// header and no lines. logoPath receives the settings row's Logo text.
// A query that did not open (GetQuery has reported why) throws
// ClosedDataSetError: nothing is printed from half the data.
ReportData LoadData(const QString &receiptNO, QString *logoPath = nullptr);

struct Prepared {
    ReportDocument document;
    bool templateFound = false; // false: no file (an empty report, no pages)
    bool receiptFound = false;  // the header row was there
};

// Loads the template (a missing file is no error: nothing to print), the
// datasets and the logo (into PicLogo when the file exists and the template
// has that picture), and lays the report out; a voided receipt is stamped
// "作废" across every page. Throws ReportFileError with
// the engine's Chinese message when the file is there but cannot be read,
// and ClosedDataSetError as LoadData.
Prepared Prepare(const QString &templateNameOrPath, const QString &receiptNO);

} // namespace ReceiptReport

#pragma once

#include "stats/ExportTable.h"
#include "stats/StatColumn.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class StatConditionSet;
struct StatKind;

// Who made a statistics document, when, and under which receipt title: what
// the title block needs besides the conditions. The windows take it from the
// print settings, the clock and the login; a command line may give its own.
struct StatReportSource {
    QString receiptTitle; // the print settings' receipt title
    QDateTime madeAt;
    QString account; // the account that made it
};

// The title block and the total row that every printed and exported
// statistics document carries, made once here so that the workbook, the
// document, the page and the print say the same.
namespace StatReport {

// The print settings' receipt title, trimmed; empty when it cannot be read.
QString ReceiptTitle();
// ReceiptTitle(), the clock's now and the logged-in account.
StatReportSource Current();

// "统计期间：<from> 至 <to>" in the grid's date format, or "统计期间：全部日期"
// when the date condition is off.
QString PeriodText(const StatConditionSet &conditions);
// "统计条件：收据编号 = 0012；交款单位 = 甲公司" from the switched-on conditions
// other than the date, each with the value it compares with;
// "统计条件：无" when there is none.
// A condition the kind does not have (the product, for the receipts, whose
// switch the windows share) is left out when the kind is given.
QString ConditionText(const StatConditionSet &conditions, const StatKind *kind = nullptr);

// The lines under the caption: the receipt title (when there is one), the
// period, the conditions, "制表时间：… 制表人：…".
QStringList Heading(const StatConditionSet &conditions, const StatReportSource &source, const StatKind *kind = nullptr);

// The total row over result rows (without their caption row): "合计" in the
// first column, the record count in the first text column, and the sum of
// every summed column (amounts as amount texts, quantities as plain
// numbers). Rows of voided receipts are counted but not summed, as in the
// result caption. Throws ConversionError for an amount that is no number.
QStringList TotalRow(const StatKind &kind, const QList<QStringList> &rows);
// The same over rows of other columns (a monthly or daily trend), whose
// rows stand for no voided receipts.
QStringList TotalRow(const QList<StatColumn> &columns, const QList<QStringList> &rows,
                     bool (*voided)(const QStringList &row) = nullptr);

// What every export and the print write: the caption, the heading, the
// caption row and the rows, the total row.
ExportTable Table(const StatKind &kind, const StatConditionSet &conditions, const QList<QStringList> &rows,
                  const StatReportSource &source);
// The same for rows of other columns under the kind's caption (a trend, a
// chart's points), voided telling the rows counted but not summed.
ExportTable Table(const StatKind &kind, const QList<StatColumn> &columns, const StatConditionSet &conditions,
                  const QList<QStringList> &rows, const StatReportSource &source,
                  bool (*voided)(const QStringList &row) = nullptr);

} // namespace StatReport

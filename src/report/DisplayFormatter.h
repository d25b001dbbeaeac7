#pragma once

#include "report/ReportFormat.h"

#include <QString>
#include <QVariant>

// Our own display formats, independent of the workstation's regional
// settings: the decimal point is always "." and the thousands separator ",".
namespace DisplayFormatter {

// The value as the format shows it. A value the format cannot read (a text
// that is no number or date) is shown as it stands.
QString format(const QVariant &value, const ReportFormat &format);

// Number patterns: literal text around one "%[-][width][.precision]type",
// type n (thousands separators), f (fixed), d (whole number), g (shortest);
// "%%" is a percent sign. "%2.2n" turns 1234.5 into "1,234.50". Rounds half
// away from zero on the decimal digits, so "0.125" gives "0.13".
QString formatNumber(const QVariant &value, const QString &pattern);

// Date patterns, letters in either case: yyyy yy, m mm (month; minutes
// right after an hour), d dd, h hh, n nn (minutes), s ss, z zzz; text in
// single or double quotes and every other character are literal.
QString formatDateTime(const QVariant &value, const QString &pattern);

// A value without a format: texts as they are, numbers in their shortest
// form with ".", dates as yyyy-MM-dd hh:mm:ss (without a midnight time).
QString plainText(const QVariant &value);

} // namespace DisplayFormatter

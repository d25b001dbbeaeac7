#pragma once

#include <QString>

// Money as the program writes and reads it. An amount is a double of yuan;
// between windows, grids and the database it travels as its two-decimal
// amount text ("0.50", "-3.75", "1234567.89": no grouping, always "." as the
// decimal point whatever the workstation's locale).
namespace MyHelper {

// The two-decimal amount text. The amount's decimal expansion is taken to 18
// significant digits first, then cut after the second decimal, an exact half
// going away from zero: 0.125 -> "0.13", -0.125 -> "-0.13", but 1.005 ->
// "1.00" and 2.675 -> "2.67" (their doubles lie just below the half). An
// amount that rounds to nothing is "0.00", never "-0.00". Throws
// ConversionError for NaN and infinity, which are no amounts.
QString FormatMoney(double amount);

// The amount of a text made of an optional sign, digits and at most one ".",
// with at least one digit. Anything else (empty, blanks, "1,000", "1e5",
// "NaN", "1.2.3") throws ConversionError naming the text.
double ParseMoney(const QString &text);

// The upper-case Chinese amount: every place from the highest digit down to
// 分 written as digit and unit, zeros included ("壹拾零元零角零分"), with
// "负" in front of an amount below zero that does not round to nothing.
// Places above 千 of the 亿 group (10^12 yuan and more) continue the
// grouping: 万, 拾, 佰, 千 of the next group, then 亿 again, and so on.
QString MoneyToUpper(double amount);

// The character at position (1 = the last) counted from the right end of a
// two-decimal amount text; "￥" just above the highest character; empty
// further left (and for positions below 1).
QString GetMoneyDigit(const QString &moneyText, int position);

} // namespace MyHelper

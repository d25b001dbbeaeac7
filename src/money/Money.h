#pragma once

#include <QString>
#include <QStringList>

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

// The upper-case Chinese amount of a number text, written from its exact
// decimal digits rounded half away from zero to the cent, the same words as
// MoneyToUpper gives for amounts a double carries exactly, and exact for any
// length of text. Throws ConversionError for a text that is no number.
QString AmountTextToUpper(const QString &text);

// The amount in words as Chinese invoices and bank documents write it
// (the standard form): 仟 for thousands, zeros in a row written as one 零 and
// none at the end of a group of four, "整" after 元 or 角 when nothing
// follows, "负" in front of an amount below zero that does not round to
// nothing. 1409.50 -> "壹仟肆佰零玖元伍角整", 325.04 -> "叁佰贰拾伍元零肆分",
// 10 -> "壹拾元整" (a leading ten keeps its 壹), 0.05 -> "伍分", 0.5 ->
// "伍角整", 0 -> "零元整", 100000001 -> "壹亿零壹元整", 10^12 ->
// "壹万亿元整". Throws ConversionError for NaN and infinity.
QString MoneyToWords(double amount);
// The same words of a number text, exact for any length of text, rounded
// half away from zero to the cent. Throws ConversionError for a text that is
// no number.
QString AmountTextToWords(const QString &text);

// Which of the two forms of the amount in words a receipt shows: every
// place written (MoneyToUpper, what receipts store) or the standard form
// (MoneyToWords).
enum class AmountWordsForm { EveryPlace, Standard };
// "逐位" and "标准", as the print settings store and offer them.
QString AmountWordsFormName(AmountWordsForm form);
// The form of a stored name; anything else (empty, an unknown text) is the
// every-place form that receipts have always shown.
AmountWordsForm AmountWordsFormOf(const QString &name);
// The words of a number text in the form given. Throws ConversionError for
// a text that is no number.
QString AmountTextInWords(const QString &text, AmountWordsForm form);

// The two-decimal amount text of a number text, rounded exactly in decimal,
// half away from zero: "1.115" -> "1.12", "-0.005" -> "-0.01", "0.004" ->
// "0.00". Any length is kept exact. Throws ConversionError (see ParseMoney).
QString RoundMoneyText(const QString &text);

// The line amount of a quantity and a price as typed, multiplied exactly in
// decimal and rounded half away from zero to the cent, as a calculator does:
// 3 x 1.115 -> "3.35", 7 x 0.145 -> "1.02". Throws ConversionError when
// either text is no number.
QString MultiplyMoney(const QString &quantity, const QString &price);

// The exact sum of number texts as a two-decimal amount text; empty texts
// count as nothing. No length overflows. Throws ConversionError naming a
// text that is no number.
QString SumMoney(const QStringList &amounts);

// The largest magnitude an amount, a price or a quantity may have to be
// stored: what the database's numeric(18,2) columns and the program's
// doubles both hold to the cent (15 significant digits).
QString MaxStorableMoney();
// Whether the number text, rounded to the cent, lies within that limit.
// Throws ConversionError for a text that is no number.
bool IsStorableMoney(const QString &text);

// The character at position (1 = the last) counted from the right end of a
// two-decimal amount text; "￥" just above the highest character; empty
// further left (and for positions below 1).
QString GetMoneyDigit(const QString &moneyText, int position);

// The total in words as a receipt stores and prints it (TotalMoneyBig): "￥"
// and the words of AmountTextToUpper. Throws ConversionError for a text that
// is no number.
QString TotalInWords(const QString &amountText);
// "￥" and the words of the form given: what a template reads as
// TotalMoneyBig when the print settings choose the form.
QString TotalInWords(const QString &amountText, AmountWordsForm form);

// The nine place characters a receipt line stores and prints in its digit
// boxes, Money1 (分) first: the characters of the two-decimal amount text
// from the right, the decimal point skipped, "￥" above the highest digit.
QStringList MoneyPlaces(const QString &moneyText);

} // namespace MyHelper

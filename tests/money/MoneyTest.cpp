/*
 * Pins down the money text rules. It covers FormatMoney and ParseMoney, including locale
 * independence and refusals, and two ways of writing an amount in capital numerals: every place
 * with its unit, or the standard form. It also checks GetMoneyDigit's nine boxes and the exact
 * helpers that work on decimal texts instead of doubles. Functions taking a double round that
 * double's own value, so 1.005 gives 1.00, while the text-based ones round the typed decimal, so
 * 1.005 gives 1.01. Each refusal is a ConversionError.
 */
#include "money/Money.h"
#include "core/AppError.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace MyHelper;

struct FormatCase {
    double amount;
    const char *text;
};

class FormatMoneyTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatMoneyTest, RoundsTheEighteenDigitExpansionHalfAwayFromZero)
{
    EXPECT_EQ(FormatMoney(GetParam().amount).toStdString(), GetParam().text) << GetParam().amount;
}

// Each text follows from the double's exact value: 0.125 is exact and rounds up to 0.13, while
// 1.005 and 2.675 lie just below their halves and round down. A result that rounds to zero carries
// no sign, as -0.004 and -0.0 show, and large doubles print their own digits, so
// 123456789012345678.0 ends in 680.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMoneyTest,
    ::testing::Values(
        FormatCase{0, "0.00"}, FormatCase{0.125, "0.13"}, FormatCase{-0.125, "-0.13"}, FormatCase{1.005, "1.00"},
        FormatCase{2.675, "2.67"}, FormatCase{0.5, "0.50"}, FormatCase{12.5, "12.50"}, FormatCase{-3.75, "-3.75"},
        FormatCase{1234567.89, "1234567.89"}, FormatCase{0.004, "0.00"}, FormatCase{0.005, "0.01"},
        FormatCase{-0.004, "0.00"}, FormatCase{-0.0, "0.00"}, FormatCase{9.995, "9.99"}, FormatCase{9.9951, "10.00"},
        FormatCase{999999.995, "999999.99"}, FormatCase{99999.996, "100000.00"}, FormatCase{0.1 + 0.2, "0.30"},
        FormatCase{1e15, "1000000000000000.00"}, FormatCase{123456789012345678.0, "123456789012345680.00"},
        FormatCase{1e20, "100000000000000000000.00"}, FormatCase{5e-324, "0.00"}, FormatCase{0.045, "0.04"},
        FormatCase{1.115, "1.11"}, FormatCase{0.375, "0.38"}, FormatCase{1.125, "1.13"}));

TEST(FormatMoney, UsesAPointWhateverTheLocale)
{
    // Saves the Qt default and the C numeric locale, so both are restored whether or not de_DE
    // exists on the machine.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    // The string setlocale returns may be overwritten by the next call, so its name is copied
    // before the locale changes.
    const std::string restore = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be missing; the Qt default changes anyway
    EXPECT_EQ(FormatMoney(1234.5), "1234.50");
    EXPECT_EQ(ParseMoney("1234.5"), 1234.5);
    std::setlocale(LC_NUMERIC, restore.c_str());
    QLocale::setDefault(saved);
}

TEST(FormatMoney, RefusesWhatIsNoAmount)
{
    // NaN and both infinities are refused rather than formatted.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(FormatMoney(bad), ConversionError);
}

struct ParseCase {
    const char16_t *text;
    double amount;
};

class ParseMoneyAccepts : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseMoneyAccepts, ReadsSignDigitsAndOnePoint)
{
    EXPECT_EQ(ParseMoney(QString::fromUtf16(GetParam().text)), GetParam().amount);
}

// Leading zeros, a plus sign, and a point with digits on one side only are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ParseMoneyAccepts,
                         ::testing::Values(ParseCase{u"0", 0}, ParseCase{u"12.50", 12.5}, ParseCase{u"-3.75", -3.75},
                                           ParseCase{u"+7", 7}, ParseCase{u"1234567.89", 1234567.89},
                                           ParseCase{u"007", 7}, ParseCase{u".5", 0.5}, ParseCase{u"5.", 5},
                                           ParseCase{u"-0.125", -0.125}));

class ParseMoneyRefuses : public ::testing::TestWithParam<const char16_t *>
{
};

TEST_P(ParseMoneyRefuses, WithAConversionErrorNamingTheText)
{
    const QString text = QString::fromUtf16(GetParam());
    try {
        ParseMoney(text);
        FAIL() << "accepted " << text.toStdString();
    } catch (const ConversionError &error) {
        // The error carries the class name EConvertError; the empty text has its own message, and
        // any other refused text is quoted in the message.
        EXPECT_EQ(error.className(), "EConvertError");
        if (text.isEmpty())
            EXPECT_EQ(error.message(), QStringLiteral("金额不能为空。"));
        else
            EXPECT_EQ(error.message(), QStringLiteral("“%1”不是有效的金额。").arg(text));
    }
}

// Anything but an optional sign, ASCII digits and one point is refused: spaces anywhere,
// exponents, NaN and infinity spellings, hex, doubled or trailing signs, separators, full-width
// digits and a currency suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ParseMoneyRefuses,
                         ::testing::Values(u"", u"-", u"+", u".", u"-.", u"1.2.3", u"1,000", u" ", u" 1", u"1 ", u"1e5",
                                           u"NaN", u"nan", u"inf", u"-inf", u"0x10", u"--1", u"1-", u"+-1", u"１２",
                                           u"12元", u"1.2.", u"abc"));

TEST(ParseMoney, TextsOfFormatMoneyComeBackUnchanged)
{
    // Formatting, parsing and formatting again gives the same text, so a formatted amount survives
    // being stored as text and read back.
    for (double amount : {0.0, 0.01, 0.1, 12.34, -9999999.99, 123456789.12, 0.125})
        EXPECT_EQ(FormatMoney(ParseMoney(FormatMoney(amount))), FormatMoney(amount));
}

struct UpperCase {
    double amount;
    const char16_t *upper;
};

class MoneyToUpperTest : public ::testing::TestWithParam<UpperCase>
{
};

TEST_P(MoneyToUpperTest, WritesEveryPlaceWithItsUnit)
{
    EXPECT_EQ(MoneyToUpper(GetParam().amount), QString::fromUtf16(GetParam().upper)) << GetParam().amount;
}

// Every place from the highest digit down is written with its unit even when the digit is zero, so
// 10 gives 壹拾零元零角零分; the double is rounded to the cent first, so 0.125 gives 壹角叁分.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyToUpperTest,
    ::testing::Values(
        UpperCase{0, u"零元零角零分"}, UpperCase{0.004, u"零元零角零分"}, UpperCase{0.05, u"零元零角伍分"},
        UpperCase{0.125, u"零元壹角叁分"}, UpperCase{10, u"壹拾零元零角零分"},
        UpperCase{100.5, u"壹佰零拾零元伍角零分"}, UpperCase{1001, u"壹千零佰零拾壹元零角零分"},
        UpperCase{10000, u"壹万零千零佰零拾零元零角零分"}, UpperCase{100000.01, u"壹拾零万零千零佰零拾零元零角壹分"},
        UpperCase{123456789.12, u"壹亿贰千叁佰肆拾伍万陆千柒佰捌拾玖元壹角贰分"},
        UpperCase{1234567890.12, u"壹十贰亿叁千肆佰伍拾陆万柒千捌佰玖拾零元壹角贰分"},
        UpperCase{-12.5, u"负壹拾贰元伍角零分"},
        // beyond the table's own rows
        UpperCase{-0.004, u"零元零角零分"}, UpperCase{-0.0, u"零元零角零分"}, UpperCase{1.005, u"壹元零角零分"},
        UpperCase{-0.125, u"负零元壹角叁分"}, UpperCase{9.995, u"玖元玖角玖分"},
        UpperCase{999999999999.99, u"玖千玖佰玖十玖亿玖千玖佰玖拾玖万玖千玖佰玖拾玖元玖角玖分"},
        // from 10^12 on the grouping goes on: 万 (of 亿), 拾, 佰, 千, then 亿 again
        UpperCase{1e12, u"壹万零千零佰零十零亿零千零佰零拾零万零千零佰零拾零元零角零分"},
        UpperCase{2.5e15, u"贰千伍佰零拾零万零千零佰零十零亿零千零佰零拾零万零千零佰零拾零元零角零分"},
        UpperCase{1e16, u"壹亿零千零佰零拾零万零千零佰零十零亿零千零佰零拾零万零千零佰零拾零元零角零分"}));

// The standard form as invoices and banks write it. Each text below is
// written from the rules, not taken from the program: one 零 for a run of
// zeros inside the number, none at the end of a group of four, 整 where
// nothing follows 元 or 角, 零 between 元 and 分 when 角 is zero.
struct WordsCase {
    const char *amount;
    const char16_t *words;
};

class MoneyToWordsTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(MoneyToWordsTest, WritesTheStandardForm)
{
    const QString amount = QString::fromLatin1(GetParam().amount);
    const QString expected = QString::fromUtf16(GetParam().words);
    // The text, the parsed double and the entry point that takes a form must all give the same
    // standard-form words.
    EXPECT_EQ(AmountTextToWords(amount), expected) << GetParam().amount;
    // Every amount of the table is one a double carries to the cent.
    EXPECT_EQ(MoneyToWords(ParseMoney(amount)), expected) << GetParam().amount;
    EXPECT_EQ(AmountTextInWords(amount, AmountWordsForm::Standard), expected);
}

// Rounding to the cent comes before the words: 0.004 and -0.004 both become 零元整 with no sign, and
// 0.125 becomes 壹角叁分.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyToWordsTest,
    ::testing::Values(
        // below one yuan
        WordsCase{"0.00", u"零元整"}, WordsCase{"0.004", u"零元整"}, WordsCase{"-0.004", u"零元整"},
        WordsCase{"0.01", u"壹分"}, WordsCase{"0.05", u"伍分"}, WordsCase{"0.10", u"壹角整"},
        WordsCase{"0.5", u"伍角整"}, WordsCase{"0.15", u"壹角伍分"}, WordsCase{"0.125", u"壹角叁分"},
        // whole yuan, and 角 or 分 alone
        WordsCase{"1", u"壹元整"}, WordsCase{"1.01", u"壹元零壹分"}, WordsCase{"1.10", u"壹元壹角整"},
        WordsCase{"10.00", u"壹拾元整"}, WordsCase{"10.50", u"壹拾元伍角整"}, WordsCase{"11", u"壹拾壹元整"},
        WordsCase{"19.99", u"壹拾玖元玖角玖分"}, WordsCase{"100", u"壹佰元整"}, WordsCase{"101", u"壹佰零壹元整"},
        WordsCase{"110", u"壹佰壹拾元整"}, WordsCase{"325.04", u"叁佰贰拾伍元零肆分"},
        // zeros inside a group and at its end
        WordsCase{"1001", u"壹仟零壹元整"}, WordsCase{"1010", u"壹仟零壹拾元整"},
        WordsCase{"1409.50", u"壹仟肆佰零玖元伍角整"}, WordsCase{"1680.32", u"壹仟陆佰捌拾元叁角贰分"},
        WordsCase{"6007.14", u"陆仟零柒元壹角肆分"}, WordsCase{"9000.09", u"玖仟元零玖分"},
        // zeros across the 万 group
        WordsCase{"10000", u"壹万元整"}, WordsCase{"10001", u"壹万零壹元整"}, WordsCase{"10010", u"壹万零壹拾元整"},
        WordsCase{"16409.02", u"壹万陆仟肆佰零玖元零贰分"}, WordsCase{"100000.00", u"壹拾万元整"},
        WordsCase{"107000.53", u"壹拾万柒仟元伍角叁分"}, WordsCase{"1000100", u"壹佰万零壹佰元整"},
        WordsCase{"10010000", u"壹仟零壹万元整"}, WordsCase{"20300400.5", u"贰仟零叁拾万零肆佰元伍角整"},
        // the 亿 group
        WordsCase{"100000000.00", u"壹亿元整"}, WordsCase{"100000001", u"壹亿零壹元整"},
        WordsCase{"100010000", u"壹亿零壹万元整"}, WordsCase{"110000000", u"壹亿壹仟万元整"},
        WordsCase{"101000001", u"壹亿零壹佰万零壹元整"}, WordsCase{"1000000000", u"壹拾亿元整"},
        WordsCase{"123456789.12", u"壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        WordsCase{"1234567890.12", u"壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元壹角贰分"},
        WordsCase{"100000000000.10", u"壹仟亿元壹角整"},
        WordsCase{"999999999999.99", u"玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // up to the largest storable amount: 万亿
        WordsCase{"1000000000000", u"壹万亿元整"}, WordsCase{"1000000050000", u"壹万亿零伍万元整"},
        WordsCase{"9999999999999.99", u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // below zero
        WordsCase{"-0.05", u"负伍分"}, WordsCase{"-12.50", u"负壹拾贰元伍角整"},
        WordsCase{"-1409.5", u"负壹仟肆佰零玖元伍角整"}, WordsCase{"-100000001", u"负壹亿零壹元整"}));

TEST(MoneyToWords, RoundsTheTextExactlyAndRefusesWhatIsNoAmount)
{
    // The text is exact; the double 9.995 lies just below the half.
    EXPECT_EQ(AmountTextToWords(QStringLiteral("9.995")), QStringLiteral("壹拾元整"));
    EXPECT_EQ(MoneyToWords(9.995), QStringLiteral("玖元玖角玖分"));
    EXPECT_THROW(AmountTextToWords(QStringLiteral("１２")), ConversionError); // full-width digits
    EXPECT_THROW(AmountTextToWords(QStringLiteral("1 000")), ConversionError);
    EXPECT_THROW(MoneyToWords(std::numeric_limits<double>::quiet_NaN()), ConversionError);
}

TEST(AmountWordsForm, NamesChooseTheFormAndTheTotalCarriesTheSign)
{
    // Only the exact name 标准 selects the standard form; any other text, even with a trailing
    // space, falls back to every place, and each form's name maps back to that form.
    EXPECT_EQ(AmountWordsFormOf(QStringLiteral("标准")), AmountWordsForm::Standard);
    for (const char *other : {"逐位", "", "标准 ", "standard"})
        EXPECT_EQ(AmountWordsFormOf(QString::fromUtf8(other)), AmountWordsForm::EveryPlace) << other;
    for (const AmountWordsForm form : {AmountWordsForm::EveryPlace, AmountWordsForm::Standard})
        EXPECT_EQ(AmountWordsFormOf(AmountWordsFormName(form)), form);
    // TotalInWords puts ￥ before the words of either form.
    EXPECT_EQ(TotalInWords(QStringLiteral("1409.50"), AmountWordsForm::Standard),
              QStringLiteral("￥壹仟肆佰零玖元伍角整"));
    EXPECT_EQ(TotalInWords(QStringLiteral("1409.50"), AmountWordsForm::EveryPlace),
              QStringLiteral("￥壹千肆佰零拾玖元伍角零分"));
    EXPECT_EQ(TotalInWords(QStringLiteral("1409.50")), QStringLiteral("￥壹千肆佰零拾玖元伍角零分"))
        << "what receipts store stays every place";
}

TEST(MoneyToUpper, RefusesWhatIsNoAmount)
{
    EXPECT_THROW(MoneyToUpper(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(MoneyToUpper(std::numeric_limits<double>::infinity()), ConversionError);
    // A finite amount, however large, is written out rather than refused.
    EXPECT_NO_THROW(MoneyToUpper(1e300));
}

struct DigitRow {
    double amount;
    const char *text;
    std::array<const char16_t *, 9> money; // Money1 .. Money9
};

class GetMoneyDigitTest : public ::testing::TestWithParam<DigitRow>
{
};

TEST_P(GetMoneyDigitTest, FillsTheNineBoxesOfALine)
{
    const DigitRow &row = GetParam();
    const QString text = FormatMoney(row.amount);
    ASSERT_EQ(text.toStdString(), row.text);
    // Positions count characters from the right end of the formatted text, starting at 1; position
    // 3 is the point, so the nine boxes use 1, 2 and then 4 to 10.
    static constexpr int Position[9] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GetMoneyDigit(text, Position[i]), QString::fromUtf16(row.money[i])) << row.text << " Money" << i + 1;
}

// One past the last character gives ￥ and anything further is empty: 0.50 puts ￥ in Money4 at
// position 5, -12.50 puts the minus at 6 and ￥ at 7, and 12345678.00 fills all nine boxes with its
// leading 1, at position 11, left out.
INSTANTIATE_TEST_SUITE_P(
    Table, GetMoneyDigitTest,
    ::testing::Values(DigitRow{0.5, "0.50", {u"0", u"5", u"0", u"￥", u"", u"", u"", u"", u""}},
                      DigitRow{12.5, "12.50", {u"0", u"5", u"2", u"1", u"￥", u"", u"", u"", u""}},
                      DigitRow{1234.5, "1234.50", {u"0", u"5", u"4", u"3", u"2", u"1", u"￥", u"", u""}},
                      DigitRow{9999999.99, "9999999.99", {u"9", u"9", u"9", u"9", u"9", u"9", u"9", u"9", u"9"}},
                      DigitRow{12345678, "12345678.00", {u"0", u"0", u"8", u"7", u"6", u"5", u"4", u"3", u"2"}},
                      DigitRow{-12.5, "-12.50", {u"0", u"5", u"2", u"1", u"-", u"￥", u"", u"", u""}},
                      DigitRow{999999.99, "999999.99", {u"9", u"9", u"9", u"9", u"9", u"9", u"9", u"9", u"￥"}}));

TEST(GetMoneyDigit, PositionsOutsideTheTextAreEmpty)
{
    EXPECT_EQ(GetMoneyDigit("0.50", 3), ".");
    EXPECT_EQ(GetMoneyDigit("0.50", 0), "");
    EXPECT_EQ(GetMoneyDigit("0.50", -1), "");
    // An empty text still has a position one past its end, position 1, which gives ￥.
    EXPECT_EQ(GetMoneyDigit("", 1), QStringLiteral("￥"));
    EXPECT_EQ(GetMoneyDigit("0.50", 6), "");
}

// Line amounts are what a calculator gives for the texts as typed, not what
// binary doubles make of them.
TEST(ExactMoney, MultipliesTypedTextsInDecimal)
{
    // Products round half away from zero on the exact decimal: 3 × 1.115 = 3.345 gives 3.35 and 7
    // × 0.145 = 1.015 gives 1.02, and a product that rounds to zero loses its sign.
    const struct {
        const char *quantity, *price, *amount;
    } cases[] = {
        {"3", "1.115", "3.35"},
        {"7", "0.145", "1.02"},
        {"1", "1.005", "1.01"},
        {"2.5", "4", "10.00"},
        {"-1", "12.5", "-12.50"},
        {"-3", "-1.115", "3.35"},
        {"0.001", "4", "0.00"},
        {"-0.001", "4", "0.00"},
        {"0.333", "3", "1.00"},
        {"1.", ".5", "0.50"},
        {"+2", "0.125", "0.25"},
        {"0", "99999", "0.00"},
        {"0000012", "1.10", "13.20"},
        {"3", "3333333333333.33", "9999999999999.99"},
        // Far beyond a double's digits, still exact to the cent.
        {"123456789012345678901234567890", "1", "123456789012345678901234567890.00"},
        {"99999999999999999999", "99999999999999999999.995", "9999999999999999999899500000000000000000.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MultiplyMoney(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price)).toStdString(), c.amount)
            << c.quantity << " x " << c.price;
    // Each factor follows the same text rules as ParseMoney, so exponents, separators and a space
    // after the sign are refused.
    for (const char *bad : {"", "1e5", "1,000", "abc", "1.2.3", "- 1"})
        EXPECT_THROW(MultiplyMoney(QString::fromLatin1(bad), QStringLiteral("1")), ConversionError) << bad;
}

TEST(ExactMoney, SumsWithoutOverflowAndRoundsHalfAwayFromZero)
{
    const struct {
        QStringList amounts;
        const char *sum;
    } cases[] = {
        {{}, "0.00"},
        {{"", "1.10", "", "2.20"}, "3.30"},
        {{"0.10", "0.20"}, "0.30"},
        {{"5.00", "-7.25"}, "-2.25"},
        {{"-0.004"}, "0.00"},
        {{"1.005"}, "1.01"},
        {{"-1.005"}, "-1.01"},
        {{"9999999999999.99", "-9999999999999.99"}, "0.00"},
        // Forty lines at the limit of a 64-bit count of cents and beyond.
        {QStringList(40, QStringLiteral("92233720368547758.07")), "3689348814741910322.80"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SumMoney(c.amounts).toStdString(), c.sum) << c.amounts.join(u'+').toStdString();
    // One text that is no amount fails the whole sum.
    EXPECT_THROW(SumMoney({QStringLiteral("1.00"), QStringLiteral("x")}), ConversionError);
}

TEST(ExactMoney, WordsAndLimitFollowTheExactText)
{
    EXPECT_EQ(AmountTextToUpper(QStringLiteral("0.00")), QStringLiteral("零元零角零分"));
    EXPECT_EQ(AmountTextToUpper(QStringLiteral("-12.5")), QStringLiteral("负壹拾贰元伍角零分"));
    EXPECT_EQ(AmountTextToUpper(QStringLiteral("-0.004")), QStringLiteral("零元零角零分"));
    // Where a double carries the amount, the words are those of MoneyToUpper.
    for (const char *text : {"0.05", "100000.01", "1234567890.12", "9999999999999.99", "-3.75"})
        EXPECT_EQ(AmountTextToUpper(QString::fromLatin1(text)), MoneyToUpper(ParseMoney(QString::fromLatin1(text))))
            << text;
    // The text's own digits are rounded, so 1.115 gives 1.12 where FormatMoney of the double gives
    // 1.11.
    EXPECT_EQ(RoundMoneyText(QStringLiteral("1.115")), "1.12");
    EXPECT_EQ(RoundMoneyText(QStringLiteral("-0.005")), "-0.01");

    // The limit is checked after rounding to the cent: 9999999999999.994 rounds to .99 and fits,
    // 9999999999999.995 rounds up to 10000000000000.00 and does not; leading zeros change nothing.
    const struct {
        const char *text;
        bool storable;
    } limits[] = {{"9999999999999.99", true},
                  {"-9999999999999.99", true},
                  {"9999999999999.994", true},
                  {"9999999999999.995", false},
                  {"10000000000000", false},
                  {"-10000000000000.00", false},
                  {"0", true},
                  {"00000000000000000001.00", true}};
    for (const auto &l : limits)
        EXPECT_EQ(IsStorableMoney(QString::fromLatin1(l.text)), l.storable) << l.text;
    EXPECT_THROW(IsStorableMoney(QStringLiteral("１２")), ConversionError); // full-width digits are no number
}

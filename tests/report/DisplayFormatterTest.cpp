/*
 * Checks DisplayFormatter against fixed expectations: formatNumber with printf-like patterns,
 * formatDateTime with date patterns, and plainText and format for unformatted output. Both
 * parameterised suites share the Case triple of input, pattern and expected text, so each table
 * row is one assertion. The number rows cover strings and doubles, thousands grouping, rounding,
 * literal text around the placeholder, and unreadable input, which comes back unchanged. One test
 * also switches the default locale to show that the output does not follow it.
 */
#include "report/DisplayFormatter.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One parameter row. The pattern and the expected text are UTF-8 C strings, converted at the
// assertion, so non-ASCII patterns survive the table.
struct Case {
    QVariant value;
    const char *pattern;
    const char *expected;
};

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to name
// a failing parameter.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.value.toString().toStdString() << " with " << c.pattern;
}

class NumberFormat : public ::testing::TestWithParam<Case>
{
};

TEST_P(NumberFormat, ShowsTheValueAsThePatternAsks)
{
    const Case &c = GetParam();
    // Comparing std::string gives gtest a type it can print when the texts differ.
    EXPECT_EQ(DisplayFormatter::formatNumber(c.value, QString::fromUtf8(c.pattern)).toStdString(),
              std::string(c.expected));
}

// Worked rows: "999.995" rounds up into a new thousands group as "1,000.00". "-0.004" rounds to
// zero and loses its minus sign. The input "1,234.5" is read with its comma as 1234.5. A null
// QString gives an empty result. The 18-digit input must keep every digit, which is more than a
// double holds exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(
        Case{QStringLiteral("1234.5"), "%2.2n", "1,234.50"}, Case{1234.5, "%2.2n", "1,234.50"},
        Case{QStringLiteral("1234567.891"), "%2.2n", "1,234,567.89"},
        Case{QStringLiteral("999.995"), "%2.2n", "1,000.00"}, Case{QStringLiteral("0.125"), "%2.2n", "0.13"},
        Case{1.005, "%2.2n", "1.01"}, Case{QStringLiteral("-0.004"), "%2.2n", "0.00"},
        Case{QStringLiteral("-1234.5"), "%2.2n", "-1,234.50"}, Case{QStringLiteral("1,234.5"), "%2.2n", "1,234.50"},
        Case{QStringLiteral("1e3"), "%2.2n", "1,000.00"}, Case{QStringLiteral("5"), "%2.2n", "5.00"},
        Case{QStringLiteral("1234.5"), "%2.2f", "1234.50"}, Case{QStringLiteral("1234.5"), "%d", "1235"},
        Case{QStringLiteral("7"), "%5.0n", "    7"}, Case{QStringLiteral("12.50"), "%g", "12.5"},
        Case{QStringLiteral("1234.5"), "￥%2.2n 元", "￥1,234.50 元"}, Case{QStringLiteral("50"), "%2.0n%%", "50%"},
        Case{QStringLiteral("abc"), "%2.2n", "abc"}, Case{QString(), "%2.2n", ""},
        Case{QStringLiteral("123456789012345678.5"), "%2.2n", "123,456,789,012,345,678.50"}));

TEST(NumberFormat, IgnoresTheRegionalSettings)
{
    // The current default is saved so it can be restored at the end. The checks use EXPECT, which
    // does not return early, so the restore still runs when a check fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DisplayFormatter::formatNumber(1234.5, QStringLiteral("%2.2n")), QStringLiteral("1,234.50"));
    EXPECT_EQ(DisplayFormatter::plainText(0.5), QStringLiteral("0.5"));
    QLocale::setDefault(saved);
}

class DateFormat : public ::testing::TestWithParam<Case>
{
};

TEST_P(DateFormat, ShowsTheDateAsThePatternAsks)
{
    const Case &c = GetParam();
    EXPECT_EQ(DisplayFormatter::formatDateTime(c.value, QString::fromUtf8(c.pattern)).toStdString(),
              std::string(c.expected));
}

// Both "mm" and "MM" serve as the month before a day, with "nn" as the minutes. After "hh", "mm"
// means minutes. Single letters print without padding: 2015-04-02 with "yy/m/d" gives "15/4/2".
// Text in single quotes is copied as it stands. Invalid dates such as 30 February come back as
// their input text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormat,
    ::testing::Values(Case{QStringLiteral("2015-04-20 10:30:00"), "yyyy 年 MM 月 dd 日", "2015 年 04 月 20 日"},
                      Case{QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)), "yyyy-mm-dd hh:nn:ss",
                           "2016-02-29 23:59:59"},
                      Case{QDateTime(QDate(2016, 2, 29), QTime(8, 5, 0)), "yyyy-MM-dd hh:mm", "2016-02-29 08:05"},
                      Case{QDate(2015, 4, 2), "yy/m/d", "15/4/2"},
                      Case{QStringLiteral("2015-04-20T10:30:15.250"), "hh:nn:ss.zzz", "10:30:15.250"},
                      Case{QStringLiteral("2015/4/20"), "yyyy'year'MM", "2015year04"},
                      Case{QStringLiteral("not a date"), "yyyy 年", "not a date"},
                      Case{QStringLiteral("2015-02-30"), "yyyy 年", "2015-02-30"}));

TEST(PlainText, WritesNumbersAndDatesWithoutTheLocale)
{
    // A datetime at midnight prints as the date alone. Any other time adds the time with seconds.
    EXPECT_EQ(DisplayFormatter::plainText(QDateTime(QDate(2015, 4, 20), QTime(0, 0))), QStringLiteral("2015-04-20"));
    EXPECT_EQ(DisplayFormatter::plainText(QDateTime(QDate(2015, 4, 20), QTime(10, 30))),
              QStringLiteral("2015-04-20 10:30:00"));
    EXPECT_EQ(DisplayFormatter::plainText(QVariant()), QString());
    // A default ReportFormat leaves the text untouched.
    EXPECT_EQ(DisplayFormatter::format(QStringLiteral("12.5"), ReportFormat{}), QStringLiteral("12.5"));
}

} // namespace

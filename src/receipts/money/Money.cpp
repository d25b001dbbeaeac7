/*
 * Converts between double amounts of yuan and their texts. It produces the two-decimal amount
 * text, parses that text back, writes the upper-case Chinese form, and reads single characters
 * from the right of an amount text. Both formatters share centsDigits, which rounds using the
 * 18-significant-digit decimal expansion. Both also call requireFinite first, which rejects NaN
 * and infinity before any digits are built.
 */
#include "Money.h"

#include "AppError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace MyHelper {

namespace {

// Decimal digits of a non-negative amount rounded to two decimals: the
// integer digits (at least one, no leading zeros) then exactly two decimals,
// no point. Built from the 18-significant-digit expansion so that the
// rounding looks at the digits a person would see, not at the binary value.
std::string centsDigits(double magnitude)
{
    // d.ddddddddddddddddde+XXX
    char buffer[64];
    // Precision 17 after the point gives 18 significant digits, e.g. 0.125 becomes
    // 1.25000000000000000e-01.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    const char *end = result.ptr;
    const char *e = static_cast<const char *>(std::memchr(buffer, 'e', end - buffer));
    int exponent = 0;
    // from_chars accepts a leading '-' but not '+', so only a plus sign is skipped.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    char significant[18];
    significant[0] = buffer[0];
    std::memcpy(significant + 1, buffer + 2, 17);

    // The digit of place p (10^p) of the expansion.
    const auto digitAt = [&](int p) -> int {
        // Place p sits exponent - p digits after the first significant digit; places outside the
        // 18 digits read as 0.
        const int index = exponent - p;
        return index >= 0 && index < 18 ? significant[index] - '0' : 0;
    };
    const int top = std::max(exponent, 0);
    std::string digits;
    digits.reserve(top + 4);
    for (int p = top; p >= -2; --p)
        digits.push_back(char('0' + digitAt(p)));
    // Trace 0.125: exponent -1, and places 0, -1, -2 give "012". Place -3 is 5, so the result
    // becomes "013". A carry through all nines, such as "999", inserts a leading 1 and gives
    // "1000".
    if (digitAt(-3) >= 5) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1');
    }
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    // Drops leading zeros but keeps at least three digits, so "013" stays, and an all-zero "000"
    // (where the search gives npos) keeps one integer zero.
    const std::size_t keep = std::min(firstNonZero, digits.size() - 3);
    return digits.substr(keep);
}

void requireFinite(double amount)
{
    if (!std::isfinite(amount))
        throw ConversionError(QStringLiteral("金额无效：不是有限的数值。"));
}

bool allZero(const std::string &digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

constexpr std::array<char16_t, 10> UpperDigits{u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};

// The unit of a place relative to the yuan digit (-2 分 ... 11 千 of the 亿
// group); higher places repeat the 万/亿 grouping.
char16_t placeUnit(int place)
{
    static constexpr std::array<char16_t, 14> table{u'分', u'角', u'元', u'拾', u'佰', u'千', u'万',
                                                     u'拾', u'佰', u'千', u'亿', u'十', u'佰', u'千'};
    if (place <= 11)
        return table[place + 2];
    static constexpr std::array<char16_t, 8> cycle{u'亿', u'拾', u'佰', u'千', u'万', u'拾', u'佰', u'千'};
    return cycle[place % 8];
}

} // namespace

QString FormatMoney(double amount)
{
    requireFinite(amount);
    const std::string digits = centsDigits(std::fabs(amount));
    // signbit also catches -0.0; with allZero, a tiny negative such as -0.001 prints "0.00".
    const bool negative = std::signbit(amount) && !allZero(digits);
    QString text;
    text.reserve(int(digits.size()) + 2);
    if (negative)
        text.append(u'-');
    text.append(QLatin1StringView(digits.data(), qsizetype(digits.size() - 2)));
    text.append(u'.');
    text.append(QLatin1StringView(digits.data() + digits.size() - 2, 2));
    return text;
}

double ParseMoney(const QString &text)
{
    const auto refuse = [&]() -> double {
        if (text.isEmpty())
            throw ConversionError(QStringLiteral("金额不能为空。"));
        throw ConversionError(QStringLiteral("“%1”不是有效的金额。").arg(text));
    };
    std::string ascii;
    ascii.reserve(text.size());
    int digits = 0;
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(i == 0 && (c == u'-' || c == u'+')))
            return refuse();
        // A '+' is accepted only at position 0 and then dropped, because from_chars refuses it; a
        // '-' passes through.
        if (c != u'+')
            ascii.push_back(char(c));
    }
    if (digits == 0 || points > 1)
        return refuse();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    // This also refuses values beyond double range, for which from_chars reports an error.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return refuse();
    return value;
}

QString MoneyToUpper(double amount)
{
    requireFinite(amount);
    const std::string digits = centsDigits(std::fabs(amount));
    QString text;
    text.reserve(int(digits.size()) * 2 + 1);
    if (amount < 0 && !allZero(digits))
        text.append(u'负');
    // The place of the first digit relative to 元: digits "1000" (10.00) start at place 1, giving
    // 壹拾零元零角零分.
    int place = int(digits.size()) - 3;
    for (const char d : digits) {
        text.append(QChar(UpperDigits[d - '0']));
        text.append(QChar(placeUnit(place--)));
    }
    return text;
}

QString GetMoneyDigit(const QString &moneyText, int position)
{
    const qsizetype n = moneyText.size();
    // Example for "12.50": position 1 is "0", 3 is ".", 5 is "1", and 6 gives "￥".
    if (position >= 1 && position <= n)
        return QString(moneyText.at(n - position));
    if (position == n + 1)
        return QStringLiteral("￥");
    return QString();
}

} // namespace MyHelper

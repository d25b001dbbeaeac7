#include "money/Money.h"

#include "core/AppError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MyHelper {

namespace {

// Digits of a magnitude cut after the second decimal (no point), raised by
// one cent when the first dropped digit was 5 or more, with at least one
// integer digit and no leading zeros.
std::string finishCents(std::string digits, bool roundUp)
{
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1');
    }
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    return digits.substr(std::min(firstNonZero, digits.size() - 3));
}

// Decimal digits of a non-negative amount rounded to two decimals: the
// integer digits (at least one, no leading zeros) then exactly two decimals,
// no point. Built from the 18-significant-digit expansion so that the
// rounding looks at the digits a person would see, not at the binary value.
std::string centsDigits(double magnitude)
{
    // d.ddddddddddddddddde+XXX
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    const char *end = result.ptr;
    const char *e = static_cast<const char *>(std::memchr(buffer, 'e', end - buffer));
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    char significant[18];
    significant[0] = buffer[0];
    std::memcpy(significant + 1, buffer + 2, 17);

    // The digit of place p (10^p) of the expansion.
    const auto digitAt = [&](int p) -> int {
        const int index = exponent - p;
        return index >= 0 && index < 18 ? significant[index] - '0' : 0;
    };
    const int top = std::max(exponent, 0);
    std::string digits;
    digits.reserve(top + 4);
    for (int p = top; p >= -2; --p)
        digits.push_back(char('0' + digitAt(p)));
    return finishCents(std::move(digits), digitAt(-3) >= 5);
}

void requireFinite(double amount)
{
    if (!std::isfinite(amount))
        throw ConversionError(QStringLiteral("金额无效：不是有限的数值。"));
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

QString formatDigits(bool negative, const std::string &digits)
{
    QString text;
    text.reserve(int(digits.size()) + 2);
    if (negative)
        text.append(u'-');
    text.append(QLatin1StringView(digits.data(), qsizetype(digits.size() - 2)));
    text.append(u'.');
    text.append(QLatin1StringView(digits.data() + digits.size() - 2, 2));
    return text;
}

QString upperDigits(bool negative, const std::string &digits)
{
    QString text;
    text.reserve(int(digits.size()) * 2 + 1);
    if (negative)
        text.append(u'负');
    int place = int(digits.size()) - 3;
    for (const char d : digits) {
        text.append(QChar(UpperDigits[d - '0']));
        text.append(QChar(placeUnit(place--)));
    }
    return text;
}

constexpr std::array<char16_t, 4> GroupPlaces{u'\0', u'拾', u'佰', u'仟'};

bool allZero(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// The words of an integer of at most four digits without leading zeros:
// a zero (or a run of them) between digits is one 零, zeros at the end are
// not written.
void appendGroup(QString &text, std::string_view digits)
{
    bool zeroPending = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d == 0) {
            zeroPending = true;
            continue;
        }
        if (zeroPending)
            text.append(u'零');
        zeroPending = false;
        text.append(QChar(UpperDigits[d]));
        if (const char16_t unit = GroupPlaces[digits.size() - 1 - i])
            text.append(QChar(unit));
    }
}

// The words of a non-zero integer without leading zeros, split at 亿 and
// then at 万 (so 10^12 is 壹万亿): the upper part, its unit, and the lower
// part when it is not zero, after one 零 when its leading digit is a zero.
void appendInteger(QString &text, std::string_view digits)
{
    for (const auto &[width, unit] : {std::pair<std::size_t, char16_t>{8, u'亿'}, {4, u'万'}}) {
        if (digits.size() <= width)
            continue;
        appendInteger(text, digits.substr(0, digits.size() - width));
        text.append(QChar(unit));
        std::string_view lower = digits.substr(digits.size() - width);
        if (allZero(lower))
            return;
        if (lower.front() == '0') {
            text.append(u'零');
            lower.remove_prefix(lower.find_first_not_of('0'));
        }
        appendInteger(text, lower);
        return;
    }
    appendGroup(text, digits);
}

// The standard words of digits as centsDigits gives them.
QString standardWords(bool negative, const std::string &digits)
{
    const std::string_view all(digits);
    const std::string_view yuan = all.substr(0, all.size() - 2);
    const int jiao = all[all.size() - 2] - '0';
    const int fen = all.back() - '0';
    QString text;
    if (negative)
        text.append(u'负');
    const bool hasYuan = !allZero(yuan);
    if (hasYuan) {
        appendInteger(text, yuan);
        text.append(u'元');
    } else if (jiao == 0 && fen == 0) {
        return QStringLiteral("零元整");
    }
    if (jiao != 0) {
        text.append(QChar(UpperDigits[jiao]));
        text.append(u'角');
    } else if (hasYuan && fen != 0) {
        // 角 is zero between 元 and 分: the 零 says so.
        text.append(u'零');
    }
    if (fen != 0) {
        text.append(QChar(UpperDigits[fen]));
        text.append(u'分');
    } else {
        text.append(u'整');
    }
    return text;
}

// A number text taken exactly: its digits without the point, and how many
// of them are decimals.
struct Decimal {
    bool negative = false;
    std::string digits; // at least one
    int scale = 0;
};

[[noreturn]] void refuseNumber(const QString &text)
{
    if (text.isEmpty())
        throw ConversionError(QStringLiteral("金额不能为空。"));
    throw ConversionError(QStringLiteral("“%1”不是有效的金额。").arg(text));
}

// What ParseMoney accepts: an optional sign, digits and at most one ".",
// with at least one digit.
Decimal parseDecimal(const QString &text)
{
    Decimal d;
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            d.digits.push_back(char(c));
            if (points)
                ++d.scale;
        } else if (c == u'.') {
            ++points;
        } else if (i == 0 && (c == u'-' || c == u'+')) {
            d.negative = c == u'-';
        } else {
            refuseNumber(text);
        }
    }
    if (d.digits.empty() || points > 1)
        refuseNumber(text);
    return d;
}

// The magnitude rounded half away from zero to two decimals, in the form
// centsDigits gives.
std::string roundedCents(const Decimal &d)
{
    std::string digits = d.digits;
    if (d.scale < 2) {
        digits.append(std::size_t(2 - d.scale), '0');
    } else if (d.scale > 2) {
        const std::size_t keep = digits.size() - std::size_t(d.scale - 2);
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        return finishCents(std::move(digits), up);
    }
    return finishCents(std::move(digits), false);
}

QString formatDecimal(const Decimal &d)
{
    const std::string digits = roundedCents(d);
    return formatDigits(d.negative && !allZero(digits), digits);
}

// Magnitudes as digit strings of one scale.
std::string addMagnitudes(const std::string &a, const std::string &b)
{
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x =
            (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
        out.push_back(char('0' + x % 10));
        carry = x / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string stripZeros(const std::string &digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

bool lessMagnitude(const std::string &a, const std::string &b)
{
    const std::string x = stripZeros(a), y = stripZeros(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string &a, const std::string &b)
{
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int x = (a[a.size() - 1 - i] - '0') - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) - borrow;
        borrow = x < 0;
        out.push_back(char('0' + (x + 10) % 10));
    }
    std::reverse(out.begin(), out.end());
    return stripZeros(out);
}

} // namespace

QString FormatMoney(double amount)
{
    requireFinite(amount);
    const std::string digits = centsDigits(std::fabs(amount));
    return formatDigits(std::signbit(amount) && !allZero(digits), digits);
}

QString RoundMoneyText(const QString &text)
{
    return formatDecimal(parseDecimal(text));
}

QString MultiplyMoney(const QString &quantity, const QString &price)
{
    const Decimal q = parseDecimal(quantity);
    const Decimal p = parseDecimal(price);
    std::vector<int> product(q.digits.size() + p.digits.size(), 0);
    for (std::size_t i = 0; i < q.digits.size(); ++i)
        for (std::size_t j = 0; j < p.digits.size(); ++j)
            product[i + j + 1] += (q.digits[i] - '0') * (p.digits[j] - '0');
    for (std::size_t k = product.size() - 1; k > 0; --k) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    Decimal d;
    d.negative = q.negative != p.negative;
    d.scale = q.scale + p.scale;
    for (const int digit : product)
        d.digits.push_back(char('0' + digit));
    return formatDecimal(d);
}

QString SumMoney(const QStringList &amounts)
{
    std::vector<Decimal> terms;
    int scale = 0;
    for (const QString &amount : amounts) {
        if (amount.isEmpty())
            continue;
        terms.push_back(parseDecimal(amount));
        scale = std::max(scale, terms.back().scale);
    }
    std::string plus = "0", minus = "0";
    for (Decimal &t : terms) {
        t.digits.append(std::size_t(scale - t.scale), '0');
        std::string &side = t.negative ? minus : plus;
        side = addMagnitudes(side, t.digits);
    }
    Decimal sum;
    sum.scale = scale;
    sum.negative = lessMagnitude(plus, minus);
    sum.digits = sum.negative ? subtractMagnitudes(minus, plus) : subtractMagnitudes(plus, minus);
    return formatDecimal(sum);
}

QString MaxStorableMoney()
{
    return QStringLiteral("9999999999999.99");
}

bool IsStorableMoney(const QString &text)
{
    const std::string digits = roundedCents(parseDecimal(text));
    return digits.size() <= std::size_t(MaxStorableMoney().size() - 1);
}

double ParseMoney(const QString &text)
{
    const auto refuse = [&]() -> double { refuseNumber(text); };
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
        if (c != u'+')
            ascii.push_back(char(c));
    }
    if (digits == 0 || points > 1)
        return refuse();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return refuse();
    return value;
}

namespace {

// Words of the cents of an amount: its sign (none for what rounds to
// nothing) and its digits as centsDigits gives them.
using WordsWriter = QString (*)(bool negative, const std::string &digits);

QString wordsOfAmount(double amount, WordsWriter write)
{
    requireFinite(amount);
    const std::string digits = centsDigits(std::fabs(amount));
    return write(amount < 0 && !allZero(digits), digits);
}

QString wordsOfText(const QString &text, WordsWriter write)
{
    const Decimal d = parseDecimal(text);
    const std::string digits = roundedCents(d);
    return write(d.negative && !allZero(digits), digits);
}

} // namespace

QString MoneyToUpper(double amount)
{
    return wordsOfAmount(amount, upperDigits);
}

QString AmountTextToUpper(const QString &text)
{
    return wordsOfText(text, upperDigits);
}

QString MoneyToWords(double amount)
{
    return wordsOfAmount(amount, standardWords);
}

QString AmountTextToWords(const QString &text)
{
    return wordsOfText(text, standardWords);
}

QString AmountWordsFormName(AmountWordsForm form)
{
    return form == AmountWordsForm::Standard ? QStringLiteral("标准") : QStringLiteral("逐位");
}

AmountWordsForm AmountWordsFormOf(const QString &name)
{
    return name == AmountWordsFormName(AmountWordsForm::Standard) ? AmountWordsForm::Standard
                                                                  : AmountWordsForm::EveryPlace;
}

QString AmountTextInWords(const QString &text, AmountWordsForm form)
{
    return form == AmountWordsForm::Standard ? AmountTextToWords(text) : AmountTextToUpper(text);
}

QString GetMoneyDigit(const QString &moneyText, int position)
{
    const qsizetype n = moneyText.size();
    if (position >= 1 && position <= n)
        return QString(moneyText.at(n - position));
    if (position == n + 1)
        return QStringLiteral("￥");
    return QString();
}

QString TotalInWords(const QString &amountText)
{
    return TotalInWords(amountText, AmountWordsForm::EveryPlace);
}

QString TotalInWords(const QString &amountText, AmountWordsForm form)
{
    return QStringLiteral("￥") + AmountTextInWords(amountText, form);
}

QStringList MoneyPlaces(const QString &moneyText)
{
    // Position 3 from the right is the decimal point and has no box.
    static constexpr int Positions[9] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    QStringList places;
    places.reserve(9);
    for (int position : Positions)
        places.append(GetMoneyDigit(moneyText, position));
    return places;
}

} // namespace MyHelper

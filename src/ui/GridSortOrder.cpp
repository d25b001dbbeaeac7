/*
 * Decides a column's kind by testing each trimmed, non-empty text as a number and as a date. It
 * then sorts row indices by one key per row: a double, a packed date integer or the text itself.
 * Rows without a key (empty texts) come before all others when ascending and after them when
 * descending. A stable sort keeps equal rows in their old order. Text uses a plain ASCII
 * comparison when every text is ASCII, and a Chinese-locale collator otherwise.
 */
#include "ui/GridSortOrder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
#include <string>

namespace GridSortOrder {

namespace {

// Accepts digits, at most one ".", a leading sign, and "," between digits before the point, which
// is dropped: "-1,234.5" becomes "-1234.5" and parses to -1234.5. A "+" is left out, so "+7" reads
// as 7; a text with no digit is no number.
std::optional<double> asNumber(QStringView text)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    int digits = 0;
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
            ascii.push_back(char(c));
        } else if (c == u'.') {
            if (++points > 1)
                return std::nullopt;
            ascii.push_back('.');
        } else if (c == u',' && digits > 0 && points == 0) {
            continue; // grouping
        } else if ((c == u'-' || c == u'+') && i == 0) {
            if (c == u'-')
                ascii.push_back('-');
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

// A date or date-time as one growing integer yyyyMMddhhmmssmmm: year first,
// then up to six further fields separated by any of "-/.年月日 :" (and "T").
std::optional<qint64> asDateTime(QStringView text)
{
    int fields[7] = {0, 0, 0, 0, 0, 0, 0};
    int widths[7] = {0, 0, 0, 0, 0, 0, 0};
    int count = 0;
    bool inNumber = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9') {
            if (!inNumber) {
                if (count == 7)
                    return std::nullopt;
                ++count;
                inNumber = true;
            }
            int &field = fields[count - 1];
            // The year takes up to four digits, the milliseconds up to three, and every other
            // field up to two.
            if (++widths[count - 1] > (count == 1 ? 4 : count == 7 ? 3 : 2))
                return std::nullopt;
            field = field * 10 + (c - u'0');
        } else if (c == u'-' || c == u'/' || c == u'.' || c == u':' || c == u' ' || c == u'T' || c == u'年'
                   || c == u'月' || c == u'日') {
            if (count == 0)
                return std::nullopt;
            inNumber = false;
        } else {
            return std::nullopt;
        }
    }
    // A year and at least a month; a plain number is no date.
    if (count < 2 || widths[0] != 4 || fields[1] < 1 || fields[1] > 12 || fields[2] > 31 || fields[3] > 23
        || fields[4] > 59 || fields[5] > 60)
        return std::nullopt;
    // Each field is shifted in by its width: "2015-04-20 08:30" packs to 20150420083000000, so
    // later times give larger keys.
    qint64 key = fields[0];
    static constexpr int scale[6] = {100, 100, 100, 100, 100, 1000};
    for (int i = 1; i < 7; ++i)
        key = key * scale[i - 1] + fields[i];
    return key;
}

// Folds only A–Z to lower case, so "abc" sorts before "ABD"; a text that is a prefix of another
// comes first.
bool asciiLess(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i];
        char16_t cb = pb[i];
        if (ca == cb)
            continue;
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

template <typename Key, typename Less>
std::vector<int> orderBy(const std::vector<std::optional<Key>> &keys, Qt::SortOrder order, Less less)
{
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Empty first when ascending, last when descending: the reverse of ascending
    // with equal rows still in their old order.
    const auto before = [&](int a, int b) {
        const auto &ka = keys[std::size_t(a)];
        const auto &kb = keys[std::size_t(b)];
        // A missing key comes before a present one; two missing keys are equal.
        if (!ka || !kb)
            return !ka && kb;
        return less(*ka, *kb);
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), before);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return before(b, a); });
    return rows;
}

} // namespace

Kind KindOf(const std::vector<QStringView> &texts)
{
    bool numbers = true;
    bool dates = true;
    bool any = false;
    for (const QStringView text : texts) {
        const QStringView t = text.trimmed();
        if (t.isEmpty())
            continue;
        any = true;
        // A text can pass both tests, as "2015.04" does; a column where every text passes both is
        // sorted as numbers.
        if (numbers && !asNumber(t))
            numbers = false;
        if (dates && !asDateTime(t))
            dates = false;
        if (!numbers && !dates)
            return Kind::Text;
    }
    // A column with no non-empty text counts as text.
    if (!any)
        return Kind::Text;
    return numbers ? Kind::Number : Kind::DateTime;
}

std::vector<int> Sorted(const std::vector<QStringView> &texts, Qt::SortOrder order)
{
    const Kind kind = KindOf(texts);
    if (kind == Kind::Number) {
        std::vector<std::optional<double>> keys;
        keys.reserve(texts.size());
        for (const QStringView t : texts)
            keys.push_back(asNumber(t.trimmed()));
        return orderBy(keys, order, std::less<double>());
    }
    if (kind == Kind::DateTime) {
        std::vector<std::optional<qint64>> keys;
        keys.reserve(texts.size());
        for (const QStringView t : texts)
            keys.push_back(asDateTime(t.trimmed()));
        return orderBy(keys, order, std::less<qint64>());
    }
    std::vector<std::optional<QStringView>> keys;
    keys.reserve(texts.size());
    bool ascii = true;
    for (const QStringView t : texts) {
        // Here the text itself is the key, and only a text with no characters counts as empty.
        keys.push_back(t.isEmpty() ? std::nullopt : std::optional<QStringView>(t));
        if (ascii)
            ascii = QtPrivate::isAscii(t);
    }
    // Codes and numbers of letters and digits need no collation, which is
    // several times slower; Chinese names are ordered by their reading.
    if (ascii)
        return orderBy(keys, order, asciiLess);
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return orderBy(keys, order, [&](QStringView a, QStringView b) { return collator.compare(a, b) < 0; });
}

} // namespace GridSortOrder

/*
 * Turns report field values into display text under a ReportFormat. Number patterns use
 * printf-like "%" specs, and date patterns use runs of letters. Numbers are first turned into a
 * DecimalText of sign and digit strings, and rounding, padding and thousands grouping all work on
 * those strings, so the digits shown are never a binary approximation. Dates come from QDateTime,
 * QDate or QTime values or are parsed from "y-m-d [h:m[:s[.f]]]" text. A value that can't be read
 * as the format's kind falls back to plainText, and so does a format of kind None.
 */
#include "report/DisplayFormatter.h"

#include <QDateTime>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A number as sign and decimal digits, so that rounding works on the digits
// the user typed and not on a binary approximation.
struct DecimalText {
    bool negative = false;
    // Empty for any value below 1, such as 0.5.
    QString intDigits; // no leading zeros, may be empty
    // May end in zeros; rounding pads or cuts it to the precision.
    QString fracDigits;
};

// Accepts an optional sign, ASCII digits with at most one point, commas anywhere, and an optional
// exponent; the exponent is applied by moving the point. For example "-1,234.5e2" gives digits
// "12345" with the point at 4, moved to 6 and padded, so integer digits "123450" and no fraction.
// "5e-3" gives integer "" and fraction "005".
bool parseDecimal(QString text, DecimalText &out)
{
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) {
        out.negative = text.at(0) == QLatin1Char('-');
        ++i;
    }
    QString digits;
    qsizetype pointPos = -1;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The unicode() check keeps out digits of other scripts, which isDigit accepts.
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            anyDigit = true;
        } else if (c == QLatin1Char('.') && pointPos < 0) {
            pointPos = digits.size();
        } else {
            // A second point, or any other character, ends the scan; the exponent check below then
            // rejects whatever follows unless it is "e" or "E".
            break;
        }
    }
    if (!anyDigit)
        return false;
    int exponent = 0;
    if (i < text.size()) {
        if (text.at(i) != QLatin1Char('e') && text.at(i) != QLatin1Char('E'))
            return false;
        bool ok = false;
        exponent = text.mid(i + 1).toInt(&ok);
        // An exponent outside ±400 is rejected, which bounds the zero padding below. An empty
        // exponent, as in "12e", fails toInt and rejects the value.
        if (!ok || exponent > 400 || exponent < -400)
            return false;
    }
    if (pointPos < 0)
        pointPos = digits.size();
    pointPos += exponent;
    while (pointPos < 0) {
        digits.prepend(QLatin1Char('0'));
        ++pointPos;
    }
    while (pointPos > digits.size())
        digits.append(QLatin1Char('0'));
    out.intDigits = digits.left(pointPos);
    out.fracDigits = digits.mid(pointPos);
    while (!out.intDigits.isEmpty() && out.intDigits.at(0) == QLatin1Char('0'))
        out.intDigits.remove(0, 1);
    return true;
}

// Doubles are written with the shortest text that reads back as the same double, so 0.1 becomes
// "0.1" and not its long binary expansion. Integers and any other value that converts to a string
// are parsed from their string form.
bool toDecimal(const QVariant &value, DecimalText &out)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return parseDecimal(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), out);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return parseDecimal(value.toString(), out);
    default:
        if (!value.canConvert<QString>())
            return false;
        return parseDecimal(value.toString(), out);
    }
}

// Rounds to `precision` fraction digits, half away from zero.
void roundDecimal(DecimalText &d, int precision)
{
    // With no more digits than precision, the fraction is only padded with zeros, so 2.5 to three
    // places is "500".
    if (d.fracDigits.size() <= precision) {
        d.fracDigits = d.fracDigits.leftJustified(precision, QLatin1Char('0'));
        return;
    }
    // Only the first dropped digit decides. Since the sign is held apart, this rounds half away
    // from zero for negatives too; 2.345 to two places sees 5 and rounds up.
    const bool up = d.fracDigits.at(precision).unicode() >= '5';
    QString all = d.intDigits + d.fracDigits.left(precision);
    if (up) {
        // Adds one at the last kept digit with carry; 9.995 to two places turns "999" into "000"
        // with a carry out, so a "1" is prepended, giving 10.00.
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    // The last precision digits are the fraction; with precision 0 the fraction is empty.
    d.intDigits = all.left(all.size() - precision);
    d.fracDigits = all.right(precision);
    while (!d.intDigits.isEmpty() && d.intDigits.at(0) == QLatin1Char('0'))
        d.intDigits.remove(0, 1);
}

// Commas are placed by counting from the right, so "1234567" becomes "1,234,567" and "123" stays
// as it is.
QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

// "d" rounds to a whole number, and "g" only drops trailing fraction zeros without rounding. "n"
// and "f" round to precision, defaulting to 2, and only "n" groups thousands.
QString numberText(DecimalText d, QChar type, int precision)
{
    if (type == QLatin1Char('d')) {
        roundDecimal(d, 0);
    } else if (type == QLatin1Char('g')) {
        while (d.fracDigits.endsWith(QLatin1Char('0')))
            d.fracDigits.chop(1);
    } else {
        roundDecimal(d, precision < 0 ? 2 : precision);
    }
    QString intPart = d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits;
    if (type == QLatin1Char('n'))
        intPart = groupThousands(intPart);
    QString text = intPart;
    if (!d.fracDigits.isEmpty())
        text += QLatin1Char('.') + d.fracDigits;
    // A value that rounds to zero prints without a minus, so -0.001 with "%.2f" gives "0.00".
    const bool isZero = d.intDigits.isEmpty() && std::all_of(d.fracDigits.cbegin(), d.fracDigits.cend(), [](QChar c) {
                            return c == QLatin1Char('0');
                        });
    if (d.negative && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

bool toDateTime(const QVariant &value, QDateTime &out)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        out = value.toDateTime();
        return out.isValid();
    case QMetaType::QDate:
        out = value.toDate().startOfDay();
        return out.isValid();
    case QMetaType::QTime:
        // A bare time is put on the date 1899-12-30.
        out = QDateTime(QDate(1899, 12, 30), value.toTime());
        return out.isValid();
    default:
        break;
    }
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3})\d*)?)?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(value.toString());
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Missing groups capture empty text and toInt gives 0; the fraction is padded on the right, so
    // ".5" is 500 ms.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time);
    return true;
}

// Counts how many characters from i equal s[i], ignoring case, so "yyYY" at 0 gives 4.
int runLength(const QString &s, qsizetype i)
{
    const QChar c = s.at(i).toLower();
    qsizetype j = i;
    while (j < s.size() && s.at(j).toLower() == c)
        ++j;
    return int(j - i);
}

// A run of two or more pads to two digits; a single letter prints the plain number.
QString twoDigits(int v, int count)
{
    return count >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
}

} // namespace

namespace DisplayFormatter {

// Invalid or null values give empty text. Doubles use their shortest round-trip text, and a
// date-time at exactly midnight shows only its date.
QString plainText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return value.toString();
    }
}

// Each spec reads as "%[-][width][.precision]type" with type n, f, d or g in either case, and
// every spec formats the same value. "%%" writes one "%", a spec with an unknown type is copied as
// it stands, and a pattern ending inside a spec copies the rest and stops. For example "%10.2n" on
// 1234.5 gives "  1,234.50".
QString formatNumber(const QVariant &value, const QString &pattern)
{
    DecimalText decimal;
    if (!toDecimal(value, decimal))
        return plainText(value);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool leftJustify = false;
        if (j < pattern.size() && pattern.at(j) == QLatin1Char('-')) {
            leftJustify = true;
            ++j;
        }
        int width = 0;
        while (j < pattern.size() && pattern.at(j).isDigit())
            width = width * 10 + pattern.at(j++).digitValue();
        int precision = -1;
        if (j < pattern.size() && pattern.at(j) == QLatin1Char('.')) {
            ++j;
            precision = 0;
            while (j < pattern.size() && pattern.at(j).isDigit())
                precision = precision * 10 + pattern.at(j++).digitValue();
        }
        if (j >= pattern.size()) {
            out.append(pattern.mid(i));
            break;
        }
        const QChar type = pattern.at(j).toLower();
        if (type != QLatin1Char('n') && type != QLatin1Char('f') && type != QLatin1Char('d')
            && type != QLatin1Char('g')) {
            out.append(pattern.mid(i, j - i + 1));
            i = j;
            continue;
        }
        // Precision is capped at 18; a missing precision stays -1, so "f" and "n" use 2.
        QString text = numberText(decimal, type, qMin(precision, 18));
        // Width only pads, it never cuts; a "-" flag pads on the right.
        if (text.size() < width)
            text = leftJustify ? text.leftJustified(width) : text.rightJustified(width);
        out.append(text);
        i = j;
    }
    return out;
}

// Text in single or double quotes is copied without its quotes; an unclosed quote takes the rest
// of the pattern. Each run of one letter, of any case, is one field, and "m" right after an "h"
// field means minutes. Characters between them don't reset that, so "hh:mm" gives hours and
// minutes, while "mm" elsewhere gives the month.
QString formatDateTime(const QVariant &value, const QString &pattern)
{
    QDateTime dt;
    if (!toDateTime(value, dt))
        return plainText(value);
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out.append(pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        const int n = runLength(pattern, i);
        switch (lower.unicode()) {
        case 'y':
            // One or two "y" give the year's last two digits, and three or more give four digits,
            // zero-padded.
            out.append(n <= 2 ? twoDigits(date.year() % 100, 2)
                              : QString::number(date.year()).rightJustified(4, QLatin1Char('0')));
            afterHour = false;
            break;
        case 'm':
            out.append(twoDigits(afterHour ? time.minute() : date.month(), n));
            afterHour = false;
            break;
        case 'd':
            out.append(twoDigits(date.day(), n));
            afterHour = false;
            break;
        case 'h':
            out.append(twoDigits(time.hour(), n));
            afterHour = true;
            break;
        case 'n':
            out.append(twoDigits(time.minute(), n));
            afterHour = false;
            break;
        case 's':
            out.append(twoDigits(time.second(), n));
            afterHour = false;
            break;
        case 'z':
            // Three or more "z" pad the milliseconds to three digits; fewer print them as is.
            out.append(n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                              : QString::number(time.msec()));
            break;
        default:
            // Any other run is copied as it stands.
            out.append(pattern.mid(i, n));
            break;
        }
        i += n;
    }
    return out;
}

QString format(const QVariant &value, const ReportFormat &format)
{
    // Dispatches on the kind; None and any kind not handled here fall through to plainText.
    switch (format.kind) {
    case ReportFormat::Kind::Number:
        return formatNumber(value, format.pattern);
    case ReportFormat::Kind::DateTime:
        return formatDateTime(value, format.pattern);
    case ReportFormat::Kind::None:
        break;
    }
    return plainText(value);
}

} // namespace DisplayFormatter

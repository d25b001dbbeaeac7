/*
 * Reads, composes and advances receipt numbers from three keys in section Main of the settings
 * file. parseInteger and ReadBooleanText interpret the stored texts; ComposeReceiptNumber joins
 * prefix, date part and counter; NextCounterText adds one while keeping the counter's width.
 * ComposeReceiptNO reads the file on every call; AdvanceReceiptNO rewrites only the counter key.
 */
#include "receipts/ReceiptNumbers.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "storage/IniHelper.h"

#include <limits>

namespace MyHelper {

namespace {

const QString MainSection = QStringLiteral("Main");

bool parseInteger(const QString &text, qint64 *value)
{
    // Optional sign and decimal digits only: no blanks, no hexadecimal.
    if (text.isEmpty())
        return false;
    // A lone sign is no number.
    qsizetype i = (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    // toLongLong fails on values beyond 64 bits, so a twenty-digit counter returns false.
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

} // namespace

bool ReadBooleanText(const QString &text)
{
    qint64 number = 0;
    // "-1" and "1" are both yes; " 1" with a blank is neither a number nor True or False, so it
    // throws.
    if (parseInteger(text, &number))
        return number != 0;
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw ConversionError(QStringLiteral("“%1”不是有效的布尔值。").arg(text));
}

QString ComposeReceiptNumber(const ReceiptNumberSettings &settings, const QDate &today)
{
    // A bad date setting throws before any number is made, even with today's date unused.
    const QString datePart = ReadBooleanText(settings.preDate) ? today.toString(QStringLiteral("yyMMdd")) : QString();
    return settings.preCustom + datePart + settings.beginNum;
}

QString NextCounterText(const QString &counter)
{
    qint64 value = 0;
    if (!parseInteger(counter, &value))
        throw ConversionError(QStringLiteral("“%1”不是有效的整数。").arg(counter));
    // Checked before adding, since signed overflow in the addition would be undefined behaviour.
    if (value == std::numeric_limits<qint64>::max())
        throw ConversionError(QStringLiteral("收据编号起始数“%1”已到最大值，不能再增加。").arg(counter));
    const qint64 next = value + 1;
    // As printf's "%.<width>d": the digits padded to the width the counter
    // had, a sign in front of them.
    const QString digits = QString::number(next < 0 ? -next : next);
    // The width counts a sign character: "+7" becomes "08", the plus sign not written back.
    const QString padded = digits.rightJustified(counter.size(), u'0');
    return next < 0 ? u'-' + padded : padded;
}

ReceiptNumberSettings ReadReceiptNumberSettings()
{
    ReceiptNumberSettings s;
    // A missing key reads as empty; an empty counter later makes NextCounterText throw.
    s.preCustom = IniHelper::ReadIniString(MainSection, QStringLiteral("ReceiptNOPreCustom"), QString());
    s.preDate = IniHelper::ReadIniString(MainSection, QStringLiteral("ReceiptNOPreDate"), QString());
    s.beginNum = IniHelper::ReadIniString(MainSection, QStringLiteral("ReceiptNOBeginNum"), QString());
    return s;
}

bool WriteReceiptNumberSettings(const ReceiptNumberSettings &settings)
{
    return IniHelper::WriteIniValues({{MainSection, QStringLiteral("ReceiptNOPreCustom"), settings.preCustom},
                                      {MainSection, QStringLiteral("ReceiptNOPreDate"), settings.preDate},
                                      {MainSection, QStringLiteral("ReceiptNOBeginNum"), settings.beginNum}});
}

QString ComposeReceiptNO()
{
    // Reads the file on each call, so a number composed after AdvanceReceiptNO shows the new
    // counter.
    return ComposeReceiptNumber(ReadReceiptNumberSettings(), AppContext::instance().clock().today());
}

void AdvanceReceiptNO()
{
    const QString key = QStringLiteral("ReceiptNOBeginNum");
    // The counter key alone is read fresh; a text that is no integer throws before anything is
    // written.
    const QString next = NextCounterText(IniHelper::ReadIniString(MainSection, key, QString()));
    if (!IniHelper::WriteIniString(MainSection, key, next))
        throw AppError(QStringLiteral("EInOutError"), QStringLiteral("无法写入配置文件，收据编号起始数没有增加。"));
}

} // namespace MyHelper

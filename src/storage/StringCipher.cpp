/*
 * Enciphers text as uppercase hex and back with a key, reporting failures to the user and
 * returning an empty string instead of throwing. Each character is added modulo 255 to the
 * previous cipher byte, or first to a random offset written as the leading two digits, then XORed
 * with the low byte of the next key character and written as two digits; decryption walks that
 * chain backwards.
 */
#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/MessagePresenter.h"
#include "storage/IniHelper.h"

#include <QRandomGenerator>

namespace IniHelper {

namespace {

void reportFailure(const char *operation, const AppError &error)
{
    AppContext::instance().presenter().showFailureReport(
        FailureReportText(QLatin1String(operation), error.className(), error.message()));
}

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int parseHex(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    // toInt accepts a sign and surrounding blanks; cipher text holds digits only.
    bool allHex = !digits.isEmpty();
    for (QChar c : digits)
        allHex = allHex && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    if (!ok || !allHex)
        throw ConversionError(QStringLiteral("“%1”不是有效的十六进制数。").arg(digits));
    return value;
}

void requireKey(const QString &key)
{
    if (key.isEmpty())
        throw ConversionError(QStringLiteral("密钥为空。"));
}

} // namespace

QString EncryptString(const QString &plain, const QString &key)
{
    try {
        requireKey(key);
        int offset = static_cast<int>(QRandomGenerator::system()->bounded(256));
        QString out = hex2(offset);
        out.reserve(2 * (plain.size() + 1));
        qsizetype k = 0;
        for (QChar c : plain) {
            int v = (c.unicode() + offset) % 255;
            // k cycles from 1 to key.size(): with a 3-character key the characters used are the
            // 1st, 2nd, 3rd, then the 1st again.
            k = k < key.size() ? k + 1 : 1;
            v ^= (key.at(k - 1).unicode() & 0xFF);
            out += hex2(v);
            offset = v;
        }
        return out;
    } catch (const AppError &error) {
        // Even empty plain text gives its two offset digits, so an empty result means failure.
        reportFailure("EncryptString", error);
        return QString();
    }
}

QString DecryptString(const QString &cipher, const QString &key)
{
    // Two digits are the offset alone, what empty plain text enciphers to.
    if (cipher.isEmpty() || cipher.size() == 2)
        return QString();
    try {
        requireKey(key);
        if (cipher.size() % 2 != 0)
            throw ConversionError(QStringLiteral("密文长度不正确。"));
        int offset = parseHex(cipher.left(2));
        QString out;
        out.reserve(cipher.size() / 2);
        qsizetype k = 0;
        for (qsizetype p = 2; p < cipher.size(); p += 2) {
            const int v = parseHex(cipher.mid(p, 2));
            k = k < key.size() ? k + 1 : 1;
            int t = v ^ (key.at(k - 1).unicode() & 0xFF);
            // Undoes (c + offset) % 255: with offset 200 and c = 100 the cipher held 45, and 45 +
            // 255 - 200 gives 100; with offset 10 and c = 60, 70 - 10 gives 60.
            t = t <= offset ? t + 255 - offset : t - offset;
            out += QChar(static_cast<char16_t>(t));
            offset = v;
        }
        return out;
    } catch (const AppError &error) {
        reportFailure("DecryptString", error);
        return QString();
    }
}

bool CanEncipher(const QString &plain)
{
    // Codes 1 to 254 always come back whole; a 0 can return as 255.
    for (QChar c : plain)
        if (c.unicode() < 1 || c.unicode() > 254)
            return false;
    return true;
}

QString DefaultCipherKey()
{
    return QStringLiteral("Zv#Rcpt2015!q");
}

QString CipherKey(const QString &configFileName)
{
    const QString key =
        ReadIniString(QStringLiteral("Security"), QStringLiteral("CipherKey"), QString(), configFileName);
    return key.isEmpty() ? DefaultCipherKey() : key;
}

} // namespace IniHelper

/*
 * Computes the stored password digest. DigestedBytes picks n bytes from the text's UTF-16LE bytes,
 * and MD5String hashes those bytes into upper-case hex.
 */
#include "storage/MD5Helper.h"

#include <QCryptographicHash>

namespace MD5Helper {

QByteArray DigestedBytes(const QString &text)
{
    const qsizetype n = text.size();
    QByteArray bytes(n, Qt::Uninitialized);
    for (qsizetype j = 0; j < n; ++j) {
        // For j = 70, u = 134, so the byte taken is the high byte of code unit 67.
        const qsizetype u = j + 64 * (j / 64);
        const char16_t unit = text.at(u / 2).unicode();
        bytes[j] = static_cast<char>(u % 2 == 0 ? (unit & 0xFF) : (unit >> 8));
    }
    return bytes;
}

QString MD5String(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(DigestedBytes(text), QCryptographicHash::Md5).toHex())
        .toUpper();
}

} // namespace MD5Helper

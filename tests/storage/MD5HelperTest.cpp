#include "storage/MD5Helper.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using MD5Helper::DigestedBytes;
using MD5Helper::MD5String;

namespace {

// A text whose digested bytes are exactly `message`: byte j of the message
// goes to byte j + 64*floor(j/64) of the text's UTF-16LE form; the skipped
// bytes hold filler that must not matter.
QString textDigesting(const QByteArray &message, char filler = '\x7F')
{
    const qsizetype n = message.size();
    QByteArray utf16(2 * n, filler);
    for (qsizetype j = 0; j < n; ++j)
        utf16[j + 64 * (j / 64)] = message[j];
    QString text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        text[i] = QChar(
            static_cast<char16_t>(static_cast<uchar>(utf16[2 * i]) | (static_cast<uchar>(utf16[2 * i + 1]) << 8)));
    return text;
}

} // namespace

TEST(MD5Helper, Rfc1321SuiteThroughTheByteSelection)
{
    struct Case {
        const char *message;
        const char *digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case &c : cases) {
        const QByteArray message(c.message);
        for (char filler : {'\x00', '\x7F', '\xFF'}) {
            const QString text = textDigesting(message, filler);
            ASSERT_EQ(DigestedBytes(text), message);
            EXPECT_EQ(MD5String(text), QString::fromLatin1(c.digest)) << c.message;
        }
    }
}

TEST(MD5Helper, ByteSelectionCases)
{
    // "abc" is digested as 61 00 62.
    EXPECT_EQ(DigestedBytes(QStringLiteral("abc")), QByteArray("a\0b", 3));
    EXPECT_EQ(MD5String(QString()), "D41D8CD98F00B204E9800998ECF8427E");
    // Same even length, same first half: same digest.
    EXPECT_EQ(MD5String(QStringLiteral("abXY")), MD5String(QStringLiteral("abZW")));
    EXPECT_NE(MD5String(QStringLiteral("abXY")), MD5String(QStringLiteral("acXY")));
    // Odd length 2m+1: the first m units and the low byte of the next decide.
    EXPECT_EQ(MD5String(QStringLiteral("abcQR")), MD5String(QStringLiteral("abcST")));
    EXPECT_EQ(MD5String(QString::fromUtf16(u"ab\u4163QR")), MD5String(QString::fromUtf16(u"ab\u5163ST")));
    EXPECT_NE(MD5String(QStringLiteral("abcQR")), MD5String(QStringLiteral("abdQR")));
    // 64 units and more: bytes 64..127 of the UTF-16 form are skipped.
    QString a(130, QChar(u'a'));
    QString b = a;
    b[40] = QChar(u'z'); // byte 80: skipped
    EXPECT_EQ(MD5String(a), MD5String(b));
    b[70] = QChar(u'z'); // byte 140 (piece at 128): digested
    EXPECT_NE(MD5String(a), MD5String(b));
}

TEST(MD5Helper, DigestIsThirtyTwoUpperCaseHexDigits)
{
    const QString d = MD5String(QStringLiteral("密码 password"));
    ASSERT_EQ(d.size(), 32);
    for (QChar c : d)
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
}

TEST(MD5Helper, StandardPaddingForEveryLength)
{
    // Lengths whose remainder mod 64 is 56..59 are digested with the standard
    // padding like every other length.
    for (int n : {55, 56, 57, 58, 59, 60, 119, 120, 121}) {
        const QByteArray message(n, 'q');
        EXPECT_EQ(MD5String(textDigesting(message)),
                  QString::fromLatin1(QCryptographicHash::hash(message, QCryptographicHash::Md5).toHex().toUpper()))
            << n;
    }
}

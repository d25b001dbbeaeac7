/*
 * Checks the string cipher in IniHelper: the form of the default key, the length and case of the
 * hex cipher text, that a random start offset makes each encryption differ, which character codes
 * survive a round trip, that CanEncipher agrees with them, how malformed input is reported, and
 * where the key comes from. Each test encrypts and decrypts with the same key. The failure-report
 * test reads what the installed RecordingPresenter recorded, so it clears that presenter first.
 */
#include "RecordingPresenter.h"
#include "storage/IniHelper.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace IniHelper;

namespace {
// Read once at static initialisation and shared by every test below.
const QString Key = DefaultCipherKey();
}

TEST(StringCipher, KeyIsThirteenPrintableAsciiCharacters)
{
    // Thirteen characters, each from 0x21 to 0x7E, which is printable ASCII without the space.
    ASSERT_EQ(Key.size(), 13);
    for (QChar c : Key)
        EXPECT_TRUE(c.unicode() >= 0x21 && c.unicode() <= 0x7E);
}

TEST(StringCipher, CipherTextFormAndRoundTrip)
{
    // Empty, one and two characters, the separators of an ini line, a long text, and two codes
    // near the ends of the byte range.
    const QString texts[] = {QString(),
                             QStringLiteral("a"),
                             QStringLiteral("sa"),
                             QStringLiteral("p@ss;w}o=rd"),
                             QString(40, QChar(u'x')),
                             QStringLiteral("\x01\xFE")};
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    for (const QString &plain : texts) {
        const QString cipher = EncryptString(plain, Key);
        // One leading byte for the offset plus one byte per character, two hex digits each: "ab"
        // gives 2 × 3 = 6 digits and the empty text gives 2.
        EXPECT_EQ(cipher.size(), 2 * (plain.size() + 1)) << plain.toStdString();
        EXPECT_TRUE(hex.match(cipher).hasMatch()) << cipher.toStdString();
        EXPECT_EQ(DecryptString(cipher, Key), plain);
        // Lower-case hex digits decrypt to the same text.
        EXPECT_EQ(DecryptString(cipher.toLower(), Key), plain);
    }
}

TEST(StringCipher, SameTextEncryptsDifferentlyEachTime)
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString cipher = EncryptString(QStringLiteral("secret"), Key);
        EXPECT_EQ(DecryptString(cipher, Key), "secret");
        seen.insert(cipher);
    }
    // At least two of the twenty cipher texts differ, while each one still decrypts.
    EXPECT_GT(seen.size(), 1);
}

TEST(StringCipher, KnownCipherTextDecrypts)
{
    // Fixed by hand from the algorithm: offset 0x10, key "Zv#Rcpt2015!q":
    // 'a' (0x61): (0x61+0x10) mod 255 = 0x71, xor 'Z' (0x5A) = 0x2B;
    // 'b' (0x62): (0x62+0x2B) mod 255 = 0x8D, xor 'v' (0x76) = 0xFB.
    EXPECT_EQ(DecryptString(QStringLiteral("102BFB"), Key), "ab");
    // Two digits hold only the offset, so the text is empty; an empty cipher text also gives
    // empty.
    EXPECT_EQ(DecryptString(QStringLiteral("10"), Key), "");
    EXPECT_EQ(DecryptString(QString(), Key), "");
}

TEST(StringCipher, CodesZeroAnd255AndAbove255AreNotRestored)
{
    // Code 0 comes back as 255, since the two are equal modulo 255; a character above 255 does not
    // come back at all.
    EXPECT_EQ(DecryptString(EncryptString(QString(QChar(0)), Key), Key), QString(QChar(255)));
    const QString wide = QStringLiteral("收");
    EXPECT_NE(DecryptString(EncryptString(wide, Key), Key), wide);
}

// What CanEncipher accepts comes back whatever the random start offset; a
// settings window relies on it to refuse a password that would not.
TEST(StringCipher, CanEncipherAcceptsExactlyTheCodesThatComeBack)
{
    QString every;
    // Codes 1 to 254, each once; 0 and 255 are left out because they do not come back.
    for (char16_t c = 1; c <= 254; ++c)
        every += QChar(c);
    ASSERT_TRUE(CanEncipher(every));
    // Sixty-four runs cover many random offsets.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(DecryptString(EncryptString(every, Key), Key), every);
        // Each code also as the first character, where the random offset acts.
        for (char16_t c : {char16_t(1), char16_t(128), char16_t(254)})
            EXPECT_EQ(DecryptString(EncryptString(QString(QChar(c)) + u'x', Key), Key), QString(QChar(c)) + u'x');
    }
    // Code 0, code 255, a code above 255 and a surrogate pair are refused; the empty text is
    // accepted.
    for (const QString &refused :
         {QString(QChar(0)), QString(QChar(255)), QStringLiteral("pass收"), QStringLiteral("🧾")})
        EXPECT_FALSE(CanEncipher(refused)) << refused.toStdString();
    EXPECT_TRUE(CanEncipher(QString()));
}

TEST(StringCipher, MalformedCipherTextReportsAndGivesEmpty)
{
    struct Case {
        QString cipher;
        QString key;
    };
    // A non-hex pair, odd lengths of one and five digits, a space, a minus sign, and an empty key
    // with valid text.
    const Case cases[] = {{QStringLiteral("10ZZ"), Key},  {QStringLiteral("1"), Key},
                          {QStringLiteral("102BF"), Key}, {QStringLiteral("10 2B"), Key},
                          {QStringLiteral("10-1"), Key},  {QStringLiteral("102BFB"), QString()}};
    for (const Case &c : cases) {
        // Cleared for each case so that exactly one report can be counted.
        RecordingPresenter::current().clear();
        EXPECT_EQ(DecryptString(c.cipher, c.key), "") << c.cipher.toStdString();
        const QStringList reports = RecordingPresenter::current().failureReports();
        ASSERT_EQ(reports.size(), 1) << c.cipher.toStdString();
        // The report opens with its fixed headings naming DecryptString, with carriage returns
        // between its parts.
        EXPECT_TRUE(reports.first().startsWith(QStringLiteral("函数名：DecryptString\r异常类名：")));
        EXPECT_TRUE(reports.first().contains(QStringLiteral("\r异常信息：")));
    }
}

TEST(StringCipher, KeyComesFromTheSettingWithTheFixedKeyAsDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    // No file exists at that path yet, so the default key is used.
    EXPECT_EQ(CipherKey(path), DefaultCipherKey());
    ASSERT_TRUE(WriteIniString("Security", "CipherKey", "AnotherKey123", path));
    EXPECT_EQ(CipherKey(path), "AnotherKey123");
}

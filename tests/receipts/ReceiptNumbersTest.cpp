/*
 * Checks how receipt numbers are built and advanced. ReadBooleanText parses the settings file's
 * boolean texts. ComposeReceiptNumber joins the prefix, an optional yymmdd date and the counter.
 * NextCounterText steps the counter while keeping its zero-padded width. The settings-file
 * numbering and MemoryReceiptNumbering combine these with the clock installed in AppContext. Each
 * test that installs a FixedClock sets the clock back to nullptr at its end, because the clock
 * lives on that test's stack.
 */
#include "receipts/ReceiptNumbers.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "storage/IniHelper.h"

#include <gtest/gtest.h>

using namespace MyHelper;

TEST(ReceiptNumbers, BooleanTextsOfTheSettingsFile)
{
    // Any integer text counts, with nonzero as true and zero (even "-0") as false; the words true
    // and false are matched in any letter case.
    const struct {
        const char *text;
        bool value;
    } cases[] = {{"-1", true},   {"1", true},    {"2", true},      {"0", false},    {"-0", false},
                 {"True", true}, {"tRUE", true}, {"FALSE", false}, {"false", false}};
    for (const auto &c : cases)
        EXPECT_EQ(ReadBooleanText(QString::fromLatin1(c.text)), c.value) << c.text;
    // Empty or blank text, surrounding spaces, decimals, hex, other words and near-misses of true
    // all throw instead of falling back to a default.
    for (const char *bad : {"", " ", "yes", "1.0", " -1", "0x1", "Truee"})
        EXPECT_THROW(ReadBooleanText(QString::fromLatin1(bad)), ConversionError) << bad;
}

TEST(ReceiptNumbers, ComposedFromPrefixDateAndCounterUntrimmed)
{
    // This day composes as 150420 (yymmdd) wherever the date flag is on.
    const QDate day(2015, 4, 20);
    // The flag "-1" is true, so 150420 sits between the prefix A and the counter; with "0" at the
    // next line the date is left out.
    EXPECT_EQ(ComposeReceiptNumber({"A", "-1", "0000001"}, day), "A1504200000001");
    EXPECT_EQ(ComposeReceiptNumber({"A", "0", "0000001"}, day), "A0000001");
    // The leap day 2016-02-29 gives 160229, and with an empty prefix the number starts with the
    // date.
    EXPECT_EQ(ComposeReceiptNumber({"", "True", "7"}, QDate(2016, 2, 29)), "1602297");
    // Nothing is trimmed: " B " followed by " 01" keeps all three spaces, giving " B  01".
    EXPECT_EQ(ComposeReceiptNumber({" B ", "0", " 01"}, day), " B  01");
    EXPECT_EQ(ComposeReceiptNumber({"", "0", ""}, day), "");
    // An empty date flag is not read as false; it is no boolean, so composing throws.
    EXPECT_THROW(ComposeReceiptNumber({"A", "", "1"}, day), ConversionError);
}

TEST(ReceiptNumbers, CounterAdvancesKeepingItsWidth)
{
    const struct {
        const char *from;
        const char *to;
    } cases[] = {{"0000001", "0000002"},
                 {"0099", "0100"},
                 {"0999", "1000"},
                 {"999", "1000"},
                 {"9", "10"},
                 {"0", "1"},
                 {"2147483647", "2147483648"},
                 {"0002147483647", "0002147483648"}};
    // The result is padded back to the old width ("0099" to "0100") and only grows when the digits
    // overflow it ("999" to "1000"). 2147483647 shows that the counter is not held in 32 bits.
    for (const auto &c : cases)
        EXPECT_EQ(NextCounterText(QString::fromLatin1(c.from)), QString::fromLatin1(c.to)) << c.from;
    // Any character besides digits is rejected. 9223372036854775807 is the largest signed 64-bit
    // value, so its successor cannot be formed, and twenty nines do not fit at all.
    for (const char *bad : {"", "abc", "12a", " 1", "1 ", "-", "9223372036854775807", "99999999999999999999"})
        EXPECT_THROW(NextCounterText(QString::fromLatin1(bad)), ConversionError) << bad;
}

TEST(ReceiptNumbers, SettingsFileComposesWithTheClockAndAdvances)
{
    // Gives this test its own program folder for the settings written below.
    TestSupport::ProgramFolder folder;
    FixedClock clock(QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)));
    AppContext::instance().setClock(&clock);
    const QString main = QStringLiteral("Main");
    IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOPreCustom"), QStringLiteral("A"));
    IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOPreDate"), QStringLiteral("-1"));
    IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOBeginNum"), QStringLiteral("0000001"));

    // Composed as A + 150420 + 0000001.
    EXPECT_EQ(ComposeReceiptNO(), "A1504200000001");
    // Advancing writes the next counter back into ReceiptNOBeginNum.
    AdvanceReceiptNO();
    EXPECT_EQ(IniHelper::ReadIniString(main, QStringLiteral("ReceiptNOBeginNum"), QString()), "0000002");
    clock.set(QDateTime(QDate(2015, 4, 21), QTime(0, 0, 0)));
    // The day has changed to 150421, but the counter carries on at 0000002 and does not restart.
    EXPECT_EQ(ComposeReceiptNO(), "A1504210000002");

    // A counter that is no number stays as it is.
    IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOBeginNum"), QStringLiteral("x1"));
    // A failed advance throws before writing, so the stored text stays "x1".
    EXPECT_THROW(AdvanceReceiptNO(), ConversionError);
    EXPECT_EQ(IniHelper::ReadIniString(main, QStringLiteral("ReceiptNOBeginNum"), QString()), "x1");
    // A missing date setting is no boolean.
    IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOPreDate"), QString());
    EXPECT_THROW(ComposeReceiptNO(), ConversionError);
    // Unhooks the stack clock before it goes out of scope.
    AppContext::instance().setClock(nullptr);
}

TEST(ReceiptNumbers, MemoryNumberingPlaysOneWorkstation)
{
    FixedClock clock(QDateTime(QDate(2016, 2, 29), QTime(12, 0, 0)));
    AppContext::instance().setClock(&clock);
    // Prefix W, date off, counter 2147483646. The two advances go 646 to 647 to 648, past the
    // 32-bit limit, without touching any settings file.
    MemoryReceiptNumbering numbering({"W", "0", "2147483646"});
    EXPECT_EQ(numbering.compose(), "W2147483646");
    numbering.advance();
    numbering.advance();
    EXPECT_EQ(numbering.compose(), "W2147483648");
    AppContext::instance().setClock(nullptr);
}

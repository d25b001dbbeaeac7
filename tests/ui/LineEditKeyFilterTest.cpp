/*
 * Checks the three key filters that attach to a QLineEdit: digits only, a signed decimal, and a
 * number editor. QTest sends typed keys one at a time, so a refused key leaves the text unchanged,
 * while editing keys and Control shortcuts still pass. Pasted text is filtered one character at a
 * time, both by Ctrl+V and by paste(). The parameter tables carry the attach function as a plain
 * function pointer beside the start text and the expected result.
 */
#include "ui/LineEditKeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types text key by key into a fresh field that already holds start.
QString typed(void (*attach)(QLineEdit *), const QString &start, const QString &keys)
{
    QLineEdit edit;
    attach(&edit);
    edit.setText(start);
    // The cursor goes to the end so that the keys are appended after start.
    edit.setCursorPosition(int(start.size()));
    QTest::keyClicks(&edit, keys);
    return edit.text();
}

void digits(QLineEdit *e)
{
    LineEditKeyFilter::attachDigits(e);
}
void signedDecimal(QLineEdit *e)
{
    LineEditKeyFilter::attachSignedDecimal(e);
}
void numberEditor(QLineEdit *e)
{
    LineEditKeyFilter::attachNumberEditor(e);
}

struct TypingCase {
    const char *name;
    void (*attach)(QLineEdit *);
    const char *start;
    const char *keys;
    const char *result;
};

} // namespace

class TypingIntoFilteredField : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(TypingIntoFilteredField, RefusedKeysNeverReachTheField)
{
    const TypingCase &c = GetParam();
    EXPECT_EQ(typed(c.attach, c.start, c.keys), QString::fromLatin1(c.result));
}

// "0a0-0.01x" keeps only its five digits as "00001", leading zeros included. "1.2.3" keeps only
// the first point, giving "1.23". The number editor drops the grouping comma and refuses a minus
// typed after digits.
INSTANTIATE_TEST_SUITE_P(Fields, TypingIntoFilteredField,
                         ::testing::Values(TypingCase{"DigitsOnly", digits, "", "0a0-0.01x", "00001"},
                                           TypingCase{"MinusIntoEmptyPrice", signedDecimal, "", "-12.5", "-12.5"},
                                           TypingCase{"MinusAfterDigitsRefused", signedDecimal, "12", "-", "12"},
                                           TypingCase{"SecondPointRefused", signedDecimal, "", "1.2.3", "1.23"},
                                           TypingCase{"LettersRefused", signedDecimal, "", "1e5", "15"},
                                           TypingCase{"NumberEditorDropsGrouping", numberEditor, "", "1,000.5",
                                                      "1000.5"},
                                           TypingCase{"NumberEditorLateMinusRefused", numberEditor, "", "12-", "12"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LineEditKeyFilter, AMinusMayReplaceTheSelectionInTheNumberEditorOnly)
{
    QLineEdit number;
    LineEditKeyFilter::attachNumberEditor(&number);
    number.setText("12");
    // With all of "12" selected, the number editor accepts the minus, which replaces the whole
    // text.
    number.selectAll();
    QTest::keyClicks(&number, "-");
    EXPECT_EQ(number.text(), "-");

    QLineEdit price;
    LineEditKeyFilter::attachSignedDecimal(&price);
    price.setText("12");
    price.selectAll();
    QTest::keyClicks(&price, "-"); // the price filter looks at the whole text
    EXPECT_EQ(price.text(), "12");
}

TEST(LineEditKeyFilter, AMinusAtTheStartOfTheNumberEditor)
{
    QLineEdit number;
    LineEditKeyFilter::attachNumberEditor(&number);
    number.setText("12");
    number.setCursorPosition(0);
    QTest::keyClicks(&number, "-");
    EXPECT_EQ(number.text(), "-12");
    number.setCursorPosition(0);
    // A second minus at the start is refused because the text already begins with one.
    QTest::keyClicks(&number, "-");
    EXPECT_EQ(number.text(), "-12");
}

TEST(LineEditKeyFilter, EditingKeysAndControlShortcutsStillWork)
{
    QLineEdit edit;
    LineEditKeyFilter::attachDigits(&edit);
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), "12");
}

struct PasteCase {
    const char *name;
    void (*attach)(QLineEdit *);
    const char *start;
    int cursor;
    const char16_t *clipboard;
    const char *result;
};

class PastingIntoFilteredField : public ::testing::TestWithParam<PasteCase>
{
};

TEST_P(PastingIntoFilteredField, APastedTextIsFilteredCharacterByCharacter)
{
    const PasteCase &c = GetParam();
    QLineEdit edit;
    c.attach(&edit);
    edit.setText(c.start);
    edit.setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
    // The filtering must hold for the keyboard shortcut and for paste() alike, so both start from
    // the same text and cursor.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.result));
    edit.setText(c.start);
    edit.setCursorPosition(c.cursor);
    edit.paste(); // the context menu's way
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.result));
}

// "-1.2.3-4" keeps one leading minus and the first point, giving "-1.234". Pasted into "7" at
// position 1, "-5.5" loses its minus, giving "75.5". Pasted into "1.5" at position 1, "2,000.9"
// loses its comma and its point, since the field already has one, giving "120009.5". "-3" at the
// start of "5" gives "-35".
INSTANTIATE_TEST_SUITE_P(
    Fields, PastingIntoFilteredField,
    ::testing::Values(PasteCase{"DigitsFromAMixedText", digits, "", 0, u"ZV-2015 04\n20", "20150420"},
                      PasteCase{"PriceKeepsOneMinusAndOnePoint", signedDecimal, "", 0, u"-1.2.3-4", "-1.234"},
                      PasteCase{"PriceIntoFilledField", signedDecimal, "7", 1, u"-5.5", "75.5"},
                      PasteCase{"NumberEditorInTheMiddle", numberEditor, "1.5", 1, u"2,000.9", "120009.5"},
                      PasteCase{"NumberEditorMinusAtStart", numberEditor, "5", 0, u"-3", "-35"},
                      PasteCase{"NothingAcceptable", digits, "12", 2, u"abc", "12"}),
    [](const auto &info) { return std::string(info.param.name); });

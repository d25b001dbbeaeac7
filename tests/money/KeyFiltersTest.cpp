/*
 * Checks the three key filters behind numeric fields, key by key. DigitKeyFilter sees only the key
 * and returns it unchanged or nothing. SignedDecimalKeyFilter also sees the whole current text.
 * NumberEditorKeyFilter sees text, caret and selection and returns Accept, Drop or Beep.
 */
#include "money/KeyFilters.h"

#include <gtest/gtest.h>

using namespace MyHelper;

// One key and whether the filter lets it through; 8 is backspace and 13 is carriage return.
struct DigitCase {
    char16_t key;
    bool passes;
};

class DigitKeyFilterTest : public ::testing::TestWithParam<DigitCase>
{
};

TEST_P(DigitKeyFilterTest, LetsThroughDigitsAndBackspaceOnly)
{
    const auto result = DigitKeyFilter(QChar(GetParam().key));
    EXPECT_EQ(result.has_value(), GetParam().passes) << int(GetParam().key);
    // A key that passes comes back as the same character.
    if (result) {
        EXPECT_EQ(*result, QChar(GetParam().key));
    }
}

// Only ASCII digits and backspace pass: the full-width digit, the Chinese numeral, the neighbours
// of the digit range / and :, and carriage return are refused.
INSTANTIATE_TEST_SUITE_P(Keys, DigitKeyFilterTest,
                         ::testing::Values(DigitCase{u'0', true}, DigitCase{u'9', true}, DigitCase{8, true},
                                           DigitCase{u'a', false}, DigitCase{u'-', false}, DigitCase{u'.', false},
                                           DigitCase{u' ', false}, DigitCase{u'/', false}, DigitCase{u':', false},
                                           DigitCase{u'１', false}, DigitCase{u'五', false}, DigitCase{13, false}));

struct SignedCase {
    const char *text;
    char16_t key;
    bool passes;
};

class SignedDecimalKeyFilterTest : public ::testing::TestWithParam<SignedCase>
{
};

TEST_P(SignedDecimalKeyFilterTest, LooksAtTheWholeText)
{
    const SignedCase &c = GetParam();
    // The answer depends on the text the key joins: "" + '-' passes while "12" + '-' and "-" + '-'
    // do not, and "1.5" + '.' is refused.
    EXPECT_EQ(SignedDecimalKeyFilter(QString::fromLatin1(c.text), QChar(c.key)).has_value(), c.passes)
        << '"' << c.text << "\" + " << char(c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, SignedDecimalKeyFilterTest,
                         ::testing::Values(SignedCase{"", u'-', true}, SignedCase{"12", u'-', false},
                                           SignedCase{"-", u'-', false}, SignedCase{"1.5", u'.', false},
                                           SignedCase{"15", u'.', true}, SignedCase{"", u'.', true},
                                           SignedCase{"-1", u'.', true}, SignedCase{"1.5", u'7', true},
                                           SignedCase{"1.5", 8, true}, SignedCase{"", u'a', false},
                                           SignedCase{"12", u',', false}, SignedCase{"", u'+', false},
                                           SignedCase{"", u'e', false}));

// The editor before the key: its text, caret position, the start and length of any selection, and
// whether Ctrl is held.
struct EditorCase {
    const char *name;
    const char *text;
    int cursor;
    int selectionStart;
    int selectionLength;
    char16_t key;
    bool control;
    KeyVerdict verdict;
};

class NumberEditorKeyFilterTest : public ::testing::TestWithParam<EditorCase>
{
};

TEST_P(NumberEditorKeyFilterTest, HeedsTheCaretAndTheSelection)
{
    const EditorCase &c = GetParam();
    const NumberEditorState state{QString::fromLatin1(c.text), c.cursor, c.selectionStart, c.selectionLength};
    EXPECT_EQ(NumberEditorKeyFilter(state, QChar(c.key), c.control), c.verdict);
}

// Selected text is about to be replaced, so it does not count: in "1.2" with the point selected a
// point is accepted, but in "1.25" with only "25" selected the old point stays and the new one is
// dropped. A minus is accepted only where it ends up first with no other minus left, at caret 0 or
// over a selection starting at 0; otherwise it beeps, while letters, comma and plus are dropped
// silently. With Ctrl held every key passes, so shortcuts still work.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberEditorKeyFilterTest,
    ::testing::Values(EditorCase{"Digit", "12", 2, 2, 0, u'3', false, KeyVerdict::Accept},
                      EditorCase{"Backspace", "12", 2, 2, 0, 8, false, KeyVerdict::Accept},
                      EditorCase{"Tab", "12", 2, 2, 0, u'\t', false, KeyVerdict::Accept},
                      EditorCase{"Enter", "12", 2, 2, 0, u'\r', false, KeyVerdict::Accept},
                      EditorCase{"Escape", "12", 2, 2, 0, 27, false, KeyVerdict::Accept},
                      EditorCase{"FirstPoint", "12", 2, 2, 0, u'.', false, KeyVerdict::Accept},
                      EditorCase{"SecondPoint", "1.2", 3, 3, 0, u'.', false, KeyVerdict::Drop},
                      EditorCase{"PointReplacingThePoint", "1.2", 2, 1, 1, u'.', false, KeyVerdict::Accept},
                      EditorCase{"PointReplacingAllText", "1.25", 4, 0, 4, u'.', false, KeyVerdict::Accept},
                      EditorCase{"PointWithPointOutsideSelection", "1.25", 4, 2, 2, u'.', false, KeyVerdict::Drop},
                      EditorCase{"MinusAtStart", "12", 0, 0, 0, u'-', false, KeyVerdict::Accept},
                      EditorCase{"MinusIntoEmpty", "", 0, 0, 0, u'-', false, KeyVerdict::Accept},
                      EditorCase{"MinusAfterDigits", "12", 2, 2, 0, u'-', false, KeyVerdict::Beep},
                      EditorCase{"SecondMinusAtStart", "-12", 0, 0, 0, u'-', false, KeyVerdict::Beep},
                      EditorCase{"MinusReplacingTheMinus", "-12", 1, 0, 1, u'-', false, KeyVerdict::Accept},
                      EditorCase{"MinusReplacingAll", "-12", 3, 0, 3, u'-', false, KeyVerdict::Accept},
                      EditorCase{"MinusOverSelectionFromStart", "12", 2, 0, 2, u'-', false, KeyVerdict::Accept},
                      EditorCase{"MinusOverInnerSelection", "123", 3, 1, 2, u'-', false, KeyVerdict::Beep},
                      EditorCase{"ThousandsSeparator", "1", 1, 1, 0, u',', false, KeyVerdict::Drop},
                      EditorCase{"Letter", "1", 1, 1, 0, u'x', false, KeyVerdict::Drop},
                      EditorCase{"Plus", "", 0, 0, 0, u'+', false, KeyVerdict::Drop},
                      EditorCase{"ControlPassesAnything", "1", 1, 1, 0, u'v', true, KeyVerdict::Accept},
                      EditorCase{"ControlMinusPasses", "12", 2, 2, 0, u'-', true, KeyVerdict::Accept}),
    [](const auto &info) { return std::string(info.param.name); });

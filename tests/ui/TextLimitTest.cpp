/*
 * Tests TextLimit, which caps how much text a memo takes and strips control characters from memos,
 * line edits and editable combo boxes. Text arrives by paste through the system clipboard or by
 * QTest key clicks, and each check reads the widget's text afterwards. In these cases a line break
 * counts two toward the memo limit, which matches the stored "\r\n" form.
 */
#include "ui/TextLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts text into the memo at the caret as a paste does.
void paste(QPlainTextEdit &memo, const QString &text)
{
    // paste() reads the clipboard, so the text arrives the way a user's paste does.
    QApplication::clipboard()->setText(text);
    memo.paste();
}

// Places the caret with no selection, so a paste inserts text rather than replacing it.
void caretTo(QPlainTextEdit &memo, int position)
{
    QTextCursor c = memo.textCursor();
    c.setPosition(position);
    memo.setTextCursor(c);
}

} // namespace

// A memo stored with "\r\n" line breaks: what arrives beyond the limit is
// left out from the end of the arrival, line breaks counting two, and what
// was there before stays whole.
TEST(TextLimit, MemoCutsTheArrivalAtTheStoredLimit)
{
    struct Case {
        const char *name;
        QString before;
        int caret;
        QString pasted;
        QString after;
    };
    // The limit is 8 in every case. "abyz" plus "cdefg" is 9, so the last pasted "g" goes and "yz"
    // after the caret stays. After "abcdefx" only one unit is left, and the emoji takes two UTF-16
    // units, so it is left out whole.
    const Case cases[] = {
        {"fits exactly", QStringLiteral("ab"), 2, QStringLiteral("cdefgh"), QStringLiteral("abcdefgh")},
        {"tail of the paste goes", QStringLiteral("ab"), 2, QStringLiteral("cdefghij"), QStringLiteral("abcdefgh")},
        {"line break counts two", QStringLiteral("ab"), 2, QStringLiteral("c\ndefgh"), QStringLiteral("abc\ndef")},
        {"inserted in the middle", QStringLiteral("abyz"), 2, QStringLiteral("cdefg"), QStringLiteral("abcdefyz")},
        {"full field takes nothing", QStringLiteral("abcdefgh"), 4, QStringLiteral("x"), QStringLiteral("abcdefgh")},
        {"no half emoji", QStringLiteral("abcdef"), 6, QStringLiteral("x🧾"), QStringLiteral("abcdefx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit memo;
        memo.setPlainText(c.before);
        TextLimit::Apply(&memo, 8, 2);
        caretTo(memo, c.caret);
        paste(memo, c.pasted);
        EXPECT_EQ(memo.toPlainText(), c.after);
    }
}

TEST(TextLimit, MemoTypedBeyondTheLimitKeepsWhatFits)
{
    QPlainTextEdit memo;
    TextLimit::Apply(&memo, 5, 2);
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("abc"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("defg"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc\n"));
    // Room made by deleting is usable again.
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClicks(&memo, QStringLiteral("xyz"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abcxy"));
}

TEST(TextLimit, ControlCharactersNeverArrive)
{
    QPlainTextEdit memo;
    TextLimit::NoControlCharacters(&memo);
    paste(memo, QStringLiteral("a\x01"
                               "b\tc\nd\x1f"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ab\tc\nd"));

    QLineEdit line;
    TextLimit::SingleLine(&line);
    QApplication::clipboard()->setText(QStringLiteral("x\x02y\tz\n"));
    line.paste();
    EXPECT_EQ(line.text(), QStringLiteral("xyz"));
    EXPECT_TRUE(line.hasAcceptableInput());

    QComboBox combo;
    combo.setEditable(true);
    TextLimit::SingleLine(&combo);
    combo.lineEdit()->paste();
    EXPECT_EQ(combo.currentText(), QStringLiteral("xyz"));
}

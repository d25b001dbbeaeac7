/*
 * Drives ReceiptEntry, the editing model behind the receipt window: a 40-line grid plus header
 * fields, number and time. The fixture hands it an in-memory numbering and a search function that
 * records each searched text and returns the fixture's product list. Tests can therefore change
 * the offered products and count searches. type() imitates the grid editor: select the cell, set
 * the text, release a key. Amounts, totals and words are recomputed on key release, and oversize
 * warnings come when a line is left or entered. The clock is fixed through AppContext for the life
 * of each test.
 */
#include "receipts/ReceiptEntry.h"
#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "receipts/MemoryReceiptNumbering.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ReceiptEntryTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, and entry is declared last, so numbering, products
    // and searches exist before entry takes them. The lambda reads products at each call, so
    // reassigning products later changes what the picker offers.
    ReceiptEntryTest()
        : numbering({QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001")}),
          entry(numbering, [this](const QString &text) {
              searches.append(text);
              return products;
          })
    {
        AppContext::instance().setClock(&clock);
    }
    // Removes the fixed clock again, so later tests don't use it.
    ~ReceiptEntryTest() override { AppContext::instance().setClock(nullptr); }

    // Types text into a cell as the grid's editor does: the text changes,
    // then the key is released.
    void type(int row, int column, const QString &text)
    {
        entry.setCurrentCell(row, column);
        entry.setCell(row, column, text);
        // Backspace for emptied text and a digit key otherwise. The key only triggers the key-up
        // handling and is not typed into the cell.
        entry.keyUp(text.isEmpty() ? Qt::Key_Backspace : Qt::Key_0);
    }
    QStringList line(int row) const
    {
        QStringList out;
        // Column 0 holds row numbers, so the line starts at column 1. Tests compare against six
        // texts: name, unit, quantity, price, amount, remark.
        for (int c = 1; c < ReceiptEntry::ColumnCount; ++c)
            out.append(entry.cell(row, c));
        return out;
    }

    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
    // At the fixed date these settings compose "A1504200000001", as the reset test shows.
    MemoryReceiptNumbering numbering;
    // The second product has a negative price.
    QList<ProductRow> products{{"PG", "苹果 Apple", "斤", "3.50", "新鲜"}, {"LZ", "梨子", "个", "-1.00", ""}};
    QStringList searches;
    ReceiptEntry entry;
};

TEST_F(ReceiptEntryTest, AmountsTotalAndWordsFollowEveryKeystroke)
{
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("零元零角零分"));
    type(1, ReceiptEntry::ColQuantity, "3");
    EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), ""); // no price yet
    type(1, ReceiptEntry::ColPrice, "2.5");
    EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), "7.50");
    EXPECT_EQ(entry.total(), "7.50");
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("柒元伍角零分"));

    type(2, ReceiptEntry::ColQuantity, "0.1");
    type(2, ReceiptEntry::ColPrice, "0.2");
    type(3, ReceiptEntry::ColQuantity, "1");
    type(3, ReceiptEntry::ColPrice, "2.5");
    EXPECT_EQ(entry.cell(2, ReceiptEntry::ColAmount), "0.02");
    EXPECT_EQ(entry.total(), "10.02");
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("壹拾零元零角贰分"));
}

// What a calculator shows for the typed texts, at any size: no binary
// rounding of the product, no overflow of the sum.
// A line amount the nine digit boxes cannot hold is warned about when the
// line is entered (the clerk leaves it, presses Enter, takes a product, or
// the receipt is stored): once per amount, never per keystroke, never again
// for a line left as it was.
TEST_F(ReceiptEntryTest, AmountBeyondTheDigitBoxesIsWarnedOnceWhenTheLineIsEntered)
{
    RecordingPresenter &shown = RecordingPresenter::current();
    shown.clear();
    // Reads the warnings shown so far, so each check sees everything recorded since the last
    // clear.
    const auto warnings = [&] { return shown.texts(MessagePresenter::Kind::Warning); };
    const QString line2 = QStringLiteral("第 2 行金额超过九位金额格，打印时高位将丢失");

    // The quantity is typed one digit at a time up to 50000000. Times 2 gives 100000000.00, one
    // digit more than nine boxes hold, since 9999999.99 is the largest that fits. No warning comes
    // while typing or while moving within the same row.
    type(2, ReceiptEntry::ColPrice, "2");
    for (const char *typed : {"5", "50", "500", "5000", "50000", "500000", "5000000", "50000000"})
        type(2, ReceiptEntry::ColQuantity, QString::fromLatin1(typed));
    EXPECT_EQ(entry.cell(2, ReceiptEntry::ColAmount), "100000000.00");
    EXPECT_TRUE(warnings().isEmpty()) << "not while the quantity is being typed";
    entry.setCurrentCell(2, ReceiptEntry::ColRemark);
    EXPECT_TRUE(warnings().isEmpty()) << "still on the line";

    entry.setCurrentCell(3, ReceiptEntry::ColName);
    EXPECT_EQ(warnings(), QStringList{line2});
    entry.setCurrentCell(2, ReceiptEntry::ColQuantity);
    entry.setCurrentCell(4, ReceiptEntry::ColQuantity);
    entry.enterAmounts();
    EXPECT_EQ(warnings().size(), 1) << "an unchanged line is not warned about again";

    // Enter in the price column enters the line; the boundary decides.
    shown.clear();
    // 1 × 9999999.99 fits exactly. -10000000 has eight digits before the point and so overflows by
    // its digits. Pressing Return twice still warns only once.
    type(3, ReceiptEntry::ColQuantity, "1");
    type(3, ReceiptEntry::ColPrice, "9999999.99");
    entry.keyUp(Qt::Key_Return);
    EXPECT_TRUE(warnings().isEmpty()) << "9999999.99 fills the boxes exactly";
    type(3, ReceiptEntry::ColPrice, "-10000000");
    entry.keyUp(Qt::Key_Return);
    entry.keyUp(Qt::Key_Return);
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("第 3 行金额超过九位金额格，打印时高位将丢失")})
        << "a negative amount by its digits, once";

    // A new amount of the line is a new entry; storing enters it.
    shown.clear();
    type(2, ReceiptEntry::ColQuantity, "60000000");
    entry.enterAmounts();
    EXPECT_EQ(warnings(), QStringList{line2});

    // A product taken into a line enters it at once.
    shown.clear();
    // The new list is what the next search returns. Enter takes the product with quantity 1, so
    // the amount is 12345678.00, which overflows the boxes.
    products = {{"JZ", "机组", "台", "12345678.00", ""}};
    type(5, ReceiptEntry::ColName, QStringLiteral("机"));
    entry.keyDown(Qt::Key_Return);
    EXPECT_EQ(entry.cell(5, ReceiptEntry::ColAmount), "12345678.00");
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("第 5 行金额超过九位金额格，打印时高位将丢失")});

    // Lines emptied are never warned about afterwards.
    shown.clear();
    type(6, ReceiptEntry::ColQuantity, "1");
    type(6, ReceiptEntry::ColPrice, "20000000");
    entry.reset();
    entry.enterAmounts();
    EXPECT_TRUE(warnings().isEmpty());
}

// The amounts are exact decimals: 3 × 1.115 = 3.345 → 3.35, 7 × 0.145 = 1.015 → 1.02, and 1 ×
// 1.005 → 1.01. The total is the sum of the rounded amounts: 3.35 + 1.02 + 1.01 = 5.38.
TEST_F(ReceiptEntryTest, AmountsAndTotalAreExactDecimals)
{
    const struct {
        const char *quantity, *price, *amount;
    } lines[] = {{"3", "1.115", "3.35"}, {"7", "0.145", "1.02"}, {"1", "1.005", "1.01"}};
    for (int i = 0; i < 3; ++i) {
        type(i + 1, ReceiptEntry::ColQuantity, QString::fromLatin1(lines[i].quantity));
        type(i + 1, ReceiptEntry::ColPrice, QString::fromLatin1(lines[i].price));
        EXPECT_EQ(entry.cell(i + 1, ReceiptEntry::ColAmount), lines[i].amount) << lines[i].quantity;
    }
    EXPECT_EQ(entry.total(), "5.38");
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("伍元叁角捌分"));

    entry.clearAllRows();
    // 99999999999 × 99999999999.99 = 10^22 − 10^11 − 10^9 + 0.01 = 9999999999899000000000.01.
    // Three such lines give 29999999999697000000000.03 with no overflow. Only the first and last
    // words are checked.
    for (int r = 1; r <= 3; ++r) {
        type(r, ReceiptEntry::ColQuantity, "99999999999");
        type(r, ReceiptEntry::ColPrice, "99999999999.99");
    }
    EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), "9999999999899000000000.01");
    EXPECT_EQ(entry.total(), "29999999999697000000000.03");
    EXPECT_TRUE(entry.totalInWords().startsWith(QStringLiteral("贰"))) << entry.totalInWords().toStdString();
    EXPECT_TRUE(entry.totalInWords().endsWith(QStringLiteral("零角叁分")));
}

// "-", "." and "-." leave the last computed 6.00 in place without throwing. A price of -2 gives
// -6.00 and a negative prefix in the words. A lone "-" as quantity keeps -6.00, and -1 × -2 then
// gives 2.00. A pasted "1,5" makes keyUp throw ConversionError.
TEST_F(ReceiptEntryTest, SignsAndPointsBeingTypedComputeNothingYet)
{
    type(1, ReceiptEntry::ColQuantity, "3");
    type(1, ReceiptEntry::ColPrice, "2");
    ASSERT_EQ(entry.total(), "6.00");
    for (const char *unfinished : {"-", ".", "-."}) {
        EXPECT_NO_THROW(type(1, ReceiptEntry::ColPrice, unfinished)) << unfinished;
        EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), "6.00") << unfinished;
        EXPECT_EQ(entry.total(), "6.00") << unfinished;
    }
    type(1, ReceiptEntry::ColPrice, "-2");
    EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), "-6.00");
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("负陆元零角零分"));

    EXPECT_NO_THROW(type(1, ReceiptEntry::ColQuantity, "-"));
    EXPECT_EQ(entry.total(), "-6.00");
    type(1, ReceiptEntry::ColQuantity, "-1");
    EXPECT_EQ(entry.total(), "2.00");
    // Text no editor lets through (pasted) ends the action.
    entry.setCell(1, ReceiptEntry::ColQuantity, "1,5");
    EXPECT_THROW(entry.keyUp(Qt::Key_5), ConversionError);
}

// Emptying the quantity by typing keeps the old 7.50, so the total stays 7.50 + 1.00 = 8.50.
// clearCurrentRow empties all six cells of the current row and leaves 1.00. clearAllRows leaves
// 0.00.
TEST_F(ReceiptEntryTest, ClearingQuantityKeepsAmountWhileMenuClearsIt)
{
    type(1, ReceiptEntry::ColQuantity, "3");
    type(1, ReceiptEntry::ColPrice, "2.5");
    type(2, ReceiptEntry::ColQuantity, "1");
    type(2, ReceiptEntry::ColPrice, "1");
    type(1, ReceiptEntry::ColQuantity, "");
    EXPECT_EQ(entry.cell(1, ReceiptEntry::ColAmount), "7.50");
    EXPECT_EQ(entry.total(), "8.50");

    entry.setCurrentCell(1, ReceiptEntry::ColName);
    entry.clearCurrentRow();
    EXPECT_EQ(line(1), QStringList(6, QString()));
    EXPECT_EQ(entry.total(), "1.00");
    entry.clearAllRows();
    EXPECT_EQ(line(2), QStringList(6, QString()));
    EXPECT_EQ(entry.total(), "0.00");
    EXPECT_EQ(entry.totalInWords(), QStringLiteral("零元零角零分"));
}

// Typing in the name column searches with the typed text and shows the picker with its first row
// selected. Enter takes the name, unit, quantity 1 and price, and computes the amount, but keeps
// the remark already typed. Releasing Return does not search.
TEST_F(ReceiptEntryTest, PickerSearchesAsTheNameIsTypedAndEnterTakesTheProductWithoutRemark)
{
    entry.setCell(4, ReceiptEntry::ColRemark, "mine");
    type(4, ReceiptEntry::ColName, "苹");
    EXPECT_EQ(searches.last(), QStringLiteral("苹"));
    EXPECT_TRUE(entry.picker().isVisible());
    ASSERT_EQ(entry.picker().selectedIndex(), 0);

    entry.keyDown(Qt::Key_Return);
    EXPECT_EQ(line(4), (QStringList{QStringLiteral("苹果 Apple"), QStringLiteral("斤"), "1", "3.50", "3.50", "mine"}));
    EXPECT_FALSE(entry.picker().isVisible());
    EXPECT_EQ(entry.total(), "3.50");
    // Enter and Escape are no search keys.
    const int before = int(searches.size());
    entry.keyUp(Qt::Key_Return);
    EXPECT_EQ(searches.size(), before);

    // A click takes the remark as well.
    entry.clickCell(5, ReceiptEntry::ColName);
    EXPECT_TRUE(entry.picker().isVisible());
    entry.selectProduct(0);
    entry.chooseProduct();
    EXPECT_EQ(entry.cell(5, ReceiptEntry::ColRemark), QStringLiteral("新鲜"));
    EXPECT_EQ(entry.total(), "7.00");

    entry.clickCell(6, ReceiptEntry::ColName);
    entry.keyDown(Qt::Key_Escape);
    EXPECT_FALSE(entry.picker().isVisible());
    entry.clickCell(6, ReceiptEntry::ColName);
    entry.clickCell(6, ReceiptEntry::ColPrice);
    EXPECT_FALSE(entry.picker().isVisible());
    // Enter outside the name column takes nothing.
    entry.keyDown(Qt::Key_Return);
    EXPECT_EQ(line(6), QStringList(6, QString()));
}

// With 12 products, Down and Up move one row. PageDown from 2 stops at the last row, 11, and
// PageUp from 11 lands on 1, ten rows up. Of the eight presses only six change the selection; the
// ones at either end still report the key as used. No press searches again.
TEST_F(ReceiptEntryTest, PickerKeysMoveTheSelectionWithinItsRowsWithoutSearchingAgain)
{
    products.clear();
    for (int i = 0; i < 12; ++i)
        products.append({QStringLiteral("P%1").arg(i), QStringLiteral("产品%1").arg(i), "", "1.00", ""});
    type(2, ReceiptEntry::ColName, "产");
    QSignalSpy moved(&entry, &ReceiptEntry::pickerSelectionChanged);
    const qsizetype searched = searches.size();
    const auto press = [&](int key) {
        const bool used = entry.keyDown(key);
        entry.keyUp(key);
        return used;
    };
    struct Step {
        int key;
        int selected;
    };
    const Step steps[] = {{Qt::Key_Down, 1},   {Qt::Key_Down, 2}, {Qt::Key_PageDown, 11}, {Qt::Key_Down, 11},
                          {Qt::Key_PageUp, 1}, {Qt::Key_Up, 0},   {Qt::Key_Up, 0},        {Qt::Key_Down, 1}};
    for (const Step &step : steps) {
        EXPECT_TRUE(press(step.key)) << step.key;
        EXPECT_EQ(entry.picker().selectedIndex(), step.selected) << step.key;
    }
    EXPECT_EQ(moved.count(), 6) << "a key at the end of the list changes nothing";
    EXPECT_EQ(searches.size(), searched);
    entry.keyDown(Qt::Key_Return);
    EXPECT_EQ(entry.cell(2, ReceiptEntry::ColName), QStringLiteral("产品1"));

    // A hidden picker, or another column, leaves the keys to the grid.
    EXPECT_FALSE(press(Qt::Key_Down));
    entry.setCurrentCell(2, ReceiptEntry::ColQuantity);
    EXPECT_FALSE(press(Qt::Key_Up));
}

// With no products the selection is -1. Enter keeps the typed name as text, quote and percent sign
// included, leaves the other cells empty and hides the picker.
TEST_F(ReceiptEntryTest, EnterOnAnEmptyPickerKeepsTheTypedName)
{
    products.clear();
    type(1, ReceiptEntry::ColName, "新产品 'x' 100%");
    ASSERT_EQ(entry.picker().selectedIndex(), -1);
    EXPECT_NO_THROW(entry.keyDown(Qt::Key_Enter));
    EXPECT_EQ(line(1), (QStringList{QStringLiteral("新产品 'x' 100%"), "", "", "", "", ""}));
    EXPECT_FALSE(entry.picker().isVisible());
}

// show() composes the number from the numbering and the fixed clock. reset() emits cellsReset once
// and moves to row 1's quantity. It empties the lines and the main remark but keeps pay type and
// payee. It replaces the working number "OLD" with the composed one and takes the time from the
// clock as set just before.
TEST_F(ReceiptEntryTest, ResetEmptiesLinesAndRemarkButKeepsTheListChoices)
{
    entry.show();
    EXPECT_EQ(entry.number(), "A1504200000001");
    EXPECT_EQ(entry.workingNumber(), "A1504200000001");
    entry.setHeader(ReceiptEntry::Header::PayType, QStringLiteral("现金"));
    entry.setHeader(ReceiptEntry::Header::Payee, QStringLiteral("李"));
    entry.setHeader(ReceiptEntry::Header::RemarkMain, QStringLiteral("备注"));
    entry.setWorkingNumber("OLD");
    type(7, ReceiptEntry::ColQuantity, "2");
    type(7, ReceiptEntry::ColPrice, "5");
    clock.set(QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)));
    QSignalSpy reset(&entry, &ReceiptEntry::cellsReset);

    entry.reset();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(entry.currentRow(), 1);
    EXPECT_EQ(entry.currentColumn(), ReceiptEntry::ColQuantity);
    EXPECT_EQ(line(7), QStringList(6, QString()));
    EXPECT_EQ(entry.total(), "0.00");
    EXPECT_EQ(entry.header(ReceiptEntry::Header::RemarkMain), "");
    EXPECT_EQ(entry.header(ReceiptEntry::Header::PayType), QStringLiteral("现金"));
    EXPECT_EQ(entry.header(ReceiptEntry::Header::Payee), QStringLiteral("李"));
    EXPECT_EQ(entry.workingNumber(), "A1504200000001");
    EXPECT_EQ(entry.time(), QTime(23, 59, 59));
    // Captions and row numbers stay.
    EXPECT_EQ(entry.cell(0, 1), QStringLiteral("名称及规格"));
    EXPECT_EQ(entry.cell(40, 0), "40");
}

// Only rows 1 to 40 are editable, and within them every column from name to remark except the
// amount. Each column maps to one editor kind. setCell on the caption row or the row-number column
// is ignored.
TEST_F(ReceiptEntryTest, OnlyLineCellsOtherThanTheAmountAreEditable)
{
    EXPECT_FALSE(ReceiptEntry::canEditCell(0, 1));
    EXPECT_FALSE(ReceiptEntry::canEditCell(1, 0));
    EXPECT_FALSE(ReceiptEntry::canEditCell(1, ReceiptEntry::ColAmount));
    EXPECT_TRUE(ReceiptEntry::canEditCell(40, ReceiptEntry::ColRemark));
    EXPECT_FALSE(ReceiptEntry::canEditCell(41, 1));
    EXPECT_EQ(ReceiptEntry::editorFor(ReceiptEntry::ColUnit), ReceiptEntry::Editor::UnitList);
    EXPECT_EQ(ReceiptEntry::editorFor(ReceiptEntry::ColQuantity), ReceiptEntry::Editor::Number);
    EXPECT_EQ(ReceiptEntry::editorFor(ReceiptEntry::ColPrice), ReceiptEntry::Editor::Number);
    EXPECT_EQ(ReceiptEntry::editorFor(ReceiptEntry::ColRemark), ReceiptEntry::Editor::RemarkList);
    EXPECT_EQ(ReceiptEntry::editorFor(ReceiptEntry::ColName), ReceiptEntry::Editor::Text);
    // The user's own writes never reach captions or row numbers.
    entry.setCell(0, 1, "x");
    entry.setCell(3, 0, "x");
    EXPECT_EQ(entry.cell(0, 1), QStringLiteral("名称及规格"));
    EXPECT_EQ(entry.cell(3, 0), "3");
}

// setNumber sets the working number too. After advance(), composeNumber gives the next number,
// ending 0000002, and the working number follows it.
TEST_F(ReceiptEntryTest, NumberFieldClickComposesAndTheWorkingNumberFollows)
{
    entry.setNumber("LOADED");
    EXPECT_EQ(entry.workingNumber(), "LOADED");
    numbering.advance();
    entry.composeNumber();
    EXPECT_EQ(entry.number(), "A1504200000002");
    EXPECT_EQ(entry.workingNumber(), "A1504200000002");
}

} // namespace

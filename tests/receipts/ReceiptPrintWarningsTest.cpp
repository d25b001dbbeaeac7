/*
 * Checks the warnings raised before a receipt goes to paper. FitsAmountBoxes tells whether one
 * line amount fits the form's nine digit boxes. BeforePrinting collects the numbers of the lines
 * that do not fit and, for a form with a fixed number of rows per sheet, how many sheets the
 * receipt takes. PrintQuestion turns each warning into a sentence and ends with the question
 * whether to print anyway. Both functions are driven by parameter tables, and each table row names
 * its own test.
 */
#include "receipts/ReceiptPrintWarnings.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using ReceiptPrintWarnings::BeforePrinting;

// One amount text and whether it is expected to fit the boxes.
struct AmountCase {
    const char *amount;
    bool fits;
};

class AmountBoxesTest : public ::testing::TestWithParam<AmountCase>
{
};

// The nine boxes end at 百万: 9 999 999.99 is the last amount they show whole.
// A negative amount's minus needs a box of its own (else the paper shows a
// positive amount); texts are rounded to the cent first, as the line stores them.
TEST_P(AmountBoxesTest, NineBoxesHoldUpToNineDigits)
{
    // Worked cases from the table: 9999999.994 rounds to 9999999.99 and fits, while 9999999.995
    // rounds to 10000000.00 and does not. -999999.99 uses eight digit boxes plus one for the
    // minus. Leading zeros take no box. Empty or unreadable texts raise no warning.
    const AmountCase &c = GetParam();
    EXPECT_EQ(ReceiptPrintWarnings::FitsAmountBoxes(QString::fromUtf8(c.amount)), c.fits) << c.amount;
}

INSTANTIATE_TEST_SUITE_P(Amounts, AmountBoxesTest,
                         ::testing::Values(AmountCase{"9999999.99", true}, AmountCase{"10000000.00", false},
                                           AmountCase{"-999999.99", true}, AmountCase{"-1000000.00", false},
                                           AmountCase{"-10000000.00", false}, AmountCase{"9999999.994", true},
                                           AmountCase{"9999999.995", false}, AmountCase{"0009999999.99", true},
                                           AmountCase{"123456789012.00", false}, AmountCase{"0.00", true},
                                           AmountCase{"", true}, AmountCase{"abc", true}));

// rowsPerSheet 0 stands for an adaptive form, which gets no sheet warning. texts lists the
// expected warnings in order.
struct WarningCase {
    const char *name;
    QStringList amounts;
    int rowsPerSheet;
    QStringList texts;
};

class BeforePrintingTest : public ::testing::TestWithParam<WarningCase>
{
};

TEST_P(BeforePrintingTest, NamesEveryOversizedLineAndTheSheets)
{
    const WarningCase &c = GetParam();
    // The warnings come back as texts for display, plus the list of oversized line numbers.
    const ReceiptPrintWarnings::Warnings warnings = BeforePrinting(c.amounts, c.rowsPerSheet);
    EXPECT_EQ(warnings.texts(), c.texts);
    EXPECT_EQ(warnings.isEmpty(), c.texts.isEmpty());
    // losesDigits holds exactly when at least one line is oversized.
    EXPECT_EQ(warnings.losesDigits(), !warnings.oversizedLines.isEmpty());
}

// n copies of one amount, to build receipts of a given length.
QStringList repeated(const QString &amount, int n)
{
    return QStringList(n, amount);
}

// Sheets are rows rounded up to whole sheets: 9 or 16 lines on 8 rows give 2, and 17 give 3. Line
// numbers are 1-based and joined with 、. A negative amount too wide for the boxes is named like a
// positive one. When both warnings apply, the oversized lines come before the sheets.
INSTANTIATE_TEST_SUITE_P(
    Receipts, BeforePrintingTest,
    ::testing::Values(WarningCase{"EightLinesOnAnEightRowForm", repeated("2.50", 8), 8, {}},
                      WarningCase{"NineLinesOnAnEightRowForm",
                                  repeated("2.50", 9),
                                  8,
                                  {QStringLiteral("本收据共 9 行，所选模板每页 8 行，将打印 2 页")}},
                      WarningCase{"SixteenLinesFillTwoSheets",
                                  repeated("2.50", 16),
                                  8,
                                  {QStringLiteral("本收据共 16 行，所选模板每页 8 行，将打印 2 页")}},
                      WarningCase{"SeventeenLinesNeedThree",
                                  repeated("2.50", 17),
                                  8,
                                  {QStringLiteral("本收据共 17 行，所选模板每页 8 行，将打印 3 页")}},
                      WarningCase{"AdaptiveFormSaysNothingOfSheets", repeated("2.50", 40), 0, {}},
                      WarningCase{"LastAmountTheBoxesHold", {"1.00", "9999999.99"}, 8, {}},
                      WarningCase{"FirstAmountTheyCannot",
                                  {"1.00", "10000000.00"},
                                  8,
                                  {QStringLiteral("第 2 行金额超过九位金额格，打印时高位将丢失")}},
                      WarningCase{"EveryOversizedLineNamedNegativeOnesToo",
                                  {"1.00", "-10000000.00", "3.00", "12345678.00"},
                                  0,
                                  {QStringLiteral("第 2、4 行金额超过九位金额格，打印时高位将丢失")}},
                      WarningCase{"BothInOneQuestionLinesFirst",
                                  QStringList{"1.00", "1.00", "20000000.00"} + repeated("1.00", 9),
                                  8,
                                  {QStringLiteral("第 3 行金额超过九位金额格，打印时高位将丢失"),
                                   QStringLiteral("本收据共 12 行，所选模板每页 8 行，将打印 2 页")}},
                      WarningCase{"NoLinesNothingToSay", {}, 8, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintQuestion, EachWarningASentenceThenTheQuestion)
{
    // Each warning ends with 。 followed by \r, and the question comes last on its own.
    EXPECT_EQ(ReceiptPrintWarnings::PrintQuestion(BeforePrinting({"1.00", "1.00", "10000000.00"}, 8)),
              QStringLiteral("第 3 行金额超过九位金额格，打印时高位将丢失。\r仍要打印吗？"));
    // Plain "1" amounts still count as lines: 1 + 11 = 12 lines on 8 rows gives 2 sheets.
    EXPECT_EQ(ReceiptPrintWarnings::PrintQuestion(BeforePrinting(QStringList{"10000000.00"} + repeated("1", 11), 8)),
              QStringLiteral("第 1 行金额超过九位金额格，打印时高位将丢失。\r"
                             "本收据共 12 行，所选模板每页 8 行，将打印 2 页。\r仍要打印吗？"));
}

} // namespace

#include "TextTable.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTable, ChineseCountsTwoColumnsAsATerminalShowsIt)
{
    const struct {
        QString text;
        int width;
    } cases[] = {
        {"A0000001", 8},
        {QStringLiteral("收据单号"), 8},
        {QStringLiteral("￥壹拾零元"), 10},
        {QStringLiteral("\u3000x"), 3}, // the full-width blank of an input method
        {QStringLiteral("𠀋"), 2},      // beyond the first plane: one character, not two halves
        {QStringLiteral("Ａ１"), 4},    // full-width letters and digits
        {QStringLiteral("é-ß"), 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextTable::DisplayWidth(c.text), c.width) << c.text.toStdString();
}

TEST(TextTable, ColumnsLineUpWhateverTheScript)
{
    TextTable table({QStringLiteral("单号"), QStringLiteral("金额"), QStringLiteral("备注")});
    table.addRow({"A1", "9999999.99", QStringLiteral("第一行\r\n第二行\t完")});
    table.addRow({QStringLiteral("收据一"), "1.00", ""});
    const QStringList lines = table.text().split(u'\n');
    ASSERT_EQ(lines.size(), 5); // captions, rule, two rows, the empty text after the last break
    EXPECT_EQ(lines[0], QStringLiteral("单号    金额        备注"));
    EXPECT_EQ(lines[1], QString(6 + 2 + 10 + 2 + 16, u'-'));
    EXPECT_EQ(lines[2], QStringLiteral("A1      9999999.99  第一行 第二行 完"));
    EXPECT_EQ(lines[3], QStringLiteral("收据一  1.00")); // nothing after the last text
    EXPECT_EQ(lines[4], QString());
}

} // namespace

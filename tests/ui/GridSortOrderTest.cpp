/*
 * Checks how GridSortOrder judges a column from its texts (number, date-time or text) and the
 * order of row indices it returns for either direction. Two helpers turn a QStringList into the
 * QStringView vector that both calls take. A parameterised table covers the kind, and plain tests
 * cover numeric and time order, where empty cells go, that equal values keep their input order,
 * and pinyin order.
 */
#include "ui/GridSortOrder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

std::vector<int> sorted(const QStringList &texts, Qt::SortOrder order = Qt::AscendingOrder)
{
    // The views point into texts, which outlives the call, and the result holds positions in texts
    // rather than strings.
    std::vector<QStringView> views(texts.begin(), texts.end());
    return GridSortOrder::Sorted(views, order);
}

GridSortOrder::Kind kindOf(const QStringList &texts)
{
    std::vector<QStringView> views(texts.begin(), texts.end());
    return GridSortOrder::KindOf(views);
}

} // namespace

using GridSortOrder::Kind;

struct KindCase {
    const char *name;
    QStringList texts;
    Kind kind;
};

class SortKindTest : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(SortKindTest, TheColumnsTextsDecideHowTheyCompare)
{
    EXPECT_EQ(kindOf(GetParam().texts), GetParam().kind);
}

// Empty cells and "1,234.50" grouping still leave a column numeric. A letter prefix makes receipt
// numbers text, a bare year stays a number, and a column of only empty cells is text.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortKindTest,
    ::testing::Values(KindCase{"Amounts", {"100.00", "9.50", "-3.75", "", "1,234.50"}, Kind::Number},
                      KindCase{"RunningNumbers", {"1", "2", "10"}, Kind::Number},
                      KindCase{"DateTimes", {"2015-04-20 10:00:00", "2015-4-3 9:05:00", "2016/02/29"}, Kind::DateTime},
                      KindCase{"Months", {QStringLiteral("2015年04月"), QStringLiteral("2015年10月")}, Kind::DateTime},
                      KindCase{"ReceiptNumbers", {"ZV201504200000001", "ZV2015042000000010"}, Kind::Text},
                      KindCase{"MixedNumbersAndText", {"12", QStringLiteral("十二")}, Kind::Text},
                      KindCase{"NoDateWithoutMonth", {"2015", "2016"}, Kind::Number},
                      KindCase{"AllEmpty", {"", ""}, Kind::Text}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridSortOrder, NumbersByValueNotAsText)
{
    // By value the ascending order is -3.75 (index 2), 9.50 (1), 20 (4), 100 (0), 1000 (3);
    // compared as text, "1,000.00" would come before "100.00".
    EXPECT_EQ(sorted({"100.00", "9.50", "-3.75", "1,000.00", "20"}), (std::vector<int>{2, 1, 4, 0, 3}));
    EXPECT_EQ(sorted({"100.00", "9.50", "-3.75", "1,000.00", "20"}, Qt::DescendingOrder),
              (std::vector<int>{3, 0, 4, 1, 2}));
}

TEST(GridSortOrder, DateTimesInTimeOrder)
{
    EXPECT_EQ(sorted({"2015-04-20 10:00:00", "2015-4-3 09:05:00", "2015-04-20 9:59:59", "2014-12-31 23:59:59"}),
              (std::vector<int>{3, 1, 2, 0}));
}

TEST(GridSortOrder, EmptyFirstAscendingLastDescending)
{
    EXPECT_EQ(sorted({"5", "", "1"}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(sorted({"5", "", "1"}, Qt::DescendingOrder), (std::vector<int>{0, 2, 1}));
}

TEST(GridSortOrder, EqualValuesKeepTheirOrderBothWays)
{
    // Indices 1, 2 and 3 hold equal values and stay 1, 2, 3 in both directions, so descending is
    // not the ascending list reversed.
    EXPECT_EQ(sorted({"2", "1.0", "1", "1.00"}), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(sorted({"2", "1.0", "1", "1.00"}, Qt::DescendingOrder), (std::vector<int>{0, 1, 2, 3}));
}

TEST(GridSortOrder, ChineseTextInPinyinOrder)
{
    // a (阿), b (白), z (张)
    EXPECT_EQ(sorted({QStringLiteral("张三"), QStringLiteral("阿明"), QStringLiteral("白云")}),
              (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(sorted({"b", "A", "a", "C"}), (std::vector<int>{1, 2, 0, 3}));
}

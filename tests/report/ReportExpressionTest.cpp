/*
 * Checks that ReportExpression::parse splits text into literal, field, page-variable, sum and
 * unknown parts. Three helpers build the expected parts and set only the members they need,
 * leaving the rest at ReportExpressionPart's defaults. literal() never sets a kind, so these tests
 * also require that the default kind is literal text.
 */
#include "report/ReportExpression.h"

#include <gtest/gtest.h>

namespace {

using Kind = ReportExpressionPart::Kind;

ReportExpressionPart literal(const QString &text)
{
    ReportExpressionPart p;
    p.text = text;
    return p;
}

// Builds a field part: a dataset name plus a field name, as the parser must produce for a
// reference in brackets.
ReportExpressionPart field(const QString &dataSet, const QString &name)
{
    ReportExpressionPart p;
    p.kind = Kind::Field;
    p.dataSet = dataSet;
    p.field = name;
    return p;
}

ReportExpressionPart variable(Kind kind)
{
    ReportExpressionPart p;
    p.kind = kind;
    return p;
}

TEST(ReportExpression, SplitsLiteralTextAndFields)
{
    const QList<ReportExpressionPart> expected = {literal(QStringLiteral("￥")),
                                                  field(QStringLiteral("frxDsMain"), QStringLiteral("TotalMoney")),
                                                  literal(QStringLiteral(" 元"))};
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("￥[frxDsMain.\"TotalMoney\"] 元")), expected);
}

// Each of these forms must give the same field part: spaces around the names and the dot, a quoted
// or a bare field name, angle brackets inside the square ones, and a quoted name containing a
// space.
TEST(ReportExpression, ReadsEveryFormOfReference)
{
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("[ frxDsDetail . \"Money9\" ]")),
              QList<ReportExpressionPart>{field(QStringLiteral("frxDsDetail"), QStringLiteral("Money9"))});
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("[frxDsDetail.Product]")),
              QList<ReportExpressionPart>{field(QStringLiteral("frxDsDetail"), QStringLiteral("Product"))});
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("[<frxDsMain.\"产品 名称\">]")),
              QList<ReportExpressionPart>{field(QStringLiteral("frxDsMain"), QStringLiteral("产品 名称"))});
    // "[Page#]" becomes Kind::Page, and the lowercase "[line]" becomes Kind::Line.
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("第[Page#]页 共[TotalPages]页 [line]")),
              (QList<ReportExpressionPart>{literal(QStringLiteral("第")), variable(Kind::Page),
                                           literal(QStringLiteral("页 共")), variable(Kind::TotalPages),
                                           literal(QStringLiteral("页 ")), variable(Kind::Line)}));
}

TEST(ReportExpression, ReadsSumsAsFormsWriteThem)
{
    // A sum part is a field part with only its kind changed.
    ReportExpressionPart sum = field(QStringLiteral("frxDsDetail"), QStringLiteral("SubTotal"));
    sum.kind = Kind::Sum;
    // All three spellings must give the same single part. This holds with or without a band name
    // and with an extra argument, so neither is kept in the part.
    for (const char *text : {"[SUM(<frxDsDetail.\"SubTotal\">,MasterData1)]", "[Sum(<frxDsDetail.\"SubTotal\">)]",
                             "[SUM( frxDsDetail.SubTotal , MasterData1, 1)]"})
        EXPECT_EQ(ReportExpression::parse(QString::fromUtf8(text)), QList<ReportExpressionPart>{sum}) << text;
}

TEST(ReportExpression, KeepsUnclosedBracketsAsTextAndMarksUnknownNames)
{
    // An unclosed bracket is not an error. The whole input stays one literal.
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("a[b")),
              QList<ReportExpressionPart>{literal(QStringLiteral("a[b"))});
    const QList<ReportExpressionPart> parts = ReportExpression::parse(QStringLiteral("[Sum(x)]"));
    ASSERT_EQ(parts.size(), 1);
    // An unknown name becomes an Unknown part that keeps its inner text without the brackets. An
    // empty input gives no parts.
    EXPECT_EQ(parts.first().kind, Kind::Unknown);
    EXPECT_EQ(parts.first().text, QStringLiteral("Sum(x)"));
    EXPECT_TRUE(ReportExpression::parse(QString()).isEmpty());
}

} // namespace

#include "storage/InputText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A stored value keeps the full-width blanks around it (they may belong to a
// name or a password); a search text loses them with the rest, and both keep
// what stands between their first and last character.
TEST(InputText, SearchTextsLoseFullWidthBlanksThatStoredValuesKeep)
{
    const struct {
        QString typed, stored, searched;
    } cases[] = {
        {QStringLiteral(" \t甲公司\r\n"), QStringLiteral("甲公司"), QStringLiteral("甲公司")},
        {QStringLiteral("\u3000甲公司\u3000"), QStringLiteral("\u3000甲公司\u3000"), QStringLiteral("甲公司")},
        {QStringLiteral("\r\n\u3000 \u3000SK-1 \u3000\r\n"), QStringLiteral("\u3000 \u3000SK-1 \u3000"),
         QStringLiteral("SK-1")},
        {QStringLiteral("甲\u3000 公司"), QStringLiteral("甲\u3000 公司"), QStringLiteral("甲\u3000 公司")},
        {QStringLiteral("\u3000\r\n\u3000"), QStringLiteral("\u3000\r\n\u3000"), QString()},
        {QStringLiteral("ＡＢＣ"), QStringLiteral("ＡＢＣ"), QStringLiteral("ＡＢＣ")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MyHelper::TrimBlanks(c.typed), c.stored) << c.typed.toStdString();
        EXPECT_EQ(MyHelper::TrimSearchText(c.typed), c.searched) << c.typed.toStdString();
    }
}

} // namespace

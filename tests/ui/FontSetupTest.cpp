/*
 * Checks that FontSetup::Install makes 9-point Tahoma the application font. It also checks that
 * each family in ChineseFallbackFamilies, and each Chinese face name a form may request, resolves
 * to a font holding the glyphs of common receipt characters.
 */
#include "ui/FontSetup.h"

#include <QApplication>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

TEST(FontSetup, ChineseTextHasAFaceWithItsGlyphs)
{
    FontSetup::Install();
    const QFont font = QApplication::font();
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_EQ(font.families().first(), "Tahoma");
    EXPECT_EQ(font.pointSize(), 9);

    const QStringList fallbacks = FontSetup::ChineseFallbackFamilies();
    // An empty list means no CJK face is installed, and the glyph checks below would then pass
    // without testing anything.
    ASSERT_FALSE(fallbacks.isEmpty()) << "no Chinese face installed (fonts-noto-cjk)";
    for (const QString &family : fallbacks) {
        const QRawFont raw = QRawFont::fromFont(QFont(family, 9));
        for (char16_t c : std::u16string_view(u"收款收据金额￥零壹贰"))
            EXPECT_TRUE(raw.supportsCharacter(QChar(c))) << family.toStdString() << " lacks U+" << std::hex << int(c);
    }
}

TEST(FontSetup, FacesNamedByFormsResolveToFacesWithChineseGlyphs)
{
    FontSetup::Install();
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("新宋体")}) {
        // QFontInfo gives the family actually matched for the requested name; the glyph check runs
        // on that family.
        const QString resolved = QFontInfo(QFont(name, 12)).family();
        const QRawFont raw = QRawFont::fromFont(QFont(resolved, 12));
        EXPECT_TRUE(raw.supportsCharacter(QChar(u'收'))) << name.toStdString() << " -> " << resolved.toStdString();
    }
}

/*
 * Picks the installed Chinese families from fixed lists of sans and serif candidates, in the order
 * given. It builds the Tahoma 9 pt base font with those families as fallbacks. It also registers
 * substitutions, so that Chinese face names resolve to faces on the workstation. Install queries
 * QFontDatabase and sets the application font, so a GUI application must exist first.
 */
#include "ui/FontSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace FontSetup {

namespace {

const QStringList &sansCandidates()
{
    static const QStringList families{
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Microsoft YaHei"),     QStringLiteral("SimHei"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback"),
    };
    return families;
}

const QStringList &serifCandidates()
{
    static const QStringList families{
        QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"),
        QStringLiteral("SimSun"),
        QStringLiteral("NSimSun"),
    };
    return families;
}

QStringList installed(const QStringList &candidates)
{
    // Names match without regard to case, but the candidate's spelling is returned, and the
    // candidate order is kept, so the best face comes first.
    const QStringList all = QFontDatabase::families();
    QStringList found;
    for (const QString &family : candidates)
        if (all.contains(family, Qt::CaseInsensitive))
            found.append(family);
    return found;
}

} // namespace

QStringList ChineseFallbackFamilies()
{
    QStringList families = installed(sansCandidates());
    // Serif faces serve only when no sans candidate is installed. With both lists empty, the base
    // font is Tahoma alone.
    if (families.isEmpty())
        families = installed(serifCandidates());
    return families;
}

QFont BaseFont()
{
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setFamilies(QStringList{QStringLiteral("Tahoma")} + ChineseFallbackFamilies());
    return font;
}

void Install()
{
    QStringList sans = installed(sansCandidates());
    QStringList serif = installed(serifCandidates());
    // Each kind borrows the other's faces when it has none of its own. For example, with only
    // SimSun installed, 黑体 and 微软雅黑 also map to SimSun.
    if (serif.isEmpty())
        serif = sans;
    if (sans.isEmpty())
        sans = serif;
    for (const char16_t *name : {u"宋体", u"新宋体", u"仿宋", u"楷体", u"SimSun", u"NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf16(name), serif);
    for (const char16_t *name : {u"黑体", u"微软雅黑", u"SimHei", u"Microsoft YaHei"})
        QFont::insertSubstitutions(QString::fromUtf16(name), sans);
    // Tahoma maps to DejaVu Sans and then the sans faces, for a workstation that has no Tahoma.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("DejaVu Sans")} + sans);
    QApplication::setFont(BaseFont());
}

} // namespace FontSetup

/*
 * Names the six show styles and keeps the chosen one in the settings under Main/StatShowStyle as
 * an integer. Write stores the enum's value and Read maps it back through its position in
 * AllStatShowStyles, whose order matches the enum's.
 */
#include "stats/StatShowStyle.h"

#include "storage/IniHelper.h"

namespace StatShowStyles {

namespace {
const QString Section = QStringLiteral("Main");
const QString Key = QStringLiteral("StatShowStyle");
} // namespace

QString Text(StatShowStyle style)
{
    switch (style) {
    case StatShowStyle::Numeric:
        break;
    case StatShowStyle::Bar:
        return QStringLiteral("条型图表");
    case StatShowStyle::Pie:
        return QStringLiteral("饼型图表");
    case StatShowStyle::Line:
        return QStringLiteral("折线图表");
    case StatShowStyle::Area:
        return QStringLiteral("区域图表");
    case StatShowStyle::Point:
        return QStringLiteral("点型图表");
    }
    return QStringLiteral("数值显示");
}

StatShowStyle Read()
{
    const int position = IniHelper::ReadIniInteger(Section, Key, 0);
    // A stored position outside 0..5, such as 9 or −1, falls back to the numeric grid.
    return position >= 0 && position < int(AllStatShowStyles.size()) ? AllStatShowStyles.at(std::size_t(position))
                                                                     : StatShowStyle::Numeric;
}

bool Write(StatShowStyle style)
{
    return IniHelper::WriteIniInteger(Section, Key, int(style));
}

} // namespace StatShowStyles

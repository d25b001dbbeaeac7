#include "stats/StatShowStyle.h"

#include "storage/IniHelper.h"

namespace StatShowStyles {

const QStringList &Texts()
{
    static const QStringList texts{QStringLiteral("数值显示"), QStringLiteral("条型图表"), QStringLiteral("饼型图表"),
                                   QStringLiteral("折线图表"), QStringLiteral("区域图表"), QStringLiteral("点型图表")};
    return texts;
}

StatShowStyle FromText(const QString &text)
{
    const qsizetype position = Texts().indexOf(text);
    return position < 0 ? StatShowStyle::Numeric : static_cast<StatShowStyle>(position);
}

int ReadPosition()
{
    return IniHelper::ReadIniInteger(QStringLiteral("Main"), QStringLiteral("StatShowStyle"), 0);
}

bool WritePosition(int position)
{
    return IniHelper::WriteIniInteger(QStringLiteral("Main"), QStringLiteral("StatShowStyle"), position);
}

} // namespace StatShowStyles

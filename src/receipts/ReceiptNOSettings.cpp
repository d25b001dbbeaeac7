#include "ReceiptNOSettings.h"

#include "IniHelper.h"
#include "ReceiptNumbers.h"

ReceiptNOSettings ReceiptNOSettings::Load(const QDate &today)
{
    const MyHelper::ReceiptNumberSettings stored = MyHelper::ReadReceiptNumberSettings();
    ReceiptNOSettings s;
    s.preDate = today.toString(QStringLiteral("yyMMdd"));
    s.preCustom = stored.preCustom;
    s.preCustomChecked = !stored.preCustom.isEmpty();
    s.preDateChecked = MyHelper::ReadBooleanText(stored.preDate);
    s.beginNum = stored.beginNum;
    return s;
}

QString ReceiptNOSettings::preview() const
{
    return (preCustomChecked ? preCustom.trimmed() : QString()) + (preDateChecked ? preDate.trimmed() : QString())
        + beginNum.trimmed();
}

bool ReceiptNOSettings::save() const
{
    const QString main = QStringLiteral("Main");
    bool ok = IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOPreCustom"),
                                        preCustomChecked ? preCustom.trimmed() : QString());
    ok = IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOPreDate"),
                                   preDateChecked ? QStringLiteral("-1") : QStringLiteral("0"))
        && ok;
    ok = IniHelper::WriteIniString(main, QStringLiteral("ReceiptNOBeginNum"), beginNum.trimmed()) && ok;
    return ok;
}

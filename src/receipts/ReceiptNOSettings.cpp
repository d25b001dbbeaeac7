#include "receipts/ReceiptNOSettings.h"

#include "storage/IniHelper.h"
#include "storage/InputText.h"

namespace {

// The labels of the window's inputs, as the hints name them.
const QString PreCustomLabel = QStringLiteral("自定义前缀");
const QString PreDateLabel = QStringLiteral("日期前缀");
const QString BeginNumLabel = QStringLiteral("自定义起始数");

bool asciiDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

ReceiptNOSettings ReceiptNOSettings::Load(const QDate &today)
{
    const MyHelper::ReceiptNumberSettings stored = MyHelper::ReadReceiptNumberSettings();
    ReceiptNOSettings s;
    s.loaded = stored;
    s.preDate = today.toString(QStringLiteral("yyMMdd"));
    s.preCustom = stored.preCustom;
    s.preCustomChecked = !stored.preCustom.isEmpty();
    s.preDateChecked = MyHelper::ReadBooleanText(stored.preDate);
    s.beginNum = stored.beginNum;
    return s;
}

QString ReceiptNOSettings::preview() const
{
    return (preCustomChecked ? MyHelper::TrimBlanks(preCustom) : QString())
           + (preDateChecked ? MyHelper::TrimBlanks(preDate) : QString()) + MyHelper::TrimBlanks(beginNum);
}

MyHelper::ReceiptNumberSettings ReceiptNOSettings::toStore() const
{
    return {preCustomChecked ? MyHelper::TrimBlanks(preCustom) : QString(),
            preDateChecked ? QStringLiteral("-1") : QStringLiteral("0"), MyHelper::TrimBlanks(beginNum)};
}

QString ReceiptNOSettings::refusal() const
{
    const MyHelper::ReceiptNumberSettings s = toStore();
    if (IniHelper::CheckValue(s.preCustom) == IniHelper::ValueFault::LineBreak)
        return PreCustomLabel + QStringLiteral("不能包含换行符");
    if (s.preCustom.size() > MaxPreCustomLength)
        return PreCustomLabel + QStringLiteral("不能超过%1个字符").arg(MaxPreCustomLength);
    if (s.beginNum.isEmpty())
        return BeginNumLabel + QStringLiteral("不能为空");
    if (!asciiDigits(s.beginNum))
        return BeginNumLabel + QStringLiteral("只能是数字");
    if (s.beginNum.size() > MaxBeginNumLength)
        return BeginNumLabel + QStringLiteral("不能超过%1位").arg(MaxBeginNumLength);
    return QString();
}

ReceiptNOSettings::SaveResult ReceiptNOSettings::save()
{
    m_changedField.clear();
    if (!refusal().isEmpty())
        return SaveResult::Refused;
    const MyHelper::ReceiptNumberSettings now = MyHelper::ReadReceiptNumberSettings();
    if (now != loaded) {
        m_changedField = now.beginNum != loaded.beginNum     ? BeginNumLabel
                         : now.preCustom != loaded.preCustom ? PreCustomLabel
                                                             : PreDateLabel;
        return SaveResult::ChangedElsewhere;
    }
    const MyHelper::ReceiptNumberSettings s = toStore();
    if (!MyHelper::WriteReceiptNumberSettings(s))
        return SaveResult::NotWritten;
    loaded = s;
    return SaveResult::Saved;
}

QString ReceiptNOSettings::hint(SaveResult result) const
{
    switch (result) {
    case SaveResult::Saved:
        return QStringLiteral("提示: 保存成功！");
    case SaveResult::Refused:
        return QStringLiteral("提示: 保存失败，%1！").arg(refusal());
    case SaveResult::ChangedElsewhere:
        return QStringLiteral("提示: 保存失败，%1已在别处更改，已重新读取！").arg(m_changedField);
    case SaveResult::NotWritten:
        break;
    }
    return QStringLiteral("提示: 保存失败，无法写入配置文件！");
}

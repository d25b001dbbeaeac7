/*
 * Holds the numbering settings window's state. Load fills the inputs from the stored settings and
 * today's date. preview and toStore derive the shown number and the three stored keys from the
 * inputs, and refusal checks toStore's values. save gates on the administrator right, refusal and
 * a stored copy still equal to loaded, then writes the file beside an audit row. save leaves the
 * changed field's label and the log error in members that hint reads, so hint belongs after the
 * save whose result it is given.
 */
#include "receipts/ReceiptNOSettings.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/LoginState.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The labels of the window's inputs, as the hints name them.
const QString PreCustomLabel = QStringLiteral("自定义前缀");
const QString PreDateLabel = QStringLiteral("日期前缀");
const QString BeginNumLabel = QStringLiteral("自定义起始数");

// True for the empty text; refusal tests emptiness before calling this, so an empty start value
// gets its own message.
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
    // The date part is never read from storage: the file only keeps whether it is on, and the
    // digits shown are always today's.
    s.preDate = today.toString(QStringLiteral("yyMMdd"));
    s.preCustom = stored.preCustom;
    // Ticked exactly when a prefix is stored, since toStore writes an empty prefix for an unticked
    // box.
    s.preCustomChecked = !stored.preCustom.isEmpty();
    s.preDateChecked = MyHelper::ReadBooleanText(stored.preDate);
    s.beginNum = stored.beginNum;
    return s;
}

QString ReceiptNOSettings::preview() const
{
    // Example: prefix " AB " ticked, date unticked, start value " 0007" gives "AB0007".
    return (preCustomChecked ? MyHelper::TrimBlanks(preCustom) : QString())
           + (preDateChecked ? MyHelper::TrimBlanks(preDate) : QString()) + MyHelper::TrimBlanks(beginNum);
}

MyHelper::ReceiptNumberSettings ReceiptNOSettings::toStore() const
{
    // "-1" for on: ReadBooleanText takes any nonzero number as yes.
    return {preCustomChecked ? MyHelper::TrimBlanks(preCustom) : QString(),
            preDateChecked ? QStringLiteral("-1") : QStringLiteral("0"), MyHelper::TrimBlanks(beginNum)};
}

QString ReceiptNOSettings::refusal() const
{
    const MyHelper::ReceiptNumberSettings s = toStore();
    // The checks run on the trimmed values that would be stored, so surrounding blanks neither
    // count toward a length nor break the digits rule; the first failing check is the one
    // reported.
    if (IniHelper::CheckValue(s.preCustom) == IniHelper::ValueFault::LineBreak)
        return PreCustomLabel + QStringLiteral("不能包含换行符");
    if (s.preCustom.size() > MaxPreCustomLength)
        return PreCustomLabel + QStringLiteral("不能超过%1个字符").arg(MaxPreCustomLength);
    if (s.beginNum.isEmpty())
        return BeginNumLabel + QStringLiteral("不能为空");
    // A sign is refused here, so "+5" or "-5" never reaches the counter, although NextCounterText
    // would read them.
    if (!asciiDigits(s.beginNum))
        return BeginNumLabel + QStringLiteral("只能是数字");
    if (s.beginNum.size() > MaxBeginNumLength)
        return BeginNumLabel + QStringLiteral("不能超过%1位").arg(MaxBeginNumLength);
    return QString();
}

namespace {

QJsonObject asJson(const MyHelper::ReceiptNumberSettings &s)
{
    return {{QStringLiteral("ReceiptNOPreCustom"), s.preCustom},
            {QStringLiteral("ReceiptNOPreDate"), s.preDate},
            {QStringLiteral("ReceiptNOBeginNum"), s.beginNum}};
}

} // namespace

ReceiptNOSettings::SaveResult ReceiptNOSettings::save()
{
    // Cleared first so that a hint never shows the field or error of an earlier save.
    m_changedField.clear();
    m_logError.clear();
    // A counter set back would hand out numbers again; whoever may do that
    // answers for it in the log.
    if (!AppContext::instance().login().isAdministrator())
        return SaveResult::NotAdministrator;
    if (!refusal().isEmpty())
        return SaveResult::Refused;
    const MyHelper::ReceiptNumberSettings now = MyHelper::ReadReceiptNumberSettings();
    // Compares the file with what the inputs were filled from, not with the inputs: a receipt
    // stored meanwhile advances the counter in the file.
    if (now != loaded) {
        // When several keys differ, the counter's label wins, then the prefix's. Example: loaded
        // counter "0007", file now "0008" gives ChangedElsewhere naming 自定义起始数.
        m_changedField = now.beginNum != loaded.beginNum     ? BeginNumLabel
                         : now.preCustom != loaded.preCustom ? PreCustomLabel
                                                             : PreDateLabel;
        return SaveResult::ChangedElsewhere;
    }
    const MyHelper::ReceiptNumberSettings s = toStore();
    // The file is written inside the log's transaction: a log that cannot
    // take the row leaves the file as it was, and a commit that fails puts
    // the old settings back.
    try {
        Transaction tx;
        // Before is the file as just read, which equals loaded at this point.
        const QJsonObject detail{{QStringLiteral("Before"), asJson(now)}, {QStringLiteral("After"), asJson(s)}};
        AuditLog::Append({AuditLog::Action::NumberingChanged(), QString(),
                          QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), QString()});
        // Returns before the commit is reached.
        if (!MyHelper::WriteReceiptNumberSettings(s))
            return SaveResult::NotWritten;
        try {
            tx.commit();
        } catch (const AppError &) {
            // Puts the old keys back before rethrowing, so the outer handler reports NotLogged
            // with the commit's message.
            MyHelper::WriteReceiptNumberSettings(now);
            throw;
        }
    } catch (const AppError &error) {
        // Any AppError from the transaction, the log append or the commit ends here.
        m_logError = error.message();
        return SaveResult::NotLogged;
    }
    // The next save on the same window then compares against what was just written.
    loaded = s;
    return SaveResult::Saved;
}

QString ReceiptNOSettings::hint(SaveResult result) const
{
    switch (result) {
    case SaveResult::Saved:
        return QStringLiteral("提示: 保存成功！");
    case SaveResult::NotAdministrator:
        return QStringLiteral("提示: 保存失败，只有管理员可以修改收据编号设置！");
    case SaveResult::NotLogged:
        return QStringLiteral("提示: 保存失败，无法写入操作日志（%1）！").arg(m_logError);
    case SaveResult::Refused:
        return QStringLiteral("提示: 保存失败，%1！").arg(refusal());
    case SaveResult::ChangedElsewhere:
        return QStringLiteral("提示: 保存失败，%1已在别处更改，已重新读取！").arg(m_changedField);
    case SaveResult::NotWritten:
        break;
    }
    // NotWritten breaks out of the switch to reach this line.
    return QStringLiteral("提示: 保存失败，无法写入配置文件！");
}

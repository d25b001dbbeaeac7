/*
 * Carries the operation log window's rules. query turns the typed conditions into an AuditLog
 * filter, reads the rows as a long read and hands them to ShownRows, which holds the rows and
 * their grid cells. detailText and showDetail read from those rows. CheckChain counts the log,
 * then runs AuditLog::Verify, turning a false from progress into an exception that ends the walk.
 */
#include "audit/AuditLogModel.h"

#include "core/AdministratorRights.h"
#include "masterdata/UserHelper.h"
#include "stats/ExportFormat.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/InputText.h"

#include <QJsonDocument>

namespace {

// Thrown out of the check's progress to end it early.
struct CheckStopped {
};

// A cell shows one line: line breaks of a detail become blanks.
QString OneLine(QString text)
{
    // "\r\n" goes first, so that a two-character break becomes one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

QStringList AuditLogModel::CellsOf(const AuditLog::Row &row)
{
    // The cells follow the order of Columns(); only the detail is flattened.
    return {row.logTime, row.userName, row.workstation, row.action, row.receiptNO, OneLine(row.detail)};
}

const QList<StatColumn> &AuditLogModel::Columns()
{
    // Built on the first call and returned by reference afterwards.
    static const QList<StatColumn> columns{
        {QStringLiteral("时间"), 175, StatColumnKind::Text},
        {QStringLiteral("用户"), 100, StatColumnKind::Text},
        {QStringLiteral("工作站"), 120, StatColumnKind::Text},
        {QStringLiteral("操作"), 100, StatColumnKind::Text},
        {QStringLiteral("收据编号"), 150, StatColumnKind::Text},
        {QStringLiteral("详细内容"), 420, StatColumnKind::Text},
    };
    return columns;
}

void AuditLogModel::prepare(const QDate &today)
{
    // QDate::addMonths keeps the day of the month where it exists and otherwise takes the last day
    // of the shorter month.
    from = today.addMonths(-1);
    to = today;
}

QStringList AuditLogModel::AccountChoices()
{
    QStringList names;
    for (const UserRow &user : MyHelper::LoadUserList())
        names.append(user.userName);
    return names;
}

QStringList AuditLogModel::ActionChoices()
{
    return QStringList{EveryAction()} + AuditLog::Action::All();
}

bool AuditLogModel::query()
{
    // The permission check comes before anything is read, so a non-administrator leaves the rows
    // and the caption as they were.
    if (!RequireAdministrator())
        return false;
    AuditLog::Filter filter;
    filter.from = QDateTime(from, QTime(0, 0));
    // Up to the first moment of the next day, so that the whole last day
    // counts, its last second with its milliseconds included.
    filter.to = QDateTime(to.addDays(1), QTime(0, 0));
    filter.userName = MyHelper::TrimSearchText(account);
    // The "全部" choice becomes an empty action in the filter.
    filter.action = action == EveryAction() ? QString() : action;
    filter.receiptNO = MyHelper::TrimSearchText(receiptNO);
    // The filter is captured by copy for the read off the interface thread. An empty optional
    // means the read was cancelled, and the earlier rows stay.
    std::optional<QList<AuditLog::Row>> rows =
        ADOHelper::ReadLong(QStringLiteral("正在查询操作日志…"), [filter] { return AuditLog::List(filter); });
    if (!rows)
        return false;
    m_rows.set(std::move(*rows));
    // From now on the caption shows the count, even for no rows: "查询结果（共 0 条）".
    m_queried = true;
    return true;
}

QString AuditLogModel::resultCaption() const
{
    return m_queried ? QStringLiteral("查询结果（共 %1 条）").arg(rows().size()) : QStringLiteral("查询结果");
}

QString AuditLogModel::detailText(int row) const
{
    if (row < 0 || row >= rows().size())
        return QString();
    const QString &detail = rows().at(row).detail;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(detail.toUtf8(), &error);
    // A detail that is not valid JSON, an empty one included, comes back unchanged. Valid JSON is
    // laid out again, and its trailing line break is trimmed.
    if (error.error != QJsonParseError::NoError || json.isNull())
        return detail;
    return QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed();
}

void AuditLogModel::showDetail(int row) const
{
    // The row is checked before the permission, so a row outside the list shows no permission
    // summary.
    if (row < 0 || row >= rows().size() || !RequireAdministrator())
        return;
    const QString text = detailText(row);
    ADOHelper::ShowInfo(text.isEmpty() ? QStringLiteral("本行没有详细内容。") : text);
}

QString AuditLogModel::ProposedExportName(const QDate &today)
{
    return ExportFormats::ProposedName(Caption(), today);
}

bool AuditLogModel::MayCheck()
{
    return RequireAdministrator();
}

std::optional<AuditLog::Verification>
AuditLogModel::CheckChain(const std::function<bool(qint64 checked, qint64 total)> &progress)
{
    // The guard's destructor closes this thread's connection on every way out: a stop, a result or
    // a thrown DatabaseError.
    struct CloseConnection {
        ~CloseConnection() { Database::CloseThreadConnection(); }
    } closeAtEnd;
    const qint64 total =
        Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_AuditLog"))).value(0, 0).toLongLong();
    if (!progress(0, total))
        return std::nullopt;
    try {
        // The callback given to Verify returns nothing, so a false from progress is thrown as
        // CheckStopped and becomes nullopt here. Other exceptions pass through.
        return AuditLog::Verify([&](qint64 checked) {
            if (!progress(checked, total))
                throw CheckStopped{};
        });
    } catch (const CheckStopped &) {
        return std::nullopt;
    }
}

void AuditLogModel::ReportCheck(const AuditLog::Verification &verification)
{
    // whole chooses between an information box and an error box; the text comes from the
    // verification itself.
    if (verification.whole)
        ADOHelper::ShowInfo(verification.message());
    else
        ADOHelper::ShowError(verification.message());
}

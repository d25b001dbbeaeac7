/*
 * Carries out one parsed zelvan-admin call. Run hands the arguments to dispatch, which answers
 * help and init at once. For every other command it first reads the receipt file where one is
 * added, then tests the database connection, then logs in and checks rights, and only then calls
 * the command's function. Each command function writes what it produces to out and reports
 * problems through fail, which shows the message and returns an exit code. Exceptions thrown
 * anywhere below dispatch are turned into exit codes in Run, and out is flushed once at the end.
 */
#include "AdminCommands.h"

#include "GivenNumberNumbering.h"
#include "TextTable.h"
#include "app/BackupModel.h"
#include "app/ConnectionModel.h"
#include "app/LoginModel.h"
#include "app/MigrationModel.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptDraft.h"
#include "receipts/ReceiptJson.h"
#include "receipts/ReceiptListQuery.h"
#include "receipts/ReceiptNumberGaps.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowModel.h"
#include "stats/ExportFormat.h"
#include "stats/ExportWriter.h"
#include "stats/StatReport.h"
#include "stats/StatWindowModel.h"
#include "storage/ADOHelper.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseMigration.h"
#include "storage/InputText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace AdminCommands {

namespace {

using Command = AdminArguments::Command;

int fail(int code, const QString &message)
{
    // Shows the message and hands the code back, so a caller can end with a single return
    // fail(...).
    ADOHelper::ShowError(message);
    return code;
}

QString dayText(const QDate &date)
{
    // Dates in output are year-month-day with dashes, the same form for every command.
    return date.toString(Qt::ISODate);
}

// The receipt of the file, read and checked before the database is touched.
int readDraft(const QString &path, ReceiptDraft &draft)
{
    // Refuses in this order: the file cannot be opened, its bytes are not a receipt, or the
    // receipt itself is refused. Each refusal is BadArguments and names the path.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(BadArguments, QStringLiteral("无法读取文件 %1：%2").arg(path, file.errorString()));
    const ReceiptJson::DraftReading reading = ReceiptJson::ReadDraft(file.readAll());
    if (!reading.draft)
        return fail(BadArguments, QStringLiteral("文件 %1：%2").arg(path, reading.refusal));
    if (const QString refusal = reading.draft->refusal(); !refusal.isEmpty())
        return fail(BadArguments, QStringLiteral("文件 %1：%2").arg(path, refusal));
    // draft is assigned only on success, so dispatch may use it only when Success comes back.
    draft = *reading.draft;
    return Success;
}

int connect()
{
    QString problem;
    if (Database::TestConnection(3, Database::CurrentSettings(), &problem))
        return Success;
    // A failed test with no problem text, or only blanks, gets a generic message pointing at the
    // connection settings, so the user never sees an empty error.
    return fail(DatabaseFailure, problem.trimmed().isEmpty()
                                     ? QStringLiteral("无法连接数据库，请检查 Data/Config.ini 中的连接设置。")
                                     : problem);
}

int logIn(const AdminArguments &a, const QString &password)
{
    // Refused covers both a failed login and an account without administrator rights for a command
    // that needs them. The second message names the logged-in account and appends the permission
    // summary.
    if (!LoginModel::LogIn(a.user, password))
        return fail(Refused, LoginModel::FailureMessage());
    if (a.needsAdministrator() && !AppContext::instance().login().isAdministrator())
        return fail(Refused, QStringLiteral("没有权限：帐号 %1 不是管理员，不能执行这个命令。\r\r%2")
                                 .arg(AppContext::instance().login().userName(), LoginState::PermissionSummary()));
    return Success;
}

int receiptAdd(const ReceiptDraft &draft, QTextStream &out)
{
    // The workstation's numbering is wrapped so its counter moves only when the receipt ends up
    // under a composed number. The given number is trimmed first, so a number made only of blanks
    // counts as none.
    IniReceiptNumbering settings;
    const QString given = MyHelper::TrimBlanks(draft.receiptNO);
    GivenNumberNumbering numbering(settings, given);
    const std::optional<ReceiptValues> values = draft.collect(numbering);
    // collect gives nullopt for a refused draft, and that refusal has already been shown, so no
    // message is added here.
    if (!values)
        return BadArguments; // refused, the refusal shown
    const ReceiptStore::SaveResult result = ReceiptStore().saveNew(*values, numbering);
    // The renumbering hint is shown only when a number was given and the store saved the receipt
    // under a different one.
    if (!given.isEmpty() && result.renumbered)
        ADOHelper::ShowHint(ReceiptWindowModel::RenumberedHint(given, result.number));
    // A failed counter advance does not undo the save: the error is shown, but the receipt is
    // stored, the number is printed and the command succeeds.
    if (!result.advanceError.isEmpty())
        ADOHelper::ShowError(ReceiptWindowModel::AdvanceFailedMessage(result.number, result.advanceError));
    // The stored number, on one line, is the command's whole output on out.
    out << result.number << '\n';
    return Success;
}

int receiptList(const AdminArguments &a, QTextStream &out)
{
    const QList<ReceiptListRow> rows =
        ReceiptStore().list(ReceiptListQuery{ReceiptRange::Days(*a.from, *a.to), {}, {}});
    if (a.json) {
        QJsonArray receipts;
        for (const ReceiptListRow &row : rows)
            if (const std::optional<QJsonObject> stored = ReceiptJson::Stored(row.receiptNO))
                receipts.append(*stored);
        out << QString::fromUtf8(QJsonDocument(receipts).toJson(QJsonDocument::Indented));
        return Success;
    }
    TextTable table(ReceiptWindowModel::ListCaptions());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells;
        // Each cell comes from the receipt window's model, given the row, its index and the
        // column, so the table matches that list column for column.
        for (int c = 0; c < ReceiptWindowModel::ListColumnCount; ++c)
            cells.append(ReceiptWindowModel::ListCellText(rows.at(r), int(r), c));
        table.addRow(cells);
    }
    out << table.text() << QStringLiteral("总数: %1\n").arg(rows.size());
    return Success;
}

int receiptVoid(const AdminArguments &a, QTextStream &out)
{
    // No failure branch here: any exception thrown by voidReceipt skips the success line, and Run
    // turns it into an exit code.
    ReceiptStore().voidReceipt(a.number, a.reason);
    out << QStringLiteral("收据 %1 已作废。\n").arg(a.number);
    return Success;
}

int auditVerify(QTextStream &out)
{
    const AuditLog::Verification verification = AuditLog::Verify();
    // A broken log is Refused, with the verification's message on standard error; an intact log
    // prints the same message on out.
    if (!verification.whole)
        return fail(Refused, verification.message());
    out << verification.message() << '\n';
    return Success;
}

int auditList(const AdminArguments &a, QTextStream &out)
{
    AuditLog::Filter filter;
    if (a.from)
        filter.from = QDateTime(*a.from, QTime(0, 0));
    if (a.to)
        filter.to = QDateTime(a.to->addDays(1), QTime(0, 0)); // the whole last day
    filter.userName = a.account;
    filter.action = a.action;
    filter.receiptNO = a.receiptNO;
    const QList<AuditLog::Row> rows = AuditLog::List(filter);
    TextTable table({QStringLiteral("时间"), QStringLiteral("用户"), QStringLiteral("工作站"), QStringLiteral("操作"),
                     QStringLiteral("收据单号"), QStringLiteral("详情")});
    for (const AuditLog::Row &row : rows)
        table.addRow({row.logTime, row.userName, row.workstation, row.action, row.receiptNO, row.detail});
    out << table.text() << QStringLiteral("共 %1 行\n").arg(rows.size());
    return Success;
}

QString deletionsText(const QList<ReceiptNumberGaps::Deletion> &deletions)
{
    if (deletions.isEmpty())
        return QStringLiteral("无记录");
    QStringList parts;
    for (const ReceiptNumberGaps::Deletion &d : deletions)
        parts.append(
            QStringLiteral("%1 由 %2 于 %3 在 %4 删除").arg(d.receiptNO, d.userName, d.logTime, d.workstation));
    // The parts are joined with a full-width semicolon.
    return parts.join(QStringLiteral("；"));
}

int gaps(const AdminArguments &a, QTextStream &out)
{
    ReceiptNumberGaps::Pattern pattern = ReceiptNumberGaps::FromSettings();
    // --prefix replaces only the prefix; whether a date part follows the prefix still comes from
    // the settings.
    if (a.prefix)
        pattern.prefix = *a.prefix;
    const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Check(ReceiptRange::Days(*a.from, *a.to), pattern);
    out << QStringLiteral("收据日期 %1 至 %2，编号前缀“%3”%4\n")
               .arg(dayText(*a.from), dayText(*a.to), pattern.prefix,
                    pattern.datePart ? QStringLiteral("，后接日期（yyMMdd）和计数") : QStringLiteral("，后接计数"));
    // Receipts in the range whose numbers are not built this way are only counted, not checked.
    if (report.others > 0)
        out << QStringLiteral("另有 %1 张收据的编号不是这样组成的，没有检查。\n").arg(report.others);
    // With no matching receipt the report ends here, unless gaps were still found. Otherwise
    // lowest and highest are dereferenced unchecked, so the report must set both whenever numbered
    // is non-zero.
    if (report.numbered == 0) {
        out << QStringLiteral("这几天没有这样编号的收据。\n");
        if (report.gaps.isEmpty())
            return Success;
    } else {
        out << QStringLiteral("收据 %1 张，计数 %2 至 %3\n")
                   .arg(report.numbered)
                   .arg(report.counterText(*report.lowest), report.counterText(*report.highest));
    }
    if (report.gaps.isEmpty()) {
        out << QStringLiteral("没有缺号。\n");
    } else {
        out << QStringLiteral("缺号 %1 个：\n").arg(report.missing());
        TextTable table({QStringLiteral("缺少的计数"), QStringLiteral("个数"), QStringLiteral("日志记录")});
        for (const ReceiptNumberGaps::Gap &gap : report.gaps)
            table.addRow(
                {gap.count() == 1
                     ? report.counterText(gap.first)
                     : QStringLiteral("%1 至 %2").arg(report.counterText(gap.first), report.counterText(gap.last)),
                 QString::number(gap.count()), deletionsText(gap.deletions)});
        out << table.text();
    }
    // Voided receipts are listed whether or not gaps were found.
    if (report.voided.isEmpty()) {
        out << QStringLiteral("没有作废的收据。\n");
    } else {
        out << QStringLiteral("作废 %1 张：\n").arg(report.voided.size());
        TextTable table({QStringLiteral("收据单号"), QStringLiteral("收据日期"), QStringLiteral("总金额"),
                         QStringLiteral("作废原因")});
        for (const ReceiptListRow &row : report.voided)
            table.addRow({row.receiptNO, row.receiptDate, row.totalMoney, row.voidReason});
        out << table.text();
    }
    return Success;
}

QString native(const QString &path)
{
    // A relative argument is reported as the absolute path it resolved to, with the platform's
    // separators.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

int backup(const AdminArguments &a, QTextStream &out)
{
    // A failing Write can end the command only by throwing, which Run reports.
    const BackupFile::Summary summary = DatabaseBackup::Write(a.file);
    out << BackupModel::BackupDone(native(a.file), summary) << '\n';
    return Success;
}

int verify(const AdminArguments &a, QTextStream &out)
{
    const BackupFile::Check check = BackupFile::Verify(a.file);
    // A failed check is Refused with the check's problem; summary is read only after ok().
    if (!check.ok())
        return fail(Refused, check.problem);
    out << BackupModel::CheckDone(native(a.file), *check.summary) << '\n';
    return Success;
}

int restore(const AdminArguments &a, QTextStream &out)
{
    const DatabaseBackup::RestoreResult result = DatabaseBackup::Restore(a.file);
    out << BackupModel::RestoreDone(native(a.file), result) << '\n';
    return Success;
}

// The target's password: never from the arguments, where other users of
// the machine could read it.
QString targetPassword(const AdminArguments &a)
{
    // Without --password-stdin the environment variable is read, and an unset variable gives an
    // empty password.
    if (!a.passwordFromStdin)
        return qEnvironmentVariable("ZELVAN_TARGET_PASSWORD");
    QTextStream in(stdin);
    // Only the first line of standard input is read, without its line ending.
    return in.readLine();
}

// The conditions of stats by their options, as the statistics windows name them.
struct ConditionOption {
    // The key under which the stats options stored their text in AdminArguments::conditions.
    const char *option;
    StatCondition condition;
};
const ConditionOption ConditionOptions[] = {
    {"receipt", StatCondition::ReceiptNO}, {"pay-unit", StatCondition::PayUnit},
    {"pay-type", StatCondition::PayType},  {"accountant", StatCondition::Accountant},
    {"payee", StatCondition::Payee},       {"creator", StatCondition::CreateUser},
    {"product", StatCondition::Product},
};

// The statistic the window would show for the same conditions, written to
// the file as the window's export writes it.
int stats(const AdminArguments &a, QTextStream &out)
{
    // Both stats commands share one model and differ only in the statistic kind it is built with.
    StatWindowModel model(a.command == Command::StatsReceipts ? StatKinds::Receipts() : StatKinds::Sales());
    StatConditionSet &conditions = model.conditions();
    // Every condition is unchecked except the receipt date, so only the dates and the options
    // actually given restrict the statistic.
    for (StatCondition condition : AllStatConditions)
        conditions.setChecked(condition, condition == StatCondition::ReceiptDate);
    conditions.setDates(*a.from, *a.to);
    for (const ConditionOption &c : ConditionOptions) {
        const QString name = QString::fromLatin1(c.option);
        // An option present in the map checks its condition and sets its text, even when that text
        // is empty.
        if (!a.conditions.contains(name))
            continue;
        conditions.setChecked(c.condition, true);
        conditions.setText(c.condition, a.conditions.value(name));
    }
    conditions.setIncludeVoided(a.includeVoided);
    model.setStyle(StatShowStyle::Numeric);
    // A --by value other than month or day, including empty, gives no trend.
    model.setTrend(a.by == QLatin1String("month") ? StatTrend::Monthly
                   : a.by == QLatin1String("day") ? StatTrend::Daily
                                                  : StatTrend::None);
    // The refusal is asked before run, so conditions the window would refuse end as BadArguments
    // with nothing run or written.
    if (const std::optional<QString> refusal = model.runRefusal())
        return fail(BadArguments, *refusal);
    model.run();
    const std::optional<ExportTable> table = model.exportTable(StatReport::Current());
    // FromFileName is dereferenced unchecked, so the file name must name a known export format. A
    // missing table and a failed write both end as Refused, naming the file.
    if (!table || !ExportWriter::Write(*ExportFormats::FromFileName(a.file), *table, a.file))
        return fail(Refused, QStringLiteral("没有导出：%1").arg(a.file));
    out << QStringLiteral("%1（%2 至 %3）：%4\n已导出到 %5\n")
               .arg(model.caption(), dayText(*a.from), dayText(*a.to), model.resultCaption(),
                    QDir::toNativeSeparators(a.file));
    return Success;
}

int migrate(const AdminArguments &a, QTextStream &out)
{
    // A copy of the settings, so a password can be added without changing the arguments. Only a
    // server target has its password read.
    ConnectionSettings target = a.target;
    if (target.isServer())
        target.password = targetPassword(a);
    // A refused target is BadArguments, and nothing is migrated.
    if (const QString refusal = ConnectionModel::Refusal(target.trimmed()); !refusal.isEmpty())
        return fail(BadArguments, QStringLiteral("无法迁移到这个数据库：%1。").arg(refusal));
    const DatabaseMigration::Result result = DatabaseMigration::Migrate(target);
    out << MigrationModel::Done(result) << '\n';
    return Success;
}

int init()
{
    // Created is Success, an already initialised database is Refused, and an unreachable or failed
    // one falls through to DatabaseFailure.
    switch (ConnectionModel::InitializeAndReport(Database::CurrentSettings())) {
    case Schema::InitResult::Created:
        return Success;
    case Schema::InitResult::AlreadyInitialized:
        return Refused;
    case Schema::InitResult::Unreachable:
    case Schema::InitResult::Failed:
        break;
    }
    return DatabaseFailure;
}

int dispatch(const AdminArguments &a, const QString &password, QTextStream &out)
{
    // Help and init return before connect and logIn, so they run without an account, and help also
    // runs without a database.
    if (a.command == Command::Help) {
        out << AdminArguments::Usage();
        return Success;
    }
    if (a.command == Command::Init)
        return init();
    // The receipt file is read before connecting, so a bad file is refused without touching the
    // database.
    ReceiptDraft draft;
    if (a.command == Command::ReceiptAdd)
        if (const int code = readDraft(a.file, draft); code != Success)
            return code;
    if (const int code = connect(); code != Success)
        return code;
    if (const int code = logIn(a, password); code != Success)
        return code;
    switch (a.command) {
    case Command::ReceiptAdd:
        return receiptAdd(draft, out);
    case Command::ReceiptList:
        return receiptList(a, out);
    case Command::ReceiptVoid:
        return receiptVoid(a, out);
    case Command::AuditVerify:
        return auditVerify(out);
    case Command::AuditList:
        return auditList(a, out);
    case Command::Gaps:
        return gaps(a, out);
    case Command::Backup:
        return backup(a, out);
    case Command::Verify:
        return verify(a, out);
    case Command::Restore:
        return restore(a, out);
    case Command::Migrate:
        return migrate(a, out);
    case Command::StatsReceipts:
    case Command::StatsSales:
        return stats(a, out);
    // Help and init were answered above; these cases are listed only so the switch covers every
    // command.
    case Command::Help:
    case Command::Init:
        break;
    }
    return Success;
}

} // namespace

int Run(const AdminArguments &arguments, const QString &password, QTextStream &out)
{
    int code = Success;
    // The errors are caught in this order. DatabaseError and ClosedDataSetError become
    // DatabaseFailure, and any other AppError becomes Refused. Other exception types are not
    // caught here.
    try {
        code = dispatch(arguments, password, out);
    } catch (const DatabaseError &error) {
        code = fail(DatabaseFailure, error.message());
    } catch (const ClosedDataSetError &error) {
        // The failed statement was reported already; this says what it ended.
        code = fail(DatabaseFailure, error.message());
    } catch (const AppError &error) {
        code = fail(Refused, error.message());
    }
    // Reached on every path that does not throw, so output written before a failure still appears.
    out.flush();
    return code;
}

} // namespace AdminCommands

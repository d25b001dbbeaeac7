/*
 * Puts each database call of the interface behind a failure boundary. Each wrapper catches
 * AppError and DatabaseError and reports the failure through the application's MessagePresenter
 * under the operation's name, unless the server is unreachable, then returns a neutral value.
 * Reads share reportedRead, which rethrows instead of showing anything when it runs off the
 * interface thread; writes share reportedWrite, which always reports. Long reads and deferred
 * counts are handed to the presenter to run away from the interface thread. The remaining
 * functions forward message boxes and questions to the same presenter.
 */
#include "storage/ADOHelper.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/MessagePresenter.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace ADOHelper {

namespace {

MessagePresenter &presenter()
{
    return AppContext::instance().presenter();
}

bool isIdentifier(const QString &name)
{
    // The pattern is anchored, so a name passes only as a whole: letters, digits and underscores,
    // not starting with a digit.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

void ReportFailure(const QString &operation, const AppError &error)
{
    presenter().showFailureReport(FailureReportText(operation, error.className(), error.message()));
}

QString GetConnString(const QString &kind)
{
    // A blank or all-space kind uses the current connection's settings. Any other name is mapped
    // to a kind, and that kind's settings are loaded.
    const ConnectionSettings settings = kind.trimmed().isEmpty()
                                            ? Database::CurrentSettings()
                                            : ConnectionSettings::loadKind(ConnectionSettings::kindFromName(kind));
    return SqlDialect::forKind(settings.kind).connectionString(settings);
}

bool TestConnection(int seconds)
{
    return Database::TestConnection(seconds, Database::CurrentSettings());
}

namespace {

// Message boxes belong to the interface thread; a read elsewhere hands its
// failure on instead.
bool onInterfaceThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application object, every thread counts as the interface thread, so failures are
    // reported rather than rethrown.
    return !application || QThread::currentThread() == application->thread();
}

// A read as GetQuery runs it: false when it failed, a failure reported
// (an unreachable server without a report).
template <typename Read>
bool reportedRead(Read read)
{
    // Returns read's own result when it throws nothing. Each handler below ends in false unless it
    // rethrows off the interface thread.
    try {
        return read();
    } catch (const ClosedDataSetError &) {
        // Read from a query that did not open: its failure has been reported.
        if (!onInterfaceThread())
            throw;
    } catch (const DatabaseError &error) {
        if (!onInterfaceThread())
            throw;
        if (!error.unreachable())
            ReportFailure(QStringLiteral("GetQuery"), error);
    } catch (const AppError &error) {
        if (!onInterfaceThread())
            throw;
        ReportFailure(QStringLiteral("GetQuery"), error);
    }
    return false;
}

} // namespace

void GetQuery(DataSet &query, const SqlText &sql)
{
    // Closed first, so a failed open leaves the query closed rather than holding the previous
    // result.
    query.close();
    reportedRead([&] {
        query = Database::Query(sql);
        return true;
    });
}

bool RunLongRead(const QString &label, const std::function<void()> &read)
{
    bool cancelled = false;
    // reportedRead gives false only on a caught failure, which has then been reported and is
    // turned into ClosedDataSetError. A cancel is told apart by runRead's own false.
    const bool ended = reportedRead([&] {
        cancelled = !presenter().runRead(label, read);
        return true;
    });
    if (!ended)
        throw ClosedDataSetError();
    return !cancelled;
}

void CountLater(const std::shared_ptr<PagedRows> &rows, std::function<void()> counted)
{
    // Nothing to do without a list or when its count is already known.
    if (!rows || !rows->countPending())
        return;
    // The reader holds only a weak reference, so a list dropped while counting is freed and its
    // count skipped. number carries the result from the reading side to the completion side.
    const std::weak_ptr<PagedRows> list = rows;
    const auto number = std::make_shared<std::optional<qint64>>();
    presenter().readLater(
        [list, number, statement = rows->countStatement()] {
            // A newer list has taken its place: its count is not wanted.
            if (list.expired())
                return;
            // An empty result counts as 0 rows.
            const DataSet result = Database::Query(statement);
            *number = result.recordCount() > 0 ? result.value(0, 0).toLongLong() : 0;
        },
        [list, number, counted = std::move(counted)](std::exception_ptr failure) {
            const std::shared_ptr<PagedRows> rows = list.lock();
            if (!rows)
                return;
            if (failure) {
                // Rethrown inside reportedRead, so the failure is reported the way GetQuery
                // reports it. The list then settles on the rows it already knows.
                reportedRead([&]() -> bool { std::rethrow_exception(failure); });
                rows->setCounted(rows->count());
            } else if (*number) {
                rows->setCounted(**number);
            }
            // counted runs after a failure as well as after a success.
            if (counted)
                counted();
        });
}

QString CountText(const std::shared_ptr<PagedRows> &rows)
{
    if (!rows)
        return QStringLiteral("0");
    return rows->countPending() ? QStringLiteral("正在计数…") : QString::number(rows->count());
}

namespace {

// A write as ExecSql runs it: its failures reported (an unreachable server
// without a report), false then.
template <typename Write>
bool reportedWrite(Write write)
{
    // Unlike reportedRead, this has no thread check: write failures are always reported.
    try {
        return write();
    } catch (const DatabaseError &error) {
        if (!error.unreachable())
            ReportFailure(QStringLiteral("ExecSql"), error);
    } catch (const AppError &error) {
        ReportFailure(QStringLiteral("ExecSql"), error);
    }
    return false;
}

} // namespace

bool ExecSql(const SqlText &sql)
{
    // A statement that affects zero rows also gives false, with no report.
    return reportedWrite([&] { return Database::Exec(sql) > 0; });
}

bool ExecLogged(const SqlText &sql, const std::function<AuditLog::Entry()> &entry)
{
    return reportedWrite([&] {
        // entry is evaluated before the statement, so it sees the old values. Returning false
        // before commit leaves tx uncommitted.
        Transaction tx;
        const AuditLog::Entry row = entry();
        if (Database::Exec(sql) <= 0)
            return false;
        AuditLog::Append(row);
        tx.commit();
        return true;
    });
}

bool RecordLog(const AuditLog::Entry &entry)
{
    return reportedWrite([&] {
        AuditLog::Record(entry);
        return true;
    });
}

bool Exists(const QString &table, const QString &column, const QString &value)
{
    try {
        // Table and column are spliced into the statement text, so they must pass the identifier
        // test first; value travels bound.
        if (!isIdentifier(table) || !isIdentifier(column))
            throw DatabaseError(QStringLiteral("无效的表名或列名：%1.%2").arg(table, column));
        SqlText sql;
        sql.line(QStringLiteral(" select ") + column)
            .line(QStringLiteral(" from ") + table)
            .line(QStringLiteral(" where ") + TextMatch::SameText(column), {value});
        // Any returned row counts as a match. For example, the value "abc" matches a stored "ABC"
        // through SameText.
        return Database::Query(sql).recordCount() > 0;
    } catch (const DatabaseError &error) {
        if (!error.unreachable())
            ReportFailure(QStringLiteral("Exists"), error);
    } catch (const AppError &error) {
        ReportFailure(QStringLiteral("Exists"), error);
    }
    return false;
}

std::optional<QStringList> GetColumnList(const SqlText &sql)
{
    DataSet query;
    try {
        // An unreachable server gives nullopt without a report. Any other database failure is
        // reported, and the loop below then runs on the query as it stands.
        query = Database::Query(sql);
    } catch (const DatabaseError &error) {
        if (error.unreachable())
            return std::nullopt;
        ReportFailure(QStringLiteral("GetQuery"), error);
    }
    QStringList list;
    // Collects the first field of each row as text, in the order the statement returns the rows.
    for (query.first(); !query.eof(); query.next())
        list.append(query.field(0).asString());
    return list;
}

void ShowInfo(const QString &text)
{
    presenter().showInfo(text);
}
void ShowError(const QString &text)
{
    presenter().showError(text);
}
bool AskConfirm(const QString &text)
{
    // The second argument picks the default button: Yes here, No in AskDestructive.
    return presenter().askConfirm(text, MessagePresenter::Answer::Yes);
}
bool AskDestructive(const QString &text)
{
    return presenter().askConfirm(text, MessagePresenter::Answer::No);
}

QString DeleteQuestion(const QString &what)
{
    // For example, what = "收据A001" gives "将删除收据A001，删除后不能恢复！", then two \r breaks and the
    // instruction.
    return QStringLiteral("将删除") + what + QStringLiteral("，删除后不能恢复！\r\r选【是】继续删除，选【否】取消操作");
}

bool AskDelete(const QString &what)
{
    return AskDestructive(DeleteQuestion(what));
}
void ShowHint(const QString &text)
{
    presenter().showHint(text);
}

} // namespace ADOHelper

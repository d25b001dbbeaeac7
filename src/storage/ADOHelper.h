#pragma once

#include "storage/AuditLog.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class AppError;
class PagedRows;

// The door to the database and to the standard message boxes. Each operation
// catches its own failures, shows the failure report ("函数名：…") and gives
// a neutral result; an unreachable server gives the neutral result without a
// report. Values always travel bound, never inside the statement text.
namespace ADOHelper {

// The connection string of the given kind ("mssql", "pgsql", "sqlite"; the
// current kind when empty) built from the settings file.
QString GetConnString(const QString &kind = QString());

// Whether a connection with the current settings opens within the time-out;
// the caller's events keep being processed meanwhile. No message.
bool TestConnection(int seconds = 3);

// Opens the statement into query; the query stays closed when the server is
// unreachable (no message) or the statement fails (failure report). Off the
// interface thread nothing is shown: the failure is thrown on, for the
// interface thread to report.
void GetQuery(DataSet &query, const SqlText &sql);

// Runs a read that may take long (a list, a statistic) as the presenter runs
// them: off the interface thread, with a busy cursor and a box with "取消".
// False when the user cancelled; what the read fills is then not to be used.
// A read that failed is reported as GetQuery reports it and then raises
// ClosedDataSetError, as reading a query that did not open does.
bool RunLongRead(const QString &label, const std::function<void()> &read);
// The same for a read that gives a value: nullopt when cancelled. The read
// takes copies of what it needs: a cancelled one ends unseen.
template <typename Read>
auto ReadLong(const QString &label, Read read) -> std::optional<std::invoke_result_t<Read &>>
{
    auto value = std::make_shared<std::optional<std::invoke_result_t<Read &>>>();
    if (!RunLongRead(label, [value, read = std::move(read)]() mutable { *value = read(); }))
        return std::nullopt;
    return std::move(*value);
}

// Counts a list opened with its count pending (PagedRows::openFirstPage)
// as the presenter runs reads that can wait: off the interface thread while
// the first page is shown. `counted` runs once the list has its number; a
// list let go meanwhile is not counted. A failed count is reported as
// GetQuery reports it, and the list keeps the rows it knows.
void CountLater(const std::shared_ptr<PagedRows> &rows, std::function<void()> counted);
// The number of a list's rows as a caption shows it: "正在计数…" while the
// count is pending, 0 without a list.
QString CountText(const std::shared_ptr<PagedRows> &rows);

// True when the statement affected at least one row.
bool ExecSql(const SqlText &sql);
// ExecSql and its row of the operation log in one transaction: both are
// kept when the statement changed a row, neither otherwise. entry is asked
// inside the transaction before the statement runs, so it can read the
// values the statement is about to replace.
bool ExecLogged(const SqlText &sql, const std::function<AuditLog::Entry()> &entry);
// Adds a row to the operation log on its own; false when it could not be
// written (reported as ExecSql reports its failures).
bool RecordLog(const AuditLog::Entry &entry);
inline bool ExecInsert(const SqlText &sql)
{
    return ExecSql(sql);
}
inline bool ExecUpdate(const SqlText &sql)
{
    return ExecSql(sql);
}
inline bool ExecDelete(const SqlText &sql)
{
    return ExecSql(sql);
}

// Whether a row of table has value in column, without regard to letter case.
// Table and column must be plain identifiers of the program's own.
bool Exists(const QString &table, const QString &column, const QString &value);

// The first column of every row; nullopt when the server is unreachable. A
// statement that fails is reported and then raises ClosedDataSetError, as
// reading a query that did not open does.
std::optional<QStringList> GetColumnList(const SqlText &sql);

void ShowInfo(const QString &text);
void ShowError(const QString &text);
// Yes is the default button.
bool AskConfirm(const QString &text);
// A question whose Yes destroys something: No is the default button, so
// that a hurried Enter keeps the data.
bool AskDestructive(const QString &text);
// Every delete asks this first: "将删除" + what + "，删除后不能恢复！…";
// true when the clerk chose Yes.
bool AskDelete(const QString &what);
QString DeleteQuestion(const QString &what);
void ShowHint(const QString &text);

// The failure report of an operation.
void ReportFailure(const QString &operation, const AppError &error);

} // namespace ADOHelper

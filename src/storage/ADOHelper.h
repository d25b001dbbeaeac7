#pragma once

#include "storage/AuditLog.h"
#include "storage/DataSet.h"
#include "storage/SqlText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppError;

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
// unreachable (no message) or the statement fails (failure report).
void GetQuery(DataSet &query, const SqlText &sql);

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

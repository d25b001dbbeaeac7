#pragma once

#include "audit/ShownRows.h"
#include "stats/ExportTable.h"
#include "stats/StatColumn.h"
#include "storage/AuditLog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>

// The operation log window's state and rules, without a widget: the
// conditions as the window's fields hold them, the rows of the last query
// in the order the grid shows them, the caption with their count, the
// detail of a row, the exports and the check of the log's chain. Everything
// here is for administrators: a query, a detail or a check asked for by
// anyone else shows the permission summary and does nothing.
class AuditLogModel
{
public:
    static QString Caption() { return QStringLiteral("操作日志"); }
    // The action list's first entry: every action.
    static QString EveryAction() { return QStringLiteral("全部"); }
    // 时间, 用户, 工作站, 操作, 收据编号, 详细内容.
    static const QList<StatColumn> &Columns();

    // The conditions, as typed.
    QDate from;
    QDate to;
    QString account;   // empty: every account; else the same name, case aside
    QString action;    // EveryAction() or one of AuditLog::Action::All()
    QString receiptNO; // contained, case aside

    // What every showing of the window starts from: from a month before
    // today to today.
    void prepare(const QDate &today);
    // The choices of the account list (the names of tb_User, oldest account
    // first) and of the action list.
    static QStringList AccountChoices();
    static QStringList ActionChoices();

    // The rows of the log the conditions let through, oldest first, both
    // days included, read as a long read (off the interface thread, with
    // "取消"). False (and nothing changes) when the user is no administrator
    // or cancelled. Throws ClosedDataSetError when the read failed (the
    // failure has been reported).
    bool query();
    const QList<AuditLog::Row> &rows() const { return m_rows.rows(); }
    // The rows as the grid shows them: one line of text per cell.
    QList<QStringList> gridRows() const { return m_rows.cells(); }
    // "查询结果" before the first query, then with the count of rows.
    QString resultCaption() const;
    // Follows the grid's sorting by one of its columns.
    void sortRows(int column, Qt::SortOrder order) { m_rows.sort(column, order); }

    // The detail of row `row` (from 0, as shown): JSON laid out with one
    // value a line, any other text as it is. Empty outside the rows.
    QString detailText(int row) const;
    // Shows that detail in an information box (administrators only).
    void showDetail(int row) const;

    // The caption row and the rows as the grid shows them.
    ExportTable exportTable() const { return m_rows.exportTable(Caption(), Columns()); }
    // "操作日志(统计时间yyyy年MM月dd日)".
    static QString ProposedExportName(const QDate &today);

    // Whether the user may check the log (else the permission summary has
    // been shown).
    static bool MayCheck();
    // Checks the chain of the whole log. progress learns the rows checked so
    // far and the rows there are, and stops the check by answering false
    // (nullopt then). Meant for a thread of its own: it works on that
    // thread's connection and closes it at the end. Throws DatabaseError.
    static std::optional<AuditLog::Verification>
    CheckChain(const std::function<bool(qint64 checked, qint64 total)> &progress);
    // Tells the user the outcome: "日志完整" as information, the first
    // broken row as an error.
    static void ReportCheck(const AuditLog::Verification &verification);

private:
    static QStringList CellsOf(const AuditLog::Row &row);

    bool m_queried = false;
    ShownRows<AuditLog::Row, &AuditLogModel::CellsOf> m_rows;
};

#pragma once

#include "audit/ShownRows.h"
#include "receipts/ReceiptNumberGaps.h"
#include "stats/ExportTable.h"
#include "stats/StatColumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// The receipt gap window's state and rules, without a widget: the range and
// the make of the numbers as the window's fields hold them, the lines of the
// last check (ReceiptNumberGaps, the check the command line makes too) in
// the order the grid shows them, the caption with their counts and the
// exports. Only administrators may check; anyone else is shown the
// permission summary.
class ReceiptGapsModel
{
public:
    static QString Caption() { return QStringLiteral("断号检查"); }
    // 收据编号, 类别, 说明.
    static const QList<StatColumn> &Columns();

    // One line of the list.
    struct Entry {
        enum class Kind { Missing, Voided };
        // The number: a deleted one as the log names it, a voided one as
        // stored, any other missing one made of the prefix, "（日期）" in
        // place of a date part (the counter runs on across days, so the day
        // of a number never stored is not known) and the counter written as
        // wide as the stored ones. A run of missing numbers longer than
        // LongestListedRun that the log knows nothing of is one line:
        // "first～last".
        QString number;
        Kind kind = Kind::Missing;
        // Missing: "删除：<account> <time>" for each deletion the log holds,
        // else "无记录" (a run: with the count). Voided: the void reason.
        QString note;
        qint64 count = 1; // the numbers the line stands for
        bool operator==(const Entry &other) const = default;
    };
    static QString KindText(Entry::Kind kind); // "缺号", "作废"
    static constexpr qint64 LongestListedRun = 10;

    // The lines of a check's report, in counter order: the missing numbers
    // and the voided ones.
    static QList<Entry> EntriesOf(const ReceiptNumberGaps::Report &report, const ReceiptNumberGaps::Pattern &pattern);

    // The conditions, as typed.
    QDate from;
    QDate to;
    QString prefix;
    bool datePart = false;

    // What every showing of the window starts from: from a month before
    // today to today, the prefix and the date part of the numbering
    // settings (no date part when that setting is unreadable).
    void prepare(const QDate &today);

    // Checks the numbers of the receipts dated in the range (both days
    // whole) made by the prefix (its outer blanks left off, as the
    // numbering settings store it) and the date part, as a long read (off the
    // interface thread, with "取消"). False (and nothing changes) when the
    // user is no administrator or cancelled. Throws ClosedDataSetError when
    // the read failed (the failure has been reported).
    bool run();
    const QList<Entry> &entries() const { return m_entries.rows(); }
    QList<QStringList> gridRows() const { return m_entries.cells(); }
    // "检查结果" before the first check, then the missing numbers and the
    // voided ones counted, and the receipts of the range whose numbers are
    // made otherwise.
    QString resultCaption() const;
    // Follows the grid's sorting by one of its columns.
    void sortRows(int column, Qt::SortOrder order) { m_entries.sort(column, order); }

    ExportTable exportTable() const { return m_entries.exportTable(Caption(), Columns()); }
    // "断号检查(统计时间yyyy年MM月dd日)".
    static QString ProposedExportName(const QDate &today);

private:
    static QStringList CellsOf(const Entry &entry);

    bool m_checked = false;
    int m_others = 0;
    ShownRows<Entry, &ReceiptGapsModel::CellsOf> m_entries;
};

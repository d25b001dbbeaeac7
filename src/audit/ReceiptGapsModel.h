#pragma once

#include "audit/ShownRows.h"
#include "receipts/ReceiptGaps.h"
#include "stats/ExportTable.h"
#include "stats/StatColumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// The receipt gap window's state and rules, without a widget: the range and
// the shape of the numbers as the window's fields hold them, the entries of
// the last check in the order the grid shows them, the caption with their
// counts and the exports. Only administrators may check; anyone else is
// shown the permission summary.
class ReceiptGapsModel
{
public:
    static QString Caption() { return QStringLiteral("断号检查"); }
    // 收据编号, 类别, 说明.
    static const QList<StatColumn> &Columns();

    // The conditions, as typed.
    QDate from;
    QDate to;
    QString prefix;
    bool datePart = false;

    // What every showing of the window starts from: from a month before
    // today to today, the prefix and the date part of the numbering
    // settings.
    void prepare(const QDate &today);

    // Checks the numbers of the receipts dated in the range (both days
    // included) whose number starts with the prefix (its outer blanks left
    // off, as the numbering settings store it). False (and nothing changes)
    // when the user is no administrator. Throws DatabaseError.
    bool run();
    const QList<ReceiptGaps::Entry> &entries() const { return m_entries.rows(); }
    QList<QStringList> gridRows() const { return m_entries.cells(); }
    // "检查结果" before the first check, then the missing numbers and the
    // voided ones counted.
    QString resultCaption() const;
    // Follows the grid's sorting by one of its columns.
    void sortRows(int column, Qt::SortOrder order) { m_entries.sort(column, order); }

    ExportTable exportTable() const { return m_entries.exportTable(Caption(), Columns()); }
    // "断号检查(统计时间yyyy年MM月dd日)".
    static QString ProposedExportName(const QDate &today);

private:
    static QStringList CellsOf(const ReceiptGaps::Entry &entry);

    bool m_checked = false;
    ShownRows<ReceiptGaps::Entry, &ReceiptGapsModel::CellsOf> m_entries;
};

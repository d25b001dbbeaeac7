#pragma once

#include "storage/SqlText.h"

#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

class DataSet;

// A list of any size read a page at a time, so that a window shows its
// first screen at once and holds only the rows around what is on screen.
//
// The rows come in a fixed order that ends in a unique key, and each page is
// asked for by the key of the row before it (or after it, going up), not by
// its position: a page costs the same at the millionth row as at the first,
// and rows that other workstations add or delete between two pages never
// make a row appear twice or go missing from the walk. Only a jump far from
// the rows held (the scroll bar dragged to the middle) finds its place by
// position. The number of rows comes from its own count; it is corrected
// when a walk meets the end earlier or later than counted.
//
//   PagedRows::Definition definition;
//   definition.columns = " a.ReceiptNO, a.TotalMoney ";
//   definition.from.line(" from tb_ReceiptMain a ").line(" where a.Status = ?", {status});
//   definition.rowKey = "a.ID";
//   definition.texts = [](const DataSet &rows, int r) { return QStringList{...}; };
//   PagedRows list(definition);
//   list.open();                       // the first page and the count
//   const QStringList *row = list.texts(1234);
//
// Every read throws DatabaseError when its statement fails.
class PagedRows
{
public:
    static constexpr int PageSize = 200;
    // Rows held at most; pages far from the last one read are let go.
    static constexpr int HeldRows = 10 * PageSize;

    struct Definition {
        // The select list, without "select".
        QString columns;
        // " from ..." with the conditions and their values.
        SqlText from;
        // The same rows for counting them, where a join that never adds or
        // removes a row can be left out (counting through it costs a read
        // of every row); empty: `from`.
        SqlText countFrom;
        // A unique, never null key of every row. Without a sort the rows
        // come in its descending order (newest first) or ascending order.
        QString rowKey;
        bool newestFirst = true;
        // Expressions never null that order the rows before the key when no
        // column sorts them (a list in the order of its dates), each running
        // the way the key runs; empty: the key alone.
        QStringList order;
        // Per column shown: an expression never null that the column sorts
        // by on the database, or empty when that column cannot be sorted.
        // Ties keep the unsorted order. TextSortKey makes a text column's.
        QStringList sortKeys;
        // The column that shows the running number (1, 2, ...), or -1.
        int numberColumn = -1;
        // The texts of the columns shown, from the row's columns as listed
        // in `columns`.
        std::function<QStringList(const DataSet &rows, int r)> texts;
        // Instead of texts: those of every row of one read at once, for a
        // list whose column positions and formats are best looked up once
        // per read (an export reads every row in one).
        std::function<QList<QStringList>(const DataSet &rows)> readTexts;
    };

    explicit PagedRows(Definition definition);
    // A list of that definition, opened (its first page read, counted).
    static std::shared_ptr<PagedRows> Open(Definition definition);
    // A list of that definition with its first page read and its count
    // left pending when that page is full (openFirstPage).
    static std::shared_ptr<PagedRows> OpenFirstPage(Definition definition);

    // The sort key of a text column: letter case aside, a missing text as
    // an empty one.
    static QString TextSortKey(const QString &column);

    // Reads the first page, and counts the rows when that page is full.
    void open();
    // Reads the first page only. A page that is not full is the whole list;
    // after a full one the count is pending: count() is the rows read so far
    // until countRows() or setCounted() gives the number. A large table's
    // count costs more than its first page, and the page is what a window
    // shows first.
    void openFirstPage();
    bool countPending() const { return m_countPending; }
    // The statement that counts the rows; it may run on another thread.
    SqlText countStatement() const;
    // Takes in the number countStatement() gave (tells `changed`); the rows
    // known already count even when another workstation deleted rows since.
    void setCounted(qint64 counted);
    // Runs countStatement() and takes the number in.
    void countRows();
    qint64 count() const { return m_count; }

    // The texts of the row at position `row` (0 = first), read when not held;
    // nullptr past the end.
    const QStringList *texts(qint64 row);
    // One cell, the running number included; empty past the end.
    QString cell(int col, qint64 row);
    // Every row in the order shown, read in one statement (exports, checks).
    // Reads nothing that a walk or a page read changes, so it may run on
    // another thread while the list is shown, as long as it is not sorted
    // meanwhile.
    QList<QStringList> allTexts() const;

    // Re-reads the first page in the column's order; false when the column
    // cannot be sorted (nothing changes).
    bool sort(int col, bool descending);
    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_sortDescending; }

    // Called when a read found the list longer or shorter than counted, or
    // found the rows held at other positions; count() has the new number.
    std::function<void()> changed;

    // How many rows are held now.
    int heldCount() const { return int(m_rows.size()); }

private:
    struct Row {
        QStringList texts;
        // The values of the order's expressions (orderTerms), the key last.
        QVariantList keys;
    };
    struct Term {
        QString expression;
        bool descending;
    };
    enum class Direction { Forward, Backward };

    // The order the rows come in now: the sorted column, the unsorted
    // order, the key.
    QList<Term> orderTerms() const;
    // The statement of up to `limit` rows after (Forward) or before
    // (Backward) the row with these keys, or from the start or the end
    // when there are none; `skip` passes over rows by position. A limit
    // below 0: every row.
    SqlText pageStatement(Direction direction, const Row *from, int limit, qint64 skip) const;
    std::vector<Row> readPage(Direction direction, const Row *from, int limit, qint64 skip = 0) const;
    // The first page in the order of now, in place of the rows held.
    void readFirstPage();
    void readAround(qint64 row);
    // The texts of every row of a read, by readTexts or row by row.
    QList<QStringList> textsOf(const DataSet &rows) const;
    // Tells `changed` when the count differs, or the rows held moved.
    void setCount(qint64 count, bool moved = false);
    bool sorted() const { return m_sortColumn >= 0 && m_sortColumn != m_definition.numberColumn; }
    // Whether the order runs from the largest key to the smallest.
    bool keyDescending() const;

    Definition m_definition;
    qint64 m_count = 0;
    qint64 m_start = 0;
    std::deque<Row> m_rows;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_countPending = false;
};

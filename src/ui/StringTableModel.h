#pragma once

#include <QColor>

#include "ui/GridRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class PagedRows;

// The texts of a string grid in grid coordinates: row 0 is the caption row
// (the view shows it as the header), rows 1 and up are the data rows, which
// the model serves as its rows 0 and up. Columns are the same in both.
//
// Writes while an update is open (beginUpdate/endUpdate, nestable) emit
// nothing; closing the outermost update resets the views once. This is how
// a list of a hundred thousand rows is filled without a signal per cell.
//
// A list of any size reads its rows from a row source instead (setRowSource):
// the model then holds no texts of its own, asks the source for the rows
// that are drawn or read, and a caption click has the database sort. Writing
// rows (setGridRowCount, setDataRows) lets the source go.
class StringTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StringTableModel(QObject *parent = nullptr);

    int colCount() const { return m_colCount; }
    // Rows including the caption row; at least 1.
    int gridRowCount() const { return rowCount() + 1; }
    void setColCount(int count);
    void setGridRowCount(int count);

    QString cells(int col, int row) const;
    // Without a copy, for the model's own rows; empty for a row source's.
    QStringView cellView(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // Replaces every data row (the captions stay); each list gives the
    // texts from column 0 on.
    void setDataRows(const QList<QStringList> &rows);
    // Empties every data cell; the row count stays.
    void clearDataRows();

    // The data rows from now on; null goes back to rows of the model's own
    // (none). The source's `changed` is the model's from now on.
    void setRowSource(std::shared_ptr<PagedRows> source);
    PagedRows *rowSource() const { return m_source.get(); }

    // Moves whole data rows into the order of the column's values; persistent
    // indexes (current cell, selection) follow their rows.
    void sortByColumn(int col, Qt::SortOrder order);

    // Asked for every cell drawn and for the flags; null means defaults.
    std::function<Qt::Alignment(int col, int row)> alignment;
    std::function<QColor(int col, int row)> textColor;
    std::function<bool(int col, int row)> canEdit;
    int fixedCols = 0;
    bool editable = false;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // A cell changed by an edit of the user or setData (not by setCells).
    void cellEdited(int col, int row);

private:
    void changed(int col, int row);
    void dropRowSource();
    // Follows the source's count after a read found it changed.
    void followSource();
    QString sourceCell(int col, int row) const;
    std::shared_ptr<PagedRows> m_source;
    int m_sourceRows = 0;
    mutable bool m_sourceFailed = false;
    QStringList m_captions;
    std::vector<GridRow> m_rows;
    int m_colCount = 0;
    int m_updateDepth = 0;
    bool m_resetPending = false;
};

#pragma once

#include <QColor>

#include "ui/GridRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

// The texts of a string grid in grid coordinates: row 0 is the caption row
// (the view shows it as the header), rows 1 and up are the data rows, which
// the model serves as its rows 0 and up. Columns are the same in both.
//
// Writes while an update is open (beginUpdate/endUpdate, nestable) emit
// nothing; closing the outermost update resets the views once. This is how
// a list of a hundred thousand rows is filled without a signal per cell.
class StringTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StringTableModel(QObject *parent = nullptr);

    int colCount() const { return m_colCount; }
    // Rows including the caption row; at least 1.
    int gridRowCount() const { return int(m_rows.size()) + 1; }
    void setColCount(int count);
    void setGridRowCount(int count);

    QString cells(int col, int row) const;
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
    QStringList m_captions;
    std::vector<GridRow> m_rows;
    int m_colCount = 0;
    int m_updateDepth = 0;
    bool m_resetPending = false;
};

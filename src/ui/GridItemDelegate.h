#pragma once

#include <QStyledItemDelegate>

class StringGrid;

// Opens the editor the grid asks for (text, drop-down or number editor) and
// writes every change of the editor's text into the cell at once, so the
// grid's cells and its key handlers see what is being typed.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridItemDelegate(StringGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    // Reports the editor's keys to the grid before anything acts on them
    // (Enter and Escape included, which close the editor).
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    StringGrid *m_grid;
};

/*
 * Builds each cell editor from the GridEditor the grid returns for that cell, and connects it so
 * that every user change of its text goes into the model at once. Those writes come back through
 * setEditorData, which leaves an editor alone when its text already matches the cell. setModelData
 * writes the final text on commit. The event filter hands leave keys, and every other key press or
 * release, to the grid before the base delegate sees them.
 */
#include "ui/GridItemDelegate.h"

#include "ui/LineEditKeyFilter.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>

namespace {

QString editorText(const QWidget *editor)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    return {};
}

} // namespace

GridItemDelegate::GridItemDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // The grid is asked with the column and the model row plus one.
    const GridEditor wanted = m_grid->editorFor(index.column(), index.row() + 1);
    QWidget *editor = nullptr;
    QLineEdit *line = nullptr;
    // A persistent index follows the cell if rows move and becomes invalid if its row is removed
    // while the editor is open; write then does nothing.
    const QPersistentModelIndex cell(index);
    QAbstractItemModel *model = const_cast<QAbstractItemModel *>(index.model());
    const auto write = [model, cell](const QString &text) {
        if (cell.isValid())
            model->setData(cell, text, Qt::EditRole);
    };
    if (wanted.kind == GridEditor::Kind::DropDown) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(wanted.items);
        // No entry is chosen at creation, and the connection comes after, so filling the list
        // writes nothing.
        combo->setCurrentIndex(-1);
        // currentTextChanged fires both on typing and on choosing an entry; with the combo as
        // context, the connection ends with the editor.
        connect(combo, &QComboBox::currentTextChanged, combo, write);
        editor = combo;
        line = combo->lineEdit();
    } else {
        line = new QLineEdit(parent);
        line->setFrame(false);
        if (wanted.kind == GridEditor::Kind::Number)
            LineEditKeyFilter::attachNumberEditor(line);
        // textEdited fires only on user edits, not on setText, so setEditorData filling the editor
        // writes nothing back.
        connect(line, &QLineEdit::textEdited, line, write);
        editor = line;
    }
    if (wanted.maxLength > 0)
        line->setMaxLength(wanted.maxLength);
    return editor;
}

void GridItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // Our own live writes come back here; leave the caret where it is.
    if (editorText(editor) == text)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Signals are blocked so that filling the combo does not write the text straight back into
        // the cell.
        const QSignalBlocker blocker(combo);
        const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(at);
        if (at < 0)
            combo->setEditText(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
    }
}

void GridItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, editorText(editor), Qt::EditRole);
}

bool GridItemDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // A leave key commits the text before closing the editor, then moves in the grid: backward for
    // Backtab or with Shift, forward otherwise.
    if (event->type() == QEvent::KeyPress && StringGrid::IsLeaveKey(static_cast<QKeyEvent *>(event))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = static_cast<QWidget *>(editor);
        Q_EMIT commitData(widget);
        Q_EMIT closeEditor(widget, QAbstractItemDelegate::NoHint);
        m_grid->leave(!(key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Key presses and releases that the grid claims stop here; the rest go to the base filter.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && m_grid->editorKeyEvent(event))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

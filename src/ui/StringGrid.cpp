/*
 * Shows a StringTableModel in a QTableView and translates between the windows' grid coordinates
 * and the model's indexes. Grid row 0 is the caption row, read through the header, and grid data
 * row r is model row r - 1. Shape, texts and update batching go to the model; column widths,
 * hiding, selection, edit triggers and the sort indicator stay in the view. Clicks, keys and edits
 * come back as the grid's signals with grid row numbers. Key reporting is shared with
 * GridItemDelegate: editorKeyEvent reports an open editor's keys, and m_reportedEditorKey keeps an
 * event the editor passes on from being reported twice.
 */
#include "ui/StringGrid.h"

#include "ui/GridItemDelegate.h"
#include "ui/GridPalette.h"
#include "ui/KeyShortcuts.h"
#include "ui/StringTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <utility>

StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringTableModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridItemDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A low minimum lets a small default row height take effect.
    verticalHeader()->setMinimumSectionSize(8);
    // This also makes the header exactly one row high, which setHeightInRows counts on.
    setDefaultRowHeight(22);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // This also switches off the edit triggers and Tab navigation, so a new grid starts as a list.
    setEditable(false);
    setStyleSheet(GridPalette::StyleSheet(GridPalette::Kind::List));

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &StringGrid::captionClicked);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT click();
        // clickCell takes (row, col), the reverse of setCells. Example: a click on the first data
        // row emits clickCell(1, col).
        Q_EMIT clickCell(index.row() + 1, index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT dblClick(); });
    connect(m_model, &StringTableModel::cellEdited, this, &StringGrid::cellEdited);
    // A new content is in the order it was written.
    connect(m_model, &QAbstractItemModel::modelReset, this, &StringGrid::clearSortIndicator);
}

int StringGrid::colCount() const
{
    return m_model->colCount();
}
int StringGrid::rowCount() const
{
    return m_model->gridRowCount();
}
QString StringGrid::cells(int col, int row) const
{
    return m_model->cells(col, row);
}
void StringGrid::setCells(int col, int row, const QString &text)
{
    m_model->setCells(col, row, text);
}
void StringGrid::beginUpdate()
{
    m_model->beginUpdate();
}
void StringGrid::endUpdate()
{
    m_model->endUpdate();
}
void StringGrid::clearDataCells()
{
    m_model->clearDataRows();
}
int StringGrid::fixedCols() const
{
    return m_model->fixedCols;
}
bool StringGrid::editable() const
{
    return m_model->editable;
}
bool StringGrid::rowSelect() const
{
    return selectionBehavior() == QAbstractItemView::SelectRows;
}

void StringGrid::setColCount(int count)
{
    const int old = colCount();
    // Hidden columns stay hidden only while they exist.
    for (int c = count; c < old; ++c)
        setColumnHidden(c, false);
    m_model->setColCount(count);
}

void StringGrid::setRowCount(int count)
{
    m_model->setGridRowCount(count);
}

void StringGrid::setCaptions(const QStringList &captions)
{
    // Captions beyond colCount are ignored; columns given no caption keep the one they had.
    for (int c = 0; c < captions.size() && c < colCount(); ++c)
        m_model->setCells(c, 0, captions.at(c));
}

void StringGrid::setDataRows(const QList<QStringList> &rows)
{
    m_model->setDataRows(rows);
}

void StringGrid::setFixedCols(int count)
{
    // The change is wrapped in an update so the view refreshes once; a negative count becomes 0.
    m_model->beginUpdate();
    m_model->fixedCols = std::max(count, 0);
    m_model->endUpdate();
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    // Any negative width hides the column; colWidth then reports -1, and 0 for a column out of
    // range.
    if (width < 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

int StringGrid::colWidth(int col) const
{
    if (col < 0 || col >= colCount())
        return 0;
    return isColumnHidden(col) ? -1 : columnWidth(col);
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

int StringGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::setHeightInRows(int count)
{
    // Example: frame width 1, row height 22, count 5 gives 2 + 5 * 22 = 112. A count below 1 is
    // taken as 1, so the caption row always fits.
    setFixedHeight(2 * frameWidth() + std::max(count, 1) * defaultRowHeight());
}

void StringGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int StringGrid::row() const
{
    const QModelIndex current = currentIndex();
    // 0 means no current cell; otherwise the model row plus one.
    return current.isValid() ? current.row() + 1 : 0;
}

int StringGrid::col() const
{
    const QModelIndex current = currentIndex();
    // With no current cell this gives 0, the same as column 0.
    return current.isValid() ? current.column() : 0;
}

void StringGrid::setCurrentCell(int col, int row)
{
    // Grid row to model row. Row 0 or a cell out of range gives an invalid index, and then nothing
    // changes.
    const QModelIndex target = m_model->index(row - 1, col);
    if (!target.isValid())
        return;
    // In row-select mode the whole row is selected, so the highlight and selectedRow agree.
    const auto command = rowSelect() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                     : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(target, command);
    scrollTo(target);
}

int StringGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // In row-select mode every selected index has the same row, so the first one is enough.
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void StringGrid::setEditable(bool on)
{
    m_model->editable = on;
    // With AnyKeyPressed, typing on a current cell opens its editor with that key.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    // Tab moves between cells only in an editable grid; in a list it leaves the grid.
    setTabKeyNavigation(on);
}

void StringGrid::setCanEditCell(std::function<bool(int, int)> canEdit)
{
    m_model->canEdit = std::move(canEdit);
}

void StringGrid::setEditorProvider(std::function<GridEditor(int, int)> provider)
{
    m_editorProvider = std::move(provider);
}

GridEditor StringGrid::editorFor(int col, int row) const
{
    return m_editorProvider ? m_editorProvider(col, row) : GridEditor::text();
}

bool StringGrid::isCellEditable(int col, int row) const
{
    // Row 0 is never editable; for the other rows the model's flags decide.
    return row >= 1 && (m_model->flags(m_model->index(row - 1, col)) & Qt::ItemIsEditable);
}

void StringGrid::setAlignmentProvider(std::function<Qt::Alignment(int, int)> alignment)
{
    m_model->alignment = std::move(alignment);
    // Both viewports are repainted because the provider also sets the captions' alignment.
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void StringGrid::setTextColorProvider(std::function<QColor(int, int)> color)
{
    m_model->textColor = std::move(color);
}

Qt::Alignment StringGrid::alignment(int col, int row) const
{
    // Row 0 reads the header's alignment; any other row reads model row row - 1.
    const QVariant value = row == 0 ? m_model->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)
                                    : m_model->index(row - 1, col).data(Qt::TextAlignmentRole);
    return value.value<Qt::Alignment>();
}

void StringGrid::sortByColumn(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= colCount())
        return;
    // The model reorders its rows; sorted lets a model that holds the same rows follow.
    m_model->sortByColumn(col, order);
    m_sortColumn = col;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, order);
    Q_EMIT sorted(col, order);
}

void StringGrid::captionClicked(int col)
{
    Q_EMIT clickCell(0, col);
    // A caption click is always reported as clickCell(0, col). Sorting needs sort-on-click and at
    // least two data rows, and rowCount counts the caption row, hence 3.
    if (!m_sortOnClick || rowCount() < 3)
        return;
    // Example: the first click on column 2 sorts it ascending and the second descending; a click
    // on another column, or a third click on column 2, sorts ascending again.
    const Qt::SortOrder order =
        col == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortByColumn(col, order);
}

void StringGrid::clearSortIndicator()
{
    // Called on modelReset: new content is in the order it was written, so no column is marked.
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    horizontalHeader()->setSortIndicatorShown(false);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Adding Control makes Home and End go to the first and last row instead of the first and last
    // column of the row.
    if (rowSelect() && !editable() && (action == MoveHome || action == MoveEnd))
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    if (IsLeaveKey(event)) {
        // Backtab or Shift moves backwards; the open editor's text is kept.
        leave(!(event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // An event the editor already reported is not reported again. exchange clears the marker
    // either way, so a later event is never taken for it. A key a receiver accepted stops here.
    if (std::exchange(m_reportedEditorKey, nullptr) != event && reportKeyDown(event->key())) {
        event->accept();
        return;
    }
    // A list that opens its row on a double click opens it on Enter; any
    // other list leaves Enter to its window (the default button).
    if (KeyShortcuts::IsPlainEnter(event) && !editable() && currentIndex().isValid()
        && isSignalConnected(QMetaMethod::fromSignal(&StringGrid::dblClick))) {
        event->accept();
        Q_EMIT dblClick();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool StringGrid::reportKeyDown(int key)
{
    // Cleared before emitting, so only an acceptKey made during this emission counts; exchange
    // clears the flag again for the next key.
    m_keyAccepted = false;
    Q_EMIT keyDown(key);
    return std::exchange(m_keyAccepted, false);
}

void StringGrid::keyReleaseEvent(QKeyEvent *event)
{
    // For an editor's key, keyUp was already emitted by editorKeyEvent.
    if (std::exchange(m_reportedEditorKey, nullptr) != event)
        Q_EMIT keyUp(event->key());
    QTableView::keyReleaseEvent(event);
}

bool StringGrid::editorKeyEvent(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Marked before reporting, so that when the editor passes this event on, keyPressEvent skips
    // it.
    m_reportedEditorKey = event;
    if (event->type() == QEvent::KeyPress && reportKeyDown(key->key())) {
        // Swallowed here, so the grid never sees this event.
        m_reportedEditorKey = nullptr;
        return true;
    }
    // An editor's auto-repeated releases are not reported, unlike the grid's own releases.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
        Q_EMIT keyUp(key->key());
    return false;
}

bool StringGrid::IsLeaveKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
           && (event->modifiers() & Qt::ControlModifier);
}

void StringGrid::leave(bool forward)
{
    // The view's own step would go to the next cell.
    QWidget::focusNextPrevChild(forward);
}

bool StringGrid::IsListMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

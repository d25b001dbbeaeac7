/*
 * Holds a string grid's texts either in rows of its own or, with a row source set, by reading each
 * drawn cell from a paged source, and serves them to Qt views. Grid coordinates (row 0 = captions)
 * are used by cells, setCells and the alignment, textColor and canEdit callbacks, while model rows
 * are grid rows minus one. beginUpdate and endUpdate wrap bulk changes in one model reset, so
 * writes inside them send no per-cell signals. The source's changed callback queues followSource,
 * which brings the row count in line with the source after drawing. Read failures are reported
 * once through a queued call and leave cells empty.
 */
#include "ui/StringTableModel.h"

#include "ui/GridPalette.h"
#include "ui/GridSortOrder.h"

#include "core/AppError.h"
#include "storage/ADOHelper.h"
#include "storage/PagedRows.h"

#include <QMetaObject>
#include <QPointer>
#include <climits>

StringTableModel::StringTableModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void StringTableModel::beginUpdate()
{
    // Only the outermost call opens the reset; with depth 2 the second call just counts.
    if (m_updateDepth++ == 0) {
        beginResetModel();
        m_resetPending = true;
    }
}

void StringTableModel::endUpdate()
{
    // An unmatched endUpdate at depth 0 returns here, so endResetModel is never called without its
    // begin.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    for (GridRow &row : m_rows)
        row.squeeze();
    m_resetPending = false;
    endResetModel();
}

void StringTableModel::setColCount(int count)
{
    // A negative count is taken as 0 columns.
    count = std::max(count, 0);
    if (count == m_colCount)
        return;
    beginUpdate();
    m_colCount = count;
    // Captions and every own row follow the new width inside one reset.
    m_captions.resize(count);
    for (GridRow &row : m_rows)
        row.setColCount(count);
    endUpdate();
}

void StringTableModel::setRowSource(std::shared_ptr<PagedRows> source)
{
    beginUpdate();
    m_rows.clear();
    m_source = std::move(source);
    m_sourceFailed = false;
    // The count is capped at INT_MAX - 1 so that gridRowCount, which adds the caption row, still
    // fits in an int: a source with three billion rows shows 2147483646 data rows.
    m_sourceRows = m_source ? int(std::min<qint64>(m_source->count(), INT_MAX - 1)) : 0;
    if (m_source) {
        QPointer<StringTableModel> self(this);
        // A read while a row is drawn may find the list changed; the view
        // hears of it after drawing, never in the middle.
        m_source->changed = [self] {
            // If the model has been destroyed while the source lives on, the pointer is null and
            // nothing is queued.
            if (self)
                QMetaObject::invokeMethod(self.data(), &StringTableModel::followSource, Qt::QueuedConnection);
        };
    }
    endUpdate();
}

// Sends no signals of its own, so every caller holds an update open around it while the row count
// changes.
void StringTableModel::dropRowSource()
{
    if (!m_source)
        return;
    // The source no longer calls into this model once dropped.
    m_source->changed = nullptr;
    m_source.reset();
    m_sourceRows = 0;
}

void StringTableModel::followSource()
{
    if (!m_source)
        return;
    // Capped as in setRowSource, so the count compared here is the one rowCount reports.
    const int now = int(std::min<qint64>(m_source->count(), INT_MAX - 1));
    if (now > m_sourceRows) {
        beginInsertRows(QModelIndex(), m_sourceRows, now - 1);
        m_sourceRows = now;
        endInsertRows();
    } else if (now < m_sourceRows) {
        beginRemoveRows(QModelIndex(), now, m_sourceRows - 1);
        m_sourceRows = now;
        endRemoveRows();
    }
    // Rows may have moved to other positions: everything is drawn anew.
    if (m_sourceRows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_sourceRows - 1, std::max(m_colCount - 1, 0)));
}

// Takes a grid row: grid row 1 is the source's row 0.
QString StringTableModel::sourceCell(int col, int row) const
{
    try {
        return m_source->cell(col, row - 1);
    } catch (const AppError &error) {
        // Reported once, after drawing; the cells stay empty until a new
        // read or sort.
        if (!std::exchange(m_sourceFailed, true)) {
            // The method is const, so the cast supplies a context object for the queued report.
            QMetaObject::invokeMethod(
                const_cast<StringTableModel *>(this),
                [message = error.message()] {
                    ADOHelper::ReportFailure(QStringLiteral("GetQuery"), DatabaseError(message));
                },
                Qt::QueuedConnection);
        }
        return QString();
    }
}

// The count includes the caption row: 5 gives 4 data rows, and 1, 0 or a negative count gives
// none.
void StringTableModel::setGridRowCount(int count)
{
    if (m_source) {
        beginUpdate();
        dropRowSource();
        // Leaving a source changes the row count from the source's to the new one, so this goes
        // through a full reset.
        m_rows.resize(std::size_t(std::max(count, 1) - 1));
        endUpdate();
        return;
    }
    const std::size_t dataRows = std::size_t(std::max(count, 1) - 1);
    if (dataRows == m_rows.size())
        return;
    // Inside an open update the closing reset covers the change, so no insert or remove signals
    // are sent.
    if (updating()) {
        m_rows.resize(dataRows);
        return;
    }
    const int old = int(m_rows.size());
    // Growing from 2 to 4 data rows announces model rows 2 to 3; shrinking to 1 removes rows 1 to
    // 1.
    if (int(dataRows) > old) {
        beginInsertRows(QModelIndex(), old, int(dataRows) - 1);
        m_rows.resize(dataRows);
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), int(dataRows), old - 1);
        m_rows.resize(dataRows);
        endRemoveRows();
    }
}

QStringView StringTableModel::cellView(int col, int row) const
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= gridRowCount())
        return {};
    if (row == 0)
        return m_captions.at(col);
    // A source's rows are read through cells(), which numbers them and
    // reports a failed read; a view would not outlive the page held.
    if (m_source)
        return {};
    return m_rows[std::size_t(row - 1)].cellView(col);
}

QString StringTableModel::cells(int col, int row) const
{
    if (row == 0 && col >= 0 && col < m_colCount)
        return m_captions.at(col); // shared, no copy
    if (m_source && row > 0 && row < gridRowCount() && col >= 0 && col < m_colCount)
        return sourceCell(col, row);
    return cellView(col, row).toString();
}

void StringTableModel::setCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= gridRowCount())
        return;
    if (row == 0) {
        m_captions[col] = text;
        if (!updating())
            Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (m_source)
        return; // the database's rows are not written here
    GridRow &target = m_rows[std::size_t(row - 1)];
    // Inside an update the comparison is skipped and the text is always written.
    if (!updating() && target.cellView(col) == text)
        return;
    target.setCell(col, text, m_colCount);
    if (!updating()) {
        // Grid row 3 is model row 2.
        const QModelIndex at = index(row - 1, col);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    }
}

void StringTableModel::setDataRows(const QList<QStringList> &rows)
{
    beginUpdate();
    dropRowSource();
    m_rows.clear();
    m_rows.resize(std::size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &texts = rows.at(r);
        // Texts past the column count are dropped: with 3 columns, ["a","b","c","d"] keeps "a",
        // "b" and "c"; a shorter list leaves the later cells as the new row has them.
        const int n = std::min(int(texts.size()), m_colCount);
        for (int c = 0; c < n; ++c)
            m_rows[std::size_t(r)].setCell(c, texts.at(c), m_colCount);
    }
    endUpdate();
}

void StringTableModel::clearDataRows()
{
    beginUpdate();
    // The source's row count is kept by turning it into as many own rows, which are then emptied.
    if (m_source) {
        const int rows = m_sourceRows;
        dropRowSource();
        m_rows.resize(std::size_t(rows));
    }
    for (GridRow &row : m_rows)
        row.clear();
    endUpdate();
}

void StringTableModel::sortByColumn(int col, Qt::SortOrder order)
{
    if (m_source) {
        beginUpdate();
        // The flag is cleared first so that a failed read after the new order is reported again.
        try {
            m_sourceFailed = false;
            if (m_source->sort(col, order == Qt::DescendingOrder))
                m_sourceRows = int(std::min<qint64>(m_source->count(), INT_MAX - 1));
        } catch (const AppError &error) {
            // The reset is closed before the failure is reported, so beginResetModel stays matched
            // on this path too.
            endUpdate();
            ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
            return;
        }
        endUpdate();
        return;
    }
    // Fewer than two rows have no order to change.
    if (col < 0 || col >= m_colCount || m_rows.size() < 2)
        return;
    std::vector<QStringView> texts;
    texts.reserve(m_rows.size());
    for (const GridRow &row : m_rows)
        texts.push_back(row.cellView(col));
    // order_[i] is the old index of the row that goes to position i: if it is [1,0,2], the rows
    // come out as old rows 1, 0, 2.
    const std::vector<int> order_ = GridSortOrder::Sorted(texts, order);
    // The views point into the rows' texts and are dropped before the rows are moved.
    texts.clear();

    const bool notify = !updating();
    if (notify)
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<GridRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        sorted.push_back(std::move(m_rows[std::size_t(order_[i])]));
        // newPosition is the inverse map, used to move persistent indexes; for [1,0,2] it is
        // [1,0,2] as well.
        newPosition[std::size_t(order_[i])] = int(i);
    }
    m_rows.swap(sorted);
    if (notify) {
        // The persistent indexes are remapped only when signals are sent; inside an update the
        // closing reset stands in for this.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &old : before)
            after.append(index(newPosition[std::size_t(old.row())], old.column()));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
}

int StringTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    if (parent.isValid())
        return 0;
    return m_source ? m_sourceRows : int(m_rows.size());
}

int StringTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant StringTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Callbacks get grid rows, so model row 0 is passed as row 1.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (m_source)
            return sourceCell(index.column(), row);
        return m_rows[std::size_t(index.row())].cell(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment ? alignment(index.column(), row)
                                             : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        // Fixed columns always take the caption colours; textColor is asked only for the others,
        // and an invalid colour means the view's default.
        if (index.column() < fixedCols)
            return GridPalette::Caption().text;
        if (textColor) {
            const QColor color = textColor(index.column(), row);
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::BackgroundRole:
        if (index.column() < fixedCols)
            return GridPalette::Caption().background;
        return {};
    default:
        return {};
    }
}

bool StringTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + 1;
    const QString text = value.toString();
    if (m_source)
        return false;
    // An unchanged text counts as accepted but sends no signal and no cellEdited.
    if (cellView(index.column(), row) == text)
        return true;
    m_rows[std::size_t(index.row())].setCell(index.column(), text, m_colCount);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT cellEdited(index.column(), row);
    return true;
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in the vertical header.
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (section < 0 || section >= m_colCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment ? alignment(section, 0) : Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags StringTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed columns can be neither selected nor edited.
    if (index.column() < fixedCols)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // With no canEdit callback, every non-fixed cell is editable when editable is set.
    if (editable && (!canEdit || canEdit(index.column(), index.row() + 1)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

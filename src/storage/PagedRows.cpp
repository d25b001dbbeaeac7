#include "storage/PagedRows.h"

#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/SqlDialect.h"

#include <algorithm>

namespace {

const QString SortAlias = QStringLiteral("PageSort");
const QString KeyAlias = QStringLiteral("PageKey");

QString direction(bool descending)
{
    return descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
}

// The comparison that takes the rows after a row in an order running up
// (ascending) or down.
QString after(bool descending)
{
    return descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
}

} // namespace

PagedRows::PagedRows(Spec spec) : m_spec(std::move(spec))
{
}

bool PagedRows::keyDescending() const
{
    // The running number's column sorts as the unsorted order or against it.
    if (m_sortColumn >= 0 && m_sortColumn == m_spec.numberColumn)
        return m_spec.newestFirst != m_sortDescending;
    return m_spec.newestFirst;
}

SqlText PagedRows::pageStatement(Direction way, const Row *from, int limit, qint64 skip) const
{
    // Going up reads the order backwards: every comparison and direction
    // turned round, the page turned back by the caller.
    const bool back = way == Direction::Backward;
    const bool keyDown = keyDescending() != back;
    const bool sortDown = m_sortDescending != back;

    SqlText sql;
    sql.line(QStringLiteral(" select * from ( "));
    QString select = QStringLiteral(" select ") + m_spec.columns;
    if (sorted())
        select += QStringLiteral(", ") + m_spec.sortKeys.at(m_sortColumn) + QStringLiteral(" as ") + SortAlias;
    select += QStringLiteral(", ") + m_spec.rowKey + QStringLiteral(" as ") + KeyAlias;
    sql.line(select);
    sql.append(m_spec.from);
    sql.line(QStringLiteral(" ) pq "));
    if (from) {
        if (sorted())
            sql.line(QStringLiteral(" where (") + SortAlias + after(sortDown) + QStringLiteral(" or (") + SortAlias
                         + QStringLiteral(" = ? and ") + KeyAlias + after(keyDown) + QStringLiteral("))"),
                     {from->sortKey, from->sortKey, from->rowKey});
        else
            sql.line(QStringLiteral(" where ") + KeyAlias + after(keyDown), {from->rowKey});
    }
    QString order = QStringLiteral(" order by ");
    if (sorted())
        order += SortAlias + direction(sortDown) + QStringLiteral(", ");
    order += KeyAlias + direction(keyDown);
    sql.line(order);
    sql.append(Database::CurrentDialect().pageClause(skip, limit));
    return sql;
}

std::vector<PagedRows::Row> PagedRows::readPage(Direction way, const Row *from, int limit, qint64 skip) const
{
    const DataSet rows = Database::Query(pageStatement(way, from, limit, skip));
    const int n = rows.recordCount();
    const int keyColumn = rows.fieldCount() - 1;
    const int sortColumn = sorted() ? keyColumn - 1 : -1;
    std::vector<Row> page;
    page.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r)
        page.push_back({m_spec.texts(rows, r), sortColumn >= 0 ? rows.value(r, sortColumn) : QVariant(),
                        rows.value(r, keyColumn)});
    if (way == Direction::Backward)
        std::reverse(page.begin(), page.end());
    return page;
}

void PagedRows::setCount(qint64 count, bool moved)
{
    count = std::max<qint64>(count, 0);
    if (count == m_count && !moved)
        return;
    m_count = count;
    if (changed)
        changed();
}

void PagedRows::open()
{
    const DataSet counted = Database::Query(SqlText()
                                                .line(QStringLiteral(" select count(*) "))
                                                .append(m_spec.countFrom.isEmpty() ? m_spec.from : m_spec.countFrom));
    m_count = counted.recordCount() > 0 ? counted.value(0, 0).toLongLong() : 0;
    m_rows.clear();
    m_start = 0;
    std::vector<Row> page = readPage(Direction::Forward, nullptr, PageSize);
    m_rows.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    // Rows added or deleted between the count and the page.
    if (int(m_rows.size()) < PageSize)
        m_count = qint64(m_rows.size());
    else
        m_count = std::max<qint64>(m_count, qint64(m_rows.size()));
}

void PagedRows::readAround(qint64 row)
{
    const qint64 end = m_start + qint64(m_rows.size());
    if (!m_rows.empty() && row >= end && row < end + PageSize) {
        std::vector<Row> page = readPage(Direction::Forward, &m_rows.back(), PageSize);
        const bool ended = int(page.size()) < PageSize;
        for (Row &r : page)
            m_rows.push_back(std::move(r));
        while (int(m_rows.size()) > HeldRows) {
            m_rows.pop_front();
            ++m_start;
        }
        const qint64 newEnd = m_start + qint64(m_rows.size());
        if (ended)
            setCount(newEnd);
        else if (newEnd > m_count)
            setCount(newEnd);
        return;
    }
    if (!m_rows.empty() && row < m_start && row >= m_start - PageSize) {
        std::vector<Row> page = readPage(Direction::Backward, &m_rows.front(), PageSize);
        const bool ended = int(page.size()) < PageSize;
        for (auto it = page.rbegin(); it != page.rend(); ++it)
            m_rows.push_front(std::move(*it));
        m_start -= qint64(page.size());
        while (int(m_rows.size()) > HeldRows)
            m_rows.pop_back();
        // Rows before these were added or deleted since they were counted:
        // the rows held move to their true positions.
        if (m_start < 0 || (ended && m_start > 0)) {
            const qint64 shift = -m_start;
            m_start = 0;
            setCount(m_count + shift, true);
        }
        return;
    }
    std::vector<Row> page;
    if (row >= m_count - PageSize) {
        page = readPage(Direction::Backward, nullptr, PageSize);
        m_rows.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        if (int(m_rows.size()) < PageSize) {
            m_start = 0;
            setCount(qint64(m_rows.size()));
        } else {
            m_start = m_count - qint64(m_rows.size());
        }
        return;
    }
    page = readPage(Direction::Forward, nullptr, PageSize, row);
    if (page.empty()) {
        // Fewer rows than counted: the end is nearer.
        setCount(row);
        readAround(std::max<qint64>(row - 1, 0));
        return;
    }
    m_rows.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    m_start = row;
    if (int(m_rows.size()) < PageSize)
        setCount(row + qint64(m_rows.size()));
}

const QStringList *PagedRows::texts(qint64 row)
{
    if (row < 0 || row >= m_count)
        return nullptr;
    if (row < m_start || row >= m_start + qint64(m_rows.size()))
        readAround(row);
    if (row < m_start || row >= m_start + qint64(m_rows.size()))
        return nullptr;
    return &m_rows[std::size_t(row - m_start)].texts;
}

QString PagedRows::cell(int col, qint64 row)
{
    const QStringList *t = texts(row);
    if (!t)
        return QString();
    if (col == m_spec.numberColumn)
        return QString::number(row + 1);
    return t->value(col);
}

QList<QStringList> PagedRows::allTexts()
{
    QList<QStringList> out;
    std::vector<Row> page = readPage(Direction::Forward, nullptr, PageSize);
    for (;;) {
        for (Row &r : page) {
            QStringList texts = r.texts;
            if (m_spec.numberColumn >= 0 && m_spec.numberColumn < texts.size())
                texts[m_spec.numberColumn] = QString::number(out.size() + 1);
            out.append(std::move(texts));
        }
        if (int(page.size()) < PageSize)
            break;
        const Row last = page.back();
        page = readPage(Direction::Forward, &last, PageSize);
    }
    return out;
}

bool PagedRows::sort(int col, bool descending)
{
    const bool numbers = col >= 0 && col == m_spec.numberColumn;
    if (!numbers && (col < 0 || col >= m_spec.sortKeys.size() || m_spec.sortKeys.at(col).isEmpty()))
        return false;
    m_sortColumn = col;
    m_sortDescending = descending;
    std::vector<Row> page = readPage(Direction::Forward, nullptr, PageSize);
    m_rows.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    m_start = 0;
    if (int(m_rows.size()) < PageSize)
        setCount(qint64(m_rows.size()));
    return true;
}

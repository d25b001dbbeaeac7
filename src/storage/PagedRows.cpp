/*
 * Walks a list a page at a time by key. pageStatement wraps the definition's select in a subquery
 * that adds each order expression under an alias, filters past a held row's key values, and orders
 * by those aliases, turning every direction round for a backward read. readPage runs that
 * statement and keeps each row's texts and trailing key values. readAround grows the held deque at
 * either end, or reads by position for a far jump. It trims the deque to HeldRows and corrects
 * m_start and m_count, and setCount reports each change through changed.
 */
#include "storage/PagedRows.h"

#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/SqlDialect.h"

#include <algorithm>

namespace {

// Each order term is selected as SortAlias plus its index, except the last, the row key, which is
// selected as KeyAlias. The outer where and order by name these aliases instead of repeating the
// expressions.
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

PagedRows::PagedRows(Definition definition) : m_definition(std::move(definition))
{
}

std::shared_ptr<PagedRows> PagedRows::Open(Definition definition)
{
    auto rows = std::make_shared<PagedRows>(std::move(definition));
    rows->open();
    return rows;
}

std::shared_ptr<PagedRows> PagedRows::OpenFirstPage(Definition definition)
{
    auto rows = std::make_shared<PagedRows>(std::move(definition));
    rows->openFirstPage();
    return rows;
}

// For example, a.Name gives Lower(coalesce(a.Name, '')), so a null sorts among the empty texts.
QString PagedRows::TextSortKey(const QString &column)
{
    return QStringLiteral("Lower(coalesce(") + column + QStringLiteral(", ''))");
}

// With newestFirst true, sorting the numbers ascending gives true != false = true, which is the
// unsorted order with number 1 first; sorting them descending turns it round.
bool PagedRows::keyDescending() const
{
    // The running number's column sorts as the unsorted order or against it.
    if (m_sortColumn >= 0 && m_sortColumn == m_definition.numberColumn)
        return m_definition.newestFirst != m_sortDescending;
    return m_definition.newestFirst;
}

QList<PagedRows::Term> PagedRows::orderTerms() const
{
    QList<Term> terms;
    // The sorted column's key comes first, in its own direction. The unsorted order and the key
    // follow in the key's direction, so ties keep the unsorted order and each row's place is
    // unique.
    if (sorted())
        terms.append({m_definition.sortKeys.at(m_sortColumn), m_sortDescending});
    const bool down = keyDescending();
    for (const QString &expression : m_definition.order)
        terms.append({expression, down});
    terms.append({m_definition.rowKey, down});
    return terms;
}

SqlText PagedRows::pageStatement(Direction way, const Row *from, int limit, qint64 skip) const
{
    // Going up reads the order backwards: every comparison and direction
    // turned round, the page turned back by the caller.
    const bool back = way == Direction::Backward;
    const QList<Term> terms = orderTerms();
    const auto alias = [&terms](qsizetype i) {
        return i == terms.size() - 1 ? KeyAlias : SortAlias + QString::number(i);
    };

    SqlText sql;
    sql.line(QStringLiteral(" select * from ( "));
    // The shown columns come first and the order terms last, which is where readPage looks for the
    // key values.
    QString select = QStringLiteral(" select ") + m_definition.columns;
    for (qsizetype i = 0; i < terms.size(); ++i)
        select += QStringLiteral(", ") + terms.at(i).expression + QStringLiteral(" as ") + alias(i);
    sql.line(select);
    sql.append(m_definition.from);
    sql.line(QStringLiteral(" ) pq "));
    if (from) {
        // After the row in the whole order: a later value of the first
        // expression, or the same value and after it in the rest.
        QString condition;
        QVariantList values;
        // The condition is built from the last term outwards, so each step nests the rest. With
        // terms (A, K) read forward and ascending, it becomes (PageSort0 > ? or (PageSort0 = ? and
        // PageKey > ?)) with the values a, a, k.
        for (qsizetype i = terms.size() - 1; i >= 0; --i) {
            // The comparison flips when the term runs down or the read goes back, but not when
            // both hold: a descending term read backward takes the larger values.
            const QString later = alias(i) + after(terms.at(i).descending != back);
            QVariantList here{from->keys.at(i)};
            if (condition.isEmpty()) {
                condition = later;
            } else {
                condition = QStringLiteral("(") + later + QStringLiteral(" or (") + alias(i)
                            + QStringLiteral(" = ? and ") + condition + QStringLiteral("))");
                here.append(from->keys.at(i));
            }
            // This term's placeholders come before those of the nested condition in the text, so
            // its values are put in front.
            values = here + values;
        }
        sql.lineWithValues(QStringLiteral(" where ") + condition, values);
    }
    QStringList order;
    for (qsizetype i = 0; i < terms.size(); ++i)
        order.append(alias(i) + direction(terms.at(i).descending != back));
    sql.line(QStringLiteral(" order by ") + order.join(QStringLiteral(", ")));
    // A limit below 0 adds no page clause, so allTexts gets every row; skip passes over rows by
    // position only for a far jump.
    if (limit >= 0)
        sql.append(Database::CurrentDialect().pageClause(skip, limit));
    return sql;
}

std::vector<PagedRows::Row> PagedRows::readPage(Direction way, const Row *from, int limit, qint64 skip) const
{
    const DataSet rows = Database::Query(pageStatement(way, from, limit, skip));
    const int n = rows.recordCount();
    const int keys = int(orderTerms().size());
    // The key values are the last `keys` fields, because the subquery appends the order terms
    // after the definition's columns.
    const int firstKey = rows.fieldCount() - keys;
    QList<QStringList> texts = textsOf(rows);
    std::vector<Row> page;
    page.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        QVariantList values;
        values.reserve(keys);
        for (int k = firstKey; k < firstKey + keys; ++k)
            values.append(rows.value(r, k));
        page.push_back({std::move(texts[r]), std::move(values)});
    }
    // A backward read comes nearest row first; reversing it puts the page in display order, as
    // every caller expects.
    if (way == Direction::Backward)
        std::reverse(page.begin(), page.end());
    return page;
}

void PagedRows::setCount(qint64 count, bool moved)
{
    // A negative count is taken as 0. With `moved` set, changed is told even when the number
    // stays, because the held rows now have other positions.
    count = std::max<qint64>(count, 0);
    if (count == m_count && !moved)
        return;
    m_count = count;
    if (changed)
        changed();
}

void PagedRows::open()
{
    openFirstPage();
    // countRows runs only after a full first page; a shorter page has already given the exact
    // count.
    if (m_countPending)
        countRows();
}

void PagedRows::readFirstPage()
{
    std::vector<Row> page = readPage(Direction::Forward, nullptr, PageSize);
    m_rows.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    m_start = 0;
}

void PagedRows::openFirstPage()
{
    readFirstPage();
    // Until the count arrives, count() is the number of rows read so far, for example 200 after a
    // full first page.
    m_count = qint64(m_rows.size());
    // A page that is not full holds every row: no count is needed.
    m_countPending = int(m_rows.size()) == PageSize;
}

SqlText PagedRows::countStatement() const
{
    return SqlText()
        .line(QStringLiteral(" select count(*) "))
        .append(m_definition.countFrom.isEmpty() ? m_definition.from : m_definition.countFrom);
}

void PagedRows::setCounted(qint64 counted)
{
    m_countPending = false;
    // Rows added or deleted since the rows held were read: a walk meeting
    // the end corrects the count, but never below the rows known.
    setCount(std::max<qint64>(counted, m_start + qint64(m_rows.size())));
}

void PagedRows::countRows()
{
    const DataSet counted = Database::Query(countStatement());
    // An empty result counts as 0 rows.
    setCounted(counted.recordCount() > 0 ? counted.value(0, 0).toLongLong() : 0);
}

void PagedRows::readAround(qint64 row)
{
    const qint64 end = m_start + qint64(m_rows.size());
    // The row lies within one page after the held rows, so the next page is read from the last
    // held row's keys and appended.
    if (!m_rows.empty() && row >= end && row < end + PageSize) {
        std::vector<Row> page = readPage(Direction::Forward, &m_rows.back(), PageSize);
        const bool ended = int(page.size()) < PageSize;
        for (Row &r : page)
            m_rows.push_back(std::move(r));
        // Dropping rows from the front keeps at most HeldRows (2000) held, and m_start advances so
        // that positions stay right.
        while (int(m_rows.size()) > HeldRows) {
            m_rows.pop_front();
            ++m_start;
        }
        const qint64 newEnd = m_start + qint64(m_rows.size());
        // For example, with a count of 1000 and rows 800 to 999 held, a read that returns 150 rows
        // ends short, and the count becomes 1150.
        if (ended || newEnd > m_count)
            setCount(newEnd);
        return;
    }
    // The row lies within one page before the held rows, so the page before the first held row is
    // read and put in front.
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
    // Near the end, the last page is read backward from the end itself, because an offset taken
    // from a stale count could miss it.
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
    // For a far jump, the only case that reads by position, skip = row.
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
    // A row past count() returns nothing without a read. A read that finds fewer rows than counted
    // can still leave the row unheld, so it is checked again after readAround.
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
    // The running number comes from the position, not the texts, so it stays 1, 2, ... in any
    // sort.
    if (col == m_definition.numberColumn)
        return QString::number(row + 1);
    return t->value(col);
}

QList<QStringList> PagedRows::textsOf(const DataSet &rows) const
{
    const int n = rows.recordCount();
    QList<QStringList> texts;
    // readTexts' list is resized to the record count so that it lines up with the rows read.
    if (m_definition.readTexts) {
        texts = m_definition.readTexts(rows);
        texts.resize(n);
        return texts;
    }
    texts.reserve(n);
    for (int r = 0; r < n; ++r)
        texts.append(m_definition.texts(rows, r));
    return texts;
}

QList<QStringList> PagedRows::allTexts() const
{
    // One statement: a walk page by page would sort the whole list once per page.
    QList<QStringList> out = textsOf(Database::Query(pageStatement(Direction::Forward, nullptr, -1, 0)));
    // Each number is the row's position in the read (r + 1), and it is put only into rows long
    // enough to have that column.
    if (m_definition.numberColumn >= 0) {
        for (qsizetype r = 0; r < out.size(); ++r) {
            if (m_definition.numberColumn < out[r].size())
                out[r][m_definition.numberColumn] = QString::number(r + 1);
        }
    }
    return out;
}

bool PagedRows::sort(int col, bool descending)
{
    // The number column needs no sort key, because keyDescending orders it through the row key.
    const bool numbers = col >= 0 && col == m_definition.numberColumn;
    if (!numbers && (col < 0 || col >= m_definition.sortKeys.size() || m_definition.sortKeys.at(col).isEmpty()))
        return false;
    m_sortColumn = col;
    m_sortDescending = descending;
    // The held rows are in the old order, so the first page is read again; a short page also fixes
    // the count.
    readFirstPage();
    if (int(m_rows.size()) < PageSize)
        setCount(qint64(m_rows.size()));
    return true;
}

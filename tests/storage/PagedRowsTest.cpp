#include "storage/PagedRows.h"
#include "TestSupport.h"
#include "storage/DataSet.h"
#include "storage/Database.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Three and a bit pages of products; names repeat in differing letter case
// so that sorting by name has ties, and some codes are missing.
constexpr int ProductCount = 3 * PagedRows::PageSize + 57;

QString productValues(int from, int to)
{
    QStringList rows;
    for (int i = from; i < to; ++i) {
        const QString name = (i % 2 ? QStringLiteral("产品Ab") : QStringLiteral("产品aB")) + QString::number(i % 37);
        const QString code = i % 5 == 0 ? QStringLiteral("NULL") : QStringLiteral("'C%1'").arg(i % 91);
        rows.append(QStringLiteral("(%1, '%2', '个', %3.25, 'r')").arg(code, name).arg(i % 50));
    }
    return rows.join(u',');
}

void addProducts(const ConnectionSettings &settings, int from, int to)
{
    ExecAdmin(settings, QStringLiteral("insert into tb_Product (Code, Name, Unit, Price, Remark) values ")
                            + productValues(from, to));
}

// Columns: 0 the running number, 1 ID, 2 name, 3 code, 4 price. Unsorted
// by the order given, then ID; newest first unless the order runs up.
PagedRows::Definition productDefinition(const QString &contains = QString(), const QStringList &order = {},
                                        bool up = false)
{
    PagedRows::Definition definition;
    definition.order = order;
    definition.newestFirst = !up;
    definition.columns = QStringLiteral(" ID, Name, Code, Price ");
    definition.from.line(QStringLiteral(" from tb_Product "));
    if (!contains.isEmpty())
        definition.from.line(QStringLiteral(" where Lower(Name) like Lower(?) "), {u'%' + contains + u'%'});
    definition.rowKey = QStringLiteral("ID");
    definition.sortKeys = {QString(), QStringLiteral("ID"), QStringLiteral("Lower(coalesce(Name, ''))"),
                           QStringLiteral("Lower(coalesce(Code, ''))"), QStringLiteral("coalesce(Price, 0)")};
    definition.numberColumn = 0;
    definition.texts = [](const DataSet &rows, int r) {
        return QStringList{QString(), rows.value(r, 0).toString(), rows.value(r, 1).toString(),
                           rows.value(r, 2).toString(), rows.value(r, 3).toString()};
    };
    return definition;
}

// The IDs the whole statement gives in one read, in the order asked for.
QStringList fullQueryIds(const QString &order, const QString &contains = QString())
{
    SqlText sql;
    sql.line(QStringLiteral(" select ID from tb_Product "));
    if (!contains.isEmpty())
        sql.line(QStringLiteral(" where Lower(Name) like Lower(?) "), {u'%' + contains + u'%'});
    sql.line(QStringLiteral(" order by ") + order);
    const DataSet rows = Database::Query(sql);
    QStringList ids;
    for (int r = 0; r < rows.recordCount(); ++r)
        ids.append(rows.value(r, 0).toString());
    return ids;
}

QStringList idsOf(const QList<QStringList> &rows)
{
    QStringList ids;
    for (const QStringList &row : rows)
        ids.append(row.at(1));
    return ids;
}

class PagedRowsTest : public ::testing::TestWithParam<Backend>
{
protected:
    PagedRowsTest() : m_db(GetParam()) { addProducts(m_db.settings(), 0, ProductCount); }

    TestDatabase m_db;
};

TEST_P(PagedRowsTest, EverySortAndSearchGivesTheRowsOfTheWholeStatement)
{
    struct Case {
        int column;
        bool descending;
        QString contains;
        QString order;
        // An unsorted order of the list's own, running up.
        QStringList unsorted = {};
    };
    // By name, and within a name the cheaper first; names tie in letter case.
    const QStringList byName{PagedRows::TextSortKey(QStringLiteral("Name")), QStringLiteral("coalesce(Price, 0)")};
    const QList<Case> cases = {
        {-1, false, QString(), QStringLiteral("ID desc")},
        {0, true, QString(), QStringLiteral("ID asc")},
        {2, false, QString(), QStringLiteral("Lower(coalesce(Name, '')) asc, ID desc")},
        {2, true, QString(), QStringLiteral("Lower(coalesce(Name, '')) desc, ID desc")},
        {3, false, QString(), QStringLiteral("Lower(coalesce(Code, '')) asc, ID desc")},
        {4, true, QString(), QStringLiteral("coalesce(Price, 0) desc, ID desc")},
        {4, false, QStringLiteral("ab1"), QStringLiteral("coalesce(Price, 0) asc, ID desc")},
        {-1, false, QStringLiteral("没有"), QStringLiteral("ID desc")},
        {-1, false, QString(), QStringLiteral("Lower(coalesce(Name, '')) asc, coalesce(Price, 0) asc, ID asc"), byName},
        {-1, false, QStringLiteral("ab1"),
         QStringLiteral("Lower(coalesce(Name, '')) asc, coalesce(Price, 0) asc, ID asc"), byName},
        // A sorted column's ties keep the list's own order.
        {3, true, QString(),
         QStringLiteral(
             "Lower(coalesce(Code, '')) desc, Lower(coalesce(Name, '')) asc, coalesce(Price, 0) asc, ID asc"),
         byName},
        // The running number's column turns the list's own order round.
        {0, true, QString(), QStringLiteral("Lower(coalesce(Name, '')) desc, coalesce(Price, 0) desc, ID desc"),
         byName},
        {0, false, QString(), QStringLiteral("Lower(coalesce(Name, '')) asc, coalesce(Price, 0) asc, ID asc"), byName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order.toStdString() + " " + c.contains.toStdString());
        PagedRows rows(productDefinition(c.contains, c.unsorted, !c.unsorted.isEmpty()));
        rows.open();
        if (c.column >= 0) {
            ASSERT_TRUE(rows.sort(c.column, c.descending));
        }
        const QStringList expected = fullQueryIds(c.order, c.contains);
        EXPECT_EQ(rows.count(), expected.size());

        // Read forward one page after the other, and all in one read.
        QStringList forward;
        for (qint64 r = 0; r < rows.count(); ++r)
            forward.append(rows.cell(1, r));
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(idsOf(rows.allTexts()), expected);

        // From the end upwards, as End and then Page Up read them.
        QStringList upwards;
        for (qint64 r = rows.count() - 1; r >= 0; --r)
            upwards.prepend(rows.cell(1, r));
        EXPECT_EQ(upwards, expected);

        // A jump into the middle, and the running number there.
        if (expected.size() > 2 * PagedRows::PageSize) {
            const int middle = int(expected.size()) / 2 + 3;
            EXPECT_EQ(rows.cell(1, middle), expected.at(middle));
            EXPECT_EQ(rows.cell(0, middle), QString::number(middle + 1));
            EXPECT_EQ(rows.cell(1, middle - 1), expected.at(middle - 1));
        }
        EXPECT_LE(rows.heldCount(), PagedRows::HeldRows);
    }
}

TEST_P(PagedRowsTest, ANameThatCannotBeSortedLeavesTheOrder)
{
    PagedRows rows(productDefinition());
    rows.open();
    EXPECT_FALSE(rows.sort(7, false));
    EXPECT_EQ(rows.sortColumn(), -1);
    EXPECT_EQ(rows.cell(1, 0), fullQueryIds(QStringLiteral("ID desc")).first());
}

// A list may make the texts of a whole read at once: the same rows as row
// by row, one call per page read (or for an export, one for every row).
TEST_P(PagedRowsTest, TextsOfAWholeReadAreTheRowsOfTheRowByRowTexts)
{
    PagedRows rowByRow(productDefinition());
    rowByRow.open();
    ASSERT_TRUE(rowByRow.sort(2, false));
    PagedRows::Definition whole = productDefinition();
    int calls = 0;
    whole.readTexts = [&calls, texts = whole.texts](const DataSet &rows) {
        ++calls;
        QList<QStringList> out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out.append(texts(rows, r));
        return out;
    };
    whole.texts = nullptr;
    PagedRows byRead(whole);
    byRead.open();
    ASSERT_TRUE(byRead.sort(2, false));
    EXPECT_EQ(calls, 2);
    for (qint64 r = 0; r < rowByRow.count(); ++r) {
        ASSERT_NE(byRead.texts(r), nullptr) << r;
        EXPECT_EQ(*byRead.texts(r), *rowByRow.texts(r)) << r;
    }
    EXPECT_EQ(calls, 2 + 3) << "a page after the first three";
    EXPECT_EQ(byRead.allTexts(), rowByRow.allTexts());
    EXPECT_EQ(calls, 2 + 3 + 1);
}

// Another workstation adds and deletes products while the clerk scrolls
// down: every product that stays is read once, none twice, in order, and
// none that was gone before the walk reached it.
TEST_P(PagedRowsTest, AWalkReadsEveryRowOnceWhileOthersAddAndDelete)
{
    for (const int sortColumn : {-1, 2}) {
        SCOPED_TRACE(sortColumn);
        PagedRows rows(productDefinition());
        int changes = 0;
        rows.changed = [&] { ++changes; };
        rows.open();
        if (sortColumn >= 0)
            rows.sort(sortColumn, false);
        const QStringList before = fullQueryIds(QStringLiteral("ID desc"));

        const QString order =
            sortColumn < 0 ? QStringLiteral("ID desc") : QStringLiteral("Lower(coalesce(Name, '')) asc, ID desc");
        QStringList seen;
        QSet<QString> deletedAhead;
        int added = ProductCount + sortColumn * 1000;
        for (qint64 r = 0; r < rows.count(); ++r) {
            if (r > 0 && r % PagedRows::PageSize == 0 && r < rows.count() - 2) {
                // Delete one row already read and one still ahead; add rows
                // that sort at both ends.
                ExecAdmin(m_db.settings(), QStringLiteral("delete from tb_Product where ID = %1").arg(seen.first()));
                const QStringList remaining = fullQueryIds(order);
                const QString victim = remaining.at(remaining.indexOf(seen.last()) + 50);
                deletedAhead.insert(victim);
                ExecAdmin(m_db.settings(), QStringLiteral("delete from tb_Product where ID = %1").arg(victim));
                addProducts(m_db.settings(), added, added + 3);
                added += 3;
            }
            const QStringList *t = rows.texts(r);
            if (!t)
                break;
            seen.append(t->at(1));
        }
        // Once each.
        const QSet<QString> seenSet(seen.begin(), seen.end());
        EXPECT_EQ(seenSet.size(), seen.size());
        // In the order the whole statement gives the rows still there.
        const QStringList after = fullQueryIds(order);
        QStringList afterSeen;
        for (const QString &id : after)
            if (seenSet.contains(id))
                afterSeen.append(id);
        QStringList seenStill;
        for (const QString &id : seen)
            if (after.contains(id))
                seenStill.append(id);
        EXPECT_EQ(seenStill, afterSeen);
        EXPECT_GT(seenStill.size(), ProductCount - 10);
        // Every product there from start to end was read; none deleted ahead.
        for (const QString &id : before) {
            if (after.contains(id)) {
                EXPECT_TRUE(seen.contains(id)) << id.toStdString();
            }
        }
        for (const QString &id : deletedAhead)
            EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        EXPECT_GT(changes, 0);
        EXPECT_EQ(rows.count(), seen.size());
    }
}

// The first page comes before the count: a list that fits one page needs
// no count, a longer one is counted afterwards, and the count is never
// below the rows already read, whatever another workstation deleted.
TEST_P(PagedRowsTest, TheFirstPageComesBeforeItsCount)
{
    struct Case {
        QString contains;
        qint64 expected;
        bool pending;
    };
    const QList<Case> cases = {
        {QStringLiteral("没有"), 0, false},
        // One name in 37 of each letter case: fewer than a page.
        {QStringLiteral("ab1"), fullQueryIds(QStringLiteral("ID"), QStringLiteral("ab1")).size(), false},
        {QString(), ProductCount, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contains.toStdString());
        PagedRows rows(productDefinition(c.contains));
        int changes = 0;
        rows.changed = [&] { ++changes; };
        rows.openFirstPage();
        EXPECT_EQ(rows.countPending(), c.pending);
        EXPECT_EQ(rows.count(), std::min<qint64>(c.expected, PagedRows::PageSize));
        if (rows.countPending())
            rows.countRows();
        EXPECT_FALSE(rows.countPending());
        EXPECT_EQ(rows.count(), c.expected);
        EXPECT_EQ(changes, c.pending ? 1 : 0);
    }

    // Counted after every product but ten was deleted: the page read stays.
    PagedRows rows(productDefinition());
    rows.openFirstPage();
    ASSERT_TRUE(rows.countPending());
    const QString keep = fullQueryIds(QStringLiteral("ID desc")).at(9);
    ExecAdmin(m_db.settings(), QStringLiteral("delete from tb_Product where ID < %1").arg(keep));
    rows.setCounted(Database::Query(rows.countStatement()).value(0, 0).toLongLong());
    EXPECT_EQ(rows.count(), PagedRows::PageSize);
    EXPECT_EQ(rows.cell(0, PagedRows::PageSize - 1), QString::number(PagedRows::PageSize));
}

INSTANTIATE_ON_BACKENDS(PagedRowsTest);

} // namespace

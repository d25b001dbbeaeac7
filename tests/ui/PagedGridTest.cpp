#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "ui/BackgroundWork.h"
#include "ui/MessageBoxPresenter.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int Products = 2 * PagedRows::PageSize + 30;

// A list of products read a page at a time: running number, ID, name;
// counted, or with its count pending.
std::shared_ptr<PagedRows> productPages(bool counted = true)
{
    PagedRows::Definition definition;
    definition.columns = QStringLiteral(" ID, Name ");
    definition.from.line(QStringLiteral(" from tb_Product "));
    definition.rowKey = QStringLiteral("ID");
    definition.numberColumn = 0;
    definition.sortKeys = {QString(), QStringLiteral("ID"), QStringLiteral("Lower(coalesce(Name, ''))")};
    definition.texts = [](const DataSet &rows, int r) {
        return QStringList{QString(), rows.value(r, 0).toString(), rows.value(r, 1).toString()};
    };
    return counted ? PagedRows::Open(definition) : PagedRows::OpenFirstPage(definition);
}

QString firstName(const QString &order)
{
    return Database::Query(SqlText().line(QStringLiteral(" select Name from tb_Product order by ") + order))
        .value(0, 0)
        .toString();
}

class PagedGridTest : public ::testing::TestWithParam<Backend>
{
protected:
    PagedGridTest() : m_db(GetParam())
    {
        QStringList values;
        for (int i = 0; i < Products; ++i)
            values.append(QStringLiteral("('名称%1', 1)").arg((i * 7919) % 1000, 4, 10, QChar(u'0')));
        ExecAdmin(m_db.settings(), QStringLiteral("insert into tb_Product (Name, Price) values ") + values.join(u','));
        m_grid.setColCount(3);
        m_grid.setCaptions({QStringLiteral("序号"), QStringLiteral("ID"), QStringLiteral("名称")});
        m_grid.setRowSelect(true);
        m_grid.resize(400, 300);
    }

    TestDatabase m_db;
    StringGrid m_grid;
};

// The grid shows the database's rows without holding them: End reaches the
// oldest row, a caption click has the database sort, and writing rows of
// its own lets the source go.
TEST_P(PagedGridTest, AGridReadsItsRowsFromTheDatabaseAsTheyAreShown)
{
    m_grid.tableModel()->setRowSource(productPages());
    m_grid.show();
    ASSERT_EQ(m_grid.rowCount(), Products + 1);
    EXPECT_EQ(m_grid.cells(2, 1), firstName(QStringLiteral("ID desc")));

    m_grid.setCurrentCell(1, 1);
    QTest::keyClick(&m_grid, Qt::Key_End);
    EXPECT_EQ(m_grid.row(), Products);
    EXPECT_EQ(m_grid.cells(0, Products), QString::number(Products));
    EXPECT_EQ(m_grid.cells(2, Products), firstName(QStringLiteral("ID asc")));

    const QHeaderView *header = m_grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(m_grid.sortColumn(), 2);
    EXPECT_EQ(m_grid.cells(2, 1), firstName(QStringLiteral("Lower(Name) asc, ID desc")));
    EXPECT_EQ(m_grid.rowCount(), Products + 1);

    m_grid.setRowCount(2);
    m_grid.setCells(2, 1, QStringLiteral("自己的"));
    EXPECT_EQ(m_grid.tableModel()->rowSource(), nullptr);
    EXPECT_EQ(m_grid.cells(2, 1), QStringLiteral("自己的"));
}

// Rows another workstation added are met when the walk gets there: the
// grid grows after drawing, not while it draws.
TEST_P(PagedGridTest, TheGridFollowsACountThatChangedUnderIt)
{
    const std::shared_ptr<PagedRows> pages = productPages();
    // Sorted oldest first, so that new rows come at the end.
    pages->sort(0, true);
    m_grid.tableModel()->setRowSource(pages);
    ExecAdmin(m_db.settings(), QStringLiteral("insert into tb_Product (Name, Price) values ('新1', 1), ('新2', 1)"));
    for (int r = 1; r <= Products; r += 50)
        m_grid.cells(1, r);
    m_grid.cells(1, Products);
    EXPECT_EQ(m_grid.rowCount(), Products + 1) << "told after drawing";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_grid.rowCount(), Products + 3);
    EXPECT_EQ(m_grid.cells(2, Products + 2), QStringLiteral("新2"));
}

// The first page is drawn before the list is counted: the count runs on
// the program's reading thread meanwhile, and the grid grows to it after.
TEST_P(PagedGridTest, TheFirstPageShowsWhileTheReadingThreadCountsTheList)
{
    MessageBoxPresenter boxes;
    AppContext::instance().setPresenter(&boxes);
    const auto restore = qScopeGuard([] {
        AppContext::instance().setPresenter(&RecordingPresenter::current());
        // The reading thread lets go of the test's database before it goes.
        BackgroundWork::Read(nullptr, {}, [] { Database::CloseThreadConnection(); });
    });
    const std::shared_ptr<PagedRows> pages = productPages(false);
    ASSERT_TRUE(pages->countPending());
    QThread *countedOn = nullptr;
    bool counted = false;
    ADOHelper::CountLater(pages, [&] {
        countedOn = QThread::currentThread();
        counted = true;
    });
    m_grid.tableModel()->setRowSource(pages);
    m_grid.show();
    EXPECT_EQ(m_grid.rowCount(), PagedRows::PageSize + 1) << "the first page, before its count";

    ASSERT_TRUE(QTest::qWaitFor([&] { return counted; }, 10000));
    EXPECT_EQ(countedOn, QThread::currentThread()) << "told on the interface thread";
    EXPECT_EQ(pages->count(), Products);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_grid.rowCount(), Products + 1);
    m_grid.setCurrentCell(1, 1);
    QTest::keyClick(&m_grid, Qt::Key_End);
    EXPECT_EQ(m_grid.cells(2, Products), firstName(QStringLiteral("ID asc")));
}

INSTANTIATE_ON_BACKENDS(PagedGridTest);

} // namespace

/*
 * Runs ADOHelper's combo box helpers against each database backend. BindComboBox1 replaces a box's
 * items with one column of a query and returns the row count; on failure it returns zero and files
 * reports through the recording presenter. SetComboBoxItemIndex selects the item whose text
 * matches exactly, and an editable box shows an unmatched text. Each parameterised case starts
 * with cleared reports and a fresh test database, so the counts it checks come from that case
 * alone.
 */
#include "ui/ComboBoxHelper.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"

#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace TestSupport;

class BindComboBoxTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Reports left by an earlier case would otherwise be counted in this case's
        // failureReports().
        RecordingPresenter::current().clear();
        // A new database for each case, so rows added by addPayType stay in their own test;
        // AnEmptyResultLeavesTheBoxEmpty expects tb_PayType to hold no rows.
        db = std::make_unique<TestDatabase>(GetParam());
    }
    void TearDown() override { db.reset(); }
    static void addPayType(const QString &name)
    {
        // The name is bound to the ? placeholder by position. An ASSERT inside a void helper
        // returns only from the helper, so the calling test goes on after a failed insert.
        ASSERT_TRUE(ADOHelper::ExecInsert(SqlText().line(" insert into tb_PayType (Name) values (?)", {name})));
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_P(BindComboBoxTest, FillsOneItemPerRowAndSelectsTheFirst)
{
    addPayType(QStringLiteral("现金"));
    addPayType(QStringLiteral("转账"));
    QComboBox combo;
    combo.addItem(QStringLiteral("旧的"));
    // The box starts with one old item at index 0 and the fill also ends at index 0; the spy
    // checks that no currentIndexChanged was emitted along the way.
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    // The field is asked for as "name" while the query's column is Name; the two expected items
    // show that the lookup still finds it.
    const int n = ADOHelper::BindComboBox1(&combo, SqlText().line(" select Name from tb_PayType order by ID"),
                                           QStringLiteral("name"));
    EXPECT_EQ(n, 2);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("现金"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("转账"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0) << "a fill by the program is no user change";
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_P(BindComboBoxTest, AnEmptyResultLeavesTheBoxEmpty)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("旧的"));
    // The old item is removed even though no row replaces it, which leaves no selection (index
    // -1).
    EXPECT_EQ(ADOHelper::BindComboBox1(&combo, SqlText().line(" select Name from tb_PayType"), "Name"), 0);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_P(BindComboBoxTest, FailuresAreReportedAndGiveZero)
{
    addPayType(QStringLiteral("现金"));
    QComboBox combo;
    // The query succeeds but the field is unknown, so only the fill reports. The report text is
    // the function name and then the exception class, each after its label and separated by \r.
    EXPECT_EQ(ADOHelper::BindComboBox1(&combo, SqlText().line(" select Name from tb_PayType"), "NoSuchColumn"), 0);
    EXPECT_EQ(combo.count(), 0);
    QStringList reports = RecordingPresenter::current().failureReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：BindComboBox1\r异常类名："))) << reports[0].toStdString();

    RecordingPresenter::current().clear();
    EXPECT_EQ(ADOHelper::BindComboBox1(&combo, SqlText().line(" select Name from tb_NoSuchTable"), "Name"), 0);
    reports = RecordingPresenter::current().failureReports();
    // With a missing table, the statement fails inside GetQuery and files its own report first.
    // The fill then reports the same failure as an EDatabaseError.
    ASSERT_EQ(reports.size(), 2); // the statement's own report, then the fill's
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：GetQuery\r")));
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("函数名：BindComboBox1\r异常类名：EDatabaseError\r异常信息：")));
}

INSTANTIATE_ON_BACKENDS(BindComboBoxTest);

TEST(BindComboBox, AnUnreachableServerIsReportedAsAFailedFill)
{
    RecordingPresenter::current().clear();
    ProgramFolder folder;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Pgsql;
    settings.dataSource = QStringLiteral("127.0.0.1");
    // Port 1 with a PostgreSQL kind makes the connection itself fail. That is still one report
    // from BindComboBox1, and the old item is cleared.
    settings.port = 1; // nothing listens there
    settings.database = QStringLiteral("nothing");
    ASSERT_TRUE(settings.save());
    QComboBox combo;
    combo.addItem(QStringLiteral("旧的"));
    EXPECT_EQ(ADOHelper::BindComboBox1(&combo, SqlText().line(" select Name from tb_PayType"), "Name"), 0);
    EXPECT_EQ(combo.count(), 0);
    const QStringList reports = RecordingPresenter::current().failureReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：BindComboBox1\r"))) << reports[0].toStdString();
}

// name becomes the test's name suffix; index and shown are the expected currentIndex and
// currentText after the call.
struct SelectCase {
    const char *name;
    QStringList items;
    bool editable;
    QString text;
    int index;
    QString shown;
};

class SetComboBoxItemIndexTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(SetComboBoxItemIndexTest, SelectsTheExactItemOrShowsTheText)
{
    const SelectCase &c = GetParam();
    QComboBox combo;
    combo.setEditable(c.editable);
    combo.addItems(c.items);
    // Starting at index 0 means a result of -1 proves the helper cleared the selection rather than
    // never setting it.
    if (!c.items.isEmpty())
        combo.setCurrentIndex(0);
    ADOHelper::SetComboBoxItemIndex(&combo, c.text);
    EXPECT_EQ(combo.currentIndex(), c.index);
    EXPECT_EQ(combo.currentText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetComboBoxItemIndexTest,
    ::testing::Values(
        SelectCase{"Found", {"a", "Bob", "bob"}, true, "bob", 2, "bob"},
        SelectCase{"FirstOfEqualItems", {"x", "y", "x"}, false, "x", 0, "x"},
        SelectCase{"CaseMatters", {"Admin"}, true, "admin", -1, "admin"},
        SelectCase{
            "NotInListEditable", {QStringLiteral("现金")}, true, QStringLiteral("支票"), -1, QStringLiteral("支票")},
        SelectCase{"NotInListPickOnly", {QStringLiteral("现金")}, false, QStringLiteral("支票"), -1, ""},
        SelectCase{"EmptyBox", {}, true, QStringLiteral("张三"), -1, QStringLiteral("张三")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetComboBoxItemIndex, AMissingBoxIsReported)
{
    RecordingPresenter::current().clear();
    // A null box gives exactly one report naming SetComboBoxItemIndex.
    ADOHelper::SetComboBoxItemIndex(nullptr, "x");
    const QStringList reports = RecordingPresenter::current().failureReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：SetComboBoxItemIndex\r异常类名：")));
}

/*
 * Tests the name-list helper functions on each backend: insert, rename and delete touch only the
 * row with the given ID, names are stored and looked up literally, only the program's list tables
 * are accepted, combo boxes fill in entry order, and an unreachable database gives false or empty
 * results. The checks read the tables directly through the fixture's names() and count(), not
 * through the helpers.
 */
#include "masterdata/NameListHelper.h"
#include "MasterDataFixture.h"
#include "core/AppError.h"
#include "masterdata/MasterTables.h"
#include "masterdata/NameListBinding.h"

#include <QComboBox>
#include <QSignalSpy>

using namespace MyHelper;

class NameListHelperTest : public MasterDataTest
{
};

TEST_P(NameListHelperTest, InsertUpdateDeleteActOnTheirOwnRowOnly)
{
    const QString table = MasterTables::PayType();
    ASSERT_TRUE(InsertName(table, QStringLiteral("现金")));
    ASSERT_TRUE(InsertName(table, QStringLiteral("转账")));
    const QList<NameRow> rows = LoadNameList(table);
    ASSERT_EQ(rows.size(), 2);
    // LoadNameList returns the newest ID first, while names() reads in ascending ID order.
    EXPECT_EQ(rows[0].name, QStringLiteral("转账")) << "newest first";
    EXPECT_EQ(rows[1].name, QStringLiteral("现金"));
    EXPECT_GT(rows[0].id.toLongLong(), rows[1].id.toLongLong());

    EXPECT_TRUE(UpdateName(table, rows[1].id, QStringLiteral("支票")));
    // The renamed row keeps its older ID, so it still comes before 转账 in entry order.
    EXPECT_EQ(names(table), (QStringList{QStringLiteral("支票"), QStringLiteral("转账")}));
    EXPECT_TRUE(DeleteName(table, rows[0].id));
    EXPECT_EQ(names(table), QStringList{QStringLiteral("支票")});
    EXPECT_TRUE(names(MasterTables::PayUnit()).isEmpty()) << "other lists untouched";
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListHelperTest, HostileNamesAreStoredAsTyped)
{
    // Quotes, percent signs, blanks, a 500-character name, a lone '?' and SQL text must all be
    // stored exactly as given.
    const QStringList hostile{QStringLiteral("O'Brien"),
                              QStringLiteral("100% 'x'' --"),
                              QStringLiteral("  blanks kept by the helper  "),
                              QString(500, QChar(u'字')),
                              QStringLiteral("MiXeD Case 公司"),
                              QStringLiteral("?"),
                              QStringLiteral("x'); delete from tb_PayUnit; --")};
    for (const QString &name : hostile)
        ASSERT_TRUE(InsertName(MasterTables::PayUnit(), name)) << name.left(40).toStdString();
    EXPECT_EQ(names(MasterTables::PayUnit()), hostile);
    for (const QString &name : hostile)
        EXPECT_TRUE(NameExists(MasterTables::PayUnit(), name)) << name.left(40).toStdString();
    // '_' and '%' would be LIKE wildcards; finding nothing shows NameExists compares literally.
    EXPECT_FALSE(NameExists(MasterTables::PayUnit(), QStringLiteral("100_ 'x'' --"))) << "no pattern matching";
    EXPECT_FALSE(NameExists(MasterTables::PayUnit(), QStringLiteral("%")));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListHelperTest, NameExistsFoldsOnlyTheLettersAToZ)
{
    addName(MasterTables::ProductUnit(), QStringLiteral("Kg"));
    addName(MasterTables::ProductUnit(), QStringLiteral("ＡＢＣ公司"));
    EXPECT_TRUE(NameExists(MasterTables::ProductUnit(), QStringLiteral("KG")));
    EXPECT_TRUE(NameExists(MasterTables::ProductUnit(), QStringLiteral("kg")));
    // Only A-Z case is folded: Kg matches KG and kg, but a trailing blank makes a different name.
    EXPECT_FALSE(NameExists(MasterTables::ProductUnit(), QStringLiteral("kg ")));
    EXPECT_TRUE(NameExists(MasterTables::ProductUnit(), QStringLiteral("ＡＢＣ公司")))
        << "a full-width name must find itself";
    EXPECT_FALSE(NameExists(MasterTables::PayUnit(), QStringLiteral("Kg"))) << "per table";

    Database::Exec(SqlText().line(" insert into tb_Product (Name, Price) values (?, ?)", {QStringLiteral("Pen"), 1.0}));
    EXPECT_TRUE(NameExists(MasterTables::Product(), QStringLiteral("PEN")));
}

TEST_P(NameListHelperTest, AnIdThatIsNoNumberMatchesNothing)
{
    const QString id = addName(MasterTables::Payee(), QStringLiteral("张三"));
    addName(MasterTables::Payee(), QStringLiteral("李四"));
    // Non-numeric IDs, an empty one and one carrying extra SQL text must change nothing and report
    // nothing.
    for (const QString &bad : {QStringLiteral("ID"), QString(), QStringLiteral("1 or 1=1"), QStringLiteral("1;")}) {
        EXPECT_FALSE(UpdateName(MasterTables::Payee(), bad, QStringLiteral("X")));
        EXPECT_FALSE(DeleteName(MasterTables::Payee(), bad));
    }
    EXPECT_EQ(names(MasterTables::Payee()), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_TRUE(presenter().messages().isEmpty());

    // A row another workstation deleted meanwhile: no row affected, no report.
    ASSERT_TRUE(DeleteName(MasterTables::Payee(), id));
    EXPECT_FALSE(UpdateName(MasterTables::Payee(), id, QStringLiteral("X")));
    EXPECT_FALSE(DeleteName(MasterTables::Payee(), id));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListHelperTest, OnlyTheProgramsListTablesAreAccepted)
{
    // tb_User, a table name with an appended statement, and tb_Product are each refused.
    for (const QString &table :
         {QStringLiteral("tb_User"), QStringLiteral("tb_PayUnit; drop table tb_User"), QStringLiteral("tb_Product")}) {
        presenter().clear();
        EXPECT_FALSE(InsertName(table, QStringLiteral("x")));
        EXPECT_FALSE(UpdateName(table, QStringLiteral("1"), QStringLiteral("x")));
        EXPECT_FALSE(DeleteName(table, QStringLiteral("1")));
        EXPECT_THROW(LoadNameList(table), ClosedDataSetError);
        const QStringList reports = presenter().failureReports();
        // Each of the four calls reports once: three return false and LoadNameList throws.
        ASSERT_EQ(reports.size(), 4);
        EXPECT_TRUE(reports[0].startsWith(QStringLiteral("函数名：InsertName\r异常类名：EDatabaseError\r异常信息：")));
    }
    // The user table still has its single row, so none of the refused calls touched it.
    EXPECT_EQ(count(QStringLiteral("tb_User")), 1);
}

TEST_P(NameListHelperTest, BindNameListFillsInEntryOrderAndSelectsTheFirst)
{
    addName(MasterTables::Remark(), QStringLiteral("b"));
    addName(MasterTables::Remark(), QStringLiteral("A"));
    addName(MasterTables::Remark(), QStringLiteral("备注"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("typed"));
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    // Binding fills in ascending ID order, unlike LoadNameList, and replaces the typed text with
    // the first entry; the spy shows currentIndexChanged was not emitted, although the index went
    // from -1 to 0.
    BindNameList(MasterTables::Remark(), &combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("b"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("备注"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("b"));
    EXPECT_EQ(spy.count(), 0);

    QComboBox empty;
    empty.addItem(QStringLiteral("old"));
    // An empty table clears the old items and leaves no current index.
    BindNameList(MasterTables::PayType(), &empty);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListHelperTest, UnitAndRemarkNamesComeInEntryOrder)
{
    // An empty table gives an empty list, not nullopt; nullopt means the read failed.
    EXPECT_EQ(GetUnitNames(), QStringList());
    addName(MasterTables::ProductUnit(), QStringLiteral("个"));
    addName(MasterTables::ProductUnit(), QStringLiteral("箱"));
    addName(MasterTables::Remark(), QStringLiteral("加急"));
    EXPECT_EQ(GetUnitNames(), (QStringList{QStringLiteral("个"), QStringLiteral("箱")}));
    EXPECT_EQ(GetRemarkNames(), QStringList{QStringLiteral("加急")});
}

TEST_P(NameListHelperTest, AnUnreachableDatabaseGivesNeutralResultsWithoutMessages)
{
    const QString id = addName(MasterTables::Accountant(), QStringLiteral("王五"));
    // From here every call finds no server; the helpers return false or nullopt, and LoadNameList
    // throws, all without a failure report.
    makeUnreachable();
    EXPECT_FALSE(NameExists(MasterTables::Accountant(), QStringLiteral("王五")));
    EXPECT_FALSE(InsertName(MasterTables::Accountant(), QStringLiteral("赵六")));
    EXPECT_FALSE(UpdateName(MasterTables::Accountant(), id, QStringLiteral("赵六")));
    EXPECT_FALSE(DeleteName(MasterTables::Accountant(), id));
    EXPECT_EQ(GetUnitNames(), std::nullopt);
    EXPECT_EQ(GetRemarkNames(), std::nullopt);
    EXPECT_THROW(LoadNameList(MasterTables::Accountant()), ClosedDataSetError);
    EXPECT_TRUE(presenter().failureReports().isEmpty());

    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    // BindNameList differs: it clears the box and reports once.
    BindNameList(MasterTables::Accountant(), &combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(presenter().failureReports().size(), 1) << "the fill reports that it could not fill";

    makeReachable();
    // 王五 is still there, so the update and delete tried while unreachable changed nothing.
    EXPECT_EQ(names(MasterTables::Accountant()), QStringList{QStringLiteral("王五")});
}

INSTANTIATE_ON_BACKENDS(NameListHelperTest);

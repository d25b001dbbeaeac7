// A database of schema version 3 that already holds receipts, opened by this
// program: it takes the step that gives the statistics their own indexes,
// and the statistics over its receipts come out as they did before.

#include "TestSupport.h"
#include "stats/StatConditionSet.h"
#include "stats/StatQueries.h"
#include "stats/StatReceiptList.h"
#include "stats/StatResult.h"
#include "storage/DataSet.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Each test gets a fresh database file per backend that stops at schema version 3 and holds three
// receipts. The first query of the test opens the connection and so takes the upgrade step, which
// is why `SetUp` itself runs no statistics query.
class StatSchemaUpgradeTest : public ::testing::TestWithParam<Backend>
{
protected:
    // Sets the default locale to C once for the suite, so that anything formatted through the
    // default QLocale gives the same texts (such as "5.00" and "33.00") on every machine.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }
    void SetUp() override
    {
        // Only steps 1 to 3 are taken, so the file is left without the indexes and statistics that
        // the step under test adds.
        TakeSchemaSteps(settings, 1, 3);
        // R1 and R3 count; R2 is voided. One product written three ways, and
        // one at two prices.
        for (const char *statement : {
                 "insert into tb_User (UserName, RealName, PWD, Power, Status) values ('alice', '张三', '', "
                 "'普通用户', '有效')",
                 "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, TotalMoneyBig, CreateUser, "
                 "Status) values ('R1', '2015-04-01 10:00:00', '甲公司', 25.00, '', 'alice', '正常')",
                 "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, TotalMoneyBig, CreateUser, "
                 "Status) values ('R2', '2015-04-02 11:00:00', '甲公司', 15.00, '', 'alice', '作废')",
                 "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, TotalMoneyBig, CreateUser, "
                 "Status) values ('R3', '2015-04-03 12:00:00', '乙公司', 8.00, '', 'ghost', '正常')",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R1', 'Widget', '件', 5.00, 2, 10.00)",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R1', 'WIDGET', '件', 5.00, 1, 5.00)",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R1', '笔', '支', 2.50, 4, 10.00)",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R2', 'widget', '件', 5.00, 3, 15.00)",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R3', '笔', '支', 2.50, 2, 5.00)",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, ProUnit, Price, Num, SubTotal) values "
                 "('R3', '笔', '支', 3.00, 1, 3.00)",
             })
            ExecAdmin(settings, QString::fromUtf8(statement));
        // Saving must succeed; the ASSERT ends this test here if it fails.
        ASSERT_TRUE(settings.save());
    }

    // The names of the receipt tables' indexes, in lower case.
    QStringList receiptIndexes() const
    {
        // SQLite: automatically made indexes have a null `sql`, so the filter leaves only created
        // ones. PostgreSQL: the table names are written in lower case as `pg_indexes` stores
        // unquoted names, and primary-key indexes ending in "pkey" are left out. Lower-casing and
        // sorting the names lets both backends compare against one list.
        const SqlText sql =
            GetParam() == Backend::Sqlite
                ? SqlText().line(" select name from sqlite_master where type = 'index' and sql is not null and "
                                 "tbl_name in ('tb_ReceiptMain', 'tb_ReceiptDetail')")
                : SqlText().line(" select indexname from pg_indexes where tablename in ('tb_receiptmain', "
                                 "'tb_receiptdetail') and indexname not like '%pkey'");
        const DataSet found = Database::Query(sql);
        QStringList names;
        for (int i = 0; i < found.recordCount(); ++i)
            names.append(found.value(i, 0).toString().toLower());
        names.sort();
        return names;
    }

    ProgramFolder folder;
    BareDatabase database{GetParam(), QStringLiteral("v3.db")};
    // Members are initialised in declaration order, so this reference must stay declared after
    // `database`.
    const ConnectionSettings &settings = database.settings();
};

// Every condition is unchecked except the receipt date, and April 2015 holds all three receipts.
// `voided` decides whether R2 takes part.
StatConditionSet onlyDates(bool voided)
{
    StatConditionSet set;
    for (StatCondition condition : AllStatConditions)
        set.setChecked(condition, condition == StatCondition::ReceiptDate);
    set.setDates(QDate(2015, 4, 1), QDate(2015, 4, 30));
    set.setIncludeVoided(voided);
    return set;
}

// The rows without their running numbers, in the order of their texts.
QList<QStringList> sorted(const StatResult &result)
{
    // `mid(1)` drops the running number, and the sort makes the comparison independent of the
    // order the query returns rows in.
    QList<QStringList> rows;
    for (const QStringList &row : result.rows)
        rows.append(row.mid(1));
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_P(StatSchemaUpgradeTest, IndexesOfTheStatisticsAreAddedAndTheResultsStayAsTheyWere)
{
    // The first statement opens the connection, which takes the step.
    EXPECT_EQ(Database::Query(SqlText().line(" select max(Version) from tb_SchemaVersion")).value(0, 0).toInt(),
              Schema::CurrentVersion);
    // After the step the receipt tables hold exactly these three created indexes.
    EXPECT_EQ(receiptIndexes(),
              (QStringList{"ix_receiptdetail_sales", "ix_receiptmain_datestatus", "ux_receiptmain_receiptno"}));
    // On PostgreSQL the step also creates one extended statistics object, found by its name.
    if (GetParam() == Backend::Pgsql)
        EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from pg_statistic_ext where stxname = "
                                                 "'st_receiptdetail_sales'"))
                      .value(0, 0)
                      .toInt(),
                  1);

    // Sales: the three ways of writing Widget make one row, showing one of them.
    for (const bool voided : {false, true}) {
        SCOPED_TRACE(voided ? "with voided" : "without voided");
        QList<QStringList> sales =
            sorted(StatResults::Sales(Database::Query(StatQueries::SaleStatistics(onlyDates(voided)))));
        // Voided rows carry this mark after the product name.
        const QString mark = QStringLiteral("（作废）");
        for (QStringList &row : sales) {
            // The query may show any spelling that feeds the Widget row. Each accepted spelling is
            // checked, then the row is rewritten to "Widget" so it compares against a fixed list.
            const bool voidedRow = row.at(0).endsWith(mark);
            const QString name = voidedRow ? row.at(0).chopped(mark.size()) : row.at(0);
            if (name.toLower() != "widget")
                continue;
            // R1 wrote it two ways, the voided R2 one.
            const QStringList written = voidedRow ? QStringList{"widget"} : QStringList{"Widget", "WIDGET"};
            EXPECT_TRUE(written.contains(name)) << name.toStdString();
            row[0] = QStringLiteral("Widget") + (voidedRow ? mark : QString());
        }
        std::sort(sales.begin(), sales.end());
        // Worked out from `SetUp`: Widget is 2 + 1 = 3 at 5.00, giving 15.00. 笔 at 2.50 is 4 (R1)
        // + 2 (R3) = 6, giving 15.00. 笔 at 3.00 from R3 stays a separate row because its price
        // differs.
        QList<QStringList> expected{{"Widget", QStringLiteral("件"), "3", "5.00", "15.00"},
                                    {QStringLiteral("笔"), QStringLiteral("支"), "1", "3.00", "3.00"},
                                    {QStringLiteral("笔"), QStringLiteral("支"), "6", "2.50", "15.00"}};
        // With voided receipts included, R2's 3 widgets form their own marked row instead of
        // merging into the counted one.
        if (voided)
            expected.append({QStringLiteral("Widget（作废）"), QStringLiteral("件"), "3", "5.00", "15.00"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sales, expected);
    }

    // Receipts: the list, its totals and its first page.
    const StatConditionSet withVoided = onlyDates(true);
    // All three receipts are listed, but the sales total is 25.00 (R1) + 8.00 (R3) = 33.00. The
    // voided R2 is named in the parenthesis and not summed.
    const StatResult whole = StatResults::Receipts(Database::Query(StatQueries::ReceiptStatistics(withVoided)));
    ASSERT_EQ(whole.count, 3);
    EXPECT_EQ(whole.caption(),
              QStringLiteral("统计结果 - 记录总数: 3    销售总额: 33.00    （其中作废 1 条，未计入销售总额）"));
    // The totals-only query must give the same caption as the full list.
    EXPECT_EQ(StatResults::ReceiptTotals(Database::Query(StatQueries::ReceiptTotals(withVoided))).caption(),
              whole.caption());
    // Without voided receipts only R1 and R3 remain, so there are 2 rows. `cell` takes the column
    // first: column 1 of row 1 is R3's number, and column 9 is its creator "ghost", who has no
    // `tb_User` row and is expected as stored.
    PagedRows pages(StatReceiptList::Pages(onlyDates(false)));
    pages.open();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.cell(1, 1), "R3");
    EXPECT_EQ(pages.cell(9, 1), "ghost");

    // A range without receipts: nothing listed, nothing summed.
    StatConditionSet empty = onlyDates(true);
    // January 2016 holds no receipt, so the caption shows 0.00 and has no voided parenthesis.
    empty.setDates(QDate(2016, 1, 1), QDate(2016, 1, 31));
    EXPECT_EQ(StatResults::Sales(Database::Query(StatQueries::SaleStatistics(empty))).count, 0);
    EXPECT_EQ(StatResults::ReceiptTotals(Database::Query(StatQueries::ReceiptTotals(empty))).caption(),
              QStringLiteral("统计结果 - 记录总数: 0    销售总额: 0.00"));
}

// Runs the fixture's tests once on each backend.
INSTANTIATE_ON_BACKENDS(StatSchemaUpgradeTest);

} // namespace

// The condition set: remembered switches shared by both windows, the date
// range a window opens with, and the condition line of the statements.

#include "stats/StatConditionSet.h"
#include "TestSupport.h"
#include "stats/StatQueries.h"
#include "stats/StatReceiptList.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/SqlDialect.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace TestSupport;

// The six first conditions start switched on; those added later start off,
// so that an office's first run after an update is not empty.
TEST(StatConditionSetTest, SwitchesDefaultOnAndAreSharedThroughTheirKeys)
{
    // Kept alive for the whole test, because its configFile() is read back at the end to check
    // what storeSwitch wrote.
    ProgramFolder folder;
    StatConditionSet first;
    // Nothing has been stored yet, so every switch read here takes its default, which the loop
    // below checks.
    first.loadSwitches();
    for (StatCondition c : AllStatConditions) {
        // Only CreateUser and Product are expected to start off; every other condition is expected
        // to start on.
        const bool later = c == StatCondition::CreateUser || c == StatCondition::Product;
        // The message names the stored key, so a failure points at the switch whose default
        // changed.
        EXPECT_EQ(first.isChecked(c), !later) << StatConditions::Key(c).toStdString();
    }
    // CreateUser is turned on and stored to check that a stored value overrides a default of off.
    first.setChecked(StatCondition::CreateUser, true);
    // Each switch is stored on its own, and the returned flag must report success before the
    // second set reads it back.
    ASSERT_TRUE(first.storeSwitch(StatCondition::CreateUser));

    // Two switches that default to on are stored as off, to check that a stored off overrides a
    // default of on.
    first.setChecked(StatCondition::Accountant, false);
    ASSERT_TRUE(first.storeSwitch(StatCondition::Accountant));
    first.setChecked(StatCondition::ReceiptDate, false);
    ASSERT_TRUE(first.storeSwitch(StatCondition::ReceiptDate));

    StatConditionSet second; // the other window, shown later
    // Reads the same store the first set wrote. Switches never stored keep their defaults.
    second.loadSwitches();
    EXPECT_FALSE(second.isChecked(StatCondition::Accountant));
    EXPECT_FALSE(second.isChecked(StatCondition::ReceiptDate));
    // Payee was never stored, so it keeps its default of on.
    EXPECT_TRUE(second.isChecked(StatCondition::Payee));
    EXPECT_TRUE(second.isChecked(StatCondition::CreateUser));
    // Product was never stored either, so it keeps its default of off even though CreateUser, also
    // off by default, was stored as on.
    EXPECT_FALSE(second.isChecked(StatCondition::Product));

    // Checks the file itself: the Accountant switch is written under the key StatAccount, and
    // values are written as 0 or 1, so renaming a key would lose settings already saved in it.
    QFile file(folder.configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains("StatAccount=0")) << content.toStdString();
    EXPECT_TRUE(content.contains("StatReceiptDate=0")) << content.toStdString();
    EXPECT_TRUE(content.contains("StatCreateUser=1")) << content.toStdString();
}

// The start is one calendar month back and is clamped to the shorter month: 31 March 2016 gives 29
// February 2016, 31 March 2015 gives 28 February 2015, and 15 January 2015 gives 15 December 2014.
TEST(StatConditionSetTest, DatesStartAMonthBeforeToday)
{
    struct Case {
        QDate today, from;
    } cases[] = {
        {QDate(2015, 4, 20), QDate(2015, 3, 20)},
        {QDate(2016, 3, 31), QDate(2016, 2, 29)},
        {QDate(2015, 3, 31), QDate(2015, 2, 28)},
        {QDate(2015, 1, 15), QDate(2014, 12, 15)},
    };
    for (const Case &c : cases) {
        StatConditionSet set;
        // Today is passed in rather than read from the clock, so each case is fixed. The end of
        // the range is always today.
        set.resetDates(c.today);
        EXPECT_EQ(set.from(), c.from) << c.today.toString().toStdString();
        EXPECT_EQ(set.to(), c.today);
    }
}

TEST(StatConditionSetTest, ValuesLoseSurroundingBlanksAndControlCharacters)
{
    // Blanks, tabs and line breaks are stripped from both ends.
    EXPECT_EQ(StatConditionSet::TrimmedValue(" \t R1 \r\n"), "R1");
    // A blank inside the value is kept; only the ends are trimmed.
    EXPECT_EQ(StatConditionSet::TrimmedValue(QStringLiteral("甲 公司")), QStringLiteral("甲 公司"));
    // Control characters at either end (code 1 and 0x1f here) are removed as well as blanks.
    EXPECT_EQ(StatConditionSet::TrimmedValue(QString(QChar(1)) + "x" + QChar(0x1f)), "x");
    // A value made only of blanks becomes empty.
    EXPECT_EQ(StatConditionSet::TrimmedValue("   "), "");
}

TEST(StatConditionSetTest, StatementsKeepTheirLinesAndBindEveryValue)
{
    StatConditionSet set;
    // With every switch off, only the voided-status condition is left in the statement.
    for (StatCondition c : AllStatConditions)
        set.setChecked(c, false);
    const SqlText none = StatQueries::SaleStatistics(set);
    // The lines summed as written first (the current kind's exact key), then
    // those sums per product case aside.
    const SqlDialect &dialect = Database::CurrentDialect();
    // The inner select groups by the dialect's exact text key, so lines written the same way are
    // summed first. The outer select then merges those sums by Lower(), so letter case makes no
    // new row.
    EXPECT_EQ(none.text(),
              QStringLiteral(" select min(Product) as Product, min(ProUnit) as ProUnit, Price,  \r\n"
                             " sum(TotalNum) as TotalNum,  sum(SubTotal) as SubTotal, Status \r\n"
                             " from (select d.Product as Product, d.ProUnit as ProUnit, d.Price as Price, \r\n"
                             " sum(d.Num) as TotalNum, sum(d.SubTotal) as SubTotal, m.Status as Status \r\n"
                             " from tb_ReceiptMain as m, tb_ReceiptDetail as d \r\n"
                             " where m.ReceiptNO = d.ReceiptNO \r\n"
                             " and m.Status <> ?\r\n"
                             " group by ")
                  + dialect.exactTextKey("d.Product") + ", " + dialect.exactTextKey("d.ProUnit")
                  + QStringLiteral(", d.Price, m.Status) s \r\n"
                                   " group by Lower(Product), Lower(ProUnit), Price, Status  \r\n"));
    // The voided status text is bound as a value rather than written into the statement.
    EXPECT_EQ(none.values(), QList<QVariant>{QStringLiteral("作废")}) << "voided receipts are left out";
    set.setIncludeVoided(true);
    // Bringing voided receipts in removes the status condition, so nothing is bound.
    EXPECT_TRUE(StatQueries::SaleStatistics(set).values().isEmpty());
    // Restored so the statements checked below exclude voided receipts again.
    set.setIncludeVoided(false);

    for (StatCondition c : AllStatConditions)
        set.setChecked(c, true);
    set.setDates(QDate(2015, 4, 1), QDate(2015, 4, 20));
    // The quote and the blanks test trimming and binding: the value is bound trimmed as "NO'1" and
    // never enters the statement text.
    set.setText(StatCondition::ReceiptNO, " NO'1 ");
    set.setText(StatCondition::PayUnit, "U");
    set.setText(StatCondition::PayType, "T");
    set.setText(StatCondition::Accountant, "A");
    set.setText(StatCondition::Payee, "P");
    set.setText(StatCondition::CreateUser, " Alice ");
    // Traced through the binding: " 50%_x " is trimmed to "50%_x", each % and _ gets the escape
    // character '!', and the result is wrapped in % for a contains match, giving "%50!%!_x%".
    set.setText(StatCondition::Product, " 50%_x ");
    const SqlText all = StatQueries::ReceiptStatistics(set);
    ASSERT_EQ(all.lines().size(), 5);
    EXPECT_EQ(all.lines().at(4), " order by a.ReceiptDate, a.ReceiptNO, a.ID")
        << "the date, then the number; every receipt listed has a date";
    // Every text condition compares Lower() on both sides. The creator column is qualified with a.
    // because the statement also touches other tables.
    EXPECT_EQ(all.lines().at(3), " and (ReceiptDate between ? and ?) and Lower(ReceiptNO) = Lower(?)"
                                 " and Lower(PayUnit) = Lower(?) and Lower(PayType) = Lower(?)"
                                 " and Lower(Accountant) = Lower(?) and Lower(Payee) = Lower(?)"
                                 " and Lower(a.CreateUser) = Lower(?)"
                                 " and a.Status <> ?")
        << "the receipt statistics have no product condition";
    // Values are bound in the order the conditions appear. The start date is bound at 00:00:00 and
    // the end date at 23:59:59, so both end days count in full.
    EXPECT_EQ(all.values(), (QList<QVariant>{QDateTime(QDate(2015, 4, 1), QTime(0, 0, 0)),
                                             QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)), "NO'1", "U", "T", "A",
                                             "P", "Alice", QStringLiteral("作废")}));
    const SqlText sales = StatQueries::SaleStatistics(set);
    EXPECT_TRUE(sales.lines().at(6).contains(" and Lower(m.ReceiptNO) = Lower(?)"));
    EXPECT_TRUE(sales.lines().at(6).endsWith(" and Lower(m.CreateUser) = Lower(?)"
                                             " and Lower(d.Product) like Lower(?) escape '!' and m.Status <> ?"));
    // The first seven values are the dates and the five receipt texts, so the creator, the product
    // pattern and the voided status follow them.
    EXPECT_EQ(sales.values().mid(7), (QList<QVariant>{"Alice", "%50!%!_x%", QStringLiteral("作废")}));

    // The totals and the list read a page at a time bind the same
    // conditions, in the same lines.
    const SqlText totals = StatQueries::ReceiptTotals(set);
    // The voided status is bound here too, never written into the text.
    EXPECT_FALSE(totals.text().contains(QStringLiteral("作废")));
    // The first two bound values belong to the totals statement's own lines. From the third on,
    // the values match the receipt statement's values one for one.
    EXPECT_EQ(totals.values().mid(2), all.values());
    EXPECT_EQ(totals.lines().last(), all.lines().at(3));
    const PagedRows::Definition pages = StatReceiptList::Pages(set);
    // Both the page query and its count query must bind the same values and end with the same
    // condition line, or the row count and the rows could disagree.
    for (const SqlText &from : {pages.from, pages.countFrom}) {
        EXPECT_EQ(from.values(), all.values());
        EXPECT_EQ(from.lines().last(), all.lines().at(3));
    }
    EXPECT_FALSE(pages.countFrom.text().contains("tb_User")) << "counted without the creators' join";
}

/*
 * Tests ReceiptGaps in two layers. Compute is fed number shapes, stored numbers and deletion rows
 * directly, and its entries are compared as "number|kind|note" lines. Find runs against a real
 * database, seeded through the fixture, in which a ReceiptStore deletes and voids receipts.
 * Numbers and Voided build the stored-number input, and Lines turns results into comparable text.
 * SettingsShape is checked against the numbering settings written by setNumbering.
 */
#include "receipts/ReceiptGaps.h"
#include "ReceiptFixture.h"
#include "receipts/ReceiptStore.h"
#include "storage/AuditLog.h"

#include <gtest/gtest.h>

using ReceiptGaps::Deletion;
using ReceiptGaps::Entry;
using ReceiptGaps::NumberShape;
using ReceiptGaps::StoredNumber;

namespace {

// "number|kind|note" per entry, so that a table reads like the window's list.
QStringList Lines(const QList<Entry> &entries)
{
    QStringList out;
    for (const Entry &e : entries)
        out.append(e.number + u'|' + ReceiptGaps::KindText(e.kind) + u'|' + e.note);
    return out;
}

QList<StoredNumber> Numbers(const QStringList &numbers)
{
    QList<StoredNumber> out;
    // Not voided, with no reason.
    for (const QString &n : numbers)
        out.append({n, false, QString()});
    return out;
}

StoredNumber Voided(const QString &number, const QString &reason)
{
    return {number, true, reason};
}

// One Compute call: the shape, the stored numbers, the deletion rows (number, account, time) and
// the expected lines in order.
struct GapCase {
    const char *name;
    NumberShape shape;
    QList<StoredNumber> stored;
    QList<Deletion> deletions;
    QStringList expected;
};

TEST(ReceiptGaps, ListsTheMissingAndVoidedNumbersOfOnePrefix)
{
    const NumberShape plainA{QStringLiteral("A"), false};
    const NumberShape datedA{QStringLiteral("A"), true};
    // Traces: A0000005, A0000001, A0000002 under plain A give A0000003 and A0000004, so input
    // order does not matter and the seven digits keep their zeros. Under the dated shape the six
    // digits after the prefix are a date and the counter runs per day: A1504200000001 and
    // A1504200000003 leave A1504200000002, while A1504200000009 followed by A1504210000001 leaves
    // nothing. A9 and A12 give A10 and A11; A0998 and A1001 give A0999 and A1000.
    const GapCase cases[] = {
        {"plain counter of 7 digits keeps its zeros",
         plainA,
         Numbers({"A0000005", "A0000001", "A0000002"}),
         {},
         {"A0000003|缺号|无记录", "A0000004|缺号|无记录"}},
        {"no gap, nothing listed", plainA, Numbers({"A0000001", "A0000002", "A0000003"}), {}, {}},
        {"a single number has no gap", plainA, Numbers({"A0000007"}), {}, {}},
        {"date part: each day counts on its own",
         datedA,
         Numbers({"A1504200000001", "A1504200000003", "A1504210000001", "A1504210000002", "A1504200000005"}),
         {},
         {"A1504200000002|缺号|无记录", "A1504200000004|缺号|无记录"}},
        {"date part: the last of one day and the first of the next leave no gap",
         datedA,
         Numbers({"A1504200000009", "A1504210000001"}),
         {},
         {}},
        {"date part: days in date order, 29 February of a leap year",
         datedA,
         Numbers({"A1603010000003", "A1603010000001", "A1602290000002", "A1602290000004"}),
         {},
         {"A1602290000003|缺号|无记录", "A1603010000002|缺号|无记录"}},
        {"deleted numbers name the account and time of the latest deletion",
         plainA,
         Numbers({"A0000001", "A0000004"}),
         {{"A0000002", "admin", "2015-04-20 10:11:12.345"},
          {"A0000002", "wangli", "2015-04-21 08:00:00.000"},
          {"A0000009", "admin", "2015-04-21 09:00:00.000"}},
         {"A0000002|缺号|删除：wangli 2015-04-21 08:00:00", "A0000003|缺号|无记录"}},
        {"a deleted number stored again is no gap",
         plainA,
         Numbers({"A0000001", "A0000002", "A0000003"}),
         {{"A0000002", "admin", "2015-04-20 10:11:12.345"}},
         {}},
        {"deletions match case aside and are listed as the log names them",
         plainA,
         Numbers({"A0000001", "A0000003"}),
         {{"a0000002", "admin", "2015-04-20 10:11:12.345"}},
         {"a0000002|缺号|删除：admin 2015-04-20 10:11:12"}},
        {"voided numbers count as stored and are listed with their reason",
         plainA,
         {Voided("A0000001", "金额写错"), {"A0000002", false, ""}, Voided("A0000004", "客户退款")},
         {},
         {"A0000001|作废|金额写错", "A0000003|缺号|无记录", "A0000004|作废|客户退款"}},
        {"numbers of another prefix are left out",
         plainA,
         Numbers({"A0000001", "B0000002", "AB0000003", "XA0000003", "A0000004"}),
         {{"B0000003", "admin", "2015-04-20 10:11:12.345"}},
         {"A0000002|缺号|无记录", "A0000003|缺号|无记录"}},
        {"the prefix matches case aside; missing numbers follow the number below",
         plainA,
         Numbers({"a0000001", "A0000003"}),
         {},
         {"a0000002|缺号|无记录"}},
        {"numbers that do not parse are left out",
         plainA,
         Numbers({"A0000001", "A", "A00000x3", "A-0000003", "A 0000003", QStringLiteral("A０００００03"), "A0000003"}),
         {},
         {"A0000002|缺号|无记录"}},
        {"date part: a number without a valid date part is left out",
         datedA,
         Numbers({"A1504200000001", "A1513200000002", "A150420", "A0000005", "A1504200000003"}),
         {},
         {"A1504200000002|缺号|无记录"}},
        {"a counter that outgrows its width",
         plainA,
         Numbers({"A9", "A12"}),
         {},
         {"A10|缺号|无记录", "A11|缺号|无记录"}},
        {"missing numbers keep the width of the number below",
         plainA,
         Numbers({"A0998", "A1001"}),
         {},
         {"A0999|缺号|无记录", "A1000|缺号|无记录"}},
        {"empty prefix with the date part",
         {QString(), true},
         Numbers({"1504200000001", "1504200000003", "A1504200000002"}),
         {},
         {"1504200000002|缺号|无记录"}},
        {"a prefix of Chinese and full-width letters",
         {QStringLiteral("收据Ａ－"), false},
         Numbers(
             {QStringLiteral("收据Ａ－0000001"), QStringLiteral("收据Ａ－0000003"), QStringLiteral("收据A-0000002")}),
         {},
         {QStringLiteral("收据Ａ－0000002|缺号|无记录")}},
        {"a prefix that ends in digits",
         {QStringLiteral("NO2015-"), false},
         Numbers({"NO2015-001", "NO2015-003", "NO2014-002"}),
         {},
         {"NO2015-002|缺号|无记录"}},
        {"counters up to 18 digits; longer ones are left out",
         plainA,
         Numbers({"A100000000000000000", "A100000000000000002", "A1000000000000000000000"}),
         {},
         {"A100000000000000001|缺号|无记录"}},
    };
    for (const GapCase &c : cases) {
        // Each failure is tagged with its case name, and the loop runs every case.
        SCOPED_TRACE(c.name);
        // Of two deletions of A0000002, the later one (wangli, 21 April) names the gap, and the
        // note drops the milliseconds. A deletion of A0000009, above every stored number, adds
        // nothing. A deletion logged as a0000002 is listed under that spelling. Voided numbers are
        // listed with their reason, and numbers that fail to parse, such as A00000x3, neither fill
        // nor open a gap.
        EXPECT_EQ(Lines(ReceiptGaps::Compute(c.shape, c.stored, c.deletions)), c.expected);
    }
}

TEST(ReceiptGaps, LongRunsWithoutLogRowsAreOneEntry)
{
    const NumberShape shape{QStringLiteral("A"), false};
    const QList<Entry> ten = ReceiptGaps::Compute(shape, Numbers({"A0000001", "A0000012"}), {});
    // A0000001 and A0000012 leave A0000002 through A0000011, ten numbers, so this assertion holds
    // only if LongestListedRun is ten and each number is its own entry.
    ASSERT_EQ(ten.size(), ReceiptGaps::LongestListedRun) << "a run of exactly the limit is listed number by number";
    EXPECT_EQ(ten.constLast().number, "A0000011");

    // A start value typed with digits too many, and one deletion within the jump.
    const QList<Entry> jumped =
        ReceiptGaps::Compute(shape, Numbers({"A0000001", "A9000000"}), {{"A0000050", "admin", "2015-04-20 10:00:00"}});
    // The deletion at A0000050 splits the jump: 2 to 49 is 48 numbers, 50 stands alone with its
    // note, and 51 to 8999999 is 8999999 − 51 + 1 = 8999949. The last field is the entry's count.
    const QList<Entry> expected{
        {"A0000002～A0000049", ReceiptGaps::Kind::Missing, "无记录（连续 48 个）", 48},
        {"A0000050", ReceiptGaps::Kind::Missing, "删除：admin 2015-04-20 10:00:00", 1},
        {"A0000051～A8999999", ReceiptGaps::Kind::Missing, "无记录（连续 8999949 个）", 8999949},
    };
    EXPECT_EQ(jumped, expected);

    // The widest jump a counter can make is still one entry.
    const QList<Entry> widest = ReceiptGaps::Compute(shape, Numbers({"A0", "A999999999999999999"}), {});
    ASSERT_EQ(widest.size(), 1);
    // A0 and A999999999999999999 leave 999999999999999999 − 0 − 1 numbers between them, a count
    // that still fits in qint64.
    EXPECT_EQ(widest.at(0).count, Q_INT64_C(999999999999999998));
}

// Find reads the receipts of a range and the log of the database.
class ReceiptGapsFindTest : public ReceiptDatabaseTest
{
protected:
    static void store(const QString &number, const QDate &day)
    {
        // 23:59:59 puts each receipt at the last second of its day, so a range must take in the
        // whole of its end days.
        storeReceipt(sampleReceipt(number, 1, QDateTime(day, QTime(23, 59, 59))));
    }
};

TEST_P(ReceiptGapsFindTest, ChecksTheReceiptsOfTheRangeAgainstTheLog)
{
    const QDate day(2015, 4, 20);
    // a0000008 is taken under prefix A because the prefix matches case aside.
    for (const char *number : {"A0000001", "A0000002", "A0000003", "A0000004", "A0000006", "a0000008"})
        store(QString::fromLatin1(number), day);
    // Outside the range: neither fills a gap nor makes one.
    store(QStringLiteral("A0000005"), day.addDays(1));
    // Thirty days back is one day before the searched range, which starts at day − 29.
    store(QStringLiteral("A0000010"), day.addDays(-30));
    // Another prefix, and one that only contains it.
    store(QStringLiteral("B0000005"), day);
    store(QStringLiteral("XA0000005"), day);
    ReceiptStore receipts;
    // remove leaves a deletion row for the logged-in admin; voidReceipt keeps the receipt stored
    // with its reason.
    receipts.remove(QStringLiteral("A0000002"));
    receipts.voidReceipt(QStringLiteral("A0000004"), QStringLiteral("金额写错"));

    // Within the range the counters run from 1 to 8. A0000002 is deleted, A0000004 voided,
    // A0000005 missing because its receipt lies on the next day, and A0000007 never stored.
    // A0000010, B0000005 and XA0000005 play no part, which gives four lines.
    const QStringList lines = Lines(ReceiptGaps::Find(day.addDays(-29), day, NumberShape{QStringLiteral("A"), false}));
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    // The log's time is the database's own.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("A0000002|缺号|删除：admin "))) << lines.at(0).toStdString();
    EXPECT_EQ(lines.mid(1), (QStringList{"A0000004|作废|金额写错", "A0000005|缺号|无记录", "A0000007|缺号|无记录"}));
    // The next day alone holds only A0000005, a single number, so nothing is listed.
    EXPECT_TRUE(ReceiptGaps::Find(day.addDays(1), day.addDays(1), {QStringLiteral("A"), false}).isEmpty());
}

TEST_P(ReceiptGapsFindTest, TheSettingsGiveTheShape)
{
    // "-1" in ReceiptNOPreDate proposes a date part, and "0" proposes none.
    setNumbering(QStringLiteral("NO-"), QStringLiteral("-1"), QStringLiteral("0000001"));
    EXPECT_EQ(ReceiptGaps::SettingsShape().prefix, "NO-");
    EXPECT_TRUE(ReceiptGaps::SettingsShape().datePart);
    setNumbering(QString(), QStringLiteral("0"), QStringLiteral("0000001"));
    EXPECT_EQ(ReceiptGaps::SettingsShape().prefix, "");
    EXPECT_FALSE(ReceiptGaps::SettingsShape().datePart);
    setNumbering(QStringLiteral("A"), QStringLiteral("vielleicht"), QStringLiteral("0000001"));
    EXPECT_FALSE(ReceiptGaps::SettingsShape().datePart) << "an unreadable setting proposes no date part";
}

INSTANTIATE_ON_BACKENDS(ReceiptGapsFindTest);

} // namespace

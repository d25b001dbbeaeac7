/*
 * Tests the receipt-number gap check in two layers. ReceiptNumberGaps::Find and
 * ReceiptGapsModel::EntriesOf run on hand-built receipts and deletion rows, with no database.
 * ReceiptGapsModel runs over receipts stored in the fixture's database, with the numbering read
 * from the settings file. Find compares the counters of the numbers that fit a prefix pattern and
 * takes deletions from the log. EntriesOf turns the report into lines of number, kind and note,
 * and runs longer than ten numbers collapse into one counted line. The model reads its settings in
 * prepare and refuses to run for a non-administrator.
 */
#include "audit/ReceiptGapsModel.h"
#include "AuditFixture.h"
#include "RecordingPresenter.h"
#include "core/LoginState.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <gtest/gtest.h>

namespace {

using Kind = MessagePresenter::Kind;

ReceiptListRow Receipt(const QString &number, const QString &voidReason = QString())
{
    ReceiptListRow row;
    row.receiptNO = number;
    // Any non-empty void reason marks the receipt voided; an empty reason leaves it normal.
    row.status = voidReason.isEmpty() ? QStringLiteral("正常") : QStringLiteral("作废");
    row.voidReason = voidReason;
    return row;
}

QList<ReceiptListRow> Receipts(const QStringList &numbers)
{
    QList<ReceiptListRow> out;
    for (const QString &n : numbers)
        out.append(Receipt(n));
    return out;
}

// Only action, number, user and time are set, which is all these cases give the gap check.
AuditLog::Row Deleted(const QString &number, const QString &user, const QString &time)
{
    AuditLog::Row row;
    row.action = AuditLog::Action::ReceiptDeleted();
    row.receiptNO = number;
    row.userName = user;
    row.logTime = time;
    return row;
}

// "number|kind|note" per line, as the window lists them.
QStringList Lines(const QList<ReceiptGapsModel::Entry> &entries)
{
    QStringList out;
    for (const ReceiptGapsModel::Entry &e : entries)
        out.append(e.number + u'|' + ReceiptGapsModel::KindText(e.kind) + u'|' + e.note);
    return out;
}

struct LineCase {
    const char *name;
    ReceiptNumberGaps::Pattern pattern;
    QList<ReceiptListRow> receipts;
    QList<AuditLog::Row> log;
    QStringList expected;
};

// A plain TEST with no fixture: Find is handed its lists directly, so no backend is needed.
TEST(ReceiptGapsLines, EveryMissingAndVoidedNumberInCounterOrder)
{
    const ReceiptNumberGaps::Pattern plainA{QStringLiteral("A"), false};
    const ReceiptNumberGaps::Pattern datedA{QStringLiteral("A"), true};
    // Worked cases: counters 5, 1 and 2 leave 3 and 4, padded back to seven digits. The deletion
    // "a0000002" matches A0000002 without regard to case, and both deletions appear in the note in
    // log order. The counter width can grow: A0998 to A1001 gives A0999 and A1000. A run of ten
    // (A02 to A11) is listed number by number, while a run of 48 becomes one line with its count.
    // The known deletion A0000050 splits the jump into three lines.
    const LineCase cases[] = {
        {"a counter of 7 digits keeps its zeros",
         plainA,
         Receipts({"A0000005", "A0000001", "A0000002"}),
         {},
         {"A0000003|缺号|无记录", "A0000004|缺号|无记录"}},
        {"nothing missing", plainA, Receipts({"A0000001", "A0000002"}), {}, {}},
        {"date part: the counter runs on across days, so the day of a number never stored is unknown",
         datedA,
         Receipts({"A1504200000001", "A1504200000002", "A1504210000004", "A1504210000005"}),
         {},
         {QStringLiteral("A（日期）0000003|缺号|无记录")}},
        {"date part: a deleted number is named as the log names it",
         datedA,
         Receipts({"A1504200000001", "A1504210000003"}),
         {Deleted("A1504200000002", "admin", "2015-04-20 10:11:12.345")},
         {QStringLiteral("A1504200000002|缺号|删除：admin 2015-04-20 10:11:12")}},
        {"every deletion of a number, the latest naming it",
         plainA,
         Receipts({"A0000001", "A0000003"}),
         {Deleted("a0000002", "boss", "2015-04-20 10:00:00.000"),
          Deleted("A0000002", "admin", "2015-04-21 08:00:00.000")},
         {QStringLiteral("A0000002|缺号|删除：boss 2015-04-20 10:00:00；删除：admin 2015-04-21 08:00:00")}},
        {"voided numbers count as stored and stand in counter order with their reason",
         plainA,
         {Receipt("A0000004", "客户退款"), Receipt("A0000002"), Receipt("A0000001", "金额写错")},
         {},
         {"A0000001|作废|金额写错", "A0000003|缺号|无记录", "A0000004|作废|客户退款"}},
        {"numbers of another prefix or another make are left out",
         plainA,
         Receipts({"A0000001", "B0000002", "AB0000003", "A00000x3", QStringLiteral("A０００００03"), "A0000004"}),
         {Deleted("B0000003", "admin", "2015-04-20 10:11:12.345")},
         {"A0000002|缺号|无记录", "A0000003|缺号|无记录"}},
        {"a prefix of Chinese and full-width letters",
         {QStringLiteral("收据Ａ－"), false},
         Receipts({QStringLiteral("收据Ａ－0000001"), QStringLiteral("收据Ａ－0000003")}),
         {},
         {QStringLiteral("收据Ａ－0000002|缺号|无记录")}},
        {"a counter that outgrew its width",
         plainA,
         Receipts({"A0998", "A1001"}),
         {},
         {"A0999|缺号|无记录", "A1000|缺号|无记录"}},
        {"exactly the longest run listed is listed number by number",
         plainA,
         Receipts({"A01", "A12"}),
         {},
         {"A02|缺号|无记录", "A03|缺号|无记录", "A04|缺号|无记录", "A05|缺号|无记录", "A06|缺号|无记录",
          "A07|缺号|无记录", "A08|缺号|无记录", "A09|缺号|无记录", "A10|缺号|无记录", "A11|缺号|无记录"}},
        {"a counter that jumped is one line around what the log knows",
         plainA,
         Receipts({"A0000001", "A9000000"}),
         {Deleted("A0000050", "admin", "2015-04-20 10:00:00.000")},
         {QStringLiteral("A0000002～A0000049|缺号|无记录（连续 48 个）"),
          QStringLiteral("A0000050|缺号|删除：admin 2015-04-20 10:00:00"),
          QStringLiteral("A0000051～A8999999|缺号|无记录（连续 8999949 个）")}},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Find(c.receipts, c.log, c.pattern);
        EXPECT_EQ(Lines(ReceiptGapsModel::EntriesOf(report, c.pattern)), c.expected);
    }
    // The widest jump a counter can make is still one line that counts it.
    const ReceiptNumberGaps::Report widest =
        ReceiptNumberGaps::Find(Receipts({"A0", "A999999999999999999"}), {}, plainA);
    const QList<ReceiptGapsModel::Entry> lines = ReceiptGapsModel::EntriesOf(widest, plainA);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).count, Q_INT64_C(999999999999999998));
}

// The numbering settings prefix "A", date part off, and the receipts
// A0000001 to A0000030 of 20 April 2015 except A0000003 (its deletion by
// wangli is in the log), A0000005 and A0000010 to A0000025 (nothing logged);
// A0000004 is voided.
class ReceiptGapsModelTest : public AuditDatabaseTest
{
protected:
    void SetUp() override
    {
        AuditDatabaseTest::SetUp();
        // "0" leaves the date part off, as ShowingProposesTheNumberingSettingsAndAMonth checks.
        setNumbering(QStringLiteral("A"), QStringLiteral("0"));
        for (int n = 1; n <= 30; ++n)
            if (n != 3 && n != 5 && (n < 10 || n > 25))
                store(QStringLiteral("A%1").arg(n, 7, 10, QLatin1Char('0')), n == 4);
        appendAt(QStringLiteral("2015-04-20 11:00:00.000"), QStringLiteral("wangli"),
                 AuditLog::Action::ReceiptDeleted(), QStringLiteral("A0000003"));
        // prepare reads the numbering settings, so it has to come after setNumbering and after the
        // stored rows it will not need.
        model.prepare(clock.today());
    }
    static void setNumbering(const QString &prefix, const QString &preDate)
    {
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), prefix);
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), preDate);
    }
    static void store(const QString &number, bool voided)
    {
        Database::Exec(SqlText()
                           .line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney,"))
                           .line(QStringLiteral(" CreateUser, Status, VoidReason) values (?, ?, ?, ?, ?, ?)"),
                                 {number, QDateTime(QDate(2015, 4, 20), QTime(9, 0)), 12.5, QStringLiteral("admin"),
                                  voided ? QStringLiteral("作废") : QStringLiteral("正常"),
                                  voided ? QStringLiteral("金额写错") : QString()}));
    }

    ReceiptGapsModel model;
};

TEST_P(ReceiptGapsModelTest, ShowingProposesTheNumberingSettingsAndAMonth)
{
    EXPECT_EQ(model.from, QDate(2015, 3, 20));
    EXPECT_EQ(model.to, QDate(2015, 4, 20));
    EXPECT_EQ(model.prefix, "A");
    EXPECT_FALSE(model.datePart);
    // The model only picks up changed settings in prepare, so prepare is called again.
    setNumbering(QStringLiteral("NO-"), QStringLiteral("-1"));
    model.prepare(clock.today());
    EXPECT_EQ(model.prefix, "NO-");
    EXPECT_TRUE(model.datePart);
}

TEST_P(ReceiptGapsModelTest, ListsTheGapsWithWhatTheLogKnowsAndCountsThem)
{
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果"));
    model.prefix = QStringLiteral(" A\t"); // blanks around a typed prefix are no part of it
    // The prefix " A\t" still finds the stored A numbers, so run trims it before matching.
    ASSERT_TRUE(model.run());
    EXPECT_EQ(
        model.gridRows(),
        (QList<QStringList>{
            {"A0000003", QStringLiteral("缺号"), QStringLiteral("删除：wangli 2015-04-20 11:00:00")},
            {"A0000004", QStringLiteral("作废"), QStringLiteral("金额写错")},
            {"A0000005", QStringLiteral("缺号"), QStringLiteral("无记录")},
            {QStringLiteral("A0000010～A0000025"), QStringLiteral("缺号"), QStringLiteral("无记录（连续 16 个）")},
        }));
    // The 18 missing numbers are 3, 5 and the sixteen from 10 to 25; A0000004 is the one voided
    // number.
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果（缺号 18 个，作废 1 个）"));

    const ExportTable table = model.exportTable();
    EXPECT_EQ(table.title, QStringLiteral("断号检查"));
    EXPECT_EQ(table.rows.at(0),
              (QStringList{QStringLiteral("收据编号"), QStringLiteral("类别"), QStringLiteral("说明")}));
    EXPECT_EQ(table.rows.mid(1), model.gridRows());
    EXPECT_EQ(ReceiptGapsModel::ProposedExportName(clock.today()), QStringLiteral("断号检查(统计时间2015年04月20日)"));

    // Sorting column 1, the kind, ascending puts the voided entry last, and gridRows follows the
    // sorted entries.
    model.sortRows(1, Qt::AscendingOrder);
    EXPECT_EQ(model.entries().constLast().kind, ReceiptGapsModel::Entry::Kind::Voided);
    EXPECT_EQ(model.gridRows().constLast().at(0), "A0000004");

    // Nothing was stored on 21 April, yet the caption still gives counts, both zero.
    model.from = model.to = QDate(2015, 4, 21);
    ASSERT_TRUE(model.run());
    EXPECT_TRUE(model.gridRows().isEmpty());
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果（缺号 0 个，作废 0 个）"));
}

TEST_P(ReceiptGapsModelTest, OnlyAdministratorsCheck)
{
    ASSERT_TRUE(model.run());
    logInAs(QStringLiteral("zhangsan"), LoginState::OrdinaryPower());
    model.from = model.to = QDate(2015, 4, 21);
    // The refused run of a new range leaves the four entries of the earlier run.
    EXPECT_FALSE(model.run());
    EXPECT_EQ(model.entries().size(), 4) << "a refused check leaves the list as it was";
    // run is the only refused call here, so exactly one permission hint is expected.
    EXPECT_EQ(presenter().texts(Kind::Hint), QStringList{LoginState::PermissionSummary()});
}

INSTANTIATE_ON_BACKENDS(ReceiptGapsModelTest);

} // namespace

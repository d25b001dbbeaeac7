/*
 * Tests ReceiptNumberGaps in two steps. CounterOf splits one receipt number under a Pattern (a
 * prefix and an optional date part) into its counter value and digit width. Find builds a Report
 * from list rows and log rows. The report counts numbered and other receipts, keeps the lowest and
 * highest counter, lists gaps as first-to-last ranges with the deletion rows of their numbers, and
 * keeps voided receipts apart. Given a day span, it also reports deletions dated within that span
 * that lie beyond the stored numbers.
 */
#include "receipts/ReceiptNumberGaps.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using ReceiptNumberGaps::Pattern;

// An empty value means CounterOf must refuse the number; width is checked only when a value is
// expected.
struct CounterCase {
    const char *name;
    const char *number;
    Pattern pattern;
    std::optional<qint64> value;
    int width = 0;
};

class CounterOfTest : public ::testing::TestWithParam<CounterCase>
{
};

TEST_P(CounterOfTest, TakesTheCounterOfNumbersThePatternMakes)
{
    const auto counter = ReceiptNumberGaps::CounterOf(QString::fromUtf8(GetParam().number), GetParam().pattern);
    // Presence is compared first, so a refused number never reaches the dereference below.
    ASSERT_EQ(counter.has_value(), GetParam().value.has_value());
    if (counter) {
        EXPECT_EQ(counter->value, *GetParam().value);
        EXPECT_EQ(counter->width, GetParam().width);
    }
}

const Pattern A{QStringLiteral("A"), false};
const Pattern ADated{QStringLiteral("A"), true};

// Width counts every counter digit, leading zeros included: A0000004 gives 4 of width 7, and 0099
// with no prefix gives 99 of width 4. Eighteen digits are the most a counter takes, and nineteen
// are refused. Under the dated pattern the six date digits must form a real day, so 150230 is
// refused and 160229 is accepted.
const CounterCase CounterCases[] = {
    {"Plain", "A0000004", A, 4, 7},
    {"LetterCaseAside", "a0000004", A, 4, 7},
    {"Dated", "A1504200000004", ADated, 4, 7},
    {"LeapDay", "A1602290000001", ADated, 1, 7},
    {"NoSuchDay", "A1502300000004", ADated, std::nullopt},
    {"UndatedUnderADatedPattern", "A0000004", ADated, std::nullopt},
    {"DatePartOnly", "A150420", ADated, std::nullopt},
    {"OtherPrefix", "B0000004", A, std::nullopt},
    {"NoCounter", "A", A, std::nullopt},
    {"NotDigits", "A12X", A, std::nullopt},
    {"FullWidthDigits", "A１２", A, std::nullopt},
    {"NoPrefix", "0099", Pattern{}, 99, 4},
    {"LongestCounter", "A999999999999999999", A, 999999999999999999LL, 18},
    {"BeyondACounter", "A1000000000000000000", A, std::nullopt},
};

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Numbers, CounterOfTest, ::testing::ValuesIn(CounterCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The status defaults to the normal text; the voided one is passed explicitly.
ReceiptListRow receipt(const QString &number, const QString &status = QStringLiteral("正常"))
{
    ReceiptListRow row;
    row.receiptNO = number;
    row.status = status;
    return row;
}

AuditLog::Row logRow(const QString &action, const QString &number, const QString &user)
{
    AuditLog::Row row;
    row.action = action;
    row.receiptNO = number;
    row.userName = user;
    row.workstation = QStringLiteral("前台");
    // Every log row shares one time and workstation, so only action, number and user tell rows
    // apart.
    row.logTime = QStringLiteral("2015-04-21 08:00:00.000");
    return row;
}

TEST(ReceiptNumberGaps, ListsEveryMissingCounterWithWhatTheLogKnows)
{
    // 手写-1 does not parse under A, so it counts among others. The remaining six are numbered, and
    // A0000005's voided status keeps it out of the gaps.
    const QList<ReceiptListRow> receipts = {
        receipt("A0000009"), receipt("A0000001"), receipt("A0000002"), receipt("A0000005", QStringLiteral("作废")),
        receipt("A0000004"), receipt("A0000012"), receipt("手写-1"),
    };
    const QList<AuditLog::Row> log = {
        logRow(AuditLog::Action::ReceiptDeleted(), "A0000003", "admin"),
        logRow(AuditLog::Action::ReceiptCreated(), "A0000006", "clerk"), // created is no deletion
        logRow(AuditLog::Action::ReceiptDeleted(), "a0000007", "boss"),
        logRow(AuditLog::Action::ReceiptDeleted(), "A0000007", "admin"), // stored again, deleted again
        logRow(AuditLog::Action::ReceiptDeleted(), "A0000020", "admin"), // beyond the highest
    };
    const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Find(receipts, log, A);
    EXPECT_EQ(report.numbered, 6);
    EXPECT_EQ(report.others, 1);
    EXPECT_EQ(report.lowest, 1);
    EXPECT_EQ(report.highest, 12);
    // counterText pads to the width of the numbers read, here seven digits.
    EXPECT_EQ(report.counterText(3), "0000003");

    struct Expected {
        qint64 first, last;
        QStringList deletedBy;
    };
    // Stored counters 1, 2, 4, 5, 9 and 12 leave 3, 6, 7, 8, 10 and 11; 10 and 11 form one gap, so
    // five gaps hold six missing numbers. The created row for A0000006 is no deletion, both
    // spellings of A0000007 are kept in log order, and A0000020 lies above the highest counter and
    // is not reported.
    const QList<Expected> expected = {
        {3, 3, {"admin"}}, {6, 6, {}}, {7, 7, {"boss", "admin"}}, {8, 8, {}}, {10, 11, {}},
    };
    ASSERT_EQ(report.gaps.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const ReceiptNumberGaps::Gap &gap = report.gaps.at(i);
        EXPECT_EQ(gap.first, expected[i].first) << i;
        EXPECT_EQ(gap.last, expected[i].last) << i;
        QStringList by;
        for (const ReceiptNumberGaps::Deletion &d : gap.deletions)
            by.append(d.userName);
        EXPECT_EQ(by, expected[i].deletedBy) << i;
    }
    EXPECT_EQ(report.missing(), 6);
    ASSERT_EQ(report.voided.size(), 1);
    EXPECT_EQ(report.voided.first().receiptNO, "A0000005");
}

// The last (or first) receipt of a day deleted leaves no gap between the
// numbers still stored: the deletion row's own receipt date places it.
TEST(ReceiptNumberGaps, DeletedReceiptsOfTheDaysBeyondTheStoredNumbersAreReported)
{
    // The detail JSON carries the deleted receipt's own date, which places the deletion inside or
    // outside the span.
    const auto deletedOn = [](const char *number, const char *date) {
        AuditLog::Row row = logRow(AuditLog::Action::ReceiptDeleted(), number, "clerk");
        row.detail = QStringLiteral("{\"ReceiptNO\":\"%1\",\"ReceiptDate\":\"%2\"}").arg(number, date);
        return row;
    };
    const QList<AuditLog::Row> log = {
        deletedOn("A0000001", "2015-04-19 23:59:59"), // the day before: not of the range
        deletedOn("A0000002", "2015-04-20 00:00:00"), deletedOn("A0000006", "2015-04-20 23:59:59"),
        deletedOn("A0000007", "2015-04-21 00:00:00"), // the day after
    };
    const ReceiptRange::Span april20 = ReceiptRange::Days(QDate(2015, 4, 20), QDate(2015, 4, 20));
    struct Case {
        const char *name;
        QList<ReceiptListRow> receipts;
        QList<qint64> gaps;
    } cases[] = {
        {"some stored", {receipt("A0000003"), receipt("A0000005")}, {2, 4, 6}},
        {"every receipt of the day deleted", {}, {2, 6}},
    };
    // With A0000003 and A0000005 stored, A0000002 and A0000006 were deleted on 20 April and are
    // reported beyond the stored numbers, beside the gap at 4; A0000001 and A0000007 belong to
    // other days. With nothing stored, only those two deletions are reported, each as its own gap.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Find(c.receipts, log, A, april20);
        QList<qint64> firsts;
        for (const ReceiptNumberGaps::Gap &gap : report.gaps)
            firsts.append(gap.first);
        EXPECT_EQ(firsts, c.gaps);
        EXPECT_EQ(report.counterText(2), "0000002");
    }
    // Without the days, only what lies between the stored numbers.
    EXPECT_EQ(ReceiptNumberGaps::Find({receipt("A0000003"), receipt("A0000005")}, log, A).gaps.size(), 1);
}

TEST(ReceiptNumberGaps, NumbersOfOtherSettingsAreNoGaps)
{
    const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Find(
        {receipt("A1504200000001"), receipt("A1504210000002"), receipt("A0000099"), receipt("A1504220000004")}, {},
        ADated);
    // A0000099 has no date part, so it counts as other; the dated counters 1, 2 and 4 over three
    // days leave one gap at 3.
    EXPECT_EQ(report.numbered, 3);
    EXPECT_EQ(report.others, 1);
    ASSERT_EQ(report.gaps.size(), 1);
    EXPECT_EQ(report.gaps.first().first, 3);
    EXPECT_EQ(report.gaps.first().last, 3);
}

TEST(ReceiptNumberGaps, NoNumberedReceiptNoGap)
{
    // A receipt that does not parse leaves no lowest counter, so there is no range to check.
    const ReceiptNumberGaps::Report report = ReceiptNumberGaps::Find({receipt("手写-1")}, {}, A);
    EXPECT_EQ(report.numbered, 0);
    EXPECT_FALSE(report.lowest.has_value());
    EXPECT_TRUE(report.gaps.isEmpty());
}

} // namespace

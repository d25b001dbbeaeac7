/*
 * Covers three stages of a receipt draft: reading it from JSON, the draft's own refusal of values
 * the receipt window could never hold, and collect(), which turns an accepted draft into the
 * values to store. ReadDraft returns either a draft or a refusal text. refusal() returns an empty
 * string for an accepted draft. collect() shows any refusal through the recording presenter and
 * returns no value. The collect tests fix the clock and log a clerk in through AppContext for each
 * test, and undo both afterwards.
 */
#include "receipts/ReceiptDraft.h"
#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "receipts/ReceiptJson.h"

#include <gtest/gtest.h>

namespace {

// Quantity and price are passed as text, just as the window's grid holds them, so malformed input
// such as "abc" or "1,000" can be given. The other fields get fixed values and the last one is
// empty.
ReceiptDraft::Line line(const QString &num, const QString &price, const QString &product = QStringLiteral("产品"))
{
    return {product, QStringLiteral("个"), num, price, QString()};
}

// Every draft gets the same valid date and pay unit, so a case changes only its lines. The date
// lies inside the range the refusal checks accept.
ReceiptDraft draftOf(QList<ReceiptDraft::Line> lines)
{
    ReceiptDraft d;
    d.receiptDate = QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15));
    d.payUnit = QStringLiteral("光明公司");
    d.lines = std::move(lines);
    return d;
}

// ---- reading the JSON form ------------------------------------------------

struct JsonCase {
    const char *name;
    const char *json;
    const char *refusal; // contained in the refusal; empty: read
};

class ReadDraftTest : public ::testing::TestWithParam<JsonCase>
{
};

// An empty expected refusal means the JSON must become a draft with an empty refusal. Otherwise no
// draft may come back, and the refusal only has to contain the expected part, which names the
// field or line at fault.
TEST_P(ReadDraftTest, RefusesWhatCannotBeAReceiptAndNamesTheField)
{
    const ReceiptJson::DraftReading reading = ReceiptJson::ReadDraft(QByteArray(GetParam().json));
    const QString expected = QString::fromUtf8(GetParam().refusal);
    if (expected.isEmpty()) {
        EXPECT_TRUE(reading.draft.has_value()) << reading.refusal.toStdString();
        EXPECT_EQ(reading.refusal, QString());
    } else {
        EXPECT_FALSE(reading.draft.has_value());
        EXPECT_TRUE(reading.refusal.contains(expected)) << reading.refusal.toStdString();
    }
}

// These pieces are joined into each case's JSON by adjacent string-literal concatenation at
// compile time.
#define DATE "\"ReceiptDate\": \"2015-04-20 09:30:15\""
#define LINE "{\"Product\": \"笔\", \"Num\": \"1\", \"Price\": \"2\"}"

const JsonCase JsonCases[] = {
    {"Read", "{" DATE ", \"PayUnit\": \"光明\", \"Lines\": [" LINE "]}", ""},
    {"NoLinesYet", "{" DATE "}", ""},
    {"NullTextIsEmpty", "{" DATE ", \"Remark\": null, \"Lines\": [" LINE "]}", ""},
    {"Milliseconds", "{\"ReceiptDate\": \"2015-04-20 09:30:15.250\"}", ""},
    {"BlanksAroundTheDate", "{\"ReceiptDate\": \" 2015-04-20 09:30:15\\r\\n\"}", ""},
    {"NotJson", "{" DATE ",", "不是有效的 JSON"},
    {"Empty", "", "不是有效的 JSON"},
    {"Array", "[{" DATE "}]", "JSON 必须是一个对象"},
    {"NoDate", "{\"PayUnit\": \"光明\"}", "缺少 ReceiptDate"},
    {"BlankDate", "{\"ReceiptDate\": \"\u3000\"}", "ReceiptDate“\u3000”不是有效的日期时间"},
    {"NoSuchDay", "{\"ReceiptDate\": \"2015-02-30 10:00:00\"}", "ReceiptDate“2015-02-30 10:00:00”不是有效的日期时间"},
    {"UnpaddedDate", "{\"ReceiptDate\": \"2015-4-20 10:00:00\"}", "不是有效的日期时间"},
    {"IsoT", "{\"ReceiptDate\": \"2015-04-20T10:00:00\"}", "不是有效的日期时间"},
    {"DateOnly", "{\"ReceiptDate\": \"2015-04-20\"}", "不是有效的日期时间"},
    {"DateAsNumber", "{\"ReceiptDate\": 20150420}", "ReceiptDate 必须是文本"},
    {"PayUnitAsNumber", "{" DATE ", \"PayUnit\": 12}", "PayUnit 必须是文本"},
    {"MisspeltField", "{" DATE ", \"Remarks\": \"x\"}", "不认识的字段 Remarks"},
    {"ComputedTotal", "{" DATE ", \"TotalMoney\": \"1.00\"}", "不认识的字段 TotalMoney"},
    {"LinesNotArray", "{" DATE ", \"Lines\": {}}", "Lines 必须是数组"},
    {"LineNotObject", "{" DATE ", \"Lines\": [\"笔\"]}", "Lines 第 1 行必须是对象"},
    {"NoQuantity", "{" DATE ", \"Lines\": [" LINE ", {\"Price\": \"2\"}]}", "缺少 Lines 第 2 行的 Num"},
    {"NullPrice", "{" DATE ", \"Lines\": [{\"Num\": 1, \"Price\": null}]}", "缺少 Lines 第 1 行的 Price"},
    {"QuantityAsBool", "{" DATE ", \"Lines\": [{\"Num\": true, \"Price\": 1}]}",
     "Lines 第 1 行的 Num 必须是数字或文本"},
    {"ComputedLineAmount", "{" DATE ", \"Lines\": [" LINE ", {\"Num\": 1, \"Price\": 1, \"SubTotal\": 1}]}",
     "不认识的字段 Lines 第 2 行的 SubTotal"},
    {"ProductAsNumber", "{" DATE ", \"Lines\": [{\"Product\": 7, \"Num\": 1, \"Price\": 1}]}",
     "Lines 第 1 行的 Product 必须是文本"},
};

// The case name becomes the gtest name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Json, ReadDraftTest, ::testing::ValuesIn(JsonCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Numbers are kept as the digits that were written: 9999999.99 keeps all its digits and the string
// "0.10" keeps its trailing zero. A JSON number 1e2 comes back as "100".
TEST(ReadDraft, NumbersKeepTheDigitsTheyWereWrittenWith)
{
    const ReceiptJson::DraftReading reading = ReceiptJson::ReadDraft(
        QByteArray("{" DATE ", \"Lines\": [{\"Num\": 2.5, \"Price\": 9999999.99}, {\"Num\": \"0.10\", \"Price\": 0.1},"
                   " {\"Num\": 1e2, \"Price\": -3}]}"));
    ASSERT_TRUE(reading.draft) << reading.refusal.toStdString();
    const QList<ReceiptDraft::Line> &lines = reading.draft->lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].num, "2.5");
    EXPECT_EQ(lines[0].price, "9999999.99");
    EXPECT_EQ(lines[1].num, "0.10");
    EXPECT_EQ(lines[1].price, "0.1");
    EXPECT_EQ(lines[2].num, "100");
    EXPECT_EQ(lines[2].price, "-3");
}

// Texts stay exactly as written, including the outer blanks of PayUnit and the line break in
// Remark. The date keeps its milliseconds and may fall on the leap day 2016-02-29. collect() later
// trims the texts and drops the milliseconds.
TEST(ReadDraft, DateTimeAndTextsAsGiven)
{
    const ReceiptJson::DraftReading reading = ReceiptJson::ReadDraft(QByteArray(
        "{\"ReceiptNO\": \"X-1\", \"ReceiptDate\": \"2016-02-29 23:59:59.999\", \"PayUnit\": \" 光明\\u3000\","
        " \"PayType\": \"现金\", \"Accountant\": \"张\", \"Payee\": \"李\", \"Remark\": \"第一行\\n第二行\","
        " \"Lines\": [{\"Product\": \"笔\", \"ProUnit\": \"支\", \"Num\": 1, \"Price\": 2, \"Remark\": \"蓝\"}]}"));
    ASSERT_TRUE(reading.draft) << reading.refusal.toStdString();
    const ReceiptDraft &d = *reading.draft;
    EXPECT_EQ(d.receiptNO, "X-1");
    EXPECT_EQ(d.receiptDate, QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59, 999)));
    EXPECT_EQ(d.payUnit, QStringLiteral(" 光明\u3000")); // trimmed where it is stored, as the window's are
    EXPECT_EQ(d.remark, QStringLiteral("第一行\n第二行"));
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_EQ(d.lines[0].proUnit, QStringLiteral("支"));
    EXPECT_EQ(d.lines[0].remark, QStringLiteral("蓝"));
}

// ---- what the window could never be given --------------------------------

struct RefusalCase {
    const char *name;
    ReceiptDraft draft;
    const char *refusal; // contained; empty: accepted
};

class DraftRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

// An empty expected text means the draft is accepted. Otherwise the refusal must contain the
// expected part and also end with the fixed sentence saying the receipt was not saved.
TEST_P(DraftRefusalTest, NamesTheLineAndField)
{
    const QString refusal = GetParam().draft.refusal();
    const QString expected = QString::fromUtf8(GetParam().refusal);
    if (expected.isEmpty())
        EXPECT_EQ(refusal, QString());
    else
        EXPECT_TRUE(refusal.contains(expected) && refusal.endsWith(QStringLiteral("收据没有保存。")))
            << refusal.toStdString();
}

// Starts from a valid one-line draft and applies a single change, so any refusal can only come
// from the changed header field.
ReceiptDraft withHeader(void (*change)(ReceiptDraft &))
{
    ReceiptDraft d = draftOf({line("1", "2")});
    change(d);
    return d;
}

// Builds n identical valid lines (1 × 1), which is enough to test the 40-line limit.
QList<ReceiptDraft::Line> lines(int n)
{
    QList<ReceiptDraft::Line> out;
    for (int i = 0; i < n; ++i)
        out.append(line("1", "1"));
    return out;
}

// Shows the limits: 40 lines pass and 41 do not. Numbers must be plain ASCII decimals, so
// full-width digits, exponents, grouping commas and a bare sign are refused. Outer ASCII blanks
// and line breaks are trimmed, but a trailing full-width blank is not. A line whose amount rounds
// to zero is refused: 0.001 × 2 = 0.002 → 0.00. A negative line passes. The product may have 800
// characters but not 801. The pay unit is measured after trimming, so 1000 characters plus 2
// blanks pass.
const RefusalCase RefusalCases[] = {
    {"FortyLines", draftOf(lines(40)), ""},
    {"FortyOneLines", draftOf(lines(41)), "收据最多有 40 行明细，这里有 41 行"},
    {"QuantityNoNumber", draftOf({line("1", "2"), line("abc", "2")}), "第 2 行的数量“abc”不是有效的数字"},
    {"EmptyPrice", draftOf({line("1", "")}), "第 1 行的单价“”不是有效的数字"},
    {"FullWidthDigits", draftOf({line(QStringLiteral("２"), "2")}), "第 1 行的数量“２”不是有效的数字"},
    {"FullWidthBlankAfterNumber", draftOf({line(QStringLiteral("2.5\u3000"), "2")}), "第 1 行的数量“2.5\u3000”"},
    {"Exponent", draftOf({line("1", "1e5")}), "第 1 行的单价“1e5”不是有效的数字"},
    {"Grouping", draftOf({line("1", "1,000")}), "第 1 行的单价“1,000”不是有效的数字"},
    {"SignOnly", draftOf({line("-", "1")}), "第 1 行的数量“-”不是有效的数字"},
    {"BeyondTheColumn", draftOf({line("1", "10000000000000000")}), "第 1 行的单价“10000000000000000”超出可保存的范围"},
    {"ZeroAmount", draftOf({line("1", "2"), line("0", "2")}), "第 2 行的金额为 0.00"},
    {"AmountRoundsToZero", draftOf({line("0.001", "2")}), "第 1 行的金额为 0.00"},
    {"PastedLineBreaksAndBlanks", draftOf({line(" 2.5\r\n", "\t3 ")}), ""},
    {"NegativeLine", draftOf({line("-1", "2.5")}), ""},
    {"LongestProduct", draftOf({line("1", "1", QString(800, QChar(0x7b14)))}), ""},
    {"ProductTooLong", draftOf({line("1", "1", QString(801, QChar(0x7b14)))}), "第 1 行的名称及规格超过 800 个字符"},
    {"PayUnitTooLong", withHeader([](ReceiptDraft &d) { d.payUnit = QString(1001, u'x'); }),
     "付款单位超过 1000 个字符"},
    {"PayUnitBlanksAreTrimmed", withHeader([](ReceiptDraft &d) { d.payUnit = QString(1000, u'x') + "  "; }), ""},
    {"NumberTooLong", withHeader([](ReceiptDraft &d) { d.receiptNO = QString(101, u'9'); }), "收据编号超过 100 个字符"},
    {"BeforeTheDateFields",
     withHeader([](ReceiptDraft &d) { d.receiptDate = QDateTime(QDate(1899, 12, 31), QTime(23, 0)); }),
     "收据日期 1899-12-31 不在 1900-01-01 至 9999-12-31 之间"},
    {"NoDate", withHeader([](ReceiptDraft &d) { d.receiptDate = QDateTime(); }), "收据日期无效"},
};

INSTANTIATE_TEST_SUITE_P(Drafts, DraftRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- typed into the window's editor ---------------------------------------

class DraftCollectTest : public ::testing::Test
{
protected:
    // Clearing the recorded messages first means each test sees only its own. The logged-in clerk
    // becomes the collected receipt's creating user.
    DraftCollectTest()
    {
        RecordingPresenter::current().clear();
        AppContext::instance().setClock(&clock);
        AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
    }
    // Removes the clock and the login again, so no later test runs with them.
    ~DraftCollectTest() override
    {
        AppContext::instance().login().clear();
        AppContext::instance().setClock(nullptr);
    }
    static QStringList errors() { return RecordingPresenter::current().texts(MessagePresenter::Kind::Error); }

    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
    // With these settings, collect composes the number "A0000007", as the first collect test
    // checks.
    MemoryReceiptNumbering numbering{{QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0000007")}};
};

// Worked amounts: 2.5 × 9999999.99 = 24999999.975, rounded half away from zero to 24999999.98.
// Then 3 × 1.115 = 3.345 → 3.35, and 5 × 2.5 = 12.50. The total is 24999999.98 + 3.35 + 12.50 =
// 25000015.83. The milliseconds are dropped, and the pay unit loses its outer blanks and CRLF.
TEST_F(DraftCollectTest, AmountsAtTheColumnLimitsAreTheWindowsToTheCent)
{
    ReceiptDraft d = draftOf({line("2.5", "9999999.99"), line("3", "1.115"), line("5", "2.5")});
    d.receiptDate = QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59, 999));
    d.payUnit = QStringLiteral("  光明公司\r\n");
    const std::optional<ReceiptValues> v = d.collect(numbering);
    ASSERT_TRUE(v) << errors().join('\n').toStdString();
    EXPECT_EQ(v->receiptNO, "A0000007");
    EXPECT_EQ(v->receiptDate, QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59))); // whole seconds
    EXPECT_EQ(v->payUnit, QStringLiteral("光明公司"));
    EXPECT_EQ(v->createUser, "clerk");
    ASSERT_EQ(v->lines.size(), 3);
    EXPECT_EQ(v->lines[0].num, 2.5);
    EXPECT_EQ(v->lines[0].price, 9999999.99);
    EXPECT_EQ(v->lines[0].subTotal, 24999999.98); // 24999999.975, half away from zero
    EXPECT_EQ(v->lines[1].subTotal, 3.35);        // 3.345 in decimal, not the double below it
    // 12.50 in the nine digit boxes, 分 first.
    const std::array<QString, 9> places = {"0", "5", "2", "1", QStringLiteral("￥"), "", "", "", ""};
    // Reading from the cents box upward, the digits of 12.50 are followed by the currency sign,
    // and the higher boxes stay empty.
    EXPECT_EQ(v->lines[2].money, places);
    EXPECT_EQ(v->totalMoney, 25000015.83);
    EXPECT_EQ(v->totalMoneyBig, QStringLiteral("￥贰千伍佰零拾零万零千零佰壹拾伍元捌角叁分"));
    EXPECT_TRUE(errors().isEmpty());
}

// A given number is trimmed and stored as it is. The numbering's begin number stays at "0000007",
// so no number is used up.
TEST_F(DraftCollectTest, AGivenNumberIsTheOneStoredAndNothingIsComposed)
{
    ReceiptDraft d = draftOf({line("1", "2")});
    d.receiptNO = QStringLiteral(" X-1 ");
    const std::optional<ReceiptValues> v = d.collect(numbering);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->receiptNO, "X-1");
    EXPECT_EQ(numbering.settings().beginNum, "0000007");
}

// An empty line list and lines that cancel out (5 − 5) both total 0.00 and give the same single
// message. The messages are cleared on each pass, so each pass checks only its own.
TEST_F(DraftCollectTest, ATotalOfNothingIsRefusedAsTheWindowRefusesIt)
{
    for (const QList<ReceiptDraft::Line> &lines : {QList<ReceiptDraft::Line>{}, {line("1", "5"), line("-1", "5")}}) {
        RecordingPresenter::current().clear();
        EXPECT_FALSE(draftOf(lines).collect(numbering));
        EXPECT_EQ(errors(), QStringList{QStringLiteral("总金额不能为: 0.00\r\r无收据内容可保存！")});
    }
}

// The draft's refusal text is shown as the only error, and collect() returns no value.
TEST_F(DraftCollectTest, ARefusedDraftIsShownAndNotCollected)
{
    EXPECT_FALSE(draftOf({line("1", "2"), line("x", "2")}).collect(numbering));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("第 2 行的数量“x”不是有效的数字，收据没有保存。")});
}

} // namespace

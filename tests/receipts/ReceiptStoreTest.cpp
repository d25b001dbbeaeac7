/*
 * Tests the receipt store on SQLite and on the server backend, once per backend. The areas covered
 * are saving new receipts with their lines and money digit columns, moving a taken number on to
 * the next free composed one, rolling back whole saves, changes and deletes when a trigger refuses
 * a row, listing by date range, product search, per-backend case folding, the receipt state text,
 * and refusing deleted numbers. Each test starts from the fixture's database and a numbering whose
 * counter begins at 0000001. Failures are injected by triggers created through execAdmin, and
 * results are read back through the store or through direct queries.
 */
#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "core/AppError.h"
#include "money/Money.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "receipts/ProductSearch.h"
#include "receipts/ReceiptJson.h"
#include "receipts/ReceiptRange.h"
#include "receipts/ReceiptStore.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"

using namespace TestSupport;

namespace {

class ReceiptStoreTest : public ReceiptDatabaseTest
{
protected:
    // A trigger that refuses the line whose product is "FAIL", so that a
    // store fails after the header and some lines were written.
    void refuseLinesNamedFail()
    {
        // Trigger syntax differs by backend: SQLite takes a WHEN clause with RAISE(ABORT), while
        // the server needs a plpgsql function that raises an exception and a row trigger that
        // calls it. On both, the refused insert fails with a database error.
        if (GetParam() == Backend::Sqlite) {
            execAdmin("CREATE TRIGGER refuse_fail BEFORE INSERT ON tb_ReceiptDetail WHEN NEW.Product = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'line refused'); END");
        } else {
            execAdmin("CREATE FUNCTION refuse_fail() RETURNS trigger AS $$ BEGIN "
                      "IF NEW.Product = 'FAIL' THEN RAISE EXCEPTION 'line refused'; END IF; RETURN NEW; END $$ "
                      "LANGUAGE plpgsql");
            execAdmin("CREATE TRIGGER refuse_fail BEFORE INSERT ON tb_ReceiptDetail FOR EACH ROW "
                      "EXECUTE FUNCTION refuse_fail()");
        }
    }
    // Writes a one-line receipt under the given number by calling the header and line inserts
    // inside one committed transaction. It goes around saveNew, so no number check or counter
    // change takes part; tests use it to occupy numbers and to set dates and creators.
    static void storeDirectly(const QString &number, const QDateTime &when = {},
                              const QString &user = QStringLiteral("admin"))
    {
        ReceiptValues v = sampleReceipt(number, 1, when);
        v.createUser = user;
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        ReceiptStore::InsertReceiptLines(v);
        tx.commit();
    }
    // Turns a range filter and a given "today" into a span with ReceiptRange::SpanFor, and returns
    // the listed receipt numbers in the store's list order.
    static QStringList listedNumbers(int filter, const QDate &today)
    {
        QStringList out;
        for (const ReceiptListRow &row : ReceiptStore().list(ReceiptRange::SpanFor(filter, today)))
            out.append(row.receiptNO);
        return out;
    }

    ReceiptStore store;
    // The counter starts at 0000001, so the first composed number in these tests is
    // A1504200000001, and each new receipt stored through it moves the counter one step on.
    MemoryReceiptNumbering numbering{{"A", "-1", "0000001"}};
};

TEST_P(ReceiptStoreTest, StoresHeaderAndLinesInTheirWrittenForm)
{
    ReceiptValues v = sampleReceipt("A1504200000001", 0);
    const struct {
        const char *quantity, *price, *amount;
    } lines[] = {
        {"5", "2.5", "12.50"}, {"2.5", "4", "10.00"}, {"1", "-12.5", "-12.50"}, {"1", "9999999.99", "9999999.99"}};
    // Names, units and remarks are padded with spaces and carry quotes and a percent sign, so the
    // checks below show they are stored trimmed and exactly as typed.
    for (const auto &l : lines)
        v.lines.append(ReceiptLineValues::fromTexts(int(v.lines.size()) + 1, "  名称 'q' ", " 个 ", l.quantity, l.price,
                                                    l.amount, " 100% "));
    // The total is set directly, not summed from the lines, so the header values checked below
    // come from these two fields alone.
    v.totalMoney = 10;
    v.totalMoneyBig = QStringLiteral("￥") + MyHelper::MoneyToUpper(10);
    const auto result = store.saveNew(v, numbering);
    EXPECT_EQ(result.number, "A1504200000001");
    EXPECT_FALSE(result.renumbered);
    // The given number equals the composed one, so it is kept as it is and the counter moves from
    // 0000001 to 0000002.
    EXPECT_EQ(numbering.settings().beginNum, "0000002");

    DataSet header = Database::Query(SqlText().line(" select * from tb_ReceiptMain"));
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldByName("ReceiptDate").asString(), "2015-04-20 09:30:15");
    EXPECT_EQ(header.fieldByName("PayUnit").asString(), QStringLiteral("O'Brien 100% 有限公司"));
    EXPECT_EQ(header.fieldByName("TotalMoneyBig").asString(), QStringLiteral("￥壹拾零元零角零分"));
    EXPECT_DOUBLE_EQ(header.fieldByName("TotalMoney").asFloat(), 10.0);
    EXPECT_EQ(header.fieldByName("Remark").asString(), QStringLiteral("备注 '%_"));

    DataSet rows = Database::Query(SqlText()
                                       .line(" select [index], Product, ProUnit, Num, Price, SubTotal, Remark,")
                                       .line(" Money1, Money2, Money3, Money4, Money5, Money6, Money7, Money8, Money9")
                                       .line(" from tb_ReceiptDetail order by ID asc"));
    ASSERT_EQ(rows.recordCount(), 4);
    // Money1 to Money9 hold one character per place, counting up from the cents. 12.50 gives 0, 5,
    // 2, 1 and then the currency sign; -12.50 puts a minus before the sign; 9999999.99 uses all
    // nine places, leaving no room for the sign.
    const QStringList digits[] = {{"0", "5", "2", "1", QStringLiteral("￥"), "", "", "", ""},
                                  {"0", "0", "0", "1", QStringLiteral("￥"), "", "", "", ""},
                                  {"0", "5", "2", "1", "-", QStringLiteral("￥"), "", "", ""},
                                  {"9", "9", "9", "9", "9", "9", "9", "9", "9"}};
    for (int i = 0; i < 4; ++i, rows.next()) {
        EXPECT_EQ(rows.fieldByName("index").asInteger(), i + 1);
        EXPECT_EQ(rows.fieldByName("Product").asString(), QStringLiteral("名称 'q'"));
        EXPECT_EQ(rows.fieldByName("ProUnit").asString(), QStringLiteral("个"));
        EXPECT_EQ(rows.fieldByName("Remark").asString(), "100%");
        QStringList money;
        for (int p = 1; p <= 9; ++p)
            money.append(rows.fieldByName(QStringLiteral("Money%1").arg(p)).asString());
        EXPECT_EQ(money, digits[i]) << "line " << i + 1;
    }
    // Read back through the store, values come as texts: the quantity as its plain text, the price
    // and subtotal with two decimals.
    const QList<StoredReceiptLine> back = store.lines("A1504200000001");
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back[1].num, "2.5"); // stored as 2.50, read back as its plain text
    EXPECT_EQ(back[1].price, "4.00");
    EXPECT_EQ(back[2].subTotal, "-12.50");
}

TEST_P(ReceiptStoreTest, TakenNumbersMoveOnToTheNextFreeOne)
{
    const struct {
        const char *name;
        QStringList taken;
        QString given;
        QString stored;
        QString counterAfter;
    } cases[] = {
        // The working number is taken: the composed number is used, the counter advances once.
        {"working taken", {"X1"}, "X1", "A1504200000001", "0000002"},
        // Another workstation with the same settings took the composed numbers too.
        {"composed taken",
         {"A1504200000001", "A1504200000002", "A1504200000003"},
         "A1504200000001",
         "A1504200000004",
         "0000005"},
        // Letter case does not make a number new.
        {"other case", {"a1504200000001"}, "A1504200000001", "A1504200000002", "0000003"},
    };
    // Each case empties both tables first, so numbers taken in one case do not carry into the
    // next, and a fresh numbering restarts the counter at 0000001.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execAdmin("delete from tb_ReceiptMain");
        execAdmin("delete from tb_ReceiptDetail");
        for (const QString &number : c.taken)
            storeDirectly(number);
        MemoryReceiptNumbering n({"A", "-1", "0000001"});
        const auto result = store.saveNew(sampleReceipt(c.given, 2), n);
        EXPECT_EQ(result.number, c.stored);
        EXPECT_TRUE(result.renumbered);
        // The counter ends one past the number actually stored: with composed numbers 1 to 3
        // taken, 4 is stored and the counter reads 0000005.
        EXPECT_EQ(n.settings().beginNum, c.counterAfter);
        EXPECT_EQ(count("tb_ReceiptMain"), c.taken.size() + 1);
        EXPECT_EQ(count("tb_ReceiptDetail", "ReceiptNO = ?", c.stored), 2);
    }
}

TEST_P(ReceiptStoreTest, AFailureInTheMiddleStoresNothing)
{
    // The fourth of five lines is refused after the header and three lines were inserted. The
    // whole save must roll back and leave the counter at 0000001.
    refuseLinesNamedFail();
    ReceiptValues v = sampleReceipt("A1504200000001", 5);
    v.lines[3].product = "FAIL";
    EXPECT_THROW(store.saveNew(v, numbering), DatabaseError);
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail"), 0);
    EXPECT_EQ(numbering.settings().beginNum, "0000001");

    // A change that fails leaves the stored receipt as it was.
    store.saveNew(sampleReceipt("A1504200000001", 3), numbering);
    // v still carries the line named FAIL, so the change fails while writing lines, and the stored
    // receipt keeps its three lines.
    EXPECT_THROW(store.change("A1504200000001", v), DatabaseError);
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_EQ(count("tb_ReceiptDetail", "ReceiptNO = ?", "A1504200000001"), 3);
    // And so does a delete that fails halfway through the list.
    if (GetParam() == Backend::Sqlite) {
        execAdmin("CREATE TRIGGER keep_x BEFORE DELETE ON tb_ReceiptMain WHEN OLD.ReceiptNO = 'X' "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    } else {
        execAdmin("CREATE FUNCTION keep_x() RETURNS trigger AS $$ BEGIN "
                  "IF OLD.ReceiptNO = 'X' THEN RAISE EXCEPTION 'kept'; END IF; RETURN OLD; END $$ LANGUAGE plpgsql");
        execAdmin("CREATE TRIGGER keep_x BEFORE DELETE ON tb_ReceiptMain FOR EACH ROW EXECUTE FUNCTION keep_x()");
    }
    storeDirectly("X");
    // The first number deletes, then X is refused. Both receipts remain, giving two headers and 3
    // + 1 lines.
    EXPECT_THROW(store.removeAll({"A1504200000001", "X"}), DatabaseError);
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
    EXPECT_EQ(count("tb_ReceiptDetail"), 4);
}

TEST_P(ReceiptStoreTest, ChangeStoresTheReceiptInPlaceUnderItsNumber)
{
    store.saveNew(sampleReceipt("A1504200000001", 3), numbering);
    storeDirectly("B1");
    // The number inside these values is not used; change writes under the number passed as its
    // first argument, as the header count of two confirms.
    ReceiptValues changed = sampleReceipt("ignored", 2, QDateTime(QDate(2015, 4, 1), QTime(0, 0, 0)));
    changed.lines.removeFirst();
    // With the first line removed, the remaining line is given index 1.
    changed.lines[0].index = 1;
    store.change("A1504200000001", changed);
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
    const QList<ReceiptListRow> rows = store.list(std::nullopt);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].receiptNO, "A1504200000001"); // changed in place: it keeps its row
    // A time of exactly midnight is listed as the date alone.
    EXPECT_EQ(rows[1].receiptDate, "2015-04-01");
    EXPECT_EQ(store.lines("A1504200000001").size(), 1);
    EXPECT_EQ(numbering.settings().beginNum, "0000002"); // a change never advances

    // Only this receipt's header and lines are deleted; B1's line stays.
    store.remove("A1504200000001");
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_EQ(count("tb_ReceiptDetail", "ReceiptNO = ?", "A1504200000001"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail", "ReceiptNO = ?", "B1"), 1);
}

TEST_P(ReceiptStoreTest, ListShowsEveryReceiptNewestFirstInOneDateForm)
{
    AddAccount({"clerk", QStringLiteral("王小二")}); // the receipt list joins its real name
    storeDirectly("N1", QDateTime(QDate(2015, 4, 20), QTime(0, 0, 0)));
    storeDirectly("N2", QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)), "clerk");
    // The account that created it was deleted: the receipt stays listed.
    storeDirectly("N3", QDateTime(QDate(2015, 4, 20), QTime(8, 0, 0)), "gone");
    // Stored under another letter case than the account's name.
    storeDirectly("N4", QDateTime(QDate(2015, 4, 20), QTime(9, 0, 0)), "CLERK");
    // List order follows storing order, newest stored first, not the time of day: N4 at 09:00
    // comes before N2 at 23:59:59.
    const QList<ReceiptListRow> rows = store.list(std::nullopt);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].receiptNO, "N4");
    // CLERK matches the account clerk despite the letter case, so the real name is shown; the
    // unknown user "gone" is shown as stored.
    EXPECT_EQ(rows[0].createUser, QStringLiteral("王小二"));
    EXPECT_EQ(rows[1].receiptNO, "N3");
    EXPECT_EQ(rows[1].createUser, "gone");
    EXPECT_EQ(rows[2].receiptNO, "N2");
    EXPECT_EQ(rows[2].receiptDate, "2015-04-20 23:59:59");
    EXPECT_EQ(rows[2].createUser, QStringLiteral("王小二"));
    EXPECT_EQ(rows[2].totalMoney, "2.50");
    // N1 at 00:00:00 is shown as the date alone, while N2 at 23:59:59 keeps its time.
    EXPECT_EQ(rows[3].receiptDate, "2015-04-20");
    EXPECT_EQ(listedNumbers(ReceiptRange::Today, QDate(2015, 4, 20)).size(), 4);
    // DateText and ParseDateText round-trip both the date-only form and the date-with-time form.
    for (const ReceiptListRow &row : rows)
        EXPECT_EQ(ReceiptListRow::DateText(ReceiptListRow::ParseDateText(row.receiptDate)), row.receiptDate);
}

TEST_P(ReceiptStoreTest, RangesIncludeBothEndsOfTheirDays)
{
    // The moments sit one second on either side of each range boundary, including the end of
    // February in the leap year 2016.
    const QDateTime moments[] = {{QDate(2015, 4, 4), QTime(23, 59, 59)},  {QDate(2015, 4, 5), QTime(0, 0, 0)},
                                 {QDate(2015, 4, 20), QTime(0, 0, 0)},    {QDate(2015, 4, 20), QTime(23, 59, 59)},
                                 {QDate(2015, 4, 30), QTime(23, 59, 59)}, {QDate(2015, 5, 5), QTime(23, 59, 59)},
                                 {QDate(2015, 5, 6), QTime(0, 0, 0)},     {QDate(2016, 1, 31), QTime(23, 59, 59)},
                                 {QDate(2016, 2, 1), QTime(0, 0, 0)},     {QDate(2016, 2, 29), QTime(23, 59, 59)},
                                 {QDate(2016, 3, 1), QTime(0, 0, 0)}};
    // Each number is the moment's own text, so a listed number shows which moment fell inside the
    // range.
    for (const QDateTime &m : moments)
        storeDirectly(m.toString("yyyyMMdd-HHmmss"), m);
    using namespace ReceiptRange;
    const QDate april20(2015, 4, 20);
    EXPECT_EQ(listedNumbers(Today, april20), (QStringList{"20150420-235959", "20150420-000000"}));
    // Around 2015-04-20 spans 2015-04-05 00:00:00 to 2015-05-05 23:59:59, fifteen days on either
    // side, so 04-04 23:59:59 and 05-06 00:00:00 fall outside.
    EXPECT_EQ(listedNumbers(AroundToday, april20), (QStringList{"20150505-235959", "20150430-235959", "20150420-235959",
                                                                "20150420-000000", "20150405-000000"}));
    EXPECT_EQ(listedNumbers(ThisMonth, april20), (QStringList{"20150430-235959", "20150420-235959", "20150420-000000",
                                                              "20150405-000000", "20150404-235959"}));
    // February 2016 includes 02-01 00:00:00 and 02-29 23:59:59 and leaves out the seconds on
    // either side of them.
    EXPECT_EQ(listedNumbers(ThisMonth, QDate(2016, 2, 10)), (QStringList{"20160229-235959", "20160201-000000"}));
    EXPECT_EQ(listedNumbers(All, april20).size(), std::size(moments));
}

TEST_P(ReceiptStoreTest, PickerSearchTakesQuotesAndWildcardsAsTyped)
{
    // The third product has an empty price text, so it is stored with a null price, which the
    // search later reports as 0.00.
    const char *products[][3] = {{"ON", "O'Neil 扳手", "12"}, {"MB", "100% 纯棉", "3.456"}, {"PT", "普通_螺丝", ""}};
    for (const auto &p : products)
        Database::Exec(
            SqlText().line(" insert into tb_Product (Code, Name, Unit, Price, Remark) values (?, ?, ?, ?, ?)",
                           {p[0], QString::fromUtf8(p[1]), QStringLiteral("个"),
                            *p[2] ? QVariant(QString::fromLatin1(p[2]).toDouble()) : QVariant(), "r"}));
    const auto names = [](const QString &typed) {
        QStringList out;
        for (const ProductRow &row : ProductSearch::SearchProducts(typed))
            out.append(row.name);
        return out;
    };
    EXPECT_EQ(names("'"), QStringList{QStringLiteral("O'Neil 扳手")});
    // Spaces around the typed text are trimmed before searching.
    EXPECT_EQ(names(" O'N "), QStringList{QStringLiteral("O'Neil 扳手")});
    EXPECT_EQ(names("%").size(), 3); // a wildcard as typed: everything
    EXPECT_EQ(names("").size(), 3);
    EXPECT_EQ(names("0%"), (QStringList{QStringLiteral("100% 纯棉")}));
    EXPECT_EQ(names("PT"), (QStringList{QStringLiteral("普通_螺丝")})); // by code
    // A typed statement is only search text: it finds nothing, and the table still holds its three
    // rows below.
    EXPECT_TRUE(names("'; drop table tb_Product; --").isEmpty());
    const QList<ProductRow> all = ProductSearch::SearchProducts("");
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].name, QStringLiteral("普通_螺丝")); // newest first
    EXPECT_EQ(all[0].price, "0.00");                     // stored without a price
    // 3.456 is shown rounded to two decimals.
    EXPECT_EQ(all[1].price, "3.46");
    EXPECT_EQ(count("tb_Product"), 3);
}

// Which texts are the same, letter case aside, as the database folds case:
// SQLite folds A to Z only, a server every alphabet. The receipt numbers, the
// name lists and the picker follow one rule, so a number the store calls free
// is one its unique index accepts.
TEST_P(ReceiptStoreTest, LetterCaseIsFoldedAsTheDatabaseFoldsIt)
{
    const bool server = GetParam() == Backend::Pgsql;
    const struct {
        QString stored, typed;
        bool sameOnSqlite, sameOnServer;
    } cases[] = {
        {"SK-001", "sk-001", true, true},
        {QStringLiteral("ＳＫ001"), QStringLiteral("ＳＫ001"), true, true},
        {QStringLiteral("ＳＫ001"), QStringLiteral("ｓｋ001"), false, true},
        {QStringLiteral("ΑΒΓ-1"), QStringLiteral("αβγ-1"), false, true},
        {QStringLiteral("ДОМ-1"), QStringLiteral("дом-1"), false, true},
        {QStringLiteral("收据甲"), QStringLiteral("收据甲"), true, true},
        {QStringLiteral("收据甲"), QStringLiteral("收据乙"), false, false},
    };
    // Each case clears four tables and stores the same text as a receipt number, a pay unit name
    // and a product name. The number check, the pay unit lookup and the product search must then
    // agree on whether the typed text counts as the same.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " / " + c.typed.toStdString());
        for (const char *table : {"tb_ReceiptMain", "tb_ReceiptDetail", "tb_PayUnit", "tb_Product"})
            execAdmin(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        storeDirectly(c.stored);
        Database::Exec(SqlText().line(" insert into tb_PayUnit (Name) values (?)", {c.stored}));
        Database::Exec(SqlText().line(" insert into tb_Product (Code, Name) values (?, ?)", {"C", c.stored}));
        const bool same = server ? c.sameOnServer : c.sameOnSqlite;
        EXPECT_EQ(ReceiptStore::IsNumberTaken(c.typed), same);
        EXPECT_EQ(ADOHelper::Exists("tb_PayUnit", "Name", c.typed), same);
        EXPECT_EQ(ProductSearch::SearchProducts(c.typed).size(), same ? 1 : 0);
        // Saving under the typed number never fails: a number taken in
        // another case moves on to the composed one.
        MemoryReceiptNumbering n({QStringLiteral("ＳＫ"), "-1", "0000001"});
        // If the typed number counts as taken, the full-width composed number is used instead;
        // either way two receipts exist afterwards.
        const auto result = store.saveNew(sampleReceipt(c.typed, 1), n);
        EXPECT_EQ(result.renumbered, same);
        EXPECT_EQ(count("tb_ReceiptMain"), 2);
    }
    // No failure was reported to the presenter in any case.
    EXPECT_TRUE(presenter().failureReports().isEmpty());
}

// A full-width prefix from a Chinese input method: the second workstation
// with the same settings moves on instead of failing for good.
TEST_P(ReceiptStoreTest, FullWidthNumbersTakenOnceMoveOn)
{
    MemoryReceiptNumbering first({QStringLiteral("ＳＫ"), "-1", "0000001"});
    MemoryReceiptNumbering second({QStringLiteral("ＳＫ"), "-1", "0000001"});
    // Both numberings compose the same first number, so the second save finds it taken and moves
    // on to ＳＫ1504200000002.
    const QString number = first.compose();
    EXPECT_EQ(store.saveNew(sampleReceipt(number, 1), first).number, number);
    const auto result = store.saveNew(sampleReceipt(second.compose(), 1), second);
    EXPECT_TRUE(result.renumbered);
    EXPECT_EQ(result.number, QStringLiteral("ＳＫ1504200000002"));
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
}

// After the connection broke during a commit, the store looks for what it
// wrote: the receipt's state, which any value of it changes, a text alone
// included (so a change of texts that the server rolled back is no change).
TEST_P(ReceiptStoreTest, AReceiptsStateChangesWithEveryValue)
{
    // The time carries 999 milliseconds and the total is a double with no exact binary form, so
    // the state is checked with values that are not round.
    ReceiptValues v = sampleReceipt("A1504200000001", 3, QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15, 999)));
    v.totalMoney = 0.1 + 0.2; // what arithmetic in doubles leaves
    store.saveNew(v, numbering);
    const QString stored = ReceiptJson::StoredState("A1504200000001");
    // The state is a 64-character text, and two reads of an unchanged receipt must give the same
    // one.
    ASSERT_EQ(stored.size(), 64);
    EXPECT_EQ(ReceiptJson::StoredState("A1504200000001"), stored) << "two reads, one state";
    const char *edits[] = {
        " update tb_ReceiptMain set ReceiptDate = ReceiptDate + interval '1 second'",
        " update tb_ReceiptMain set TotalMoney = TotalMoney + 0.01",
        " update tb_ReceiptMain set Remark = 'x'",
        " update tb_ReceiptMain set Status = '作废'",
        " update tb_ReceiptMain set PrintCount = PrintCount + 1",
        " update tb_ReceiptDetail set Remark = 'y' where [index] = 2",
        " delete from tb_ReceiptDetail where [index] = 3",
    };
    for (const char *edit : edits) {
        SCOPED_TRACE(edit);
        QString statement = QString::fromUtf8(edit);
        // SQLite has no interval arithmetic, so the one date edit is rewritten to use datetime();
        // the other edits run as written.
        if (GetParam() == Backend::Sqlite)
            statement.replace(QStringLiteral("ReceiptDate + interval '1 second'"),
                              QStringLiteral("datetime(ReceiptDate, '+1 second')"));
        // Each edit runs in a transaction that goes out of scope uncommitted. The state is read
        // while the edit is visible, and every next edit starts again from the stored receipt.
        Transaction tx;
        Database::Exec(SqlText().line(statement));
        EXPECT_NE(ReceiptJson::StoredState("A1504200000001"), stored);
        // rolled back with the transaction
    }
    EXPECT_EQ(ReceiptJson::StoredState("A1504200000001"), stored);
    // A number with no receipt gives an empty state.
    EXPECT_EQ(ReceiptJson::StoredState("A1504200000002"), QString());
}

// A deleted receipt's number names that paper for good: asked for again it is
// refused, saying when it was used; composed again (the counter set back) it
// is stepped over.
TEST_P(ReceiptStoreTest, ADeletedReceiptsNumberIsNeverGivenAgain)
{
    store.saveNew(sampleReceipt("A1504200000001", 1), numbering);
    store.saveNew(sampleReceipt("A1504200000002", 1), numbering);
    store.remove("A1504200000001");
    try {
        // Asked for in other letter case, the deleted number is still refused with an AppError,
        // and nothing is stored.
        store.saveNew(sampleReceipt("a1504200000001", 2), numbering);
        ADD_FAILURE() << "a used number was given again";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("收据编号 a1504200000001 已经用过")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("删除收据"))) << error.message().toStdString();
    }
    EXPECT_EQ(count("tb_ReceiptMain"), 1);

    MemoryReceiptNumbering setBack({"A", "-1", "0000001"});
    // With the counter set back to 0000001, the given 0002 is taken, composed 0001 was deleted and
    // 0002 is stored, so 0003 is used.
    const ReceiptStore::SaveResult result = store.saveNew(sampleReceipt("A1504200000002", 1), setBack);
    EXPECT_EQ(result.number, "A1504200000003") << "0001 deleted, 0002 stored: both stepped over";
    EXPECT_TRUE(result.renumbered);
}

// A change replaces only the receipt it names; when that receipt is gone,
// nothing is stored in its place and no other receipt is touched.
TEST_P(ReceiptStoreTest, AChangeNeverStoresWhereNoReceiptWas)
{
    storeDirectly("B1");
    // The values carry an empty number; the change must fail because no receipt A1504200000001
    // exists, leaving B1 untouched.
    EXPECT_THROW(store.change("A1504200000001", sampleReceipt("", 2)), AppError);
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_EQ(count("tb_ReceiptDetail"), 1);
    EXPECT_EQ(count("tb_ReceiptMain", "ReceiptNO = ?", "A1504200000001"), 0);
}

// Runs every test above once per backend.
INSTANTIATE_ON_BACKENDS(ReceiptStoreTest);

} // namespace

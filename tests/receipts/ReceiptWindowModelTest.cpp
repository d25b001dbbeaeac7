/*
 * Tests the receipt window model end to end. The entry editor is filled through fillLine and the
 * editor helpers; the model then validates and saves, lists, loads for change, deletes and
 * remembers the range filter. Results are checked in the database, in the ini counter
 * ReceiptNOBeginNum and in the presenter's recorded messages and questions. The presenter answers
 * confirmations and cancels reads as queued by answerNext and cancelNextRead, and the login set
 * through AppContext decides whether changes and deletes are allowed. Each test runs once per
 * backend.
 */
#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "money/Money.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowModel.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

using namespace TestSupport;
using Kind = MessagePresenter::Kind;

namespace {

class ReceiptWindowModelTest : public ReceiptModelTest
{
protected:
    // Reads every row of the model's list pages and takes column 1 as the receipt number; when
    // there are no pages yet, it returns an empty list.
    QStringList listedNumbers() const
    {
        // The numbers the list's pages show.
        QStringList out;
        if (const std::shared_ptr<PagedRows> pages = model->listPages())
            for (const QStringList &row : pages->allTexts())
                out.append(row.at(1));
        return out;
    }
};

TEST_P(ReceiptWindowModelTest, NothingToSaveIsRefusedWithTheTotalInTheMessage)
{
    // A price of 0 makes the total 0.00, which refuses the save before anything is stored or the
    // counter moves.
    fillLine(1, "a", "1", "0");
    EXPECT_FALSE(model->saveNew());
    EXPECT_EQ(presenter().texts(Kind::Error), QStringList{QStringLiteral("总金额不能为: 0.00\r\r无收据内容可保存！")});
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000001");
}

TEST_P(ReceiptWindowModelTest, ALineThatIsNoNumberRefusesTheWholeSave)
{
    fillLine(1, "a", "2", "3");
    fillLine(3, "b", "3", "2.5");
    // Clearing row 3's quantity and releasing Backspace keeps its amount of 7.50, so the total
    // stays 6 + 7.50 = 13.50 while the row no longer holds a number.
    entry().setCurrentCell(3, ReceiptEntry::ColQuantity);
    entry().setCell(3, ReceiptEntry::ColQuantity, "");
    entry().keyUp(Qt::Key_Backspace);
    ASSERT_EQ(entry().total(), "13.50"); // the cleared quantity keeps its amount

    EXPECT_FALSE(model->saveNew());
    const QStringList errors = presenter().texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("第 3 行的数量“”不是有效的数字，收据没有保存。")))
        << errors[0].toStdString();
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail"), 0);
    EXPECT_EQ(entry().cell(3, ReceiptEntry::ColName), "b"); // the editor keeps its content
}

// Amounts at the limit of what the columns hold are stored to the cent;
// beyond it the save is refused before anything is written, naming the value.
TEST_P(ReceiptWindowModelTest, AmountsBeyondTheColumnsAreRefusedByName)
{
    // Each case fills rows with quantity and price, and an empty refusal means the save must
    // succeed. In the last case, 99999999999999999999 squared is
    // 9999999999999999999800000000000000000001, far beyond a 64-bit count of cents, yet the
    // message still names the amount exactly.
    const struct {
        const char *name;
        QStringList quantities, prices;
        QString refusal; // empty: stored
    } cases[] = {
        {"price at the limit", {"1"}, {"9999999999999.99"}, {}},
        {"negative at the limit", {"-1"}, {"9999999999999.99"}, {}},
        {"price beyond",
         {"0.01"},
         {"10000000000000"},
         QStringLiteral("第 1 行的单价“10000000000000”超出可保存的范围（绝对值不能超过 9999999999999.99）")},
        {"quantity beyond",
         {"10000000000000", "1"},
         {"0.01", "1"},
         QStringLiteral("第 1 行的数量“10000000000000”超出可保存的范围")},
        {"amount beyond",
         {"1", "2"},
         {"1", "5000000000000"},
         QStringLiteral("第 2 行的金额“10000000000000.00”超出可保存的范围")},
        {"total beyond",
         {"1", "1"},
         {"5000000000000", "5000000000000"},
         QStringLiteral(
             "总金额 10000000000000.00 超出可保存的范围（绝对值不能超过 9999999999999.99），收据没有保存。")},
        {"beyond any 64-bit count of cents",
         {"99999999999999999999"},
         {"99999999999999999999"},
         QStringLiteral("第 1 行的金额“9999999999999999999800000000000000000001.00”超出可保存的范围")},
    };
    // Tables, messages and editor rows are reset for each case, so each case judges only its own
    // save.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execAdmin("delete from tb_ReceiptMain");
        execAdmin("delete from tb_ReceiptDetail");
        presenter().clear();
        entry().clearAllRows();
        for (int i = 0; i < c.quantities.size(); ++i)
            fillLine(i + 1, "x", c.quantities[i], c.prices[i]);
        const bool saved = model->saveNew();
        EXPECT_EQ(saved, c.refusal.isEmpty());
        if (saved) {
            // A single line at the limit has a total equal to its price, negated when the quantity
            // is negative: -1 times 9999999999999.99 gives -9999999999999.99.
            const QString expected = c.quantities[0].startsWith('-') ? "-" + c.prices[0] : c.prices[0];
            ASSERT_EQ(model->listRows().size(), 1);
            EXPECT_EQ(model->listRows()[0].totalMoney, expected);
            DataSet stored = Database::Query(SqlText().line(" select TotalMoney, TotalMoneyBig from tb_ReceiptMain"));
            EXPECT_EQ(MyHelper::FormatMoney(stored.value(0, 0).toDouble()), expected);
            EXPECT_EQ(stored.value(0, 1).toString(), QStringLiteral("￥") + MyHelper::AmountTextToUpper(expected));
        } else {
            const QStringList errors = presenter().texts(Kind::Error);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.refusal)) << errors[0].toStdString();
            EXPECT_EQ(count("tb_ReceiptMain"), 0);
            EXPECT_EQ(count("tb_ReceiptDetail"), 0);
        }
    }
}

TEST_P(ReceiptWindowModelTest, SavedReceiptIsListedOnTopAndTheEditorMovesOn)
{
    entry().setHeader(ReceiptEntry::Header::PayType, QStringLiteral("现金"));
    entry().setHeader(ReceiptEntry::Header::RemarkMain, QStringLiteral("r"));
    fillLine(2, "a", "2.5", "2");
    fillLine(5, "b", "1", "5");
    // 2.5 times 2 plus 1 times 5 gives 10.00.
    ASSERT_EQ(entry().total(), "10.00");
    ASSERT_EQ(entry().workingNumber(), "A1504200000001");

    EXPECT_TRUE(model->saveNew());
    EXPECT_TRUE(presenter().messages().isEmpty());
    EXPECT_EQ(listedNumbers(), QStringList{"A1504200000001"});
    EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: 1"));
    // After the save, the counter and the editor move to the next number and the lines are
    // cleared, but the pay type stays for the next receipt.
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000002");
    EXPECT_EQ(entry().number(), "A1504200000002");
    EXPECT_EQ(entry().workingNumber(), "A1504200000002");
    EXPECT_EQ(entry().total(), "0.00");
    EXPECT_EQ(entry().cell(2, ReceiptEntry::ColName), "");
    EXPECT_EQ(entry().header(ReceiptEntry::Header::PayType), QStringLiteral("现金"));

    // Lines typed in editor rows 2 and 5 are stored with indexes 1 and 2, so the gap between
    // filled rows is closed.
    DataSet lines = Database::Query(SqlText().line(" select [index], Product, Num from tb_ReceiptDetail order by ID"));
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.fieldByName("index").asInteger(), 1);
    EXPECT_EQ(lines.fieldByName("Num").asString(), "2.5");
    lines.next();
    EXPECT_EQ(lines.fieldByName("index").asInteger(), 2);
    EXPECT_EQ(Database::Query(SqlText().line(" select TotalMoneyBig from tb_ReceiptMain")).value(0, 0).toString(),
              QStringLiteral("￥壹拾零元零角零分"));
}

// The list is a long read; cancelled, it shows nothing rather than rows
// that may not match the range and search chosen.
TEST_P(ReceiptWindowModelTest, ACancelledListShowsNothingAndTheNextReadShowsAll)
{
    fillLine(1, "a", "1", "3");
    ASSERT_TRUE(model->saveNew());
    // Saving reloads the list, so a read with its progress text has already been recorded.
    ASSERT_FALSE(presenter().reads().isEmpty());
    EXPECT_EQ(presenter().reads().constLast(), QStringLiteral("正在读取收据列表…"));
    // The cancelled load reports 0 rows and empties the list and caption; the next, uncancelled
    // load shows the one receipt.
    presenter().cancelNextRead();
    EXPECT_EQ(model->LoadReceiptList(), 0);
    EXPECT_TRUE(listedNumbers().isEmpty());
    EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: 0"));
    EXPECT_EQ(model->LoadReceiptList(), 1);
    EXPECT_EQ(listedNumbers(), QStringList{"A1504200000001"});
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(ReceiptWindowModelTest, ANumberTakenMeanwhileIsReplacedAndTheClerkIsTold)
{
    // Only a header is inserted, taking A1504200000001 as another workstation would, so the
    // editor's working number is found taken at save time.
    ReceiptValues other = sampleReceipt("A1504200000001", 1);
    {
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(other);
        tx.commit();
    }
    fillLine(1, "a", "1", "1");
    EXPECT_TRUE(model->saveNew());
    EXPECT_EQ(presenter().texts(Kind::Hint),
              QStringList{QStringLiteral("收据编号 A1504200000001 已被使用，本收据已保存为 A1504200000002。")});
    // Composed 0001 was taken and 0002 is stored, so the counter moves to 0000003 and the editor
    // offers A1504200000003.
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000003");
    EXPECT_EQ(entry().number(), "A1504200000003");
}

TEST_P(ReceiptWindowModelTest, AFailedSaveKeepsTheEditorSoTheClerkCanSaveAgain)
{
    // This trigger refuses every line insert, so every save fails after its header.
    if (GetParam() == Backend::Sqlite)
        execAdmin("CREATE TRIGGER refuse BEFORE INSERT ON tb_ReceiptDetail BEGIN SELECT RAISE(ABORT, 'refused'); END");
    else {
        execAdmin(
            "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        execAdmin("CREATE TRIGGER refuse BEFORE INSERT ON tb_ReceiptDetail FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
    fillLine(1, "a", "1", "1");
    EXPECT_FALSE(model->saveNew());
    const QStringList errors = presenter().texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("收据没有保存：\r")));
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    // The editor keeps row 1 and its total, and the counter stays, so the same content can be
    // saved again.
    EXPECT_EQ(entry().cell(1, ReceiptEntry::ColName), "a");
    EXPECT_EQ(entry().total(), "1.00");
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000001");

    // On the server, DROP TRIGGER needs the table name.
    execAdmin(GetParam() == Backend::Sqlite ? "DROP TRIGGER refuse" : "DROP TRIGGER refuse ON tb_ReceiptDetail");
    EXPECT_TRUE(model->saveNew());
    EXPECT_EQ(count("tb_ReceiptDetail"), 1);
}

// The editor shows the total in the words the print settings choose, read
// at every showing; the receipt is stored with the every-place words.
TEST_P(ReceiptWindowModelTest, EditorShowsTheWordsTheSettingsChooseAndStoresEveryPlace)
{
    // Writes the chosen words form into the print setting row with id 1.
    const auto chooseWords = [](const char *form) {
        Database::Exec(
            SqlText().line(" update tb_PrintSetting set AmountWords = ? where id = ?", {QString::fromUtf8(form), 1}));
    };
    const struct {
        const char *form;
        const char *empty;
        const char *typed; // 1409.50
    } cases[] = {{"标准", "零元整", "壹仟肆佰零玖元伍角整"}, {"逐位", "零元零角零分", "壹千肆佰零拾玖元伍角零分"}};
    // Counts the receipts saved so far; each save adds one stored with the every-place words,
    // whatever form the editor showed.
    int stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        chooseWords(c.form);
        // show rereads the setting, so the second case's form takes effect in the same model.
        model->show();
        EXPECT_EQ(entry().totalInWords(), QString::fromUtf8(c.empty));
        fillLine(1, "a", "1", "1409.5");
        EXPECT_EQ(entry().totalInWords(), QString::fromUtf8(c.typed));
        ASSERT_TRUE(model->saveNew());
        EXPECT_EQ(count("tb_ReceiptMain", "TotalMoneyBig = ?", QStringLiteral("￥壹千肆佰零拾玖元伍角零分")), ++stored);
    }
}

TEST_P(ReceiptWindowModelTest, AdministratorLoadsChangesAndStoresAReceipt)
{
    AddAccount({"boss", QStringLiteral("老板"), QString(), QStringLiteral("管理员")});
    entry().setHeader(ReceiptEntry::Header::PayUnit, QStringLiteral("甲 'Q' 公司"));
    entry().setHeader(ReceiptEntry::Header::Payee, QStringLiteral("乙"));
    fillLine(2, "a", "2.5", "2");
    fillLine(5, "b", "1", "5");
    ASSERT_TRUE(model->saveNew());
    fillLine(1, "c", "1", "1");
    ASSERT_TRUE(model->saveNew());
    // Two saves give 0001 and 0002, and the list shows the newer one first.
    ASSERT_EQ(listedNumbers(), (QStringList{"A1504200000002", "A1504200000001"}));

    AppContext::instance().login().logIn("boss", QStringLiteral("管理员"));
    ASSERT_TRUE(model->loadForChange("A1504200000001"));
    EXPECT_TRUE(entry().editMode());
    EXPECT_EQ(entry().number(), "A1504200000001");
    EXPECT_EQ(entry().workingNumber(), "A1504200000001");
    EXPECT_EQ(entry().date(), QDate(2015, 4, 20));
    EXPECT_EQ(entry().time(), QTime(9, 30, 15));
    EXPECT_EQ(entry().header(ReceiptEntry::Header::PayUnit), QStringLiteral("甲 'Q' 公司"));
    EXPECT_EQ(entry().total(), "10.00");
    EXPECT_EQ(entry().totalInWords(), QStringLiteral("壹拾零元零角零分"));
    // Cells from column 1 on: the name, an empty unit, the quantity as typed, the price and amount
    // with two decimals, and an empty remark.
    const QStringList row1{"a", "", "2.5", "2.00", "5.00", ""};
    QStringList got;
    for (int c = 1; c < ReceiptEntry::ColumnCount; ++c)
        got.append(entry().cell(1, c));
    EXPECT_EQ(got, row1);
    EXPECT_EQ(entry().cell(2, ReceiptEntry::ColName), "b");
    EXPECT_EQ(entry().cell(3, ReceiptEntry::ColName), "");

    // Row 2 becomes 3 times 5 = 15, so the changed total is 5 + 15 = 20.00.
    fillLine(2, "b", "3", "5");
    // Moving the clock to 10:00 lets the check below show that the stored date comes from the
    // editor, not from the clock.
    clock.set(QDateTime(QDate(2015, 4, 20), QTime(10, 0, 0)));
    ASSERT_TRUE(model->storeChange());
    EXPECT_FALSE(entry().editMode());
    // Changed in place: its place in the list and the clerk who made it stay.
    EXPECT_EQ(listedNumbers(), (QStringList{"A1504200000002", "A1504200000001"}));
    EXPECT_EQ(model->listRows()[1].createUser, model->listRows()[0].createUser);
    EXPECT_NE(model->listRows()[1].createUser, QStringLiteral("老板"));
    EXPECT_EQ(model->listRows()[1].totalMoney, "20.00");
    EXPECT_EQ(model->listRows()[1].receiptDate, "2015-04-20 09:30:15"); // the editor's date, kept
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "0000003");                // not advanced by the change
    EXPECT_EQ(entry().number(), "A1504200000003");
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
}

TEST_P(ReceiptWindowModelTest, OrdinaryUsersSeeThePermissionNoticeAndChangeNothing)
{
    fillLine(1, "a", "1", "1");
    ASSERT_TRUE(model->saveNew());
    presenter().clear();
    AppContext::instance().login().logIn("clerk", QStringLiteral("普通用户"));
    // The queued Yes is never used: no confirmation is asked, and each of the three actions shows
    // the permission summary as a hint instead.
    presenter().answerNext(true);
    EXPECT_FALSE(model->loadForChange("A1504200000001"));
    EXPECT_FALSE(model->deleteSelected("A1504200000001"));
    EXPECT_FALSE(model->deleteAll());
    EXPECT_EQ(presenter().texts(Kind::Hint), QStringList(3, LoginState::PermissionSummary()));
    EXPECT_TRUE(presenter().texts(Kind::Confirm).isEmpty());
    EXPECT_FALSE(entry().editMode());
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
}

TEST_P(ReceiptWindowModelTest, DeleteAllDeletesWhatTheRangeListsAfterAsking)
{
    const QDateTime yesterday(QDate(2015, 4, 19), QTime(12, 0, 0));
    // OLD is dated yesterday, outside the Today range, and has two lines.
    for (const QString &no : {QString("OLD")}) {
        ReceiptValues v = sampleReceipt(no, 2, yesterday);
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        ReceiptStore::InsertReceiptLines(v);
        tx.commit();
    }
    fillLine(1, "a", "1", "1");
    ASSERT_TRUE(model->saveNew());
    fillLine(1, "b", "1", "1");
    ASSERT_TRUE(model->saveNew());
    model->changeFilter(ReceiptRange::Today);
    ASSERT_EQ(listedNumbers(), (QStringList{"A1504200000002", "A1504200000001"}));

    // Answering No keeps all three receipts.
    presenter().answerNext(false);
    EXPECT_FALSE(model->deleteAll());
    EXPECT_EQ(count("tb_ReceiptMain"), 3);
    presenter().answerNext(true);
    EXPECT_TRUE(model->deleteAll());
    EXPECT_EQ(presenter().texts(Kind::Confirm).last(),
              QStringLiteral("将删除全部收据，删除后不能恢复！\r\r选【是】继续删除，选【否】取消操作"));
    EXPECT_EQ(presenter().questions().last().preselected, MessagePresenter::Answer::No);
    EXPECT_TRUE(listedNumbers().isEmpty());
    // Only the two listed receipts are gone; OLD remains with its two lines.
    EXPECT_EQ(count("tb_ReceiptMain"), 1);
    EXPECT_EQ(count("tb_ReceiptDetail"), 2);

    // Under All, OLD is listed and can be deleted on its own.
    model->changeFilter(ReceiptRange::All);
    ASSERT_EQ(listedNumbers(), QStringList{"OLD"});
    presenter().answerNext(true);
    EXPECT_TRUE(model->deleteSelected("OLD"));
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    EXPECT_EQ(count("tb_ReceiptDetail"), 0);
}

// Deleting one receipt asks first, with No preselected; only Yes deletes.
TEST_P(ReceiptWindowModelTest, DeletingTheSelectedReceiptAsksFirst)
{
    fillLine(1, "a", "1", "1");
    ASSERT_TRUE(model->saveNew());
    presenter().clear();
    // The first pass answers No and the receipt stays; the second answers Yes and it is deleted.
    // Both times the same question is asked once, with No preselected.
    for (bool yes : {false, true}) {
        presenter().answerNext(yes);
        EXPECT_EQ(model->deleteSelected("A1504200000001"), yes);
        ASSERT_EQ(presenter().questions().size(), 1);
        EXPECT_EQ(presenter().questions()[0].text,
                  QStringLiteral("将删除收据 A1504200000001，删除后不能恢复！\r\r选【是】继续删除，选【否】取消操作"));
        EXPECT_EQ(presenter().questions()[0].preselected, MessagePresenter::Answer::No);
        EXPECT_EQ(count("tb_ReceiptMain"), yes ? 0 : 1);
        EXPECT_EQ(listedNumbers().size(), yes ? 0 : 1);
        presenter().clear();
    }
}

TEST_P(ReceiptWindowModelTest, RangeChoiceIsRememberedAndAStrayOneListsEverything)
{
    // The ThisMonth choice is written to the ini file as 2.
    model->changeFilter(ReceiptRange::ThisMonth);
    EXPECT_EQ(IniHelper::ReadIniInteger("Main", "ReceiptListFilter", -5), 2);
    // 7, -1 and 4 are each taken as stray stored values: the model shows All and leaves the stored
    // value as it was.
    for (int stored : {7, -1, 4}) {
        IniHelper::WriteIniInteger("Main", "ReceiptListFilter", stored);
        model->show();
        EXPECT_EQ(model->filter(), ReceiptRange::All) << stored;
        EXPECT_EQ(IniHelper::ReadIniInteger("Main", "ReceiptListFilter", -5), stored); // showing writes nothing
    }
}

INSTANTIATE_ON_BACKENDS(ReceiptWindowModelTest);

} // namespace

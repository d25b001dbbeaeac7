#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowModel.h"
#include "storage/Database.h"

using namespace TestSupport;
using Kind = MessagePresenter::Kind;

namespace {

// The receipt list searched through the window's model, over receipts
// stored on 20 April 2015 (today), oldest first:
//   SK-0001  Acme 有限公司  月结           100.00
//   SK-0002  甲公司\u3000   优惠 50% 现金   99.99
//   sk-0003  O'Brien 贸易   a_b [急] !注意 100.01
//   QT-0004  500 商行       axb            250.50
//   QT-0005  (empty)        (empty)        -20.00
// and one of March, LAST-MONTH, 100.00 from 公司乙.
class ReceiptListSearchTest : public ReceiptModelTest
{
protected:
    void SetUp() override
    {
        ReceiptModelTest::SetUp();
        store("LAST-MONTH", QStringLiteral("公司乙"), "", 100.00, QDate(2015, 3, 2));
        store("SK-0001", QStringLiteral("Acme 有限公司"), QStringLiteral("月结"), 100.00);
        store("SK-0002", QStringLiteral("甲公司\u3000"), QStringLiteral("优惠 50% 现金"), 99.99);
        store("sk-0003", QStringLiteral("O'Brien 贸易"), QStringLiteral("a_b [急] !注意"), 100.01);
        store("QT-0004", QStringLiteral("500 商行"), "axb", 250.50);
        store("QT-0005", "", "", -20.00);
        model->changeFilter(ReceiptRange::Today);
        ASSERT_EQ(model->listRows().size(), 5);
        presenter().clear();
    }

    static void store(const QString &number, const QString &payUnit, const QString &remark, double total,
                      const QDate &day = QDate(2015, 4, 20))
    {
        ReceiptValues v = sampleReceipt(number, 1, QDateTime(day, QTime(10, 0, 0)));
        v.payUnit = payUnit;
        v.remark = remark;
        v.totalMoney = total;
        storeReceipt(v);
    }

    QStringList listedNumbers() const
    {
        QStringList out;
        for (const ReceiptListRow &row : model->listRows())
            out.append(row.receiptNO);
        return out;
    }
};

const QStringList AllOfToday = {"QT-0005", "QT-0004", "sk-0003", "SK-0002", "SK-0001"};

// The text is found inside the number, the paying unit or the remark,
// whatever its letter case, with every typed character taken as itself and
// the blanks and line breaks around it left out.
TEST_P(ReceiptListSearchTest, TextIsFoundInNumberUnitOrRemarkAsTyped)
{
    const struct {
        const char *name;
        QString typed;
        QStringList listed;
    } cases[] = {
        {"number in another case", "sK-000", {"sk-0003", "SK-0002", "SK-0001"}},
        {"number end", "0004", {"QT-0004"}},
        {"paying unit in capitals", "ACME", {"SK-0001"}},
        {"paying unit in Chinese", QStringLiteral("公司"), {"SK-0002", "SK-0001"}},
        {"remark", QStringLiteral("月结"), {"SK-0001"}},
        {"percent as typed", "50%", {"SK-0002"}},
        {"percent alone", "%", {"SK-0002"}},
        {"underscore as typed", "A_B", {"sk-0003"}},
        {"underscore alone", "_", {"sk-0003"}},
        {"bracket", QStringLiteral("[急]"), {"sk-0003"}},
        {"exclamation mark", QStringLiteral("!注意"), {"sk-0003"}},
        {"quote", "o'b", {"sk-0003"}},
        {"full-width blanks and a line break around", QStringLiteral("\u3000acme\u3000\r\n"), {"SK-0001"}},
        {"the stored full-width blank", QStringLiteral("甲公司\u3000"), {"SK-0002"}},
        {"blanks and tab around", QStringLiteral(" \t月结 "), {"SK-0001"}},
        {"a blank inside stays", QStringLiteral("有限 公司"), {}},
        {"full-width letters are other letters", QStringLiteral("ＡＣＭＥ"), {}},
        {"not a statement", "'; delete from tb_ReceiptMain; --", {}},
        {"empty", "", AllOfToday},
        {"only blanks", QStringLiteral("\u3000 \r\n"), AllOfToday},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(model->applySearch(c.typed, "", ""));
        EXPECT_EQ(listedNumbers(), c.listed);
        EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: %1").arg(c.listed.size()));
    }
    EXPECT_EQ(count("tb_ReceiptMain"), 6);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// Both ends of the amount range are included, compared to the cent; an
// empty end is open. The range and the text narrow the list together.
TEST_P(ReceiptListSearchTest, AmountRangeIncludesBothEndsToTheCent)
{
    const struct {
        QString text, min, max;
        QStringList listed;
    } cases[] = {
        {"", "100", "100", {"SK-0001"}},
        {"", "100.00", "100.0", {"SK-0001"}},
        {"", "99.99", "100.01", {"sk-0003", "SK-0002", "SK-0001"}},
        {"", "99.995", "100.004", {"SK-0001"}}, // each end rounded to the cent first
        {"", "100.001", "", {"QT-0004", "sk-0003", "SK-0001"}},
        {"", "", "99.99", {"QT-0005", "SK-0002"}},
        {"", "-20", "-20", {"QT-0005"}},
        {"", "-20.01", "-19.99", {"QT-0005"}},
        {"", "250.51", "", {}},
        {"", "", "9999999999999.99", AllOfToday},
        {"", QStringLiteral("\u3000100\r\n"), " 100 ", {"SK-0001"}},
        {QStringLiteral("sk"), "100", "", {"sk-0003", "SK-0001"}},
        {QStringLiteral("公司"), "", "99.99", {"SK-0002"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.text + " [" + c.min + ", " + c.max + "]").toStdString());
        EXPECT_TRUE(model->applySearch(c.text, c.min, c.max));
        EXPECT_EQ(listedNumbers(), c.listed);
    }
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// A refused range is named in a hint, and the list with its search stays as
// it was: the next reload still lists what the last accepted search found.
TEST_P(ReceiptListSearchTest, RefusedRangesLeaveTheListAsItWas)
{
    ASSERT_TRUE(model->applySearch("sk", "", "100.00"));
    const ReceiptListSearch accepted = model->search();
    const QStringList listed = {"SK-0002", "SK-0001"};
    ASSERT_EQ(listedNumbers(), listed);
    const struct {
        QString min, max, hint;
    } cases[] = {
        {"abc", "", QStringLiteral("金额下限不是有效金额！")},
        {"-", "", QStringLiteral("金额下限不是有效金额！")},
        {".", "100", QStringLiteral("金额下限不是有效金额！")},
        {"1e5", "", QStringLiteral("金额下限不是有效金额！")},
        {QStringLiteral("１００"), "", QStringLiteral("金额下限不是有效金额！")},
        {"1,000", "", QStringLiteral("金额下限不是有效金额！")},
        {"", "1.2.3", QStringLiteral("金额上限不是有效金额！")},
        {"", QStringLiteral("100\u3000元"), QStringLiteral("金额上限不是有效金额！")},
        {"100.01", "100", QStringLiteral("金额下限大于上限！")},
        {"0", "-0.01", QStringLiteral("金额下限大于上限！")},
        {"100.005", "100.004", QStringLiteral("金额下限大于上限！")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.min + " .. " + c.max).toStdString());
        presenter().clear();
        EXPECT_FALSE(model->applySearch("qt", c.min, c.max));
        EXPECT_EQ(presenter().texts(Kind::Hint), QStringList{c.hint});
        EXPECT_EQ(listedNumbers(), listed);
        EXPECT_EQ(model->search(), accepted);
        EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: 2"));
    }
    model->LoadReceiptList();
    EXPECT_EQ(listedNumbers(), listed);
}

// Every reload keeps the search: a new range, a stored receipt, a stored
// change and a delete; a listed receipt loads for its change as before.
TEST_P(ReceiptListSearchTest, TheSearchStaysThroughRangeStoreChangeAndDelete)
{
    ASSERT_TRUE(model->applySearch(QStringLiteral("公司"), "", ""));
    ASSERT_EQ(listedNumbers(), (QStringList{"SK-0002", "SK-0001"}));

    model->changeFilter(ReceiptRange::All);
    EXPECT_EQ(listedNumbers(), (QStringList{"SK-0002", "SK-0001", "LAST-MONTH"}));
    model->changeFilter(ReceiptRange::Today);
    EXPECT_EQ(listedNumbers(), (QStringList{"SK-0002", "SK-0001"}));

    // Stored receipts: listed when the search finds them.
    entry().setHeader(ReceiptEntry::Header::PayUnit, QStringLiteral("乙公司"));
    fillLine(1, "a", "1", "10");
    ASSERT_TRUE(model->saveNew());
    entry().setHeader(ReceiptEntry::Header::PayUnit, QStringLiteral("个人"));
    fillLine(1, "b", "1", "20");
    ASSERT_TRUE(model->saveNew());
    EXPECT_EQ(listedNumbers(), (QStringList{"A1504200000001", "SK-0002", "SK-0001"}));
    EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: 3"));

    // A listed receipt is loaded and changed so that the search no longer finds it.
    ASSERT_TRUE(model->loadForChange("SK-0001"));
    EXPECT_EQ(entry().header(ReceiptEntry::Header::PayUnit), QStringLiteral("Acme 有限公司"));
    entry().setHeader(ReceiptEntry::Header::PayUnit, QStringLiteral("Acme"));
    ASSERT_TRUE(model->storeChange());
    EXPECT_EQ(listedNumbers(), (QStringList{"A1504200000001", "SK-0002"}));

    presenter().answerNext(true);
    ASSERT_TRUE(model->deleteSelected("SK-0002"));
    EXPECT_EQ(listedNumbers(), QStringList{"A1504200000001"});
    EXPECT_EQ(model->listCaption(), QStringLiteral("【收据列表】 总数: 1"));

    // Deleting all deletes what the search lists, nothing more.
    presenter().answerNext(true);
    ASSERT_TRUE(model->deleteAll());
    EXPECT_TRUE(listedNumbers().isEmpty());
    EXPECT_EQ(count("tb_ReceiptMain"), 6);

    ASSERT_TRUE(model->applySearch("", "", ""));
    // SK-0001, changed above, keeps its place among the oldest.
    EXPECT_EQ(listedNumbers(), (QStringList{"A1504200000002", "QT-0005", "QT-0004", "sk-0003", "SK-0001"}));
}

INSTANTIATE_ON_BACKENDS(ReceiptListSearchTest);

} // namespace

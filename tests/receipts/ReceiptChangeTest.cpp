#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowModel.h"
#include "storage/Database.h"

#include <functional>

using namespace TestSupport;

namespace {

// Changing a stored receipt: the editor holds one receipt at a time, and a
// change acts on the receipt that was loaded and on nothing else.
class ReceiptChangeTest : public ReceiptModelTest
{
protected:
    // From scratch: A1504200000001 (line "a", 10.00) and A1504200000002
    // (line "b", 20.00) stored, the counter at 0000003, an empty editor.
    void storeTwo()
    {
        startReceiptsOver();
        setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001"));
        entry().reset();
        entry().composeNumber();
        fillLine(1, "a", "1", "10");
        ASSERT_TRUE(model->saveNew());
        fillLine(1, "b", "1", "20");
        ASSERT_TRUE(model->saveNew());
        presenter().clear();
    }
    // "products total" of a stored receipt, or "-" when none is stored.
    static QString stored(const QString &number)
    {
        const DataSet header =
            Database::Query(SqlText().line(" select TotalMoney from tb_ReceiptMain where ReceiptNO = ?", {number}));
        if (header.recordCount() == 0)
            return QStringLiteral("-");
        const DataSet lines = Database::Query(
            SqlText().line(" select Product from tb_ReceiptDetail where ReceiptNO = ? order by ID", {number}));
        QStringList products;
        for (int r = 0; r < lines.recordCount(); ++r)
            products.append(lines.value(r, 0).toString());
        return products.join(',') + ' ' + QString::number(header.value(0, 0).toDouble(), 'f', 2);
    }
};

const QString First = QStringLiteral("A1504200000001");
const QString Second = QStringLiteral("A1504200000002");

// Whatever the number field is given while A1504200000001 is being changed
// (here the number of the other stored receipt), the change is stored under
// the loaded receipt's number and the other receipt stays as it was.
TEST_P(ReceiptChangeTest, TheNumberBeingChangedStaysFixedForTheWholeChange)
{
    const struct {
        const char *event;
        std::function<void()> happen;
    } cases[] = {
        // A click on the number field composes what the settings give,
        // which the clerk has set back onto a stored receipt.
        {"number field clicked",
         [&] {
             setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000002"));
             entry().composeNumber();
         }},
        // The numbering window hands the receipt window the number it composes.
        {"number handed in", [&] { entry().setNumber(Second); }},
        {"number handed in with other letter case", [&] { entry().setNumber(First.toLower()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        storeTwo();
        ASSERT_TRUE(model->loadForChange(First));
        c.happen();
        EXPECT_EQ(entry().number(), First) << "the field keeps showing the receipt being changed";
        fillLine(1, "a2", "3", "10");
        ASSERT_TRUE(model->storeChange());
        EXPECT_EQ(stored(First), "a2 30.00");
        EXPECT_EQ(stored(Second), "b 20.00");
        EXPECT_EQ(count("tb_ReceiptMain"), 2);
    }
}

// After any of these the editor no longer holds the loaded receipt: "修改收据"
// is off, and a new sale typed next can never be stored over A1504200000001.
TEST_P(ReceiptChangeTest, ResetAndEveryNewReceiptEndTheChange)
{
    const struct {
        const char *event;
        std::function<void()> happen;
        const char *firstAfter; // what A1504200000001 holds afterwards
    } cases[] = {
        {"editor reset", [&] { entry().reset(); }, "a 10.00"},
        {"edited receipt saved as a new one",
         [&] {
             fillLine(1, "copy", "1", "7");
             ASSERT_TRUE(model->saveNew());
         },
         "a 10.00"},
        {"loaded receipt deleted",
         [&] {
             presenter().answerNext(true);
             ASSERT_TRUE(model->deleteSelected(First));
         },
         "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        storeTwo();
        ASSERT_TRUE(model->loadForChange(First));
        ASSERT_TRUE(entry().editMode());
        c.happen();
        EXPECT_FALSE(entry().editMode());
        EXPECT_TRUE(entry().changingNumber().isEmpty());
        entry().reset();
        fillLine(1, "new sale", "1", "5");
        EXPECT_FALSE(model->storeChange());
        EXPECT_EQ(stored(First), c.firstAfter);
        EXPECT_EQ(stored(Second), "b 20.00");
        // The new sale is a receipt of its own.
        const int before = count("tb_ReceiptMain");
        ASSERT_TRUE(model->saveNew()) << presenter().texts(MessagePresenter::Kind::Error).join('|').toStdString();
        EXPECT_EQ(count("tb_ReceiptMain"), before + 1);
        EXPECT_EQ(stored(Second), "b 20.00");
    }
}

// A reset that ends a change leaves the loaded receipt's number behind: the
// next receipt gets the number the settings give.
// Printed by another workstation after it was loaded here: the change is
// refused (the print stays counted), the clerk's input stays, and the
// message says to read the receipt again rather than to save again.
TEST_P(ReceiptChangeTest, AChangeOverAnotherWorkstationsPrintIsRefusedAndTheInputStays)
{
    storeTwo();
    ASSERT_TRUE(model->loadForChange(First));
    fillLine(1, "a2", "3", "10");
    ReceiptStore().recordPrint(First);
    EXPECT_FALSE(model->storeChange());
    const QStringList errors = presenter().texts(MessagePresenter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("收据已被其他电脑修改，请重新读取")))
        << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("重新读取该收据后再修改"))) << qPrintable(errors.first());
    EXPECT_EQ(stored(First), "a 10.00");
    EXPECT_EQ(count("tb_ReceiptMain", "PrintCount = ?", 1), 1);
    EXPECT_TRUE(entry().editMode());
    EXPECT_EQ(entry().cell(1, ReceiptEntry::ColName), "a2");

    // Read again, the change goes through and the print stays counted.
    ASSERT_TRUE(model->loadForChange(First));
    fillLine(1, "a2", "3", "10");
    ASSERT_TRUE(model->storeChange());
    EXPECT_EQ(stored(First), "a2 30.00");
    EXPECT_EQ(count("tb_ReceiptMain", "PrintCount = ?", 1), 1);
}

TEST_P(ReceiptChangeTest, AResetChangeGivesTheNextReceiptAFreshNumber)
{
    storeTwo();
    ASSERT_TRUE(model->loadForChange(First));
    entry().reset();
    EXPECT_EQ(entry().number(), "A1504200000003");
    EXPECT_EQ(entry().workingNumber(), "A1504200000003");
    fillLine(1, "c", "1", "1");
    ASSERT_TRUE(model->saveNew());
    EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Hint).isEmpty()) << "no number had to be replaced";
    EXPECT_EQ(stored("A1504200000003"), "c 1.00");
}

// What the editor holds that no stored receipt has yet: lines of a new
// receipt, or a loaded receipt changed since it was loaded.
TEST_P(ReceiptChangeTest, TheEditorKnowsWhetherItHoldsUnsavedInput)
{
    const struct {
        const char *state;
        std::function<void()> make;
        bool unsaved;
    } cases[] = {
        {"empty new receipt", [] {}, false},
        {"header chosen, no line", [&] { entry().setHeader(ReceiptEntry::Header::PayUnit, "甲公司"); }, false},
        {"a name typed", [&] { entry().setCell(3, ReceiptEntry::ColName, "a"); }, true},
        // Blanks of code 32 and below are nothing; a full-width blank is input.
        {"only blanks typed", [&] { entry().setCell(3, ReceiptEntry::ColName, QStringLiteral(" \t")); }, false},
        {"only a full-width blank typed", [&] { entry().setCell(3, ReceiptEntry::ColName, QStringLiteral("\u3000")); },
         true},
        {"a line remark typed", [&] { entry().setCell(40, ReceiptEntry::ColRemark, "r"); }, true},
        {"loaded, untouched", [&] { ASSERT_TRUE(model->loadForChange(First)); }, false},
        {"loaded, a line changed",
         [&] {
             ASSERT_TRUE(model->loadForChange(First));
             fillLine(1, "a", "2", "10");
         },
         true},
        {"loaded, payee changed",
         [&] {
             ASSERT_TRUE(model->loadForChange(First));
             entry().setHeader(ReceiptEntry::Header::Payee, "乙");
         },
         true},
        {"loaded, time changed",
         [&] {
             ASSERT_TRUE(model->loadForChange(First));
             entry().setTime(entry().time().addSecs(60));
         },
         true},
        {"loaded, then reset",
         [&] {
             ASSERT_TRUE(model->loadForChange(First));
             entry().reset();
         },
         false},
    };
    storeTwo();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        entry().reset();
        c.make();
        EXPECT_EQ(entry().hasUnsavedInput(), c.unsaved);
    }
}

INSTANTIATE_ON_BACKENDS(ReceiptChangeTest);

} // namespace

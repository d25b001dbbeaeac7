/*
 * Runs the main window with the receipt window open in its tab, once per database backend, and
 * checks two things: closing the program over unsaved receipt input asks first, and closing the
 * tab loses nothing. SetUp writes the receipt-number settings and logs the administrator in before
 * any window is built. openMain builds a fresh main window and opens the receipt tab. typeLine
 * fills row 1 with a name, quantity 2 and price 3, so the amounts come to 6.00.
 */
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "receipts/TfrmPrint.h"
#include "storage/IniHelper.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace TestSupport;
using Answer = MessagePresenter::Answer;

namespace {

// Compared verbatim, as std::string, so a mismatch prints both texts.
const QString CloseQuestion = QStringLiteral("当前收据尚未保存，确定要关闭吗？");

// The program with the receipt window open in its tab, on a database of
// each kind, the administrator logged in.
class UnsavedReceiptTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        presenter().clear();
        db = std::make_unique<TestDatabase>(GetParam());
        // Receipt-number settings are written here, before openMain builds any window.
        IniHelper::WriteIniString("Main", "ReceiptNOPreCustom", "A");
        IniHelper::WriteIniString("Main", "ReceiptNOPreDate", "0");
        IniHelper::WriteIniString("Main", "ReceiptNOBeginNum", "0000001");
        AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    }
    void TearDown() override
    {
        main.reset();
        AppContext::instance().login().clear();
        db.reset();
    }
    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }
    TfrmPrint *openMain()
    {
        main = std::make_unique<TfrmMain>();
        main->resize(1366, 768);
        main->show();
        QApplication::processEvents();
        // qobject_cast yields null if the tab holds no receipt window. EXPECT_NE reports that, but
        // the null is still returned to the caller.
        auto *print = qobject_cast<TfrmPrint *>(main->OpenInTab(WindowId::Print));
        EXPECT_NE(print, nullptr);
        return print;
    }
    static void typeLine(TfrmPrint *print, const QString &name)
    {
        ReceiptEntry &e = print->entry();
        // Each cell is made current before it is set, as a user moving through the row would do.
        e.setCurrentCell(1, ReceiptEntry::ColName);
        e.setCell(1, ReceiptEntry::ColName, name);
        e.setCurrentCell(1, ReceiptEntry::ColQuantity);
        e.setCell(1, ReceiptEntry::ColQuantity, "2");
        e.setCurrentCell(1, ReceiptEntry::ColPrice);
        e.setCell(1, ReceiptEntry::ColPrice, "3");
        // Amounts are recalculated from the typed cells: 2 × 3 gives the 6.00 total checked after
        // the tab reopens.
        e.recalcAmounts();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TfrmMain> main;
};

// Closing the program over a receipt that is not stored asks first, with No
// (keep the window open) preselected; nothing unsaved, nothing asked.
TEST_P(UnsavedReceiptTest, ClosingTheProgramOverAnUnsavedReceiptAsksFirst)
{
    // answer holds the expected question's answer, or nothing when no question may come. closes is
    // what main->close() must return.
    const struct {
        const char *editor;
        std::function<void(TfrmPrint *)> make;
        std::optional<bool> answer; // the question and its answer, or no question
        bool closes;
    } cases[] = {
        {"empty", [](TfrmPrint *) {}, std::nullopt, true},
        {"a line typed, 否", [](TfrmPrint *p) { typeLine(p, "a"); }, false, false},
        {"a line typed, 是", [](TfrmPrint *p) { typeLine(p, "a"); }, true, true},
        {"stored receipt loaded, untouched",
         [](TfrmPrint *p) {
             typeLine(p, "a");
             // Saving and then loading the first listed receipt puts the form into change mode on
             // a stored receipt. Left untouched, it counts as nothing unsaved.
             ASSERT_TRUE(p->model().saveNew());
             ASSERT_TRUE(p->model().loadForChange(p->model().listRows().value(0).receiptNO));
         },
         std::nullopt, true},
        {"stored receipt loaded and changed, 否",
         [](TfrmPrint *p) {
             typeLine(p, "a");
             ASSERT_TRUE(p->model().saveNew());
             ASSERT_TRUE(p->model().loadForChange(p->model().listRows().value(0).receiptNO));
             // Typing over the loaded receipt makes it changed, so closing must ask again.
             typeLine(p, "b");
         },
         false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        TfrmPrint *print = openMain();
        c.make(print);
        // Cleared after the case's setup so that only the close question is counted.
        presenter().clear();
        if (c.answer)
            presenter().answerNext(*c.answer);
        // close() returns false when the close is refused, and visibility must agree with that.
        EXPECT_EQ(main->close(), c.closes);
        EXPECT_EQ(main->isVisible(), !c.closes);
        const QList<RecordingPresenter::Message> asked = presenter().questions();
        ASSERT_EQ(asked.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(asked[0].text.toStdString(), CloseQuestion.toStdString());
            EXPECT_EQ(asked[0].preselected, Answer::No);
        }
        // After a No, the typed input must still be in the receipt window.
        if (!c.closes)
            EXPECT_TRUE(print->entry().hasUnsavedInput()) << "the receipt is still there";
        // Each case ends by destroying the main window, so the next openMain starts fresh.
        // TearDown handles the last one.
        main.reset();
    }
}

// A closed tab keeps its page and window (the receipt window is never
// destroyed before the program ends), so the half-filled receipt comes back
// with the tab; nothing is lost and nothing is asked.
TEST_P(UnsavedReceiptTest, ClosingTheTabKeepsTheHalfFilledReceiptForTheNextOpening)
{
    TfrmPrint *print = openMain();
    typeLine(print, QStringLiteral("半张收据"));
    QTabBar *tabs = main->tabStrip();
    ASSERT_EQ(tabs->count(), 1);
    // Clicks the close button on the tab's right side. The tab goes away without a question.
    QTest::mouseClick(tabs->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(presenter().questions().isEmpty());

    // Reopening returns the same window pointer, with the typed name and the 2 × 3 = 6.00 total
    // still in place.
    EXPECT_EQ(main->OpenInTab(WindowId::Print), print);
    EXPECT_EQ(print->entry().cell(1, ReceiptEntry::ColName), QStringLiteral("半张收据"));
    EXPECT_EQ(print->entry().total(), "6.00");
}

INSTANTIATE_ON_BACKENDS(UnsavedReceiptTest);

} // namespace

/*
 * Drives the master-data windows through real Qt input. Each test shows a window, types, tabs, or
 * clicks grid cells, captions and buttons. It then checks the hint label, the widgets and the rows
 * the window wrote through Database. The helpers in the anonymous namespace turn grid coordinates
 * into viewport clicks and text into key events, so the windows' key filters and handlers get the
 * same events a user's input would send. WriteOnceWindowTest points the connection settings at a
 * held server, so a second click can arrive while a write still waits, and checks that only one
 * write lands.
 */
#include "LoopbackListener.h"
#include "MasterDataFixture.h"
#include "WidgetTestSupport.h"
#include "core/AppContext.h"
#include "masterdata/ProductHelper.h"
#include "masterdata/TfrmPayType.h"
#include "masterdata/TfrmPayUnit.h"
#include "masterdata/TfrmProduct.h"
#include "masterdata/TfrmUser.h"
#include "masterdata/UserHelper.h"
#include "storage/Database.h"
#include "storage/MD5Helper.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using TestSupport::Child;

namespace {

// Shows the window at one fixed size, so cell and caption positions are the same on every run, and
// makes it active so key clicks reach its focus widget; an ASSERT inside a void helper only
// returns from the helper, so the calling test goes on.
void showWindow(QWidget &w)
{
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Clicks the cell (col, row) of the grid, rows counted as the grid counts them.
void clickCell(StringGrid *grid, int col, int row)
{
    // Grid row 0 is the caption row (cells(2, 0) reads the caption), so grid row r is model row r
    // - 1: clickCell(grid, 2, 1) clicks model index (0, 2). An index past the list gives an
    // invalid rect, which fails the assertion instead of clicking somewhere.
    const QRect rect = grid->visualRect(grid->tableModel()->index(row - 1, col));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

void clickCaption(StringGrid *grid, int col)
{
    QHeaderView *header = grid->horizontalHeader();
    // The click goes to the horizontal middle of the section at half the header's height, in the
    // header viewport's own coordinates, so it hits the caption and not a cell.
    const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Types text key by key; characters beyond ASCII arrive as an input method
// would deliver them, as key events carrying text.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // keyClick takes a plain char and derives the key code from it, which only serves ASCII;
        // other characters go as a press with key 0 and no modifiers, so only their text says what
        // was typed.
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
}

QString hint(QWidget *w)
{
    // The label is looked up by object name on every call, so the text read is whatever the window
    // set last.
    return w->findChild<HintLabel *>(QStringLiteral("lblMsg"))->text();
}

} // namespace

class WindowTest : public MasterDataTest
{
protected:
    // Logs out after every test, before the base fixture's teardown, so a login made by one test
    // never carries into the next.
    void TearDown() override
    {
        AppContext::instance().login().clear();
        MasterDataTest::TearDown();
    }
};

TEST_P(WindowTest, NameListWindowAddsWithEnterAndUpdatesTheClickedRow)
{
    TfrmPayType w;
    showWindow(w);
    auto *edt = Child<QLineEdit>(&w, "edtName");
    auto *grid = Child<StringGrid>(&w, "sgList");
    auto *update = Child<QPushButton>(&w, "btnUpdate");
    auto *remove = Child<QPushButton>(&w, "btnDelete");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("收款方式"));
    EXPECT_EQ(w.objectName(), QStringLiteral("TfrmPayType"));
    EXPECT_EQ(Child<QGroupBox>(&w, "gbList")->title(), QStringLiteral("记录总数: 0"));
    // Row 0 holds the captions and column 1 is hidden, so names are read from column 2.
    EXPECT_EQ(grid->cells(2, 0), QStringLiteral("收款方式"));
    EXPECT_TRUE(grid->isColumnHidden(1));

    for (const QString &name : {QStringLiteral("现金"), QStringLiteral("转账")}) {
        // Each pass adds one name with Enter alone; a successful add empties the field, so the
        // second name is typed into an empty field.
        edt->setFocus();
        type(edt, name);
        QTest::keyClick(edt, Qt::Key_Return);
        EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
        EXPECT_TRUE(edt->text().isEmpty());
    }
    EXPECT_EQ(Child<QGroupBox>(&w, "gbList")->title(), QStringLiteral("记录总数: 2"));
    // Two records plus the caption row make three grid rows.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cells(0, 1), "1");
    // 转账 was added last and shows in row 1, so the list puts the newest record first; that is why
    // row 2 below holds 现金.
    EXPECT_EQ(grid->cells(2, 1), QStringLiteral("转账"));

    clickCell(grid, 2, 2);
    EXPECT_EQ(edt->text(), QStringLiteral("现金"));
    EXPECT_TRUE(update->isEnabled() && remove->isEnabled());
    // selectAll makes the typed text replace the loaded name instead of being appended to it.
    edt->selectAll();
    type(edt, QStringLiteral("支票"));
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 修改成功！"));
    // The update changed the clicked record in place: 现金 is gone and 转账 is untouched.
    EXPECT_EQ(names(QStringLiteral("tb_PayType")), (QStringList{QStringLiteral("支票"), QStringLiteral("转账")}));
    EXPECT_TRUE(update->isEnabled()) << "the pay-type window keeps its buttons";

    // The hint goes after four to five ticks.
    for (int i = 0; i < 5; ++i)
        w.hintLabel()->tick();
    // After the ticks only the label's prefix is left.
    EXPECT_EQ(hint(&w), QStringLiteral("提示:"));
}

TEST_P(WindowTest, AClickOnTheCaptionOrOnNoRowSelectsNothing)
{
    TfrmPayUnit w;
    showWindow(w);
    auto *grid = Child<StringGrid>(&w, "sgList");
    auto *update = Child<QPushButton>(&w, "btnUpdate");
    // With no records, a caption click and a click in the empty viewport select nothing: the
    // update button stays off and the window's model holds no ID.
    clickCaption(grid, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(update->isEnabled());
    EXPECT_TRUE(w.model().id().isEmpty());

    addName(QStringLiteral("tb_PayUnit"), QStringLiteral("乙公司"));
    addName(QStringLiteral("tb_PayUnit"), QStringLiteral("甲公司"));
    addName(QStringLiteral("tb_PayUnit"), QStringLiteral("丙公司"));
    w.hide();
    showWindow(w); // shown anew: the list is read again
    ASSERT_EQ(grid->rowCount(), 4);
    clickCaption(grid, 2); // sorts; the rows keep their own IDs
    ASSERT_EQ(grid->sortColumn(), 2);
    EXPECT_FALSE(update->isEnabled());
    // The name is read after sorting, from whatever record now sits in row 1, and the query below
    // checks that the model's ID belongs to that same name; an ID taken by unsorted position would
    // belong to another record.
    const QString firstName = grid->cells(2, 1);
    clickCell(grid, 2, 1);
    EXPECT_EQ(w.model().name(), firstName);
    DataSet row =
        Database::Query(SqlText().line(" select Name from tb_PayUnit where ID = ?", {w.model().id().toLongLong()}));
    EXPECT_EQ(row.field(0).asString(), firstName);
    EXPECT_TRUE(update->isEnabled());
}

TEST_P(WindowTest, ProductWindowFiltersThePriceAndKeepsUnitAndRemark)
{
    addName(QStringLiteral("tb_ProductUnit"), QStringLiteral("个"));
    addName(QStringLiteral("tb_ProductUnit"), QStringLiteral("箱"));
    addName(QStringLiteral("tb_Remark"), QStringLiteral("常用"));
    TfrmProduct w;
    showWindow(w);
    auto *name = Child<QLineEdit>(&w, "edtName");
    auto *price = Child<QLineEdit>(&w, "edtPrice");
    auto *code = Child<QLineEdit>(&w, "edtCode");
    auto *unit = Child<QComboBox>(&w, "cbUnit");
    auto *remark = Child<QComboBox>(&w, "cbRemark");
    // The unit drop-down starts at the first unit read from its table.
    EXPECT_EQ(unit->currentText(), QStringLiteral("个"));
    EXPECT_EQ(Child<QGroupBox>(&w, "gbList")->title(), QStringLiteral("产品列表 （产品总数: 0 ）"));

    // Keyboard order, walked with Tab as the user walks it.
    name->setFocus();
    // Each Tab press goes to the widget that holds focus now, and the new focus is compared by
    // object name with the next entry of this list.
    QWidget *order[] = {
        price, code, unit, remark, Child<QPushButton>(&w, "btnAdd"), Child<QPushButton>(&w, "btnClean")};
    for (QWidget *expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // An editable QComboBox hands focus to its inner line edit, so its parent combo is what
        // gets compared.
        if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
            focus = focus->parentWidget(); // the editable drop-down's own field
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), expected->objectName());
    }

    // Traced key by key: a is dropped, - is kept at the start, 1 . 2 are kept, the second point is
    // dropped, 3 is kept and x is dropped, leaving -1.23.
    type(price, QStringLiteral("a-1.2.3x"));
    EXPECT_EQ(price->text(), QStringLiteral("-1.23"));
    price->clear();
    // A minus after a digit is refused, so only 5 remains.
    type(price, QStringLiteral("5-"));
    EXPECT_EQ(price->text(), QStringLiteral("5"));

    type(name, QStringLiteral("铅笔"));
    type(code, QStringLiteral("QB"));
    unit->setCurrentIndex(1);
    remark->setEditText(QStringLiteral("新品"));
    // Enter in the code field adds the product; afterwards the three text fields are empty while
    // the chosen unit and the typed remark stay for the next product.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
    EXPECT_TRUE(name->text().isEmpty() && price->text().isEmpty() && code->text().isEmpty());
    EXPECT_EQ(unit->currentText(), QStringLiteral("箱"));
    EXPECT_EQ(remark->currentText(), QStringLiteral("新品"));

    // Enter in a drop-down's field adds as well.
    name->setText(QStringLiteral("橡皮"));
    price->setText(QStringLiteral("1"));
    remark->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(remark->currentText(), QStringLiteral("新品"));
    EXPECT_EQ(remark->count(), 1) << "the typed remark is not added to the list";

    // A price that arrived without the key filter never reaches a statement.
    name->setText(QStringLiteral("钢笔"));
    price->setText(QStringLiteral("-"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加失败！"));

    // A click shows a remark that is not in the list in the field.
    auto *grid = Child<StringGrid>(&w, "sgList");
    // 铅笔 and 橡皮 were added and the third add failed, so the grid has the caption and two rows; 铅笔
    // is the older one and sits in row 2.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cells(3, 2), QStringLiteral("铅笔"));
    // The list shows the stored 5 as money with two decimals.
    EXPECT_EQ(grid->cells(5, 2), QStringLiteral("5.00"));
    // Unit and remark are moved away first, so the click has to set them back from the record.
    unit->setCurrentIndex(0);
    remark->setCurrentIndex(0);
    clickCell(grid, 3, 2);
    // The field takes the price as stored, 5, not the listed 5.00.
    EXPECT_EQ(price->text(), QStringLiteral("5"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("箱"));
    EXPECT_EQ(remark->currentIndex(), -1);
    EXPECT_EQ(remark->currentText(), QStringLiteral("新品"));

    // The refresh picture refills the list and selects its first name.
    addName(QStringLiteral("tb_Remark"), QStringLiteral("促销"));
    QTest::mouseClick(Child<QToolButton>(&w, "imgRefreshRemark"), Qt::LeftButton);
    EXPECT_EQ(remark->count(), 2);
    EXPECT_EQ(remark->currentText(), QStringLiteral("常用"));
    // No step of the test raised a message box.
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// The list shows prices as money, as a receipt line takes them; a click
// gives the fields the price as stored, so that changing the name of a
// product priced to the tenth of a cent leaves its price alone.
// A product entered with the keys alone: the fields in Tab order, Tab on to
// "增加" and Enter on it; Enter on a focused "清空" then clears, never adds.
TEST_P(WindowTest, ProductIsAddedByTheKeysAlone)
{
    addName(QStringLiteral("tb_ProductUnit"), QStringLiteral("个"));
    TfrmProduct w;
    showWindow(w);
    // Tab always goes to the current focus widget, so the walk follows the window's real tab order
    // and never names a field.
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    // TabFocusReason gives the field focus as a Tab press would.
    Child<QLineEdit>(&w, "edtName")->setFocus(Qt::TabFocusReason);
    type(QApplication::focusWidget(), QStringLiteral("铅笔"));
    tab();
    type(QApplication::focusWidget(), QStringLiteral("2.5"));
    tab();
    type(QApplication::focusWidget(), QStringLiteral("QB"));
    tab();
    // Ctrl+A selects the unit drop-down's text, so 支 replaces the preselected 个 instead of being
    // appended; 支 is not in the unit table and is stored as typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QApplication::focusWidget(), QStringLiteral("支"));
    tab();
    type(QApplication::focusWidget(), QStringLiteral("新品"));
    tab();
    // The Tab after the remark field must land on the add button, which is checked before Enter is
    // pressed on it.
    ASSERT_EQ(QApplication::focusWidget(), Child<QPushButton>(&w, "btnAdd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
    // The stored columns are joined with | into one string per row, so one comparison checks code,
    // name, unit and remark together.
    EXPECT_EQ(
        names(QStringLiteral("tb_Product"), QStringLiteral("Code || '|' || Name || '|' || Unit || '|' || Remark")),
        QStringList{QStringLiteral("QB|铅笔|支|新品")});
    EXPECT_DOUBLE_EQ(Database::Query(SqlText().line(" select Price from tb_Product")).field(0).asFloat(), 2.5);

    auto *name = Child<QLineEdit>(&w, "edtName");
    name->setFocus(Qt::TabFocusReason);
    type(name, QStringLiteral("橡皮"));
    auto *clean = Child<QPushButton>(&w, "btnClean");
    clean->setFocus(Qt::TabFocusReason);
    // Enter on the focused clear button empties the name and adds nothing: the table still holds
    // its one product.
    QTest::keyClick(clean, Qt::Key_Return);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("tb_Product")), 1);
}

TEST_P(WindowTest, ProductListShowsPricesAsMoneyAndEditsThemAsStored)
{
    // Each price is stored through the helper and must come back in the list as two-decimal money
    // text: 0.125 rounds half away from zero to 0.13, and the largest case keeps all its digits.
    const struct {
        QString price, shown;
    } cases[] = {
        {QStringLiteral("125"), QStringLiteral("125.00")},
        {QStringLiteral("39.9"), QStringLiteral("39.90")},
        {QStringLiteral("-2.5"), QStringLiteral("-2.50")},
        {QStringLiteral("0"), QStringLiteral("0.00")},
        {QStringLiteral("0.125"), QStringLiteral("0.13")},
        {QStringLiteral("9999999999999.99"), QStringLiteral("9999999999999.99")},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(MyHelper::InsertProduct(QString(), QStringLiteral("品") + c.price, QStringLiteral("个"), c.price,
                                            QString()));
    TfrmProduct w;
    showWindow(w);
    auto *grid = Child<StringGrid>(&w, "sgList");
    const int count = int(std::size(cases));
    ASSERT_EQ(grid->rowCount(), count + 1);
    // Cases were inserted in order and the list shows the newest first, so case i sits in grid row
    // count - i: with six cases, 125 is in row 6 and 0.125 in row 2.
    for (int i = 0; i < count; ++i) // newest first
        EXPECT_EQ(grid->cells(5, count - i), cases[i].shown) << cases[i].price.toStdString();

    // The product at 0.125 is the second newest.
    clickCell(grid, 3, 2);
    auto *price = Child<QLineEdit>(&w, "edtPrice");
    // The field holds the stored 0.125, not the listed 0.13; it is compared as a number, so the
    // exact text form does not matter.
    EXPECT_DOUBLE_EQ(price->text().toDouble(), 0.125) << price->text().toStdString();
    Child<QLineEdit>(&w, "edtName")->setText(QStringLiteral("螺丝"));
    // Only the name changes; the stored price must still be 0.125, which it would not be if the
    // listed 0.13 had been taken into the field.
    QTest::mouseClick(Child<QPushButton>(&w, "btnUpdate"), Qt::LeftButton);
    ASSERT_EQ(hint(&w), QStringLiteral("提示: 修改成功！"));
    EXPECT_DOUBLE_EQ(
        Database::Query(SqlText().line(" select Price from tb_Product where Name=?", {QStringLiteral("螺丝")}))
            .fieldByName("Price")
            .asFloat(),
        0.125);
    EXPECT_EQ(grid->cells(5, 2), QStringLiteral("0.13"));
}

TEST_P(WindowTest, UserWindowShowsTheRulesAndNeverTheDigest)
{
    // A second administrator, stored with the digest of x, is logged in, so the current user
    // appears as a row of the window's own list.
    ASSERT_TRUE(MyHelper::InsertUser("boss", QStringLiteral("老板"), MD5Helper::MD5String("x"),
                                     QStringLiteral("管理员"), QStringLiteral("有效")));
    AppContext::instance().login().logIn("boss", QStringLiteral("管理员"));
    TfrmUser w;
    showWindow(w);
    // The label must hold HelpText with every carriage return removed.
    EXPECT_EQ(Child<QLabel>(&w, "lbl6")->text(), TfrmUser::HelpText().remove(u'\r'));
    EXPECT_EQ(Child<QLineEdit>(&w, "edtPWD")->echoMode(), QLineEdit::Password);
    auto *grid = Child<StringGrid>(&w, "sgList");
    // An admin account exists besides boss: the caption row plus two accounts make three rows.
    ASSERT_EQ(grid->rowCount(), 3);
    const QString digest = MD5Helper::MD5String("x");
    // Every cell, the caption row included, is checked against the digest of x, so no column shows
    // the stored password.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->colCount(); ++col)
            EXPECT_NE(grid->cells(col, row), digest);

    auto enabled = [&](const char *name) { return Child<QWidget>(&w, name)->isEnabled(); };
    EXPECT_TRUE(enabled("btnAdd"));
    clickCell(grid, 2, 1); // admin
    EXPECT_EQ(Child<QLineEdit>(&w, "edtUserName")->text(), "admin");
    // Selecting the admin row locks adding, changing and removing, along with its user name, power
    // and status.
    for (const char *name : {"btnAdd", "btnUpdate", "btnDelete", "edtUserName", "cbPower", "cbStatus"})
        EXPECT_FALSE(enabled(name)) << name;
    clickCell(grid, 2, 2); // his own account
    for (const char *name : {"btnUpdate", "btnDelete", "cbPower", "cbStatus"})
        EXPECT_TRUE(enabled(name)) << name;
    // Even one's own account cannot be renamed: the user name stays locked while the other
    // controls open.
    EXPECT_FALSE(enabled("edtUserName"));

    // The clear button ends the selection and lets adding and the user name field back in.
    QTest::mouseClick(Child<QPushButton>(&w, "btnClean"), Qt::LeftButton);
    EXPECT_TRUE(enabled("btnAdd") && enabled("edtUserName"));
    auto *userName = Child<QLineEdit>(&w, "edtUserName");
    type(userName, "clerk");
    type(Child<QLineEdit>(&w, "edtRealName"), QStringLiteral("小王"));
    type(Child<QLineEdit>(&w, "edtPWD"), "pw");
    type(Child<QLineEdit>(&w, "edtConfPWD"), "pw");
    // Index 1 of the power list is stored as 普通用户, as the query below confirms.
    Child<QComboBox>(&w, "cbPower")->setCurrentIndex(1);
    // Enter from the keypad carries KeypadModifier and adds just as Return does.
    QTest::keyClick(userName, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
    DataSet rows = Database::Query(SqlText().line(" select Power, PWD from tb_User where UserName = 'clerk'"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.field(0).asString(), QStringLiteral("普通用户"));
    // The stored password is the MD5 digest of what was typed, not the text itself.
    EXPECT_EQ(rows.field(1).asString(), MD5Helper::MD5String("pw"));
    EXPECT_EQ(Child<QComboBox>(&w, "cbPower")->currentText(), QStringLiteral("管理员")) << "reset";
}

// In the name lists and the accounts a key that moves the list's row takes
// the row it lands on into the fields, as a click does; other keys do not.
TEST_P(WindowTest, KeysThatMoveTheListRowTakeItAsAClickDoes)
{
    addName(QStringLiteral("tb_PayType"), QStringLiteral("现金"));
    addName(QStringLiteral("tb_PayType"), QStringLiteral("转账"));
    ASSERT_TRUE(MyHelper::InsertUser("clerk", QStringLiteral("小王"), MD5Helper::MD5String("x"),
                                     QStringLiteral("普通用户"), QStringLiteral("有效")));
    AppContext::instance().login().logIn("admin", QStringLiteral("管理员"));
    TfrmPayType names;
    TfrmUser users;
    // Each list holds two records: the pay types newest first, so 转账 leads, and the accounts with
    // admin before clerk.
    const struct {
        QWidget *window;
        const char *field;
        QString first, second;
    } lists[] = {
        {&names, "edtName", QStringLiteral("转账"), QStringLiteral("现金")},
        {&users, "edtUserName", QStringLiteral("admin"), QStringLiteral("clerk")},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.window->objectName().toStdString());
        showWindow(*l.window);
        auto *grid = Child<StringGrid>(l.window, "sgList");
        auto *field = Child<QLineEdit>(l.window, l.field);
        ASSERT_EQ(grid->rowCount(), 3);
        ASSERT_EQ(grid->cells(2, 1), l.first);
        grid->setFocus();
        // setCurrentCell makes row 1 current without loading it into the field; Down then moves to
        // row 2, which the field takes.
        grid->setCurrentCell(2, 1);
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(field->text(), l.second);
        grid->setCurrentCell(2, 1);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(field->text(), l.second) << "a move along the row takes nothing";
        // PageUp lands on row 1 and the field takes it, which shows that neither setCurrentCell
        // nor Right had done so.
        QTest::keyClick(grid, Qt::Key_PageUp);
        EXPECT_EQ(field->text(), l.first);
        l.window->hide();
    }
}

TEST_P(WindowTest, AnUnreachableDatabaseEndsTheActionAndTheWindowGoesOn)
{
    addName(QStringLiteral("tb_PayUnit"), QStringLiteral("甲公司"));
    TfrmPayUnit w;
    showWindow(w);
    auto *grid = Child<StringGrid>(&w, "sgList");
    // Selecting the record first gives the delete below a target.
    clickCell(grid, 2, 1);
    makeUnreachable();
    auto *edt = Child<QLineEdit>(&w, "edtName");
    edt->setText(QStringLiteral("乙公司"));
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加失败！"));
    // The delete asks for confirmation first; the answer is queued as yes, so the delete goes on
    // to try the database.
    presenter().answerNext(true);
    QTest::mouseClick(Child<QPushButton>(&w, "btnDelete"), Qt::LeftButton);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 删除失败！"));
    // A failed write leaves the typed name in the field.
    EXPECT_EQ(edt->text(), QStringLiteral("乙公司"));
    EXPECT_TRUE(nothingButQuestions());

    // A new showing cannot read the list: one error box, the list keeps its rows.
    w.hide();
    showWindow(w);
    // Besides the rows, the count in the group title keeps its old value.
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Error).size(), 1);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(Child<QGroupBox>(&w, "gbList")->title(), QStringLiteral("记录总数: 1"));

    makeReachable();
    // Enter in the still-filled field now adds 乙公司, so the grid grows to three rows.
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(hint(&w), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(grid->rowCount(), 3);
}

INSTANTIATE_ON_BACKENDS(WindowTest);

namespace {

// One window's case: the window, what the clerk does before clicking, the
// click that waits for a slow server, the click that arrives meanwhile, and
// what the table holds afterwards.
struct WriteOnceCase {
    const char *what;
    // Builds the window; it runs before the window exists, so it may first write rows or log in.
    std::function<std::unique_ptr<QWidget>()> make;
    // Fills the shown window's fields, and may select a row or queue a confirmation answer for the
    // second click.
    std::function<void(QWidget *)> prepare;
    // Object names of the two buttons: the first is clicked directly, the second from inside the
    // first write's wait.
    const char *first;
    const char *second;
    QString table;
    QString column;
    // Every value of column in table after the run, compared in the order names returns them.
    QStringList stored;
};

// What the window's hint label says after it all: the outcome of the one
// write, not a refusal of a second one ("名称已存在" for its own name).
const QString Added = QStringLiteral("提示: 增加成功！");

// A click that arrives while a write of the window waits for the server to
// answer (the connection test processes events) is ignored: nothing is
// written twice, and no other write of the window runs in between.
class WriteOnceWindowTest : public MasterDataTest
{
protected:
    // Logs out like WindowTest's teardown, since the user case logs in.
    void TearDown() override
    {
        AppContext::instance().login().clear();
        MasterDataTest::TearDown();
    }
    // setText, not key events, so the window's key filters do not see this text.
    static void typeInto(QWidget *w, const char *field, const QString &text)
    {
        Child<QLineEdit>(w, field)->setText(text);
    }
    static std::vector<WriteOnceCase> cases()
    {
        return {
            {"收款方式: 增加 twice",
             [] { return std::make_unique<TfrmPayType>(); },
             [](QWidget *w) { typeInto(w, "edtName", QStringLiteral("现金")); },
             "btnAdd",
             "btnAdd",
             "tb_PayType",
             "Name",
             {QStringLiteral("现金")}},
            {"收款方式: 删除 while 增加 waits",
             [] {
                 // 支票 is written before the window is built, so the window's first reading of the
                 // list shows it.
                 addName("tb_PayType", QStringLiteral("支票"));
                 return std::make_unique<TfrmPayType>();
             },
             [](QWidget *w) {
                 clickCell(Child<StringGrid>(w, "sgList"), 2, 1);
                 typeInto(w, "edtName", QStringLiteral("现金"));
                 // The yes answer is queued for a confirmation the second click could raise; the
                 // case expects no question to be asked and 支票 still stored.
                 presenter().answerNext(true);
             },
             "btnAdd",
             "btnDelete",
             "tb_PayType",
             "Name",
             {QStringLiteral("支票"), QStringLiteral("现金")}},
            {"产品管理: 增加 twice",
             [] { return std::make_unique<TfrmProduct>(); },
             [](QWidget *w) {
                 typeInto(w, "edtName", QStringLiteral("纸"));
                 typeInto(w, "edtPrice", QStringLiteral("3"));
             },
             "btnAdd",
             "btnAdd",
             "tb_Product",
             "Name",
             {QStringLiteral("纸")}},
            {"登录用户: 增加 twice",
             [] {
                 // The user window is built with admin logged in; admin's own row is why stored
                 // lists admin.
                 AppContext::instance().login().logIn("admin", QStringLiteral("管理员"));
                 return std::make_unique<TfrmUser>();
             },
             [](QWidget *w) {
                 typeInto(w, "edtUserName", QStringLiteral("clerk"));
                 typeInto(w, "edtRealName", QStringLiteral("小王"));
                 typeInto(w, "edtPWD", QStringLiteral("pw"));
                 typeInto(w, "edtConfPWD", QStringLiteral("pw"));
             },
             "btnAdd",
             "btnAdd",
             "tb_User",
             "UserName",
             {QStringLiteral("admin"), QStringLiteral("clerk")}},
        };
    }
};

TEST_P(WriteOnceWindowTest, AClickWhileTheServerIsSlowToAnswerIsIgnored)
{
    for (const WriteOnceCase &c : cases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> w = c.make();
        w->resize(1000, 600);
        w->show();
        c.prepare(w.get());

        // The held server is built with the database's port and the saved settings send the next
        // connection to it; closing the thread's connection makes the first click's write open
        // that connection and wait.
        HeldServer server(db->settings().port);
        ConnectionSettings slow = db->settings();
        slow.port = server.port();
        ASSERT_TRUE(slow.save());
        Database::CloseThreadConnection();
        bool firstDone = false;
        bool secondCameDuringTheWait = false;
        // Queued before the first click, this timer can fire only while that click's write
        // processes events, so firstDone is still false if the second click comes during the wait.
        QTimer::singleShot(0, w.get(), [&] {
            secondCameDuringTheWait = !firstDone;
            // The release is queued rather than called, so the held server keeps the first write
            // waiting while the second click is delivered.
            QTimer::singleShot(0, w.get(), [&] { server.release(); });
            Child<QPushButton>(w.get(), c.second)->click();
        });
        Child<QPushButton>(w.get(), c.first)->click();
        // Set only once the first click's handler has returned.
        firstDone = true;
        EXPECT_TRUE(secondCameDuringTheWait);

        makeReachable();
        // Joined with | so a failure prints both lists as readable text.
        EXPECT_EQ(names(c.table, c.column).join(u'|').toStdString(), c.stored.join(u'|').toStdString());
        EXPECT_EQ(w->findChild<HintLabel *>(QStringLiteral("lblMsg"))->text().toStdString(), Added.toStdString());
        EXPECT_TRUE(presenter().questions().isEmpty()) << "the second click asked nothing";
        EXPECT_TRUE(nothingButQuestions());
        presenter().clear();
        // Clears the table for the next pass; in tb_User the admin account is kept, since the user
        // case expects it there.
        Database::Exec(
            SqlText().line(" delete from " + c.table + (c.table == "tb_User" ? " where UserName <> 'admin'" : "")));
    }
}

// Runs the write-once cases once per server backend, with the backend's name in each test name.
INSTANTIATE_TEST_SUITE_P(Servers, WriteOnceWindowTest, ::testing::ValuesIn(TestSupport::ServerBackends()),
                         [](const auto &info) { return TestSupport::BackendName(info.param); });
// Without a server to run on (a workstation's own run without PostgreSQL;
// CI always has one) these cases have nothing to run on.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WriteOnceWindowTest);

} // namespace

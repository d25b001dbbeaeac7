#include "ReceiptFixture.h"
#include "WidgetTestSupport.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "receipts/PrinterOffsetDialog.h"
#include "receipts/ProductSearch.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowLinks.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/PagedRows.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

// A few tests that drive the real widgets, to prove the wiring; the rules
// themselves are tested on the models.
class ReceiptWindowsTest : public ReceiptDatabaseTest
{
protected:
    static void exec(const QString &statement, std::initializer_list<QVariant> values)
    {
        Database::Exec(SqlText().line(statement, values));
    }
    // Types into the item grid's cell as a clerk does: select it, type.
    static void typeInto(StringGrid *grid, int col, int row, const QString &text)
    {
        grid->setFocus();
        grid->setCurrentCell(col, row);
        // The first key opens the editor, which then has the focus and
        // receives the key's release, as on a real keyboard.
        const char first = text.at(0).toLatin1();
        QTest::keyPress(grid, first);
        QWidget *editor = QApplication::focusWidget();
        QTest::keyRelease(editor, first);
        ASSERT_NE(editor, grid) << "an editor opens on typing";
        QTest::keyClicks(editor, text.mid(1));
    }
    // A double-click as the mouse makes it: a click, then the second press.
    static void doubleClick(StringGrid *grid, int col, int row)
    {
        const QPoint at = grid->visualRect(grid->tableModel()->index(row - 1, col)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // At the size of a counter's screen, active, as the clerk sees it.
    static void showActive(QWidget &window)
    {
        window.resize(1366, 768);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void commit(StringGrid *grid)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        grid->setFocus();
    }
};

TEST_P(ReceiptWindowsTest, NumberWindowPreviewsAndSavesIntoTheReceiptWindow)
{
    LinkedReceiptWindows windows;
    TfrmReceiptNO &window = *windows.receiptNO();
    window.show();
    auto *prefix = Child<QLineEdit>(&window, "edtNOPreCustom");
    auto *prefixBox = Child<QCheckBox>(&window, "chkNOPreCustom");
    auto *dateBox = Child<QCheckBox>(&window, "chkNOPreDate");
    auto *begin = Child<QLineEdit>(&window, "edtBeginNum");
    auto *preview = Child<QLabel>(&window, "lblPreview");
    EXPECT_EQ(Child<QLineEdit>(&window, "edtNOPreDate")->text(), "150420");
    EXPECT_TRUE(prefixBox->isChecked());
    EXPECT_EQ(preview->text(), "A1504200000001");

    QTest::keyClicks(prefix, "B");
    EXPECT_EQ(preview->text(), "AB1504200000001");
    QTest::mouseClick(dateBox, Qt::LeftButton);
    EXPECT_EQ(preview->text(), "AB0000001");
    EXPECT_FALSE(Child<QLineEdit>(&window, "edtNOPreDate")->isEnabled());
    begin->selectAll();
    QTest::keyClicks(begin, "x09y");
    EXPECT_EQ(begin->text(), "09");
    QTest::mouseClick(prefixBox, Qt::LeftButton);
    EXPECT_FALSE(prefix->isEnabled());
    EXPECT_EQ(preview->text(), "09");

    QTest::mouseClick(Child<QPushButton>(&window, "btnSave"), Qt::LeftButton);
    EXPECT_EQ(iniValue("ReceiptNOPreCustom"), "");
    EXPECT_EQ(iniValue("ReceiptNOPreDate"), "0");
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), "09");
    EXPECT_EQ(Child<HintLabel>(&window, "lblMsg")->text(), QStringLiteral("提示: 保存成功！"));
    // The receipt window that did not exist yet holds the new number.
    TfrmPrint *print = windows.existingPrint();
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isVisible());
    EXPECT_EQ(Child<QLineEdit>(print, "edtReceiptNO")->text(), "09");

    // A double click on that number brings the numbering window back.
    window.hide();
    print->show();
    QTest::mouseDClick(Child<QLineEdit>(print, "edtReceiptNO"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
}

// Ctrl+S in the middle of typing a price stores the receipt with that
// price, once, as a click on the button would.
TEST_P(ReceiptWindowsTest, CtrlSStoresWhatIsTypedAsTheButtonWould)
{
    exec(" insert into tb_PayUnit (Name) values (?)", {QStringLiteral("甲公司")});
    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    EXPECT_TRUE(Child<QPushButton>(&window, "btnAdd")->toolTip().contains(QStringLiteral("Ctrl+S")));

    auto *grid = Child<StringGrid>(&window, "sgAdd");
    typeInto(grid, 1, 1, QStringLiteral("pen"));
    commit(grid);
    typeInto(grid, 3, 1, "2");
    commit(grid);
    typeInto(grid, 4, 1, "1.25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();

    const DataSet stored = Database::Query(SqlText().line(" select TotalMoney from tb_ReceiptMain"));
    ASSERT_EQ(stored.recordCount(), 1) << "an empty receipt after it is refused, not stored";
    EXPECT_DOUBLE_EQ(stored.value(0, 0).toDouble(), 2.5);
    EXPECT_EQ(Child<StringGrid>(&window, "sgList")->rowCount(), 2);
}

// A receipt made with the keys alone: Tab through the header to the paying
// unit, on into the item grid, where Tab goes from cell to cell with the
// editor open, Ctrl+Tab out of it to the pay type, and Ctrl+S stores.
TEST_P(ReceiptWindowsTest, ClerkMakesAndChangesAReceiptWithTheKeysAlone)
{
    exec(" insert into tb_PayType (Name) values (?)", {QStringLiteral("现金")});
    exec(" insert into tb_PayType (Name) values (?)", {QStringLiteral("转账")});
    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto tab = [&] { QTest::keyClick(focus(), Qt::Key_Tab); };
    // The first key opens the cell's editor, which takes the rest.
    const auto typeInCell = [&](const QString &text) {
        const char first = text.at(0).toLatin1();
        QTest::keyPress(focus(), first);
        QTest::keyRelease(focus(), first);
        QTest::keyClicks(focus(), text.mid(1));
    };

    Child<QLineEdit>(&window, "edtReceiptNO")->setFocus(Qt::TabFocusReason);
    // Date and time take Tab for each of their parts.
    auto *payUnit = Child<QComboBox>(&window, "cbPayUnit");
    for (int part = 0; part < 10 && focus() != payUnit; ++part)
        tab();
    ASSERT_EQ(focus(), payUnit);
    QTest::keyClicks(focus(), "ACME");
    tab(); // its refresh button
    tab();
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    ASSERT_EQ(focus(), grid);
    // The first line's name: the numbers' column takes no focus.
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(grid->row(), 1);
    ASSERT_EQ(grid->col(), 1);
    typeInCell("pen");
    tab();
    QTest::keyClicks(focus(), "box");
    tab();
    QTest::keyClicks(focus(), "2");
    tab();
    QTest::keyClicks(focus(), "1.5");
    QTest::keyClick(focus(), Qt::Key_Tab, Qt::ControlModifier);
    auto *payType = Child<QComboBox>(&window, "cbPayType");
    ASSERT_EQ(focus(), payType) << "Ctrl+Tab leaves the grid for the next field";
    const QString firstPayType = payType->currentText();
    QTest::keyClick(payType, Qt::Key_Down);
    ASSERT_NE(payType->currentText(), firstPayType);
    QTest::keyClick(focus(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();

    EXPECT_TRUE(presenter().messages().isEmpty());
    DataSet receipt = Database::Query(SqlText().line(" select PayUnit, PayType, TotalMoney from tb_ReceiptMain"));
    ASSERT_EQ(receipt.recordCount(), 1);
    EXPECT_EQ(receipt.fieldByName("PayUnit").asString(), "ACME");
    EXPECT_EQ(receipt.fieldByName("PayType").asString(), payType->currentText());
    EXPECT_DOUBLE_EQ(receipt.fieldByName("TotalMoney").asFloat(), 3.0);
    DataSet line = Database::Query(SqlText().line(" select Product, ProUnit, Num, Price from tb_ReceiptDetail"));
    ASSERT_EQ(line.recordCount(), 1);
    EXPECT_EQ(line.fieldByName("Product").asString(), "pen");
    EXPECT_EQ(line.fieldByName("ProUnit").asString(), "box");
    EXPECT_DOUBLE_EQ(line.fieldByName("Num").asFloat(), 2.0);
    EXPECT_DOUBLE_EQ(line.fieldByName("Price").asFloat(), 1.5);

    // Back by the keys: Enter on the listed receipt loads it for a change,
    // and Ctrl+S now stores the change, not a new receipt.
    auto *list = Child<StringGrid>(&window, "sgList");
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(Child<QPushButton>(&window, "btnEdit")->isEnabled());
    payType->setFocus(Qt::TabFocusReason);
    QTest::keyClick(payType, Qt::Key_Up);
    ASSERT_EQ(payType->currentText(), firstPayType);
    QTest::keyClick(focus(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    DataSet changed = Database::Query(SqlText().line(" select PayType from tb_ReceiptMain"));
    ASSERT_EQ(changed.recordCount(), 1);
    EXPECT_EQ(changed.fieldByName("PayType").asString(), firstPayType);
    EXPECT_FALSE(Child<QPushButton>(&window, "btnEdit")->isEnabled());
}

TEST_P(ReceiptWindowsTest, ClerkFillsAReceiptThroughThePickerAndStoresIt)
{
    exec(" insert into tb_Product (Code, Name, Unit, Price, Remark) values (?, ?, ?, ?, ?)",
         {"PG", QStringLiteral("Apple 苹果"), QStringLiteral("斤"), 3.5, QStringLiteral("新鲜")});
    exec(" insert into tb_PayType (Name) values (?)", {QStringLiteral("现金")});
    exec(" insert into tb_PayUnit (Name) values (?)", {QStringLiteral("甲公司")});
    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));

    EXPECT_EQ(Child<QLineEdit>(&window, "edtReceiptNO")->text(), "A1504200000001");
    EXPECT_EQ(Child<QComboBox>(&window, "cbPayType")->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(Child<QComboBox>(&window, "cbPayUnit")->currentText(), QStringLiteral("甲公司"));
    EXPECT_FALSE(Child<QPushButton>(&window, "btnEdit")->isEnabled());

    auto *grid = Child<StringGrid>(&window, "sgAdd");
    auto *picker = Child<StringGrid>(&window, "sgSelectProduct");
    typeInto(grid, 1, 1, QStringLiteral("app"));
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->rowCount(), 2);
    EXPECT_EQ(picker->cells(2, 1), QStringLiteral("Apple 苹果"));
    EXPECT_EQ(picker->cells(4, 1), "3.50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(grid->cells(1, 1), QStringLiteral("Apple 苹果"));
    EXPECT_EQ(grid->cells(5, 1), "3.50");

    typeInto(grid, 3, 1, "4");
    EXPECT_EQ(grid->cells(5, 1), "14.00");
    commit(grid);
    typeInto(grid, 4, 1, "2.5");
    commit(grid);
    EXPECT_EQ(grid->cells(5, 1), "10.00");
    EXPECT_EQ(Child<QLineEdit>(&window, "edtTotalMoney")->text(), "10.00");
    EXPECT_EQ(Child<QLineEdit>(&window, "edtTotalMoneyBig")->text(), QStringLiteral("壹拾零元零角零分"));

    QTest::mouseClick(Child<QPushButton>(&window, "btnAdd"), Qt::LeftButton);
    EXPECT_TRUE(presenter().messages().isEmpty());
    auto *list = Child<StringGrid>(&window, "sgList");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->cells(1, 1), "A1504200000001");
    EXPECT_EQ(list->cells(3, 1), "10.00");
    EXPECT_EQ(Child<QGroupBox>(&window, "gbList")->title(), QStringLiteral("【收据列表】 总数: 1"));
    EXPECT_EQ(Child<QLineEdit>(&window, "edtReceiptNO")->text(), "A1504200000002");
    EXPECT_EQ(grid->cells(1, 1), "");
    EXPECT_EQ(Child<QLineEdit>(&window, "edtTotalMoney")->text(), "0.00");
    DataSet line = Database::Query(SqlText().line(" select Product, Num, Price, SubTotal from tb_ReceiptDetail"));
    ASSERT_EQ(line.recordCount(), 1);
    EXPECT_EQ(line.fieldByName("Num").asString(), "4");
    EXPECT_EQ(line.fieldByName("SubTotal").asString(), "10");
}

// A line typed beyond the nine amount boxes is warned about once, when the
// clerk goes on to the next line, and not again when the line is passed
// over unchanged.
TEST_P(ReceiptWindowsTest, LineBeyondTheAmountBoxesIsWarnedOnceWhenTheClerkMovesOn)
{
    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    presenter().clear();

    typeInto(grid, 3, 1, "20000000");
    commit(grid);
    typeInto(grid, 4, 1, "1.5");
    EXPECT_EQ(grid->cells(5, 1), "30000000.00");
    commit(grid);
    EXPECT_TRUE(presenter().messages().isEmpty()) << "nothing while the line is typed";
    typeInto(grid, 3, 2, "1");
    commit(grid);
    grid->setCurrentCell(4, 1);
    grid->setCurrentCell(4, 3);
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Warning),
              QStringList{QStringLiteral("第 1 行金额超过九位金额格，打印时高位将丢失")});
    EXPECT_EQ(presenter().messages().size(), 1);
}

// The clerk's hands stay on the keyboard: Down and Up move through the
// picker while the name is being typed, and Enter takes the product chosen.
TEST_P(ReceiptWindowsTest, ArrowKeysChooseInThePickerWhileTheNameIsTyped)
{
    for (const char *name : {"Apple 甲", "Apple 乙", "Apple 丙"})
        exec(" insert into tb_Product (Code, Name, Unit, Price, Remark) values (?, ?, ?, ?, ?)",
             {"A", QString::fromUtf8(name), QStringLiteral("斤"), 2, QString()});
    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    auto *picker = Child<StringGrid>(&window, "sgSelectProduct");

    typeInto(grid, 1, 1, QStringLiteral("app"));
    ASSERT_EQ(picker->rowCount(), 4);
    QWidget *editor = QApplication::focusWidget();
    const QString third = picker->cells(2, 3);
    const QString second = picker->cells(2, 2);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(picker->currentIndex().row() + 1, 3) << "stops at the last product (grid rows count the caption)";
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the name is still being typed";
    EXPECT_EQ(grid->currentIndex().row(), 0) << "the grid stays on the line";
    EXPECT_TRUE(picker->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->cells(1, 1), second);
    EXPECT_NE(second, third);
    EXPECT_EQ(grid->cells(5, 1), "2.00");
    EXPECT_FALSE(picker->isVisible());
}

// Many products match what was typed: the picker reads them a page at a
// time, Page Down walks past the first page, and the product taken is the
// one shown there, as the whole search lists it.
TEST_P(ReceiptWindowsTest, ThePickerWalksPastItsFirstPageOfProducts)
{
    const int products = PagedRows::PageSize + 45;
    QStringList values;
    for (int i = 0; i < products; ++i)
        values.append(QStringLiteral("('P%1', 'Paper 纸张 %1 号', '包', %1.5, '')").arg(i));
    execAdmin(QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price, Remark) values ") + values.join(u','));
    exec(" insert into tb_Product (Code, Name, Unit, Price, Remark) values (?, ?, ?, ?, ?)",
         {"X", QStringLiteral("铅笔"), QStringLiteral("支"), 1, QString()});
    const QList<ProductRow> whole = ProductSearch::SearchProducts(QStringLiteral("pap"));
    ASSERT_EQ(whole.size(), products);

    TfrmPrint window;
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    auto *picker = Child<StringGrid>(&window, "sgSelectProduct");
    typeInto(grid, 1, 1, QStringLiteral("pap"));
    ASSERT_EQ(picker->rowCount(), products + 1);
    QWidget *editor = QApplication::focusWidget();
    for (int i = 0; i < 22; ++i) {
        // Page Down has no text, which QTest::keyClick asks for.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
    const int at = 220;
    EXPECT_EQ(picker->currentIndex().row(), at);
    EXPECT_EQ(picker->cells(2, at + 1), whole.at(at).name);
    EXPECT_EQ(picker->cells(0, at + 1), QString::number(at + 1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->cells(1, 1), whole.at(at).name);
    EXPECT_EQ(grid->cells(4, 1), whole.at(at).price);
}

// A long list shows its first page before it is counted: the caption says
// it is counting, and the count, when it comes, gives the caption its
// number and the grid its rows.
TEST_P(ReceiptWindowsTest, AListShowsItsFirstPageAndItsNumberFollows)
{
    const int receipts = PagedRows::PageSize + 45;
    QStringList values;
    for (int i = 0; i < receipts; ++i)
        values.append(QStringLiteral("('N%1', '2015-04-20 08:00:00', 1, '正常')").arg(i, 4, 10, QChar(u'0')));
    execAdmin(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney, Status) values ")
              + values.join(u','));
    presenter().holdLaterReads(true);
    TfrmPrint window;
    window.resize(1366, 768);
    window.show();
    auto *list = Child<StringGrid>(&window, "sgList");
    auto *group = Child<QGroupBox>(&window, "gbList");
    EXPECT_EQ(list->rowCount(), PagedRows::PageSize + 1);
    EXPECT_EQ(list->cells(1, 1), QStringLiteral("N%1").arg(receipts - 1, 4, 10, QChar(u'0')));
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: 正在计数…"));

    EXPECT_EQ(presenter().runLaterReads(), 1);
    QApplication::processEvents();
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: %1").arg(receipts));
    EXPECT_EQ(list->rowCount(), receipts + 1);
    EXPECT_EQ(list->cells(1, receipts), QStringLiteral("N0000"));
}

TEST_P(ReceiptWindowsTest, AdministratorDoubleClicksAListedReceiptIntoTheEditor)
{
    exec(" insert into tb_PayType (Name) values (?)", {QStringLiteral("现金")});
    exec(" insert into tb_PayType (Name) values (?)", {QStringLiteral("转账")});
    ReceiptValues v = sampleReceipt("R-1", 2);
    v.payType = QStringLiteral("转账");
    {
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        ReceiptStore::InsertReceiptLines(v);
        tx.commit();
    }
    TfrmPrint window;
    window.resize(1366, 768);
    window.show();
    auto *list = Child<StringGrid>(&window, "sgList");
    ASSERT_EQ(list->rowCount(), 2);
    ASSERT_EQ(window.selectedReceiptNO(), "R-1");

    AppContext::instance().login().logIn("clerk", QStringLiteral("普通用户"));
    doubleClick(list, 1, 1);
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Hint), QStringList{LoginState::PermissionSummary()});
    EXPECT_FALSE(Child<QPushButton>(&window, "btnEdit")->isEnabled());

    AppContext::instance().login().logIn("admin", QStringLiteral("管理员"));
    doubleClick(list, 1, 1);
    EXPECT_TRUE(Child<QPushButton>(&window, "btnEdit")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(&window, "edtReceiptNO")->text(), "R-1");
    EXPECT_EQ(Child<QComboBox>(&window, "cbPayType")->currentText(), QStringLiteral("转账"));
    // Names no longer in their lists are shown all the same, so a change keeps them.
    EXPECT_EQ(Child<QComboBox>(&window, "cbPayUnit")->currentText(), v.payUnit);
    EXPECT_EQ(Child<QComboBox>(&window, "cbPayee")->currentText(), v.payee);
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    EXPECT_EQ(grid->cells(1, 2), QStringLiteral("产品2"));
    EXPECT_EQ(Child<QLineEdit>(&window, "edtTotalMoney")->text(), "7.50");

    QTest::mouseClick(Child<QPushButton>(&window, "btnEdit"), Qt::LeftButton);
    EXPECT_FALSE(Child<QPushButton>(&window, "btnEdit")->isEnabled());
    DataSet header =
        Database::Query(SqlText().line(" select Payee, PayType from tb_ReceiptMain where ReceiptNO = ?", {"R-1"}));
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldByName("Payee").asString(), v.payee);
    EXPECT_EQ(header.fieldByName("PayType").asString(), QStringLiteral("转账"));
    EXPECT_EQ(count("tb_ReceiptDetail"), 2);
}

// While a listed receipt is being changed, neither a click on the number
// field nor a save in the numbering window (both compose the number of the
// other stored receipt here) moves the change onto another receipt; the
// reset picture ends the change and switches "修改收据" off.
TEST_P(ReceiptWindowsTest, AChangeStaysOnTheLoadedReceiptUntilTheEditorIsReset)
{
    ReceiptValues first = sampleReceipt("A1504200000001", 1);
    ReceiptValues second = sampleReceipt("A1504200000002", 2);
    for (const ReceiptValues &v : {second, first}) {
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        ReceiptStore::InsertReceiptLines(v);
        tx.commit();
    }
    setNumbering("A", "-1", "0000002");
    TfrmPrint window;
    ReceiptWindowLinks links;
    links.printWindow = [&window] { return &window; };
    window.resize(1366, 768);
    window.show();
    auto *number = Child<QLineEdit>(&window, "edtReceiptNO");
    auto *edit = Child<QPushButton>(&window, "btnEdit");
    auto *grid = Child<StringGrid>(&window, "sgAdd");
    auto *list = Child<StringGrid>(&window, "sgList");
    ASSERT_EQ(list->cells(1, 1), "A1504200000001");

    const struct {
        const char *event;
        std::function<void()> happen;
    } cases[] = {
        {"number field clicked", [&] { QTest::mouseClick(number, Qt::LeftButton); }},
        {"numbering window saved",
         [&] {
             TfrmReceiptNO numbering(links);
             numbering.show();
             QTest::mouseClick(Child<QPushButton>(&numbering, "btnSave"), Qt::LeftButton);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        list->setCurrentCell(1, 1);
        doubleClick(list, 1, 1);
        ASSERT_TRUE(edit->isEnabled());
        c.happen();
        EXPECT_EQ(number->text(), "A1504200000001");
        EXPECT_TRUE(edit->isEnabled());
        window.entry().setCell(1, ReceiptEntry::ColName, QStringLiteral("改过的") + c.event);
        EXPECT_EQ(grid->cells(1, 1), QStringLiteral("改过的") + c.event);
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_EQ(Database::Query(
                      SqlText().line(" select Product from tb_ReceiptDetail where ReceiptNO = ?", {"A1504200000001"}))
                      .value(0, 0)
                      .toString(),
                  QStringLiteral("改过的") + c.event);
        EXPECT_EQ(count("tb_ReceiptDetail", "ReceiptNO = ?", "A1504200000002"), 2) << "the other receipt is kept";
        EXPECT_EQ(count("tb_ReceiptMain"), 2);
    }

    doubleClick(list, 1, 1);
    ASSERT_TRUE(edit->isEnabled());
    QTest::mouseClick(Child<QToolButton>(&window, "imgClean"), Qt::LeftButton);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(number->text(), "A1504200000002") << "the next receipt gets the number the settings give";
}

// The range list shows the range the settings file remembers, and the
// clerk's pick lists that range and is remembered by its own value.
TEST_P(ReceiptWindowsTest, RangeListShowsTheRememberedRangeAndListsThePickedOne)
{
    for (const auto &[number, day] : {std::pair{"MARCH", QDate(2015, 3, 31)}, {"TODAY", QDate(2015, 4, 20)}}) {
        ReceiptValues v = sampleReceipt(QString::fromLatin1(number), 1, QDateTime(day, QTime(12, 0, 0)));
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        ReceiptStore::InsertReceiptLines(v);
        tx.commit();
    }
    IniHelper::WriteIniInteger("Main", "ReceiptListFilter", ReceiptRange::AroundToday);
    TfrmPrint window;
    window.resize(1366, 768);
    window.show();
    auto *range = Child<QComboBox>(&window, "cbListFilter");
    auto *list = Child<StringGrid>(&window, "sgList");
    EXPECT_EQ(range->currentText(), QStringLiteral("最近一个月单据"));
    EXPECT_EQ(list->rowCount(), 2);

    const struct {
        const char *entry;
        ReceiptRange::Filter stored;
        int listed;
    } picks[] = {
        {"全部单据", ReceiptRange::All, 2},
        {"当月单据", ReceiptRange::ThisMonth, 1},
        {"当天单据", ReceiptRange::Today, 1},
        {"最近一个月单据", ReceiptRange::AroundToday, 1},
    };
    for (const auto &p : picks) {
        SCOPED_TRACE(p.entry);
        const int at = range->findText(QString::fromUtf8(p.entry));
        ASSERT_GE(at, 0);
        range->setCurrentIndex(at);
        EXPECT_EQ(IniHelper::ReadIniInteger("Main", "ReceiptListFilter", -5), int(p.stored));
        EXPECT_EQ(list->rowCount() - 1, p.listed);
    }
}

// The search beside the range: Enter in any of its fields or "查询" lists
// what it finds and the caption counts it; a refused range is named and
// leaves the list; emptied fields list the whole range again.
TEST_P(ReceiptWindowsTest, SearchRunsOnEnterAndOnTheButtonAndTheCaptionCounts)
{
    // Totals 2.50, 7.50 and 15.00: one, two and three lines of sampleReceipt.
    const std::pair<const char *, int> receipts[] = {{"SK-1", 1}, {"SK-2", 2}, {"QT-3", 3}};
    for (const auto &[number, lines] : receipts)
        storeReceipt(sampleReceipt(QString::fromLatin1(number), lines));
    TfrmPrint window;
    window.resize(1366, 768);
    window.show();
    auto *text = Child<QLineEdit>(&window, "edtListSearch");
    auto *min = Child<QLineEdit>(&window, "edtListMinMoney");
    auto *max = Child<QLineEdit>(&window, "edtListMaxMoney");
    auto *list = Child<StringGrid>(&window, "sgList");
    auto *group = Child<QGroupBox>(&window, "gbList");
    EXPECT_EQ(text->placeholderText(), QStringLiteral("收据编号/交款单位/备注"));
    const auto listed = [list] {
        QStringList numbers;
        for (int r = 1; r < list->rowCount(); ++r)
            numbers.append(list->cells(1, r));
        return numbers;
    };
    ASSERT_EQ(listed(), (QStringList{"QT-3", "SK-2", "SK-1"}));

    QTest::keyClicks(text, "sk");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"SK-2", "SK-1"}));
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: 2"));

    // The amount fields take what an amount is typed with, nothing else,
    // however it arrives (a key, or the commit of an input method).
    QTest::keyClicks(min, "5a");
    QTest::sendKeyEvent(QTest::Click, min, Qt::Key_unknown, QStringLiteral("元"), Qt::NoModifier);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("５"));
    QApplication::sendEvent(min, &committed);
    QTest::keyClicks(min, ".0");
    EXPECT_EQ(min->text(), "5.0");
    QTest::keyClick(min, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"SK-2"});
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: 1"));

    QTest::keyClicks(max, "1");
    QTest::mouseClick(Child<QPushButton>(&window, "btnListSearch"), Qt::LeftButton);
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Hint), QStringList{QStringLiteral("金额下限大于上限！")});
    EXPECT_EQ(listed(), QStringList{"SK-2"});
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: 1"));

    for (QLineEdit *field : {text, min, max}) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        ASSERT_TRUE(field->text().isEmpty());
    }
    QTest::keyClick(max, Qt::Key_Enter);
    EXPECT_EQ(listed(), (QStringList{"QT-3", "SK-2", "SK-1"}));
    EXPECT_EQ(group->title(), QStringLiteral("【收据列表】 总数: 3"));
}

INSTANTIATE_ON_BACKENDS(ReceiptWindowsTest);

// The printer offset dialog: Tab in the order it reads, Enter in a field
// takes the offsets, Esc leaves them.
TEST(PrinterOffsetDialogKeys, TabEnterAndEsc)
{
    {
        PrinterOffsetDialog dialog(QPointF(1.5, -2));
        ExpectTabOrder(&dialog, {"edtOffsetX", "edtOffsetY", "btnCalibration", "btnOK", "btnCancel"});
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
        PrinterOffsetDialog dialog(QPointF(0, 0));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget *x = Child<QWidget>(&dialog, "edtOffsetX");
        x->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
        if (key == Qt::Key_Return)
            EXPECT_DOUBLE_EQ(dialog.offset().x(), 3.0);
    }
}

} // namespace

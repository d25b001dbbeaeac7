/*
 * Exercises StringGrid, a table addressed by column then row, where row 0 is the caption row and
 * grid row r is model row r - 1. The tests cover its cell store, batch updates, sorting,
 * selection, editing, keys, alignment, sizing, drawing and tab order. The helpers fill a
 * five-column list, read one column's data rows back, and find the screen points of a caption or a
 * cell so that QTest clicks land on them. The ItemGrid fixture builds an editable grid whose
 * editor provider counts its calls. Tests that click or type show the grid first, since mouse and
 * key events need visible, laid-out widgets.
 */
#include "ui/StringGrid.h"
#include "ui/FontSetup.h"
#include "ui/StringTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A list as the windows build it: running number, receipt number, date,
// amount, and a hidden ID column.
void fillList(StringGrid &grid)
{
    // Five columns; the fifth, at index 4, is the ID column that is hidden at the end of this
    // helper.
    grid.setColCount(5);
    grid.setCaptions(
        {QStringLiteral("序号"), QStringLiteral("收据编号"), QStringLiteral("开单日期"), QStringLiteral("金额"), "ID"});
    // Only data rows are given here, without the caption row. Dates and amounts come in mixed
    // forms ("2015-4-3" beside "2015-04-20", "1,200.00", "-3.75"), so a sort by value gives a
    // different order from a sort by text.
    grid.setDataRows({
        {"1", "ZV0003", "2015-04-20 10:00:00", "100.00", "31"},
        {"2", "ZV0001", "2015-4-3 09:05:00", "9.50", "17"},
        {"3", "ZV0002", "2016-02-29 23:59:59", "1,200.00", "5"},
        {"4", "ZV0004", "2014-12-31 08:00:00", "-3.75", "44"},
    });
    // A width of -1 hides the column but keeps its texts, as HiddenColumnKeepsItsTextsAndComesBack
    // checks.
    grid.setColWidth(4, -1);
}

// Reads data rows 1 to the last in the grid's present order, skipping caption row 0, so the sort
// tests can compare whole columns.
QStringList column(const StringGrid &grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.rowCount(); ++r)
        texts.append(grid.cells(col, r));
    return texts;
}

// The point at the middle of a caption in header viewport coordinates; sectionViewportPosition
// takes horizontal scrolling into account.
QPoint captionCentre(const StringGrid &grid, int col)
{
    const QHeaderView *header = grid.horizontalHeader();
    return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
}

QPoint cellCentre(const StringGrid &grid, int col, int row)
{
    // The row is a grid row, so row - 1 gives the model row; visualRect is in viewport
    // coordinates, which is where the clicks are sent.
    return grid.visualRect(grid.tableModel()->index(row - 1, col)).center();
}

} // namespace

TEST(StringGrid, CellsByColumnAndRowWithTheCaptionRowAsRowZero)
{
    StringGrid grid;
    grid.setColCount(3);
    // The row count includes the caption row: three grid rows are two model rows, as the next two
    // checks show.
    grid.setRowCount(3);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.tableModel()->rowCount(), 2);
    // A write to row 0 goes to the caption, which the header reads back through headerData.
    grid.setCells(0, 0, QStringLiteral("序号"));
    grid.setCells(2, 2, QStringLiteral("备注"));
    grid.setCells(1, 2, "12.50"); // written out of order inside the packed row
    EXPECT_EQ(grid.cells(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(grid.horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    EXPECT_EQ(grid.cells(1, 2), "12.50");
    EXPECT_EQ(grid.cells(2, 2), QStringLiteral("备注"));
    // A cell that was never written reads as an empty string.
    EXPECT_EQ(grid.cells(0, 2), "");
    // Clearing column 1 must leave column 2 of the same row as it was.
    grid.setCells(1, 2, "");
    EXPECT_EQ(grid.cells(2, 2), QStringLiteral("备注"));
    EXPECT_EQ(grid.cells(7, 1), "") << "outside the grid reads empty";
    grid.setCells(7, 1, "x"); // and writing there changes nothing
    // Shrinking the column count drops the removed column's texts, so growing it back gives an
    // empty cell, not the old text.
    grid.setColCount(2);
    EXPECT_EQ(grid.cells(2, 2), "");
    grid.setColCount(3);
    EXPECT_EQ(grid.cells(2, 2), "") << "a column removed is gone";
    // A single row is the caption row alone, and it keeps its text.
    grid.setRowCount(1);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cells(0, 0), QStringLiteral("序号"));
}

TEST(StringGrid, AnUpdateEmitsOneResetInsteadOfASignalPerCell)
{
    StringGrid grid;
    grid.setColCount(4);
    QSignalSpy changed(grid.tableModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(grid.tableModel(), &QAbstractItemModel::modelReset);
    {
        // While the scope lives, cell writes emit no dataChanged; when it ends at the closing
        // brace, the model sends one modelReset for all 1001 rows.
        StringGrid::UpdateScope update(&grid);
        grid.setRowCount(1001);
        for (int r = 1; r <= 1000; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setCells(c, r, QString::number(r * 10 + c));
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    // Row 1000, column 3 holds 1000 * 10 + 3 = 10003, which shows that the writes made inside the
    // scope were kept.
    EXPECT_EQ(grid.cells(3, 1000), "10003");
    // Outside a scope each write emits dataChanged again, once for this single cell.
    grid.setCells(3, 1000, "x");
    EXPECT_EQ(changed.count(), 1);
}

TEST(StringGrid, HiddenColumnKeepsItsTextsAndComesBack)
{
    StringGrid grid;
    fillList(grid);
    // A hidden column reports a width of -1; giving it a positive width shows it again with its
    // texts unchanged.
    EXPECT_EQ(grid.colWidth(4), -1);
    EXPECT_TRUE(grid.isColumnHidden(4));
    EXPECT_EQ(grid.cells(4, 2), "17");
    grid.setColWidth(4, 60);
    EXPECT_EQ(grid.colWidth(4), 60);
    EXPECT_FALSE(grid.isColumnHidden(4));
}

TEST(StringGrid, ClickingACaptionSortsWholeRowsHiddenColumnIncluded)
{
    StringGrid grid;
    grid.resize(700, 300);
    grid.show();
    fillList(grid);
    QSignalSpy cellClicks(&grid, &StringGrid::clickCell);

    // The click is sent to the header's viewport, because that widget receives mouse events for
    // the captions.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, captionCentre(grid, 3));
    EXPECT_EQ(column(grid, 3), (QStringList{"-3.75", "9.50", "100.00", "1,200.00"})) << "amounts by value";
    EXPECT_EQ(column(grid, 4), (QStringList{"44", "17", "31", "5"})) << "the hidden IDs moved with their rows";
    EXPECT_EQ(column(grid, 0), (QStringList{"4", "2", "1", "3"})) << "running numbers stay with their rows";
    EXPECT_TRUE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 3);
    // clickCell takes the row as its first argument, so a caption click reads as row 0.
    ASSERT_EQ(cellClicks.count(), 1);
    EXPECT_EQ(cellClicks[0][0].toInt(), 0) << "a caption click is a click on row 0";

    // A second click on the same caption reverses the order.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, captionCentre(grid, 3));
    EXPECT_EQ(column(grid, 3), (QStringList{"1,200.00", "100.00", "9.50", "-3.75"}));
    EXPECT_EQ(grid.sortOrder(), Qt::DescendingOrder);

    // Dates are compared as date-times, so "2015-4-3" (ZV0001) sorts before "2015-04-20" (ZV0003),
    // although as text it would come after.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, captionCentre(grid, 2));
    EXPECT_EQ(column(grid, 4), (QStringList{"44", "17", "31", "5"})) << "date-times in time order";
    EXPECT_EQ(column(grid, 1), (QStringList{"ZV0004", "ZV0001", "ZV0003", "ZV0002"}));
}

TEST(StringGrid, NoSortWithFewerThanTwoDataRows)
{
    StringGrid grid;
    grid.resize(500, 200);
    grid.show();
    grid.setColCount(2);
    // Two grid rows are one data row. With fewer than two data rows a caption click does not sort,
    // so the indicator stays off and sortColumn stays -1.
    grid.setRowCount(2);
    grid.setCells(0, 1, "b");
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, captionCentre(grid, 0));
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(grid.sortColumn(), -1);
}

TEST(StringGrid, TheSelectedRowFollowsItsRecordWhenSorted)
{
    StringGrid grid;
    grid.resize(700, 300);
    grid.show();
    fillList(grid);
    grid.setRowSelect(true);
    grid.setCurrentCell(1, 2); // ZV0001
    EXPECT_EQ(grid.selectedRow(), 2);
    // Sorting by receipt number moves ZV0001 from grid row 2 to row 1, and the current and
    // selected row move with it.
    grid.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.selectedRow(), 1);
    EXPECT_EQ(grid.cells(1, grid.row()), "ZV0001");
    // New content is in the order written: the indicator goes.
    fillList(grid);
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
}

TEST(StringGrid, ListsSelectWholeRowsAndCannotBeEdited)
{
    StringGrid grid;
    grid.resize(700, 300);
    grid.show();
    fillList(grid);
    grid.setRowSelect(true);
    QSignalSpy clicks(&grid, &StringGrid::click);
    QSignalSpy cellClicks(&grid, &StringGrid::clickCell);
    QSignalSpy doubles(&grid, &StringGrid::dblClick);
    // This is column 2 of grid row 3; clickCell gives the row before the column, so its arguments
    // read 3 and then 2.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 3));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(cellClicks.count(), 1);
    EXPECT_EQ(cellClicks[0][0].toInt(), 3);
    EXPECT_EQ(cellClicks[0][1].toInt(), 2);
    EXPECT_EQ(grid.row(), 3);
    // With row select on, one click selects exactly one whole row.
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    // The double click emits dblClick but opens no editor, since no cell of a list can be edited.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 3));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_FALSE(grid.isEditing()) << "no editor opens in a list";
    EXPECT_FALSE(grid.isCellEditable(2, 3));
}

namespace {

// The receipt's item grid: fixed column 0, an amount column that cannot be
// typed into, a unit drop-down filled when it opens, number editors.
class ItemGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(800, 400);
        grid.setColCount(7);
        // 41 grid rows are the caption row plus 40 item rows, numbered 1 to 40 in column 0 below.
        grid.setRowCount(41);
        // The fixed column cannot be edited; isCellEditable reports this even though the predicate
        // below would allow it.
        grid.setFixedCols(1);
        grid.setEditable(true);
        grid.setCaptions({QStringLiteral("序号"), QStringLiteral("产品名称"), QStringLiteral("单位"),
                          QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                          QStringLiteral("备注")});
        for (int r = 1; r <= 40; ++r)
            grid.setCells(0, r, QString::number(r));
        // The predicate excludes only the amount column 5; the grid itself refuses the caption row
        // and the fixed column.
        grid.setCanEditCell([](int col, int) { return col != 5; });
        // The provider is called at each opening of an editor. For the unit column, its third
        // entry is the number of calls so far, which shows when the entries were asked for.
        grid.setEditorProvider([this](int col, int) {
            ++editorsAsked;
            if (col == 2)
                return GridEditor::dropDown(
                    {QStringLiteral("个"), QStringLiteral("箱"), QString::number(editorsAsked)});
            if (col == 3 || col == 4)
                return GridEditor::number();
            return GridEditor::text();
        });
        grid.show();
        // Typed keys and focusWidget only reach the grid and its editors when the window is active
        // and the grid has focus.
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
    }

    // Moves to the cell, opens its editor through model row row - 1, and returns the focused
    // widget, which is the editor when one opened.
    QWidget *openEditor(int col, int row)
    {
        grid.setCurrentCell(col, row);
        grid.edit(grid.tableModel()->index(row - 1, col));
        return QApplication::focusWidget();
    }

    StringGrid grid;
    // Counts provider calls: the drop-down test uses it to see one call per opening, and the
    // amount test to see none at all.
    int editorsAsked = 0;
};

} // namespace

TEST_F(ItemGrid, CaptionsFixedColumnAndAmountAreNotEditable)
{
    EXPECT_FALSE(grid.isCellEditable(1, 0)) << "caption row";
    EXPECT_FALSE(grid.isCellEditable(0, 1)) << "fixed column";
    EXPECT_FALSE(grid.isCellEditable(5, 1)) << "amount";
    EXPECT_TRUE(grid.isCellEditable(3, 1));
    grid.setCurrentCell(5, 1);
    // Typing into the amount cell must neither change it nor ask the provider for an editor.
    QTest::keyClicks(grid.viewport(), "99");
    EXPECT_EQ(grid.cells(5, 1), "");
    EXPECT_EQ(editorsAsked, 0);
}

TEST_F(ItemGrid, TheNumberEditorFiltersAndTheCellFollowsEveryKey)
{
    QSignalSpy keysUp(&grid, &StringGrid::keyUp);
    QSignalSpy edited(&grid, &StringGrid::cellEdited);
    grid.setCurrentCell(3, 1);
    QTest::keyClicks(grid.viewport(), "1"); // typing opens the editor
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Of "2,a.5.-" the number editor keeps only "2", "." and "5". The comma, the letter, the
    // second point and the minus are filtered out, which gives "12.5" with the "1" typed first.
    QTest::keyClicks(editor, "2,a.5.-");
    EXPECT_EQ(editor->text(), "12.5");
    EXPECT_EQ(grid.cells(3, 1), "12.5") << "the cell holds what is typed while the editor is open";
    // The "1" that opened the editor plus the seven keys typed into it. The last reported key is
    // the minus the editor refused, so keyUp comes even for filtered keys.
    EXPECT_GE(keysUp.count(), 7) << "the editor's keys reach the grid";
    EXPECT_EQ(keysUp.last()[0].toInt(), int(Qt::Key_Minus));
    // cellEdited gives the column first, then the row.
    EXPECT_GE(edited.count(), 3);
    EXPECT_EQ(edited.last()[0].toInt(), 3);
    EXPECT_EQ(edited.last()[1].toInt(), 1);
}

TEST_F(ItemGrid, TheDropDownIsFilledWhenItOpens)
{
    auto *combo = qobject_cast<QComboBox *>(openEditor(2, 1));
    ASSERT_NE(combo, nullptr);
    // The unit drop-down can be edited, so text can be typed into it as well as picked from the
    // list.
    EXPECT_TRUE(combo->isEditable());
    ASSERT_EQ(combo->count(), 3);
    // The third entry is "1" because the provider has been asked once so far.
    EXPECT_EQ(combo->itemText(2), "1");
    // Choosing an entry writes it to the cell at once, before the editor closes.
    combo->setCurrentIndex(1);
    EXPECT_EQ(grid.cells(2, 1), QStringLiteral("箱"));
    QSignalSpy down(&grid, &StringGrid::keyDown);
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_EQ(down.count(), 1) << "Enter in an editor reaches the grid's key down";
    EXPECT_EQ(down[0][0].toInt(), int(Qt::Key_Return));
    QCoreApplication::processEvents(); // the editor closes after the key
    EXPECT_FALSE(grid.isEditing());

    auto *again = qobject_cast<QComboBox *>(openEditor(2, 2));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->itemText(2), "2") << "entries are asked anew at every opening";
    // The character is sent as a key event that has text but no key code; the cell is expected to
    // take it as typed text.
    QTest::sendKeyEvent(QTest::Click, again, Qt::Key_unknown, QStringLiteral("桶"), Qt::NoModifier);
    EXPECT_EQ(grid.cells(2, 2), QStringLiteral("桶")) << "free text in the editable drop-down";
}

TEST_F(ItemGrid, TextCellsTakeAnyText)
{
    auto *editor = qobject_cast<QLineEdit *>(openEditor(1, 1));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "A4, 80g");
    // Return closes the line editor, and the text is stored whole with its comma and space,
    // because column 1 gets the plain text editor.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.cells(1, 1), "A4, 80g");
}

TEST_F(ItemGrid, KeysOfTheGridItselfAreReported)
{
    QSignalSpy down(&grid, &StringGrid::keyDown);
    QSignalSpy up(&grid, &StringGrid::keyUp);
    // Column 5 has no editor, so the Down key goes to the grid itself and moves the current row
    // from 1 to 2.
    grid.setCurrentCell(5, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_GE(down.count(), 1);
    EXPECT_EQ(down.first()[0].toInt(), int(Qt::Key_Down));
    ASSERT_GE(up.count(), 1);
    EXPECT_EQ(grid.row(), 2);
}

// The keys after which a list takes the current row as clicked: those that
// move the row, not those that move along it or act on it.
TEST(StringGrid, ListMoveKeysAreTheKeysThatMoveTheRow)
{
    const struct {
        Qt::Key key;
        bool moves;
    } keys[] = {
        {Qt::Key_Up, true},      {Qt::Key_Down, true}, {Qt::Key_PageUp, true}, {Qt::Key_PageDown, true},
        {Qt::Key_Home, true},    {Qt::Key_End, true},  {Qt::Key_Left, false},  {Qt::Key_Right, false},
        {Qt::Key_Return, false}, {Qt::Key_Tab, false}, {Qt::Key_Space, false}, {Qt::Key_A, false},
    };
    // IsListMoveKey is static and is checked without a grid; the QKeySequence text names the
    // failing key.
    for (const auto &k : keys)
        EXPECT_EQ(StringGrid::IsListMoveKey(k.key), k.moves) << QKeySequence(k.key).toString().toStdString();
}

TEST(StringGrid, AlignmentIsAskedForEveryCellAndCaption)
{
    StringGrid grid;
    fillList(grid);
    // Without a provider, cells are left-aligned and centred vertically.
    EXPECT_EQ(grid.alignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
    // The provider is also asked with row 0 for the captions, so one function aligns captions and
    // cells alike.
    grid.setAlignmentProvider([](int col, int row) {
        return row == 0 || col == 3 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
    });
    EXPECT_EQ(grid.alignment(3, 1), Qt::AlignCenter);
    EXPECT_EQ(grid.alignment(1, 2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.alignment(1, 0), Qt::AlignCenter);
}

TEST(StringGrid, HeightInRowsCountsTheCaptionRow)
{
    StringGrid grid;
    grid.setDefaultRowHeight(22);
    // The ten rows include the caption row, so the height is 10 * 22 = 220 plus the frame at top
    // and bottom, and the header takes exactly one row height.
    grid.setHeightInRows(10);
    EXPECT_EQ(grid.height(), 10 * 22 + 2 * grid.frameWidth());
    EXPECT_EQ(grid.horizontalHeader()->height(), 22);
}

TEST(StringGrid, DrawsChineseTextWithTheProgramsFont)
{
    // The program's font is installed before the grid is created.
    FontSetup::Install();
    StringGrid grid;
    grid.resize(640, 200);
    fillList(grid);
    grid.setCells(1, 1, QStringLiteral("收款收据 壹佰元整"));
    grid.setColWidth(1, 200);
    grid.setColWidth(2, 160);
    grid.setRowSelect(true);
    grid.setCurrentCell(1, 2);
    // Sorted by amount, the first data row ("100.00") comes third, after "-3.75" and "9.50", which
    // is why row is 3 below.
    grid.sortByColumn(3, Qt::AscendingOrder);
    grid.show();
    // Handling events lets the grid lay out and paint before grab takes its picture.
    QCoreApplication::processEvents();
    const QImage image = grid.grab().toImage();
    // Where a cell of Chinese text is drawn there must be ink of the text colour.
    const int row = 3; // the row with the Chinese text after sorting by amount
    ASSERT_EQ(grid.cells(1, row), QStringLiteral("收款收据 壹佰元整"));
    // visualRect is in viewport coordinates; moving it by the viewport's offset inside the grid
    // gives pixel positions in the grabbed image.
    const QRect cell =
        grid.visualRect(grid.tableModel()->index(row - 1, 1)).translated(grid.viewport()->mapTo(&grid, QPoint(0, 0)));
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) // dark text on the light default background
                ++ink;
    // More than 50 dark pixels inside the cell counts as text having been drawn there.
    EXPECT_GT(ink, 50);
    if (const QString dir = qEnvironmentVariable("ZELVAN_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/string-grid.png"));
}

// A list is one stop of Tab (its rows are walked with the arrows); in an
// editable grid Tab goes from cell to cell, and Control+Tab leaves it either
// way, an open editor keeping what was typed.
TEST(StringGrid, AListIsOneTabStopAndControlTabLeavesAnEditableGrid)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *list = new StringGrid(&window);
    auto *items = new StringGrid(&window);
    auto *after = new QLineEdit(&window);
    // The casts give the initializer list a single element type, QWidget *.
    for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(list), static_cast<QWidget *>(items),
                       static_cast<QWidget *>(after)})
        layout->addWidget(w);
    fillList(*list);
    list->setRowSelect(true);
    items->setColCount(3);
    items->setRowCount(3);
    items->setEditable(true);
    window.show();
    QApplication::setActiveWindow(&window);
    // Moving focus with Tab needs an active window, so the test waits for one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // In a list, Tab leaves the grid instead of moving from cell to cell.
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), items) << "Tab leaves the list";

    items->setCurrentCell(0, 1);
    QTest::keyClick(items, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items);
    EXPECT_EQ(items->col(), 1) << "Tab goes to the next cell";
    // Control+Tab leaves the editable grid forward to the next widget, even though plain Tab stays
    // inside it.
    QTest::keyClick(items, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Back in with Shift+Tab, an editor open: Control+Shift+Tab stores the
    // typed text and goes back to the list.
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), items);
    items->setCurrentCell(2, 1);
    // Typing into the viewport opens an editor on column 2 that starts with "a", and focus moves
    // to that editor.
    QTest::keyClicks(items->viewport(), "a");
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, items);
    QTest::keyClicks(editor, "bc");
    // Sent to the editor rather than the grid, Control+Shift+Tab must still leave backward and
    // store "abc" in the cell.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(items->cells(2, 1), "abc");
}

// Enter on a list's current row does what a double click does when the
// window listens for double clicks; otherwise Enter goes on to the window.
TEST(StringGrid, EnterOpensTheRowOfAListThatOpensOnDoubleClick)
{
    // Both passes share one test; SCOPED_TRACE names the pass that failed.
    for (const bool listening : {true, false}) {
        SCOPED_TRACE(listening ? "listening" : "not listening");
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new StringGrid(&window);
        layout->addWidget(list);
        fillList(*list);
        list->setRowSelect(true);
        int opened = 0;
        // Only this connection differs between the passes, so the grid's handling of Enter depends
        // on whether dblClick has a receiver.
        if (listening)
            QObject::connect(list, &StringGrid::dblClick, [&] { ++opened; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        list->setCurrentCell(1, 2);
        // The event is sent directly instead of through QTest, so its accepted flag can be read
        // afterwards.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
        EXPECT_EQ(opened, listening ? 1 : 0);
        EXPECT_EQ(enter.isAccepted(), listening) << "unused, Enter goes on to the window";
        // Enter leaves the current row on 2 in both passes.
        EXPECT_EQ(list->row(), 2);
    }
}

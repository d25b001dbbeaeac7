/*
 * Holds the receipt being typed and applies its rules without touching a widget. Each setter
 * stores a value and emits its change signal only when the value really changes, so the window can
 * mirror the state without feedback loops. Key, click and product operations move the current
 * cell, drive the product picker and recompute line amounts and the total, whose words are derived
 * from it. A recomputed line amount is marked pending and checked against the printed form only
 * when its line is entered. beginChange snapshots the content for hasUnsavedInput, and reset ends
 * any change before a fresh number is composed.
 */
#include "receipts/ReceiptEntry.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/MessagePresenter.h"
#include "money/Money.h"
#include "receipts/ProductSearch.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptPrintWarnings.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"
#include "storage/PagedRows.h"

namespace {

// What the number editor lets through on the way to a number: a sign or a
// point not yet followed by a digit. Nothing is computed from such a text.
bool isUnfinishedNumber(const QString &text)
{
    // Any text that already holds a digit, such as "-1" or "1.", is not caught here and goes on to
    // be computed.
    return text == u"-" || text == u"." || text == u"-.";
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// How far a key moves the picker's selection; 0 for other keys. A page is
// about what the picker shows at once.
int pickerStep(int key)
{
    // With 25 picker rows and row 3 selected, Page Down aims at row 13; keyDown clamps that to the
    // rows the picker has.
    constexpr int Page = 10;
    switch (key) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -Page;
    case Qt::Key_PageDown:
        return Page;
    default:
        return 0;
    }
}

} // namespace

ReceiptEntry::ReceiptEntry(ReceiptNumbering &numbering, Search search, QObject *parent)
    : QObject(parent), m_numbering(numbering), m_search(std::move(search)),
      m_totalInWords(MyHelper::AmountTextToUpper(QStringLiteral("0.00")))
{
    // Row 0 holds the captions and column 0 of each line its line number; setCell refuses both, so
    // they stay as written here.
    for (int c = 0; c < ColumnCount; ++c)
        m_cells[0][c] = caption(c);
    for (int r = 1; r < RowCount; ++r)
        m_cells[r][0] = QString::number(r);
    const QDateTime now = AppContext::instance().clock().now();
    m_date = now.date();
    m_time = now.time();
}

QString ReceiptEntry::caption(int column)
{
    static const QString captions[ColumnCount] = {
        QStringLiteral("序号"), QStringLiteral("名称及规格"), QStringLiteral("单位"),    QStringLiteral("数量"),
        QStringLiteral("单价"), QStringLiteral("金额"),       QStringLiteral("明细备注")};
    return column >= 0 && column < ColumnCount ? captions[column] : QString();
}

void ReceiptEntry::setNumber(const QString &number)
{
    // The working number is left alone too in that case.
    if (editMode() && number != m_changingNumber)
        return;
    if (number != m_number) {
        m_number = number;
        Q_EMIT numberChanged(m_number);
    }
    // Called even when the shown number is unchanged, so a working number moved elsewhere is
    // brought back to the shown one.
    setWorkingNumber(number);
}

void ReceiptEntry::setWorkingNumber(const QString &number)
{
    if (number == m_workingNumber)
        return;
    m_workingNumber = number;
    Q_EMIT workingNumberChanged(m_workingNumber);
}

void ReceiptEntry::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    Q_EMIT dateTimeChanged();
}

void ReceiptEntry::setTime(const QTime &time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT dateTimeChanged();
}

void ReceiptEntry::setHeader(Header field, const QString &text)
{
    QString &value = m_header[static_cast<int>(field)];
    if (value == text)
        return;
    value = text;
    Q_EMIT headerChanged(field, text);
}

void ReceiptEntry::setWordsForm(MyHelper::AmountWordsForm form)
{
    m_wordsForm = form;
    // Passing the same total again recomputes only the words; setTotal emits because the words
    // differ even though the total does not.
    setTotal(m_total);
}

void ReceiptEntry::setTotal(const QString &total)
{
    const QString words = MyHelper::AmountTextInWords(total, m_wordsForm);
    if (total == m_total && words == m_totalInWords)
        return;
    m_total = total;
    m_totalInWords = words;
    Q_EMIT totalChanged(m_total, m_totalInWords);
}

void ReceiptEntry::beginChange(const QString &number)
{
    if (number.isEmpty())
        return;
    // A second beginChange replaces the number and the snapshot but emits nothing, as edit mode
    // was already on.
    const bool was = editMode();
    m_changingNumber = number;
    // The snapshot is whatever the editor holds now, so the loaded receipt's cells, headers, date
    // and time must already be in place.
    m_loaded = content();
    if (!was)
        Q_EMIT editModeChanged(true);
}

void ReceiptEntry::endChange()
{
    if (!editMode())
        return;
    m_changingNumber.clear();
    m_loaded.reset();
    Q_EMIT editModeChanged(false);
}

ReceiptEntry::Content ReceiptEntry::content() const
{
    return Content{m_cells, m_header, m_date, m_time};
}

bool ReceiptEntry::hasUnsavedInput() const
{
    if (m_loaded)
        return content() != *m_loaded;
    // The caption row and column 0 are skipped because they always hold captions and line numbers.
    for (int r = 1; r < RowCount; ++r)
        for (int c = 1; c < ColumnCount; ++c)
            if (!MyHelper::TrimBlanks(m_cells[r][c]).isEmpty())
                return true;
    return false;
}

QString ReceiptEntry::cell(int row, int column) const
{
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount)
        return QString();
    return m_cells[row][column];
}

void ReceiptEntry::setCell(int row, int column, const QString &text)
{
    if (row < 1 || row >= RowCount || column < 1 || column >= ColumnCount)
        return;
    writeCell(row, column, text);
}

void ReceiptEntry::writeCell(int row, int column, const QString &text)
{
    QString &cell = m_cells[row][column];
    if (cell == text)
        return;
    cell = text;
    // During a batch the per-cell signals are held back and the caller emits cellsReset once
    // instead.
    if (!m_batch)
        Q_EMIT cellChanged(row, column, text);
}

void ReceiptEntry::setCurrentCell(int row, int column)
{
    row = qBound(1, row, LineCount);
    column = qBound(1, column, ColumnCount - 1);
    if (row == m_row && column == m_column)
        return;
    const int left = m_row;
    m_row = row;
    m_column = column;
    Q_EMIT currentCellChanged(row, column);
    // The line just left is entered after the move is announced; moving within one line enters
    // nothing.
    if (left != row)
        enterAmount(left);
}

void ReceiptEntry::selectProduct(int index)
{
    m_picker.select(index);
}

void ReceiptEntry::setPickerVisible(bool visible)
{
    if (visible == m_picker.isVisible())
        return;
    m_picker.setVisible(visible);
    Q_EMIT pickerVisibilityChanged(visible);
}

void ReceiptEntry::show()
{
    composeNumber();
    const QDateTime now = AppContext::instance().clock().now();
    setDate(now.date());
    setTime(now.time());
}

void ReceiptEntry::composeNumber()
{
    if (editMode())
        return;
    setNumber(m_numbering.compose());
}

void ReceiptEntry::reset()
{
    // Taken before endChange, which clears edit mode, to know afterwards whether a change ended.
    const bool endsChange = editMode();
    endChange();
    const QDateTime now = AppContext::instance().clock().now();
    setDate(now.date());
    setTime(now.time());
    setTotal(QStringLiteral("0.00"));
    setWorkingNumber(m_number);
    setHeader(Header::RemarkMain, QString());
    m_batch = true;
    for (int r = 1; r < RowCount; ++r)
        for (int c = 1; c < ColumnCount; ++c)
            writeCell(r, c, QString());
    m_batch = false;
    // Cleared before setCurrentCell, so leaving the old line does not warn about an amount that
    // was just erased.
    forgetEnteredAmounts();
    Q_EMIT cellsReset();
    setCurrentCell(1, ColQuantity);
    // Runs after endChange has turned edit mode off, so setNumber accepts the composed number.
    if (endsChange)
        composeNumber();
}

bool ReceiptEntry::keyDown(int key)
{
    // Only the name column has a picker, so in other columns every key is left to the grid.
    if (m_column != ColName)
        return false;
    if (isEnter(key)) {
        // The line's remark is left as it is; only chooseProduct copies the product's remark.
        takeProduct(false);
    } else if (key == Qt::Key_Escape) {
        setPickerVisible(false);
    } else if (const int step = pickerStep(key); step != 0 && m_picker.isVisible() && m_picker.count() > 0) {
        const qint64 last = m_picker.count() - 1;
        // With 8 rows and row 3 selected, Page Down gives 3 + 10 = 13, clamped to 7. At either end
        // nothing is emitted, yet true still keeps the key from the grid.
        const qint64 index = qBound<qint64>(0, m_picker.selectedIndex() + step, last);
        if (index != m_picker.selectedIndex()) {
            m_picker.select(index);
            Q_EMIT pickerSelectionChanged(index);
        }
        return true;
    }
    return false;
}

void ReceiptEntry::keyUp(int key)
{
    // Done before the early return below, which would otherwise skip Enter.
    if (isEnter(key) && (m_column == ColQuantity || m_column == ColPrice))
        enterAmount(m_row);
    // Moving through the picker is no new search.
    if (isEnter(key) || key == Qt::Key_Escape || (m_column == ColName && pickerStep(key) != 0))
        return;
    // Any other key released in the name column searches again with the whole cell text.
    if (m_column == ColName) {
        searchProducts(cell(m_row, ColName));
        setPickerVisible(true);
    }
    // Arrow keys are not excluded in quantity and price, so releasing one there also recomputes.
    if (m_column == ColQuantity || m_column == ColPrice)
        recalcAmounts();
}

void ReceiptEntry::clickCell(int row, int column)
{
    // Row 0 and rows past 40 are ignored; a click in column 0 keeps the current cell but still
    // hides the picker.
    if (row < 1 || row >= RowCount)
        return;
    if (column >= 1)
        setCurrentCell(row, column);
    if (column == ColName) {
        searchProducts(cell(row, ColName));
        setPickerVisible(true);
    } else {
        setPickerVisible(false);
    }
}

void ReceiptEntry::chooseProduct()
{
    takeProduct(true);
}

void ReceiptEntry::takeProduct(bool withRemark)
{
    const std::optional<ProductRow> product = m_picker.selectedRow();
    if (!product) {
        // Nothing to take: the clerk goes on with the name as typed.
        setPickerVisible(false);
        return;
    }
    // The price is parsed and formatted again so the line shows it in money form; if parsing
    // throws, no cell has been written yet.
    const QString price = MyHelper::FormatMoney(MyHelper::ParseMoney(product->price));
    writeCell(m_row, ColName, product->name);
    writeCell(m_row, ColUnit, product->unit);
    writeCell(m_row, ColQuantity, QStringLiteral("1"));
    writeCell(m_row, ColPrice, price);
    // With quantity 1 the amount is the price itself, written through writeAmount so entering the
    // line below checks it.
    writeAmount(m_row, price);
    if (withRemark)
        writeCell(m_row, ColRemark, product->remark);
    setPickerVisible(false);
    // The current column is usually the name column here, so this mainly refreshes the total.
    recalcAmounts();
    enterAmount(m_row);
}

void ReceiptEntry::clearCurrentRow()
{
    for (int c = 1; c < ColumnCount; ++c)
        writeCell(m_row, c, QString());
    // writeCell empties the amount without marking it pending, so clearing a line never warns.
    recalcAmounts();
}

void ReceiptEntry::clearAllRows()
{
    m_batch = true;
    for (int r = 1; r < RowCount; ++r)
        for (int c = 1; c < ColumnCount; ++c)
            writeCell(r, c, QString());
    m_batch = false;
    forgetEnteredAmounts();
    Q_EMIT cellsReset();
    recalcAmounts();
}

void ReceiptEntry::recalcAmounts()
{
    const QString q = MyHelper::TrimBlanks(cell(m_row, ColQuantity));
    const QString p = MyHelper::TrimBlanks(cell(m_row, ColPrice));
    // A half-typed number stops everything, the total included, so the last total stays shown
    // until a digit follows.
    if (isUnfinishedNumber(p) || isUnfinishedNumber(q))
        return;
    // In decimal from the texts as typed, so the amount is the one a
    // calculator shows, whatever the size of the numbers.
    if ((m_column == ColQuantity || m_column == ColPrice) && !q.isEmpty() && !p.isEmpty()) {
        writeAmount(m_row, MyHelper::MultiplyMoney(q, p));
    }
    QStringList amounts;
    for (int r = 1; r < RowCount; ++r)
        amounts.append(m_cells[r][ColAmount]);
    // All 40 amount cells are summed, not only the current line.
    setTotal(MyHelper::SumMoney(amounts));
}

// A computed amount that differs from the one shown is checked once the
// clerk is done with its line.
void ReceiptEntry::writeAmount(int row, const QString &amount)
{
    // Writing the same amount again leaves the flag as it was, so a line left unchanged does not
    // warn again.
    if (amount != m_cells[row][ColAmount])
        m_amountPending[row] = true;
    writeCell(row, ColAmount, amount);
}

void ReceiptEntry::enterAmounts()
{
    for (int r = 1; r < RowCount; ++r)
        enterAmount(r);
}

void ReceiptEntry::enterAmount(int row)
{
    // std::exchange clears the flag as it reads it, so each computed amount is checked at most
    // once, whatever the outcome.
    if (row < 1 || row >= RowCount || !std::exchange(m_amountPending[row], false))
        return;
    if (!ReceiptPrintWarnings::FitsAmountBoxes(m_cells[row][ColAmount]))
        AppContext::instance().presenter().showWarning(ReceiptPrintWarnings::OversizedLines({row}));
}

void ReceiptEntry::forgetEnteredAmounts()
{
    m_amountPending.fill(false);
}

void ReceiptEntry::searchProducts(const QString &text)
{
    // A given search function returns all rows at once; otherwise the product table is opened page
    // by page.
    if (m_search) {
        m_picker.fill(m_search(text));
    } else {
        std::shared_ptr<PagedRows> pages = ProductSearch::OpenPages(text);
        // Counted while the first page is shown; the grid follows the number.
        ADOHelper::CountLater(pages, {});
        m_picker.fill(std::move(pages));
    }
    Q_EMIT pickerRowsChanged();
}

bool ReceiptEntry::canEditCell(int row, int column)
{
    // The amount column is never typed into; it only follows quantity and price.
    return row >= 1 && row < RowCount && column >= 1 && column < ColumnCount && column != ColAmount;
}

ReceiptEntry::Editor ReceiptEntry::editorFor(int column)
{
    switch (column) {
    case ColName:
        return Editor::Text;
    case ColUnit:
        return Editor::UnitList;
    case ColQuantity:
    case ColPrice:
        return Editor::Number;
    case ColRemark:
        return Editor::RemarkList;
    default:
        return Editor::None;
    }
}

#pragma once

#include "money/Money.h"
#include "receipts/ProductPicker.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <optional>

class ReceiptNumbering;

// The receipt editor: every text of the receipt being filled in and the
// rules that connect them (line amounts, total, total in words, the product
// picker, numbering). It knows no widget; the receipt window forwards its
// controls' events to the operations below and shows what the signals say
// changed. Operations that meet a text that must be a number and is not
// throw ConversionError, leaving what they had written so far.
class ReceiptEntry : public QObject
{
    Q_OBJECT
public:
    static constexpr int RowCount = 41; // caption row + 40 lines
    static constexpr int ColumnCount = 7;
    static constexpr int LineCount = 40;
    enum Column { ColNo = 0, ColName = 1, ColUnit = 2, ColQuantity = 3, ColPrice = 4, ColAmount = 5, ColRemark = 6 };
    enum class Editor { None, Text, UnitList, Number, RemarkList };
    enum class Header { PayUnit, PayType, Accountant, Payee, RemarkMain };

    using Search = std::function<QList<ProductRow>(const QString &)>;

    // numbering gives the number shown; search fills the picker (when not
    // given, the product table a page at a time). Neither is owned.
    explicit ReceiptEntry(ReceiptNumbering &numbering, Search search = {}, QObject *parent = nullptr);

    // Header.
    const QString &number() const { return m_number; }
    // The number shown; the working number follows it. While a change is in
    // progress the number shown is the changed receipt's and stays so: any
    // other number is ignored until the change ends.
    void setNumber(const QString &number);
    // The number that storing, changing and deleting act on.
    const QString &workingNumber() const { return m_workingNumber; }
    void setWorkingNumber(const QString &number);
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    void setDate(const QDate &date);
    void setTime(const QTime &time);
    QString header(Header field) const { return m_header[static_cast<int>(field)]; }
    void setHeader(Header field, const QString &text);
    const QString &total() const { return m_total; }
    const QString &totalInWords() const { return m_totalInWords; }
    // The total as a two-decimal amount text; the words follow, in the form
    // the print settings choose (every place until told otherwise).
    void setTotal(const QString &total);
    void setWordsForm(MyHelper::AmountWordsForm form);

    // Changing a stored receipt. From beginChange() on, the editor holds the
    // stored receipt of that number as it was loaded, "修改收据" is offered,
    // and a change can only ever be stored under that number. The change
    // ends with endChange(), with reset() and so with every new receipt.
    bool editMode() const { return !m_changingNumber.isEmpty(); }
    // The number of the stored receipt being changed; empty for a new receipt.
    const QString &changingNumber() const { return m_changingNumber; }
    void beginChange(const QString &number);
    void endChange();
    // Whether closing or printing would pass over input that no stored
    // receipt holds: a line typed into a new receipt (blanks do not count),
    // or a loaded receipt changed since it was loaded.
    bool hasUnsavedInput() const;

    // Item grid: texts by row (0 captions, 1-40 lines) and column.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    static QString caption(int column);
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    void setCurrentCell(int row, int column);

    const ProductPicker &picker() const { return m_picker; }
    void selectProduct(int index);

    // Window shown: a fresh number and the current date and time.
    void show();
    // A click on the number field: the number the settings give now. Nothing
    // while a change is in progress (its number is fixed).
    void composeNumber();
    // Empties the editor for the next receipt: date and time now, total
    // 0.00, no receipt remark, no lines, the quantity of line 1 current; the
    // working number becomes the number shown. Paying unit, pay type,
    // accountant, payee and picker stay. A change in progress ends, and as
    // its number belongs to the stored receipt, the number the settings
    // give now is composed for the next one.
    void reset();
    // Qt key codes. Enter in the name column takes the picker's product;
    // Escape there hides the picker; Up, Down, Page Up and Page Down move
    // the shown picker's selection. True when the key was used that way and
    // must not also move the grid's current cell.
    bool keyDown(int key);
    // Any other key released: in the name column the picker searches the
    // cell's text and shows; in quantity and price the amounts follow.
    void keyUp(int key);
    // A click on an item cell: the name column searches and shows the
    // picker, any other column hides it.
    void clickCell(int row, int column);
    // The picker's selected product into the current line, remark included.
    void chooseProduct();
    void clearCurrentRow();
    void clearAllRows();
    // The current line's amount (when quantity or price is being typed) and
    // the total.
    void recalcAmounts();
    // A line's amount is entered once the clerk is done with the line: on
    // leaving it for another line, on Enter in its quantity or price, on
    // taking a product into it, and when the receipt is stored. An amount
    // the nine digit boxes of the printed form cannot hold is then warned
    // about, once for each amount computed: neither every keystroke nor a
    // line left unchanged warns again. This enters every line not yet
    // entered (storing calls it).
    void enterAmounts();
    void searchProducts(const QString &text);
    void setPickerVisible(bool visible);

    static bool canEditCell(int row, int column);
    static Editor editorFor(int column);

Q_SIGNALS:
    void numberChanged(const QString &number);
    void workingNumberChanged(const QString &number);
    void dateTimeChanged();
    void headerChanged(ReceiptEntry::Header field, const QString &text);
    void totalChanged(const QString &total, const QString &words);
    void editModeChanged(bool on);
    void cellChanged(int row, int column, const QString &text);
    // Many cells at once (reset, clearing all, loading a receipt).
    void cellsReset();
    void currentCellChanged(int row, int column);
    void pickerRowsChanged();
    void pickerSelectionChanged(int index);
    void pickerVisibilityChanged(bool visible);

private:
    // What a loaded receipt is compared with to tell whether it was changed.
    struct Content {
        std::array<std::array<QString, ColumnCount>, RowCount> cells;
        std::array<QString, 5> header;
        QDate date;
        QTime time;
        bool operator==(const Content &) const = default;
    };
    Content content() const;
    void takeProduct(bool withRemark);
    // The warning for the line's amount computed since the line was last
    // entered, if the digit boxes cannot hold it.
    void writeAmount(int row, const QString &amount);
    void enterAmount(int row);
    void forgetEnteredAmounts();
    void writeCell(int row, int column, const QString &text);

    ReceiptNumbering &m_numbering;
    Search m_search;
    QString m_number;
    QString m_workingNumber;
    QDate m_date;
    QTime m_time;
    std::array<QString, 5> m_header;
    QString m_total = QStringLiteral("0.00");
    QString m_totalInWords;
    MyHelper::AmountWordsForm m_wordsForm = MyHelper::AmountWordsForm::EveryPlace;
    QString m_changingNumber;
    std::optional<Content> m_loaded;
    std::array<std::array<QString, ColumnCount>, RowCount> m_cells;
    int m_row = 1;
    int m_column = ColQuantity;
    ProductPicker m_picker;
    bool m_batch = false;
    // Lines whose amount was computed since the line was last entered.
    std::array<bool, RowCount> m_amountPending{};
};

#pragma once

#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptListRow.h"
#include "receipts/ReceiptListSearch.h"
#include "receipts/ReceiptRange.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptValues.h"
#include "storage/PagedRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ReceiptNumbering;

// The receipt window's state and rules besides the editor: storing the
// edited receipt as new or as the change of a loaded one, the receipt list
// with its range filter, loading a listed receipt back, deleting. Outcomes
// and refusals are shown through the message presenter; database failures
// are shown there too and leave the editor as it was, so the clerk can try
// again. Texts that must be numbers and are not throw ConversionError.
class ReceiptWindowModel : public QObject
{
    Q_OBJECT
public:
    // numbering is not owned and must outlive the model.
    explicit ReceiptWindowModel(ReceiptNumbering &numbering, ReceiptEntry::Search search = {},
                                QObject *parent = nullptr);

    ReceiptEntry &entry() { return m_entry; }
    const ReceiptEntry &entry() const { return m_entry; }
    ReceiptStore &store() { return m_store; }

    // The header and line values of the editor, or nullopt after the refusal
    // was shown: a total of 0.00, or a line with an amount whose quantity or
    // price is no number.
    std::optional<ReceiptValues> CollectReceiptValues();

    // Window shown: the editor's number, date and time, the range filter
    // from the settings file and the list.
    void show();

    // "添加收据": stores the editor's receipt under a free number, then lists,
    // advances the counter, composes the next number and empties the editor.
    bool saveNew();
    // What a save as new says besides storing: the number shown was taken,
    // so the receipt went under another; the counter could not be advanced.
    static QString RenumberedHint(const QString &shown, const QString &stored);
    static QString AdvanceFailedMessage(const QString &stored, const QString &error);
    // "修改收据": replaces the receipt that was loaded for the change (and no
    // other, whatever number the editor shows) by the editor's.
    bool storeChange();
    // Double-click or "修改选中收据(&E)" on the list row of that number (as
    // the list's number column shows it, whatever the row order): the
    // receipt into the editor, its change begun. Administrators only.
    bool loadForChange(const QString &number);
    // The receipt a print asked for in this window prints: the one selected
    // in the list, unless the editor holds unsaved input. Then the clerk is
    // asked whether to store it first: Yes stores it (as the change of the
    // loaded receipt, or as a new one) and gives the number it was stored
    // under, No gives the selected one. nullopt when the store was refused
    // or failed (shown already): nothing is to be printed.
    std::optional<QString> receiptToPrint(const QString &selected);
    // "作废选中收据(&Z)…": the receipt of that number voided with the reason
    // the clerk gives (asked until it is one that can be taken, or the
    // clerk cancels). Administrators only.
    bool voidSelected(const QString &number);
    // "删除选中收据(&D)": the receipt of that number, after asking (No
    // preselected).
    bool deleteSelected(const QString &number);
    // "删除所有收据(&C)": every listed receipt, after asking (No preselected).
    bool deleteAll();

    // The list, read a page at a time as the grid shows it; null until the
    // first load, and after a load that failed or was cancelled.
    std::shared_ptr<PagedRows> listPages() const { return m_list; }
    qint64 listCount() const;
    // Every receipt the list's range and search find, read anew in one go
    // (checks and scripts; the window reads pages).
    QList<ReceiptListRow> listRows() const;
    // The row of a number as the list's range and search find it now;
    // nullopt when it is not among them.
    std::optional<ReceiptListRow> findListed(const QString &number) const;
    int LoadReceiptList();
    QString listCaption() const;
    ReceiptRange::Filter filter() const { return m_filter; }
    // The clerk picked a range: the list follows and the choice is remembered.
    void changeFilter(ReceiptRange::Filter filter);
    // What the list is searched for within its range; every reload of the
    // list (a new range, a store, a delete) keeps it.
    const ReceiptListSearch &search() const { return m_search; }
    // Enter in a search field or "查询": the typed search becomes the list's
    // and the list follows. A refusal (an amount that is no number, a lower
    // end above the upper one) is shown, and the list and its search stay
    // as they were.
    bool applySearch(const QString &text, const QString &minMoney, const QString &maxMoney);

    static constexpr int ListColumnCount = 11;
    // "状态": "正常", or "作废" for a voided receipt.
    static constexpr int StatusColumn = 10;
    static QStringList ListCaptions();
    static QList<int> ListWidths();
    static QString ListCellText(const ReceiptListRow &row, int listRow, int column);
    // The list of the query a page at a time, sorted by the database on a
    // caption click.
    static PagedRows::Definition ListDefinition(const ReceiptListQuery &query);

Q_SIGNALS:
    void listChanged();
    // The list shown has its number now (it came after the first page).
    void listCounted();
    void filterChanged(ReceiptRange::Filter filter);

private:
    void afterStore();
    void endChangeOfDeleted(const QStringList &numbers);
    void reportWriteFailure(const QString &what, const std::exception &error, const QString &consequence);

    ReceiptNumbering &m_numbering;
    ReceiptEntry m_entry;
    ReceiptStore m_store;
    // The state of the receipt loaded for a change when it was read.
    QString m_changingState;
    ReceiptListQuery listQuery() const;
    // findListed, a failed read reported (as nothing found).
    std::optional<ReceiptListRow> listedOrReport(const QString &number) const;
    std::shared_ptr<PagedRows> m_list;
    ReceiptRange::Filter m_filter = ReceiptRange::All;
    ReceiptListSearch m_search;
    QString m_lastStored; // the number of the receipt stored last
};

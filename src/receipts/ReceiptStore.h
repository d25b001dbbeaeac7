#pragma once

#include "receipts/ReceiptListQuery.h"
#include "receipts/ReceiptListRow.h"
#include "receipts/ReceiptRange.h"
#include "receipts/ReceiptValues.h"
#include "storage/SqlText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class DataSet;
class ReceiptNumbering;

// Stores, changes, deletes and lists receipts on the calling thread's
// connection. Every write is one transaction: a receipt is stored whole or
// not at all, and a change that fails leaves the old receipt as it was.
// Failures throw: DatabaseError (the connection reason tells a lost server
// from a refused statement), ConversionError from the numbering, AppError.
// Needs no widget, so tools and soak tests drive it directly.
class ReceiptStore
{
public:
    // What to do when the connection breaks before a write is committed (the
    // server then rolled it back, so trying again is safe).
    struct RetryPolicy {
        int attempts = 2;                   // tries in all, the first included
        std::chrono::milliseconds delay{0}; // pause before each further try
        bool retryUnreachable = false;      // also when the server cannot be reached at all
    };

    struct SaveResult {
        QString number;          // the number the receipt was stored under
        bool renumbered = false; // not the number it came with
        // Set when the receipt was stored but the counter could not be
        // advanced afterwards (the message of that error).
        QString advanceError;
    };

    ReceiptStore() = default;
    explicit ReceiptStore(RetryPolicy policy) : m_policy(policy) {}

    // Stores a new receipt under values.receiptNO when that number is free.
    // When it is taken (without regard to letter case), the number composed
    // by numbering is used, and while that is taken as well (another
    // workstation numbering with the same settings) the counter is advanced
    // until a free number turns up. Two stores racing for one number never
    // both get it: the unique index refuses the second, which then moves on.
    // A number the log says a deleted receipt had is never given again: as
    // values.receiptNO it is refused (AppError, EarlierUse's text), composed
    // it is stepped over. Afterwards the counter is advanced once.
    SaveResult saveNew(const ReceiptValues &values, ReceiptNumbering &numbering);

    // Replaces the stored receipt with that number by values, in place: the
    // same number and row, lines renumbered from 1, its creator, status and
    // print count kept. When no receipt has that number any more, when it is
    // voided, or when loadedState is given and the receipt is no longer in
    // that state (ReceiptJson::State: another workstation changed, voided or
    // printed it since it was loaded), nothing is stored and AppError says so.
    void change(const QString &number, const ReceiptValues &values, const QString &loadedState = QString());
    // The refusal of a change or void of a receipt that is no longer as loaded.
    static QString ChangedElsewhereMessage(const QString &number);

    // Deletes the header and lines of one receipt, or of every receipt given
    // (all or none: AppError "收据 … 不存在。" when one is gone meanwhile). The
    // log keeps each receipt as it was.
    void remove(const QString &number);
    void removeAll(const QStringList &numbers);

    // The longest void reason the column takes.
    static constexpr int VoidReasonMaxLength = 200;
    // Why a void reason cannot be taken (none given, too long); nullopt
    // when it can.
    static std::optional<QString> VoidReasonRefusal(const QString &reason);
    // Marks the receipt voided with the reason (its trimmed text): it keeps
    // its number and lines, counts in no statistics and cannot be changed.
    // AppError when the reason is refused, the receipt is not stored or is
    // voided already; nothing is written then.
    // With loadedState, refused as change() refuses when the receipt is no
    // longer as it was read.
    void voidReceipt(const QString &number, const QString &reason, const QString &loadedState = QString());
    // Counts one print of the receipt and logs it; the receipt's count of
    // prints, this one included. AppError when it is not stored.
    int recordPrint(const QString &number);
    // The same, with the print itself between the count and the commit:
    // print runs inside the transaction (what it reads sees the new count,
    // for the reprint mark) and the count and its log row are kept only
    // when it returns true. 0 when it returned false: nothing is counted.
    int recordPrint(const QString &number, const std::function<bool()> &print);
    // Logs a look at the receipt that is no print (a preview, a PDF).
    void recordOutput(const QString &number, const QString &action);

    // The receipts the query finds, newest stored first, whatever became of
    // the accounts that created them.
    QList<ReceiptListRow> list(const ReceiptListQuery &query) const;
    // The same list as the select list and the "from" with the query's
    // conditions, for a reader of pages; ListRowAt reads a row of it, and
    // the key that orders it newest first is ListRowKey.
    static QString ListColumns();
    static SqlText ListFrom(const ReceiptListQuery &query);
    // The same receipts without their creators, to count them: the creator
    // is joined by login name, which accounts hold once, letter case aside.
    static SqlText ListCountFrom(const ReceiptListQuery &query);
    static QString ListRowKey() { return QStringLiteral("a.ID"); }
    static ReceiptListRow ListRowAt(const DataSet &rows, int r);
    // Every receipt of a range.
    QList<ReceiptListRow> list(const std::optional<ReceiptRange::Span> &span) const
    {
        return list(ReceiptListQuery{span, {}, {}});
    }
    // The stored lines of a receipt in their order on the receipt.
    QList<StoredReceiptLine> lines(const QString &number) const;

    // Whether a receipt with that number is stored, without regard to case.
    static bool IsNumberTaken(const QString &number);
    // When the log says a receipt had that number before (stored, then
    // deleted), the refusal that says when; nullopt when it never had.
    static std::optional<QString> EarlierUse(const QString &number);

    // The single statements, for use inside a transaction; they throw on failure.
    static void InsertReceiptHeader(const ReceiptValues &values);
    // The header's values of a change, the row's creator, status and count
    // of prints as they are.
    static void UpdateReceiptHeader(const ReceiptValues &values);
    static void InsertReceiptLines(const ReceiptValues &values);
    // The number of headers deleted (0 or 1).
    static int DeleteStoredReceipt(const QString &number);

    // How many writes were tried again after a lost connection, since this
    // store was made.
    int retries() const { return m_retries; }

private:
    template <typename Write, typename Verify>
    void writeWithRetry(Write write, Verify committedAnyway) const;

    RetryPolicy m_policy;
    mutable int m_retries = 0;
};

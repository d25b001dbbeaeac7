#pragma once

#include <QDate>
#include <QList>
#include <QString>

// Gaps in the receipt numbering: which counter values between the lowest and
// the highest stored number of one prefix have no receipt, what the
// operation log knows of each, and which numbers were voided. The receipt
// gap window and the administrator's command line list the same entries.
namespace ReceiptGaps {

enum class Kind {
    Missing, // no receipt has the number (deleted, or never stored)
    Voided,  // the receipt is kept, voided
};
// "缺号", "作废".
QString KindText(Kind kind);

struct Entry {
    // The number as the receipt had it or would have had it. A run of
    // missing numbers the log knows nothing of is one entry when it is
    // longer than LongestListedRun: "first～last".
    QString number;
    Kind kind = Kind::Missing;
    // Missing: "删除：<account> <time>" from the log, else "无记录" (a run:
    // with how many numbers it holds). Voided: the void reason.
    QString note;
    qint64 count = 1; // the numbers the entry stands for
    bool operator==(const Entry &other) const = default;
};

// How the numbers to check are composed: the custom prefix, then (when
// datePart) six digits "yyMMdd", then the counter. With the date part, each
// day's numbers have a counter of their own, so gaps are looked for among
// the numbers of one date part at a time.
struct NumberShape {
    QString prefix;
    bool datePart = false;
};

// A stored receipt's number.
struct StoredNumber {
    QString number;
    bool voided = false;
    QString voidReason;
};

// A "删除收据" row of the operation log.
struct Deletion {
    QString number;
    QString userName;
    QString logTime; // "yyyy-MM-dd hh:mm:ss.zzz"
};

// Runs of missing numbers without a log row longer than this are one entry,
// so that a counter that jumped (a start value typed with a digit too many)
// gives one line instead of millions.
constexpr qint64 LongestListedRun = 10;

// The entries of one set of numbers, ordered by date part and counter: every
// missing counter value between the lowest and the highest stored counter
// of each date part, and every voided number. Numbers of another prefix
// (letter case aside) and numbers whose rest is not the date part and
// counter digits are left out. A missing number is written with the width of
// the stored counter below it; a number the log deleted as the log names it.
// Of several deletions of one number the latest counts.
QList<Entry> Compute(const NumberShape &shape, const QList<StoredNumber> &stored, const QList<Deletion> &deletions);

// The entries among the receipts dated from `from` to `to` (whole days) and
// the deletions of the operation log. Throws DatabaseError.
QList<Entry> Find(const QDate &from, const QDate &to, const NumberShape &shape);

// The shape the workstation's numbering settings give: their custom prefix
// and whether the date part is on (off when that setting is unreadable).
NumberShape SettingsShape();

} // namespace ReceiptGaps

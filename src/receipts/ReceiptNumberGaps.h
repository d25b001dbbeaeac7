#pragma once

#include "receipts/ReceiptListRow.h"
#include "receipts/ReceiptRange.h"
#include "storage/AuditLog.h"

#include <QList>
#include <QString>
#include <optional>

// Gaps in the numbering of stored receipts: which counter values are
// missing between the lowest and the highest number of a date range, what
// the operation log knows of each (a deletion: by whom, when, where), and
// which numbers were voided. A number is prefix + optional "yyMMdd" date
// part + counter, as the numbering composes it; the counter runs on across
// days, so the gaps are looked for in the counter alone.
namespace ReceiptNumberGaps {

// How the numbers to check are made.
struct Pattern {
    QString prefix;        // compared without regard to letter case, as numbers are
    bool datePart = false; // six digits of a valid date follow the prefix
};
// The pattern of this workstation's numbering settings (prefix and date
// part). Throws ConversionError when the date-prefix setting is unreadable.
Pattern FromSettings();

struct Counter {
    qint64 value = 0;
    int width = 0; // digits as written, leading zeros included
};
// The counter of a number made by the pattern: the digits after the prefix
// and the date part, all of them digits and at least one. nullopt for a
// number not made by the pattern (a number typed elsewhere, other settings).
std::optional<Counter> CounterOf(const QString &number, const Pattern &pattern);

// A deletion the log recorded.
struct Deletion {
    QString receiptNO;
    QString logTime;
    QString userName;
    QString workstation;
};

// Missing counter values, first to last. A value the log saw deleted is a
// run of its own with its deletions; the others are runs the log knows
// nothing of.
struct Gap {
    qint64 first = 0;
    qint64 last = 0;
    QList<Deletion> deletions;
    qint64 count() const { return last - first + 1; }
};

struct Report {
    int numbered = 0; // receipts of the range made by the pattern
    int others = 0;   // receipts of the range that are not
    std::optional<qint64> lowest;
    std::optional<qint64> highest;
    int width = 0; // of the lowest counter: missing values are written as wide
    QList<Gap> gaps;
    QList<ReceiptListRow> voided; // numbered receipts that were voided, as listed
    // A counter value written as the numbers write it ("0000004").
    QString counterText(qint64 value) const;
    qint64 missing() const;
};

// The report on receipts (those of the range) and log rows (deletions;
// other rows are passed over). Reads nothing.
// Given the range's span, a deleted receipt of its days whose number lies
// beyond the lowest or highest stored is reported too, as a gap of its own.
Report Find(const QList<ReceiptListRow> &receipts, const QList<AuditLog::Row> &log, const Pattern &pattern,
            const std::optional<ReceiptRange::Span> &span = std::nullopt);
// The report on the stored receipts dated within span and the deletions of
// the log, read on the calling thread's connection. Throws DatabaseError.
Report Check(const ReceiptRange::Span &span, const Pattern &pattern);

} // namespace ReceiptNumberGaps

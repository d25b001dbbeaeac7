/*
 * Finds missing counter values among receipt numbers. CounterOf strips the prefix and the optional
 * date part and reads the remaining digits. Find gathers the counters of the listed receipts into
 * an ordered set, keys the log's deletion rows by counter, and walks each pair of neighbouring
 * present values, splitting the run between them around deleted values. Deletions outside the
 * lowest and highest present value become single gaps only when a span is given and the deleted
 * receipt's date falls in it. Check reads the span's receipts and the deletion rows, then calls
 * Find.
 */
#include "receipts/ReceiptNumberGaps.h"

#include "receipts/ReceiptListQuery.h"
#include "receipts/ReceiptNumbers.h"
#include "receipts/ReceiptStore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>

namespace ReceiptNumberGaps {

namespace {

constexpr int DatePartLength = 6;
// Digits a 64-bit counter holds without overflow.
constexpr int MaxCounterDigits = 18;

// False for the empty text, so a number ending right after its prefix or date part has no counter.
bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

bool isDatePart(QStringView text)
{
    // A month of 13 or a day of 00 makes an invalid QDate, so those six digits are not taken as a
    // date part.
    if (text.size() != DatePartLength || !allDigits(text))
        return false;
    // "yyMMdd" of a day of this century, as the numbering writes it.
    return QDate(2000 + text.first(2).toInt(), text.sliced(2, 2).toInt(), text.sliced(4, 2).toInt()).isValid();
}

} // namespace

Pattern FromSettings()
{
    const MyHelper::ReceiptNumberSettings settings = MyHelper::ReadReceiptNumberSettings();
    return Pattern{settings.preCustom, MyHelper::ReadBooleanText(settings.preDate)};
}

std::optional<Counter> CounterOf(const QString &number, const Pattern &pattern)
{
    // An empty prefix matches every number.
    if (!number.startsWith(pattern.prefix, Qt::CaseInsensitive))
        return std::nullopt;
    QStringView rest = QStringView(number).sliced(pattern.prefix.size());
    if (pattern.datePart) {
        // At least one character must follow the date part; the size test also keeps first()
        // inside the view.
        if (rest.size() <= DatePartLength || !isDatePart(rest.first(DatePartLength)))
            return std::nullopt;
        rest = rest.sliced(DatePartLength);
    }
    // Eighteen digits always fit in a qint64, so toLongLong cannot overflow. Example: prefix "R",
    // no date part, "r0012" gives value 12, width 4.
    if (!allDigits(rest) || rest.size() > MaxCounterDigits)
        return std::nullopt;
    return Counter{rest.toLongLong(), int(rest.size())};
}

QString Report::counterText(qint64 value) const
{
    // rightJustified never truncates: a value wider than width is written in full, and width 0
    // leaves it unpadded.
    return QString::number(value).rightJustified(width, u'0');
}

qint64 Report::missing() const
{
    qint64 n = 0;
    for (const Gap &gap : gaps)
        n += gap.count();
    return n;
}

namespace {

// The day of the receipt a deletion row kept; invalid when it says none.
QDateTime deletedReceiptTime(const AuditLog::Row &row)
{
    const QJsonObject receipt = QJsonDocument::fromJson(row.detail.toUtf8()).object();
    return QDateTime::fromString(receipt.value(QStringLiteral("ReceiptDate")).toString().left(19),
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

Report Find(const QList<ReceiptListRow> &receipts, const QList<AuditLog::Row> &log, const Pattern &pattern,
            const std::optional<ReceiptRange::Span> &span)
{
    Report report;
    std::set<qint64> present;
    for (const ReceiptListRow &row : receipts) {
        const std::optional<Counter> counter = CounterOf(row.receiptNO, pattern);
        if (!counter) {
            ++report.others;
            continue;
        }
        ++report.numbered;
        // The width follows the lowest counter seen so far; a later duplicate of the lowest value
        // keeps the first one's width.
        if (present.empty() || counter->value < *present.begin())
            report.width = counter->width;
        // The set drops duplicates: two receipts with one counter both count in numbered but make
        // one present value.
        present.insert(counter->value);
        // A voided receipt still counts as present, since its number was used.
        if (row.isVoided())
            report.voided.append(row);
    }

    std::map<qint64, QList<Deletion>> deleted;
    // Deleted receipts of the range's days beyond its lowest and highest
    // number (the last receipt of a day deleted): the log knows them.
    std::map<qint64, QList<Deletion>> beyond;
    for (const AuditLog::Row &row : log) {
        if (row.action != AuditLog::Action::ReceiptDeleted())
            continue;
        const std::optional<Counter> counter = CounterOf(row.receiptNO, pattern);
        if (!counter)
            continue;
        const Deletion deletion{row.receiptNO, row.logTime, row.userName, row.workstation};
        // Every matched deletion is kept by counter, several deletions of one value together, for
        // the walk below.
        deleted[counter->value].append(deletion);
        // Values strictly between lowest and highest, and values still present, are covered by the
        // walk, so only the rest can be beyond.
        const bool inside = !present.empty() && counter->value > *present.begin() && counter->value < *present.rbegin();
        if (inside || present.count(counter->value) > 0 || !span)
            continue;
        const QDateTime when = deletedReceiptTime(row);
        // Both ends of the span are included; a detail without a readable date is never beyond.
        if (when.isValid() && when >= span->from && when <= span->to) {
            beyond[counter->value].append(deletion);
            // With no numbered receipt to set it, the first beyond deletion gives the width.
            if (report.width == 0)
                report.width = counter->width;
        }
    }
    if (!present.empty()) {
        report.lowest = *present.begin();
        report.highest = *present.rbegin();
    }

    // Beyond values below the lowest come first so gaps stay in ascending order; with no present
    // value, all of them are added here.
    for (const auto &[value, deletions] : beyond)
        if (present.empty() || value < *present.begin())
            report.gaps.append({value, value, deletions});
    // With an empty set next starts at end, and with one value std::next is end, so the walk needs
    // two present values.
    for (auto it = present.begin(), next = present.empty() ? present.end() : std::next(it); next != present.end();
         it = next++) {
        qint64 from = *it + 1;
        const qint64 to = *next - 1;
        // Example: present 3 and 9, a deletion of 5: from 4, to 8; gives [4,4] unknown, [5,5] with
        // its deletions, then [6,8] unknown.
        for (auto d = deleted.lower_bound(from); d != deleted.end() && d->first <= to; ++d) {
            if (d->first > from)
                report.gaps.append({from, d->first - 1, {}});
            report.gaps.append({d->first, d->first, d->second});
            from = d->first + 1;
        }
        if (from <= to)
            report.gaps.append({from, to, {}});
    }
    // Beyond values above the highest go last; the set is never empty here, as the check requires.
    for (const auto &[value, deletions] : beyond)
        if (!present.empty() && value > *present.rbegin())
            report.gaps.append({value, value, deletions});
    return report;
}

Report Check(const ReceiptRange::Span &span, const Pattern &pattern)
{
    // Only the span filters: no search text and no amount range.
    const QList<ReceiptListRow> receipts = ReceiptStore().list(ReceiptListQuery{span, {}, {}});
    AuditLog::Filter filter;
    filter.action = AuditLog::Action::ReceiptDeleted();
    // Rows whose number has the prefix elsewhere also come back; Find's CounterOf drops them.
    filter.receiptNO = pattern.prefix; // contained, so every number that starts with it
    return Find(receipts, AuditLog::List(filter), pattern, span);
}

} // namespace ReceiptNumberGaps

/*
 * Lists the receipt numbers missing or voided within a date range. Find reads the stored numbers
 * of the range and the deletion records from the audit log; Compute splits each number by the
 * configured shape into prefix, optional date part and counter and groups them by date part.
 * Within a date part the stored counters are walked upwards: each jump between two of them yields
 * missing entries, taken from the deletion log where a deletion exists and otherwise marked as
 * unlogged, and each voided number is listed where it falls. Counters below the first or above the
 * last stored number of a date part are never reported.
 */
#include "receipts/ReceiptGaps.h"

#include "core/AppError.h"
#include "receipts/ReceiptNumbers.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/ReceiptSql.h"
#include "storage/TextMatch.h"

#include <map>
#include <optional>

namespace ReceiptGaps {

namespace {

constexpr int DatePartLength = 6;

// A number taken apart by the shape: the prefix as the number writes it,
// the date part (empty without one) and the counter.
struct Parts {
    QString prefix;
    QString datePart;
    qint64 counter = 0;
    // Keeps leading zeros when missing numbers are written: a counter written "0012" has width 4,
    // so counter 13 becomes "0013".
    int width = 0; // digits of the counter as written
};

bool AllDigits(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

bool IsDatePart(QStringView digits)
{
    // Read as year from 2000, month and day: "240230" would be 30 February 2024, which is invalid,
    // so those digits are no date part.
    return QDate(2000 + digits.left(2).toInt(), digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt()).isValid();
}

std::optional<Parts> Split(const NumberShape &shape, const QString &number)
{
    // The prefix matches in any case; the number's own spelling is kept for writing missing
    // numbers.
    if (!number.startsWith(shape.prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView rest = QStringView(number).mid(shape.prefix.size());
    if (!AllDigits(rest))
        return std::nullopt;
    // With prefix "SK" and a date part, "sk2403150012" splits into "sk", "240315" and counter 12
    // of width 4.
    Parts parts;
    parts.prefix = number.left(shape.prefix.size());
    QStringView counter = rest;
    if (shape.datePart) {
        // More than six digits are required so the counter keeps at least one.
        if (rest.size() <= DatePartLength || !IsDatePart(rest.left(DatePartLength)))
            return std::nullopt;
        parts.datePart = rest.left(DatePartLength).toString();
        counter = rest.mid(DatePartLength);
    }
    bool ok = false;
    parts.counter = counter.toLongLong(&ok);
    if (!ok)
        return std::nullopt; // beyond what a counter can count
    parts.width = int(counter.size());
    return parts;
}

struct Stored {
    Parts parts;
    StoredNumber number;
};

// The numbers of one date part.
struct Day {
    // A list because numbers such as "SK012" and "SK12" share a counter; each is checked for
    // voiding, but only the first names gaps.
    std::map<qint64, QList<Stored>> stored;
    std::map<qint64, Deletion> deleted; // the latest deletion of each counter
};

QString DeletionNote(const Deletion &deletion)
{
    // Only the first 19 characters of the log time are shown.
    return QStringLiteral("删除：%1 %2").arg(deletion.userName, deletion.logTime.left(19));
}

// Lists the missing counters strictly between two stored ones.
class GapWriter
{
public:
    GapWriter(const Day &day, const QString &datePart, QList<Entry> &out) : m_day(day), m_datePart(datePart), m_out(out)
    {
    }

    void between(const Parts &below, qint64 above)
    {
        m_below = &below;
        qint64 next = below.counter + 1;
        // Deleted counters strictly between the two are taken upwards, each splitting the unlogged
        // run: below 3, above 9 and a deletion of 5 give unlogged 4, the deletion 5, then unlogged
        // 6 to 8.
        for (auto it = m_day.deleted.upper_bound(below.counter); it != m_day.deleted.end() && it->first < above; ++it) {
            unlogged(next, it->first - 1);
            m_out.append({it->second.number, Kind::Missing, DeletionNote(it->second), 1});
            next = it->first + 1;
        }
        unlogged(next, above - 1);
    }

private:
    QString numberOf(qint64 counter) const
    {
        // Written with the prefix spelling and counter width of the stored number below the gap.
        return m_below->prefix + m_datePart + QString::number(counter).rightJustified(m_below->width, u'0');
    }

    void unlogged(qint64 first, qint64 last)
    {
        if (first > last)
            return;
        const qint64 count = last - first + 1;
        // A longer run becomes one range entry carrying its count instead of one entry per number.
        if (count > LongestListedRun) {
            m_out.append({numberOf(first) + QStringLiteral("～") + numberOf(last), Kind::Missing,
                          QStringLiteral("无记录（连续 %1 个）").arg(count), count});
            return;
        }
        for (qint64 counter = first; counter <= last; ++counter)
            m_out.append({numberOf(counter), Kind::Missing, QStringLiteral("无记录"), 1});
    }

    const Day &m_day;
    const QString &m_datePart;
    QList<Entry> &m_out;
    const Parts *m_below = nullptr;
};

} // namespace

QString KindText(Kind kind)
{
    // Every kind other than Voided is shown as missing.
    return kind == Kind::Voided ? QStringLiteral("作废") : QStringLiteral("缺号");
}

QList<Entry> Compute(const NumberShape &shape, const QList<StoredNumber> &stored, const QList<Deletion> &deletions)
{
    // std::map keeps date parts in ascending order, and counters restarting in each date part
    // never make a gap across date parts.
    std::map<QString, Day> days;
    for (const StoredNumber &number : stored)
        if (const std::optional<Parts> parts = Split(shape, number.number))
            days[parts->datePart].stored[parts->counter].append({*parts, number});
    for (const Deletion &deletion : deletions)
        if (const std::optional<Parts> parts = Split(shape, deletion.number))
            days[parts->datePart].deleted.insert_or_assign(parts->counter, deletion);

    QList<Entry> out;
    for (const auto &[datePart, day] : days) {
        GapWriter gaps(day, datePart, out);
        const Parts *below = nullptr;
        for (const auto &[counter, numbers] : day.stored) {
            // Only a jump of more than one leaves a gap; the first counter of a date part has
            // nothing below it.
            if (below && counter > below->counter + 1)
                gaps.between(*below, counter);
            for (const Stored &s : numbers)
                if (s.number.voided)
                    out.append({s.number.number, Kind::Voided, s.number.voidReason, 1});
            // Points into day.stored, which outlives this loop; the counter's first number
            // supplies prefix and width for the next gap.
            below = &numbers.constFirst().parts;
        }
    }
    return out;
}

QList<Entry> Find(const QDate &from, const QDate &to, const NumberShape &shape)
{
    SqlText sql;
    // The end date is included by comparing with midnight of the day after it.
    sql.line(QStringLiteral(" select ReceiptNO, Status, VoidReason from tb_ReceiptMain"))
        .line(QStringLiteral(" where ReceiptDate >= ? and ReceiptDate < ?"),
              {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
    // The database narrows the rows down; Compute decides which are numbers
    // of the shape.
    if (!shape.prefix.isEmpty())
        sql.line(QStringLiteral(" and ") + TextMatch::ContainsText(QStringLiteral("ReceiptNO")),
                 {TextMatch::ContainsPattern(shape.prefix)});
    const DataSet rows = Database::Query(sql);
    QList<StoredNumber> stored;
    stored.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        stored.append({rows.value(r, 0).toString(), rows.value(r, 1).toString() == ReceiptSql::VoidStatus(),
                       rows.value(r, 2).toString()});

    AuditLog::Filter filter;
    filter.action = AuditLog::Action::ReceiptDeleted();
    // No date is set on this filter, but a deletion only shows up when its counter lies between
    // two stored numbers of the same date part.
    filter.receiptNO = shape.prefix;
    QList<Deletion> deletions;
    for (const AuditLog::Row &row : AuditLog::List(filter))
        deletions.append({row.receiptNO, row.userName, row.logTime});
    return Compute(shape, stored, deletions);
}

NumberShape SettingsShape()
{
    const MyHelper::ReceiptNumberSettings settings = MyHelper::ReadReceiptNumberSettings();
    // The date part stays off unless the setting reads as true.
    NumberShape shape{settings.preCustom, false};
    try {
        shape.datePart = MyHelper::ReadBooleanText(settings.preDate);
    } catch (const ConversionError &) {
        // The numbering window reports that setting; here it only proposes.
    }
    return shape;
}

} // namespace ReceiptGaps

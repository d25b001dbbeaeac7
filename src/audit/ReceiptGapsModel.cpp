/*
 * Turns a ReceiptNumberGaps report into the lines of the receipt gap list, and keeps the
 * conditions, the lines and the counts of the last check. prepare proposes the range and the
 * number make. run checks the user's rights, runs the check as a long read and replaces the lines.
 * The lines are kept in a ShownRows, which turns them into cells, follows the grid's sorting and
 * builds the export table. resultCaption sums the lines' counts for the title.
 */
#include "audit/ReceiptGapsModel.h"

#include "core/AdministratorRights.h"
#include "core/AppError.h"
#include "receipts/ReceiptNumbers.h"
#include "receipts/ReceiptRange.h"
#include "stats/ExportFormat.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"

#include <algorithm>

namespace {

using Entry = ReceiptGapsModel::Entry;

// An entry with the counter it stands at, for the order of the list.
struct Placed {
    // The sort key only: the missing number's counter, or a voided receipt's parsed counter (0
    // when its number does not fit the pattern).
    qint64 counter;
    Entry entry;
};

QString DeletionsNote(const QList<ReceiptNumberGaps::Deletion> &deletions)
{
    QStringList notes;
    // A deletion's log time is cut to its first 19 characters; the notes of a gap with two
    // deletions are joined with ； into one note.
    for (const ReceiptNumberGaps::Deletion &d : deletions)
        notes.append(QStringLiteral("删除：%1 %2").arg(d.userName, d.logTime.left(19)));
    return notes.join(QStringLiteral("；"));
}

} // namespace

QString ReceiptGapsModel::KindText(Entry::Kind kind)
{
    return kind == Entry::Kind::Voided ? QStringLiteral("作废") : QStringLiteral("缺号");
}

QStringList ReceiptGapsModel::CellsOf(const Entry &entry)
{
    return {entry.number, KindText(entry.kind), entry.note};
}

const QList<StatColumn> &ReceiptGapsModel::Columns()
{
    static const QList<StatColumn> columns{
        {QStringLiteral("收据编号"), 280, StatColumnKind::Text},
        {QStringLiteral("类别"), 80, StatColumnKind::Text},
        {QStringLiteral("说明"), 420, StatColumnKind::Text},
    };
    return columns;
}

QList<Entry> ReceiptGapsModel::EntriesOf(const ReceiptNumberGaps::Report &report,
                                         const ReceiptNumberGaps::Pattern &pattern)
{
    // The counter's text comes from report.counterText, and the date part, when set, shows as
    // （日期）.
    const auto numberOf = [&](qint64 counter) {
        return pattern.prefix + (pattern.datePart ? QStringLiteral("（日期）") : QString())
               + report.counterText(counter);
    };
    QList<Placed> placed;
    for (const ReceiptNumberGaps::Gap &gap : report.gaps) {
        // A gap the log knows deletions of becomes one line named by the last deletion's receipt
        // number, with count 1, whatever the gap's length.
        if (!gap.deletions.isEmpty()) {
            placed.append(
                {gap.first,
                 {gap.deletions.constLast().receiptNO, Entry::Kind::Missing, DeletionsNote(gap.deletions), 1}});
        } else if (gap.count() > LongestListedRun) {
            placed.append({gap.first,
                           {numberOf(gap.first) + QStringLiteral("～") + numberOf(gap.last), Entry::Kind::Missing,
                            QStringLiteral("无记录（连续 %1 个）").arg(gap.count()), gap.count()}});
        } else {
            for (qint64 counter = gap.first; counter <= gap.last; ++counter)
                placed.append({counter, {numberOf(counter), Entry::Kind::Missing, QStringLiteral("无记录"), 1}});
        }
    }
    for (const ReceiptListRow &row : report.voided) {
        const std::optional<ReceiptNumberGaps::Counter> counter = ReceiptNumberGaps::CounterOf(row.receiptNO, pattern);
        // Voided numbers that CounterOf cannot read against the pattern are placed at counter 0,
        // ahead of any positive counter.
        placed.append({counter ? counter->value : 0, {row.receiptNO, Entry::Kind::Voided, row.voidReason, 1}});
    }
    // A stable sort keeps the insertion order among equal counters: missing lines before voided
    // ones at the same counter, and unparsed voided receipts in report order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.counter < b.counter; });
    QList<Entry> out;
    out.reserve(placed.size());
    for (Placed &p : placed)
        out.append(std::move(p.entry));
    return out;
}

void ReceiptGapsModel::prepare(const QDate &today)
{
    // QDate::addMonths clamps to the month's last valid day, so a today of 31 March proposes the
    // last day of February.
    from = today.addMonths(-1);
    to = today;
    try {
        const ReceiptNumberGaps::Pattern pattern = ReceiptNumberGaps::FromSettings();
        prefix = pattern.prefix;
        datePart = pattern.datePart;
    } catch (const ConversionError &) {
        // The numbering window reports that setting; here it only proposes.
        prefix = MyHelper::ReadReceiptNumberSettings().preCustom;
        datePart = false;
    }
}

bool ReceiptGapsModel::run()
{
    if (!RequireAdministrator())
        return false;
    // Only the pattern used for the check is trimmed; prefix itself stays as typed.
    const ReceiptNumberGaps::Pattern pattern{MyHelper::TrimBlanks(prefix), datePart};
    std::optional<ReceiptNumberGaps::Report> read =
        ADOHelper::ReadLong(QStringLiteral("正在检查收据编号…"), [span = ReceiptRange::Days(from, to), pattern] {
            return ReceiptNumberGaps::Check(span, pattern);
        });
    // Empty means the read was cancelled; the entries, m_others and m_checked keep their earlier
    // values.
    if (!read)
        return false;
    const ReceiptNumberGaps::Report &report = *read;
    m_entries.set(EntriesOf(report, pattern));
    m_others = report.others;
    // From here on resultCaption shows counts instead of the plain 检查结果.
    m_checked = true;
    return true;
}

QString ReceiptGapsModel::resultCaption() const
{
    if (!m_checked)
        return QStringLiteral("检查结果");
    qint64 missing = 0;
    qint64 voided = 0;
    for (const Entry &entry : entries())
        (entry.kind == Entry::Kind::Voided ? voided : missing) += entry.count;
    QString caption = QStringLiteral("检查结果（缺号 %1 个，作废 %2 个").arg(missing).arg(voided);
    // The note on receipts whose numbers are made otherwise appears only when there is at least
    // one.
    if (m_others > 0)
        caption += QStringLiteral("；另有 %1 张收据的编号不是这样组成的，未检查").arg(m_others);
    return caption + QStringLiteral("）");
}

QString ReceiptGapsModel::ProposedExportName(const QDate &today)
{
    return ExportFormats::ProposedName(Caption(), today);
}

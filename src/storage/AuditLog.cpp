/*
 * Keeps an operation log in tb_AuditLog as a hash chain. Each row stores the SHA-256 of its own
 * fields together with the hash of the row before it, and the first row chains onto 64 zeros.
 * Append reads the last hash and the database time, fills a Row and inserts it; Record wraps that
 * in its own transaction, while ExecLogged supplies its own. List and RowsOfReceipt read rows back
 * in ID order. Verify walks the table in ID blocks, rechecking hashes and links, and reads one
 * block while another thread checks the previous one.
 */
#include "storage/AuditLog.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <future>

namespace AuditLog {

namespace {

// The column order here fixes the indexes that rowAt reads: 0 is ID, 7 is PrevHash and 8 is Hash.
const QString Columns =
    QStringLiteral(" ID, LogTime, UserName, Workstation, Action, ReceiptNO, Detail, PrevHash, Hash");
// Rows read per statement while verifying: few round trips, little memory.
constexpr qint64 VerifyBlock = 20000;

Row rowAt(const DataSet &rows, int r)
{
    Row row;
    row.id = rows.value(r, 0).toLongLong();
    row.logTime = rows.value(r, 1).toString();
    row.userName = rows.value(r, 2).toString();
    row.workstation = rows.value(r, 3).toString();
    row.action = rows.value(r, 4).toString();
    row.receiptNO = rows.value(r, 5).toString();
    row.detail = rows.value(r, 6).toString();
    // Fixed-width columns of servers may pad; a hash has no blanks.
    row.prevHash = rows.value(r, 7).toString().trimmed();
    row.hash = rows.value(r, 8).toString().trimmed();
    return row;
}

QList<Row> rowsOf(const DataSet &rows)
{
    QList<Row> out;
    out.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append(rowAt(rows, r));
    return out;
}

// Prefixes each field with its UTF-8 byte count, so field boundaries cannot shift. ("ab","c")
// gives "2:ab1:c" and ("a","bc") gives "1:a2:bc", which hash differently. "收" is written as "3:"
// followed by its three bytes.
void addField(QByteArray &buffer, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    buffer += QByteArray::number(bytes.size());
    buffer += ':';
    buffer += bytes;
}

// Bound as text in the form stored, so that every kind of database compares
// the times as the same text.
QString boundTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// ID is left out: the database assigns it, and it is not part of the hash.
void insertRow(const Row &row)
{
    Database::Exec(
        SqlText()
            .line(QStringLiteral(" insert into tb_AuditLog"))
            .line(QStringLiteral(" (LogTime, UserName, Workstation, Action, ReceiptNO, Detail, PrevHash, Hash)"))
            .line(QStringLiteral(" values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {row.logTime, row.userName, row.workstation, row.action, row.receiptNO, row.detail, row.prevHash,
                   row.hash}));
}

} // namespace

namespace Action {
QStringList All()
{
    return {ReceiptCreated(),       ReceiptChanged(),   ReceiptVoided(),    ReceiptDeleted(),
            ReceiptPrinted(),       ReceiptPreviewed(), ReceiptPdf(),       NumberingChanged(),
            AccountAdded(),         AccountChanged(),   AccountDeleted(),   AccountRights(),
            PrintSettingsChanged(), TemplateChanged(),  DatabaseBackedUp(), DatabaseRestored(),
            DatabaseMigrated(),     LoggedIn(),         LoginFailed()};
}
} // namespace Action

QString Workstation()
{
    // Looked up once and kept for the life of the process.
    static const QString name = QSysInfo::machineHostName();
    return name;
}

QString FirstPrevHash()
{
    // As long as a hex SHA-256 (64 digits), so the first row's PrevHash has the same form as any
    // other row's.
    return QString(64, u'0');
}

QString HashOf(const QString &prevHash, const Row &row)
{
    QByteArray buffer;
    // Leaves room for the shorter fields and their prefixes, plus up to three UTF-8 bytes per
    // UTF-16 unit of detail.
    buffer.reserve(160 + row.detail.size() * 3);
    // The fields are hashed in a fixed order. ID and the row's own hash are not covered; prevHash
    // ties the row to the row before it.
    for (const QString *value :
         {&prevHash, &row.logTime, &row.userName, &row.workstation, &row.action, &row.receiptNO, &row.detail})
        addField(buffer, *value);
    return QString::fromLatin1(QCryptographicHash::hash(buffer, QCryptographicHash::Sha256).toHex());
}

void Append(const Entry &entry)
{
    const SqlDialect &dialect = Database::CurrentDialect();
    // The lock statement runs before the chain's head is read. A dialect without a lock statement
    // gives an empty text, and the step is skipped.
    const QString lock = dialect.lockTableStatement(QStringLiteral("tb_AuditLog"));
    if (!lock.isEmpty())
        Database::Query(SqlText().line(lock));
    // The chain's last hash and the database's time in one round trip.
    const DataSet head =
        Database::Query(SqlText()
                            .line(QStringLiteral(" select (select Hash from tb_AuditLog"))
                            .line(QStringLiteral("         where ID = (select max(ID) from tb_AuditLog)), "))
                            .line(QStringLiteral("        ") + dialect.nowAsTextExpression()));
    // The select has no from clause, so it should give exactly one row even on an empty table;
    // anything else is treated as a failure.
    if (head.recordCount() != 1)
        throw DatabaseError(QStringLiteral("无法读取操作日志的最后一行。"));
    Row row;
    // A null first column means the table is empty, and the row then chains onto FirstPrevHash.
    row.prevHash = head.value(0, 0).isNull() ? FirstPrevHash() : head.value(0, 0).toString().trimmed();
    row.logTime = head.value(0, 1).toString();
    // An entry without a user name is logged under the current login.
    row.userName = entry.userName.isEmpty() ? AppContext::instance().login().userName() : entry.userName;
    row.workstation = Workstation();
    row.action = entry.action;
    row.receiptNO = entry.receiptNO;
    row.detail = entry.detail;
    // The hash is computed last, once every covered field is set.
    row.hash = HashOf(row.prevHash, row);
    insertRow(row);
}

// Keeps every field the caller filled, logTime included, and only chains the row. PrevHash comes
// from the last row by ID, or from FirstPrevHash on an empty table.
void AppendRow(Row row)
{
    const DataSet last = Database::Query(
        SqlText().line(QStringLiteral(" select Hash from tb_AuditLog where ID = (select max(ID) from tb_AuditLog)")));
    row.prevHash = last.recordCount() > 0 ? last.value(0, 0).toString().trimmed() : FirstPrevHash();
    row.hash = HashOf(row.prevHash, row);
    insertRow(row);
}

void Record(const Entry &entry)
{
    // Uses its own transaction, for a log row with no statement beside it; ExecLogged calls Append
    // inside its own transaction instead.
    Transaction tx;
    Append(entry);
    tx.commit();
}

QList<Row> List(const Filter &filter)
{
    QStringList conditions;
    QList<QVariant> values;
    // Each condition adds its value in the same order as its ?, and all conditions are joined by
    // and. from is inclusive and to is exclusive, so midnight to the next midnight covers exactly
    // one day.
    if (filter.from.isValid()) {
        conditions << QStringLiteral("LogTime >= ?");
        values << boundTime(filter.from);
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("LogTime < ?");
        values << boundTime(filter.to);
    }
    if (!filter.userName.isEmpty()) {
        conditions << TextMatch::SameText(QStringLiteral("UserName"));
        values << filter.userName;
    }
    if (!filter.action.isEmpty()) {
        conditions << QStringLiteral("Action = ?");
        values << filter.action;
    }
    if (!filter.receiptNO.isEmpty()) {
        // A part of a receipt number is enough: the pattern built by ContainsPattern is matched
        // through ContainsText.
        conditions << TextMatch::ContainsText(QStringLiteral("ReceiptNO"));
        values << TextMatch::ContainsPattern(filter.receiptNO);
    }
    SqlText sql;
    sql.line(QStringLiteral(" select") + Columns).line(QStringLiteral(" from tb_AuditLog"));
    if (!conditions.isEmpty())
        sql.lineWithValues(QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")), values);
    sql.line(QStringLiteral(" order by ID"));
    return rowsOf(Database::Query(sql));
}

QList<Row> RowsOfReceipt(const QString &receiptNO)
{
    // The whole receipt number must match through SameText, and the rows come oldest first.
    return rowsOf(Database::Query(
        SqlText()
            .line(QStringLiteral(" select") + Columns)
            .line(QStringLiteral(" from tb_AuditLog"))
            .line(QStringLiteral(" where ") + TextMatch::SameText(QStringLiteral("ReceiptNO")), {receiptNO})
            .line(QStringLiteral(" order by ID"))));
}

QString Verification::message() const
{
    // Names the first broken row by its ID, with the reason.
    if (whole)
        return QStringLiteral("日志完整");
    return QStringLiteral("日志在第 %1 行（ID）处断开：%2").arg(brokenId).arg(brokenReason);
}

namespace {

// What checking one block found: the rows it checked (up to and including a
// broken one) and, when the chain breaks in it, where and why.
struct BlockCheck {
    qint64 rows = 0;
    qint64 brokenId = 0;
    QString brokenReason;
};

// Needs only stored values (the previous row's stored hash, not a computed
// one), so a block can be checked while the next one is read.
BlockCheck checkBlock(const DataSet &rows, QString prevHash)
{
    BlockCheck check;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Row row = rowAt(rows, r);
        ++check.rows;
        // The link is tested first, so a row whose predecessor vanished is reported as a break in
        // linkage even when its own hash also fails.
        if (row.prevHash != prevHash)
            check.brokenReason = QStringLiteral("与上一行不衔接（上一行被删除或修改）");
        else if (HashOf(row.prevHash, row) != row.hash)
            check.brokenReason = QStringLiteral("本行内容与其校验值不符（本行被修改）");
        if (!check.brokenReason.isEmpty()) {
            check.brokenId = row.id;
            return check;
        }
        // Chains on the stored hash, which is what the next row's PrevHash was computed from.
        prevHash = row.hash;
    }
    return check;
}

} // namespace

Verification Verify(const std::function<void(qint64)> &progress)
{
    Verification result;
    const DataSet bounds = Database::Query(SqlText().line(QStringLiteral(" select min(ID), max(ID) from tb_AuditLog")));
    // A null min(ID) means an empty table: nothing is checked, and the result is returned as
    // constructed.
    if (bounds.recordCount() != 1 || bounds.value(0, 0).isNull())
        return result;
    const qint64 last = bounds.value(0, 1).toLongLong();
    // Reading costs the drivers about as much as hashing. The connection
    // belongs to this thread, so this thread reads while a second one checks
    // the block read before. (Reading on several connections at once gained
    // nothing: the drivers' time is mostly spent under shared locks.)
    std::future<BlockCheck> pending;
    // Waits for the pending block, adds its rows to the running count passed to progress and
    // copies a break into result. A false return stops the walk.
    const auto settle = [&]() -> bool {
        const BlockCheck check = pending.get();
        result.rowsChecked += check.rows;
        if (progress)
            progress(result.rowsChecked);
        if (check.brokenReason.isEmpty())
            return true;
        result.whole = false;
        result.brokenId = check.brokenId;
        result.brokenReason = check.brokenReason;
        return false;
    };
    QString prevHash = FirstPrevHash();
    // Blocks cover ID ranges, not row counts. With IDs 1 to 45000, the reads are 1–20000,
    // 20001–40000 and 40001–60000, and gaps in the IDs only give fewer rows.
    for (qint64 from = bounds.value(0, 0).toLongLong(); from <= last; from += VerifyBlock) {
        const DataSet rows =
            Database::Query(SqlText()
                                .line(QStringLiteral(" select") + Columns)
                                .line(QStringLiteral(" from tb_AuditLog"))
                                .line(QStringLiteral(" where ID >= ? and ID < ?"), {from, from + VerifyBlock})
                                .line(QStringLiteral(" order by ID")));
        // The previous block is settled only after the next one is read, so reading and checking
        // overlap. When a break is found, the function returns without checking the block just
        // read.
        if (pending.valid() && !settle())
            return result;
        // An empty range leaves prevHash as it was, so the next block still links to the last row
        // seen.
        if (rows.recordCount() == 0)
            continue; // a run of IDs never used, or removed
        // rows and prevHash are passed by value to the worker thread, which checks its copies
        // while this thread reads on.
        pending = std::async(std::launch::async, checkBlock, rows, prevHash);
        // The next block starts from this block's stored last hash (column 8 is Hash), taken
        // without waiting for the check.
        prevHash = rows.value(rows.recordCount() - 1, 8).toString().trimmed();
    }
    // The last block has no following read to overlap with, so it is settled here.
    if (pending.valid())
        settle();
    return result;
}

} // namespace AuditLog

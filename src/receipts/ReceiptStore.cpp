#include "receipts/ReceiptStore.h"

#include "core/AppError.h"
#include "money/Money.h"
#include "receipts/ReceiptJson.h"
#include "receipts/ReceiptNumbering.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/InputText.h"
#include "storage/ReceiptSql.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <QJsonObject>

#include <QThread>

namespace {

// Enough to step over every number another workstation can have taken in
// the meantime; a counter that still finds no free number is broken.
constexpr int MaxNumberRounds = 1000;

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString StoredTimeText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString plainNumber(const QVariant &value)
{
    // "2.5", "1", "-3.25": the number as stored, without trailing zeros.
    if (value.isNull())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : value.toString();
}

// Inside the caller's transaction: the receipt's header held against every
// other writer (a change, a void, a print on another workstation) until the
// transaction ends, then read whole; nullopt when it is not stored.
std::optional<QJsonObject> lockedReceipt(const QString &number)
{
    const SqlDialect &dialect = Database::CurrentDialect();
    SqlText lock;
    lock.line(QStringLiteral(" select ID from tb_ReceiptMain") + dialect.rowLockHint())
        .line(QStringLiteral(" where ReceiptNO=?"), {number});
    if (!dialect.rowLockClause().isEmpty())
        lock.line(dialect.rowLockClause());
    Database::Query(lock);
    return ReceiptJson::Stored(number);
}

QString goneMessage(const QString &number)
{
    return QStringLiteral("收据 %1 不存在。").arg(number);
}

// Thrown out of a write attempt when its number turned out to be taken; the
// caller moves on to another number.
struct NumberTaken {
    std::optional<DatabaseError> refusal; // the refused insert, when it came to one
};

} // namespace

template <typename Write, typename Verify>
void ReceiptStore::writeWithRetry(Write write, Verify committedAnyway) const
{
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            write(committing);
            return;
        } catch (const DatabaseError &error) {
            if (error.reason() == DatabaseError::Reason::Statement)
                throw;
            if (error.unreachable() && !m_policy.retryUnreachable)
                throw;
            // The connection broke. Before the commit the server has rolled
            // the transaction back; during the commit it may have kept it,
            // which only a look at the stored rows can tell.
            if (committing) {
                bool stored = false;
                try {
                    stored = committedAnyway();
                } catch (const DatabaseError &) {
                    throw DatabaseError(QStringLiteral("提交时与数据库的连接中断，无法确认本次操作是否已完成，"
                                                       "请在连接恢复后查看收据列表。"),
                                        DatabaseError::Reason::ConnectionLost);
                }
                if (stored)
                    return;
            }
            if (attempt >= m_policy.attempts)
                throw;
            ++m_retries;
        }
        if (m_policy.delay.count() > 0)
            QThread::msleep(static_cast<unsigned long>(m_policy.delay.count()));
    }
}

ReceiptStore::SaveResult ReceiptStore::saveNew(const ReceiptValues &values, ReceiptNumbering &numbering)
{
    SaveResult result;
    ReceiptValues v = values;
    for (int round = 0;; ++round) {
        if (round > MaxNumberRounds)
            throw AppError(
                QStringLiteral("EReceiptNumber"),
                QStringLiteral("找不到未使用的收据编号（最后尝试的编号：%1），请检查收据编号设置。").arg(v.receiptNO));
        std::optional<NumberTaken> taken;
        QString written;
        writeWithRetry(
            [&](bool &committing) {
                taken.reset();
                Transaction tx;
                if (IsNumberTaken(v.receiptNO)) {
                    taken = NumberTaken{};
                    return;
                }
                // A number once given to a receipt (deleted since) names that
                // paper for good. The number asked for is refused; one the
                // counter composed is stepped over like a taken one.
                if (const std::optional<QString> used = EarlierUse(v.receiptNO)) {
                    // Another workstation's receipt under this number may
                    // have come in between the two reads: then it is taken.
                    if (round == 0 && !IsNumberTaken(v.receiptNO))
                        throw AppError(QStringLiteral("ENumberUsed"), *used);
                    taken = NumberTaken{};
                    return;
                }
                try {
                    InsertReceiptHeader(v);
                } catch (const DatabaseError &error) {
                    if (error.reason() != DatabaseError::Reason::Statement)
                        throw;
                    // Most likely the unique index: another workstation
                    // stored this number a moment ago. Decided below, once
                    // this transaction has been rolled back.
                    taken = NumberTaken{error};
                    return;
                }
                InsertReceiptLines(v);
                written = ReceiptJson::StoredState(v.receiptNO);
                AuditLog::Append({AuditLog::Action::ReceiptCreated(), v.receiptNO,
                                  ReceiptJson::Compact(ReceiptJson::FromValues(v)), QString()});
                committing = true;
                tx.commit();
            },
            // Every value and line as this attempt wrote them: another
            // receipt stored under the number meanwhile is not this one.
            [&] { return !written.isEmpty() && ReceiptJson::StoredState(v.receiptNO) == written; });
        if (!taken)
            break;
        if (taken->refusal && !IsNumberTaken(v.receiptNO))
            throw *taken->refusal; // refused for another reason
        // The number given first is replaced by the composed one; when that
        // is taken too, the counter moves on until a free number turns up.
        if (result.renumbered)
            numbering.advance();
        result.renumbered = true;
        QString next = numbering.compose();
        if (next == v.receiptNO) {
            numbering.advance();
            next = numbering.compose();
        }
        v.receiptNO = next;
    }
    result.number = v.receiptNO;
    try {
        numbering.advance();
    } catch (const AppError &error) {
        result.advanceError = error.message();
    }
    return result;
}

void ReceiptStore::change(const QString &number, const ReceiptValues &values, const QString &loadedState)
{
    ReceiptValues v = values;
    v.receiptNO = number;
    QString written;
    writeWithRetry(
        [&](bool &committing) {
            Transaction tx;
            // Only the receipt that was loaded is replaced: when another
            // workstation deleted it meanwhile, nothing is stored in its place.
            const std::optional<QJsonObject> before = lockedReceipt(number);
            if (!before)
                throw AppError(
                    QStringLiteral("EReceiptGone"),
                    QStringLiteral("收据 %1 已不存在（可能已被其他工作站删除），修改没有保存。").arg(number));
            if (before->value(QStringLiteral("Status")).toString() == ReceiptSql::VoidStatus())
                throw AppError(QStringLiteral("EReceiptVoided"),
                               QStringLiteral("收据 %1 已作废，不能修改。").arg(number));
            // A void, a print or a change by another workstation since it was
            // loaded would otherwise be undone without a word.
            if (!loadedState.isEmpty() && ReceiptJson::State(*before) != loadedState)
                throw AppError(QStringLiteral("EReceiptChanged"), ChangedElsewhereMessage(number));
            // In place: the receipt keeps its row (its place in the list),
            // its creator, its status and its count of prints.
            UpdateReceiptHeader(v);
            Database::Exec(SqlText().line(QStringLiteral(" delete from tb_ReceiptDetail where ReceiptNO=?"), {number}));
            InsertReceiptLines(v);
            const std::optional<QJsonObject> after = ReceiptJson::Stored(number);
            written = after ? ReceiptJson::State(*after) : QString();
            QJsonObject detail;
            detail.insert(QStringLiteral("Before"), *before);
            detail.insert(QStringLiteral("After"), after ? *after : QJsonObject());
            AuditLog::Append({AuditLog::Action::ReceiptChanged(), number, ReceiptJson::Compact(detail), QString()});
            committing = true;
            tx.commit();
        },
        // Every value and line compared: a change of texts alone that the
        // server rolled back is no change stored.
        [&] { return !written.isEmpty() && ReceiptJson::StoredState(number) == written; });
}

QString ReceiptStore::ChangedElsewhereMessage(const QString &number)
{
    return QStringLiteral("收据已被其他电脑修改，请重新读取（收据 %1 在读取后被修改、作废或打印过）。").arg(number);
}

void ReceiptStore::remove(const QString &number)
{
    removeAll({number});
}

void ReceiptStore::removeAll(const QStringList &numbers)
{
    writeWithRetry(
        [&](bool &committing) {
            Transaction tx;
            for (const QString &number : numbers) {
                const std::optional<QJsonObject> before = lockedReceipt(number);
                // Gone meanwhile (another workstation deleted it): nothing of
                // the list is deleted, and the clerk is told.
                if (!before || DeleteStoredReceipt(number) == 0)
                    throw AppError(QStringLiteral("EReceiptGone"), goneMessage(number));
                AuditLog::Append(
                    {AuditLog::Action::ReceiptDeleted(), number, ReceiptJson::Compact(*before), QString()});
            }
            committing = true;
            tx.commit();
        },
        [&] {
            for (const QString &number : numbers)
                if (IsNumberTaken(number))
                    return false;
            return true;
        });
}

std::optional<QString> ReceiptStore::VoidReasonRefusal(const QString &reason)
{
    if (MyHelper::IsBlankText(reason))
        return QStringLiteral("请输入作废原因！");
    if (MyHelper::TrimBlanks(reason).size() > VoidReasonMaxLength)
        return QStringLiteral("作废原因不能超过 %1 个字符！").arg(VoidReasonMaxLength);
    return std::nullopt;
}

namespace {

struct StoredState {
    QString number; // as stored
    QString status;
};

// The receipt of that number, found without regard to letter case as a
// number typed anywhere else is.
std::optional<StoredState> storedState(const QString &number)
{
    const DataSet row = Database::Query(
        SqlText()
            .line(QStringLiteral(" select ReceiptNO, Status from tb_ReceiptMain"))
            .line(QStringLiteral(" where ") + TextMatch::SameText(QStringLiteral("ReceiptNO")), {number}));
    if (row.recordCount() != 1)
        return std::nullopt;
    return StoredState{row.value(0, 0).toString(), row.value(0, 1).toString()};
}

// That receipt inside the caller's transaction; throws AppError when it is
// not stored.
StoredState requireStored(const QString &number)
{
    const std::optional<StoredState> state = storedState(number);
    if (!state)
        throw AppError(QStringLiteral("EReceiptGone"), goneMessage(number));
    return *state;
}

} // namespace

void ReceiptStore::voidReceipt(const QString &number, const QString &reason, const QString &loadedState)
{
    if (const std::optional<QString> refusal = VoidReasonRefusal(reason))
        throw AppError(QStringLiteral("EVoidReason"), *refusal);
    const QString text = MyHelper::TrimBlanks(reason);
    writeWithRetry(
        [&](bool &committing) {
            Transaction tx;
            const StoredState stored = requireStored(number);
            const std::optional<QJsonObject> before = lockedReceipt(stored.number);
            if (!before)
                throw AppError(QStringLiteral("EReceiptGone"), goneMessage(number));
            if (before->value(QStringLiteral("Status")).toString() == ReceiptSql::VoidStatus())
                throw AppError(QStringLiteral("EReceiptVoided"),
                               QStringLiteral("收据 %1 已经作废，不能再次作废。").arg(stored.number));
            if (!loadedState.isEmpty() && ReceiptJson::State(*before) != loadedState)
                throw AppError(QStringLiteral("EReceiptChanged"), ChangedElsewhereMessage(stored.number));
            if (Database::Exec(SqlText().line(
                    QStringLiteral(" update tb_ReceiptMain set Status=?, VoidReason=? where ReceiptNO=?"),
                    {ReceiptSql::VoidStatus(), text, stored.number}))
                != 1)
                throw AppError(QStringLiteral("EReceiptGone"), goneMessage(number));
            QJsonObject detail;
            detail.insert(QStringLiteral("VoidReason"), text);
            AuditLog::Append(
                {AuditLog::Action::ReceiptVoided(), stored.number, ReceiptJson::Compact(detail), QString()});
            committing = true;
            tx.commit();
        },
        [&] {
            const std::optional<StoredState> state = storedState(number);
            return state && state->status == ReceiptSql::VoidStatus();
        });
}

int ReceiptStore::recordPrint(const QString &number)
{
    return recordPrint(number, [] { return true; });
}

int ReceiptStore::recordPrint(const QString &number, const std::function<bool()> &print)
{
    // Not tried again after a lost connection: a print counted twice would
    // claim a reprint that never happened.
    Transaction tx;
    const QString stored = requireStored(number).number;
    Database::Exec(SqlText().line(
        QStringLiteral(" update tb_ReceiptMain set PrintCount=PrintCount+1 where ReceiptNO=?"), {stored}));
    const int count =
        Database::Query(
            SqlText().line(QStringLiteral(" select PrintCount from tb_ReceiptMain where ReceiptNO=?"), {stored}))
            .value(0, 0)
            .toInt();
    QJsonObject detail;
    detail.insert(QStringLiteral("PrintCount"), count);
    AuditLog::Append({AuditLog::Action::ReceiptPrinted(), stored, ReceiptJson::Compact(detail), QString()});
    // A print that did not go out leaves neither count nor log row: the
    // transaction rolls back.
    if (!print())
        return 0;
    tx.commit();
    return count;
}

void ReceiptStore::recordOutput(const QString &number, const QString &action)
{
    AuditLog::Record({action, number, QString(), QString()});
}

std::optional<QString> ReceiptStore::EarlierUse(const QString &number)
{
    const DataSet rows = Database::Query(
        SqlText()
            .line(QStringLiteral(" select LogTime, Action, UserName from tb_AuditLog"))
            .line(QStringLiteral(" where ") + TextMatch::SameText(QStringLiteral("ReceiptNO")), {number})
            .line(QStringLiteral(" and Action in (?, ?)"),
                  {AuditLog::Action::ReceiptCreated(), AuditLog::Action::ReceiptDeleted()})
            .line(QStringLiteral(" order by ID")));
    if (rows.recordCount() == 0)
        return std::nullopt;
    const int first = 0;
    const int last = rows.recordCount() - 1;
    return QStringLiteral("收据编号 %1 已经用过（%2 开出，%3 由 %4 %5），同一编号不能再开给另一张收据，请另选编号。")
        .arg(number, rows.value(first, 0).toString().left(19), rows.value(last, 0).toString().left(19),
             rows.value(last, 2).toString(), rows.value(last, 1).toString());
}

bool ReceiptStore::IsNumberTaken(const QString &number)
{
    return Database::Query(
               SqlText()
                   .line(QStringLiteral(" select ReceiptNO"))
                   .line(QStringLiteral(" from tb_ReceiptMain"))
                   .line(QStringLiteral(" where ") + TextMatch::SameText(QStringLiteral("ReceiptNO")), {number}))
               .recordCount()
           > 0;
}

void ReceiptStore::InsertReceiptHeader(const ReceiptValues &v)
{
    Database::Exec(SqlText()
                       .line(QStringLiteral(" insert into tb_ReceiptMain "))
                       .line(QStringLiteral("(ReceiptNO, ReceiptDate, PayUnit, PayType, Accountant, "))
                       .line(QStringLiteral(" Payee, TotalMoney, TotalMoneyBig, Remark, CreateUser ) "))
                       .line(QStringLiteral(" values(?,?,?,"), {v.receiptNO, v.receiptDate, v.payUnit})
                       .line(QStringLiteral("?,?,?,"), {v.payType, v.accountant, v.payee})
                       .line(QStringLiteral("?,?,?,?)"), {v.totalMoney, v.totalMoneyBig, v.remark, v.createUser}));
}

void ReceiptStore::InsertReceiptLines(const ReceiptValues &v)
{
    // All lines in one statement: one round trip to a server instead of one
    // per line. The rows keep their order, and [index] numbers them.
    if (v.lines.isEmpty())
        return;
    SqlText sql;
    sql.line(QStringLiteral(" insert into tb_ReceiptDetail "))
        .line(QStringLiteral("([index],  ReceiptNO, Product, ProUnit, Price, Num, SubTotal, Remark, "))
        .line(QStringLiteral(" Money9, Money8, Money7, "))
        .line(QStringLiteral(" Money6, Money5, Money4, "))
        .line(QStringLiteral(" Money3, Money2, Money1 ) "))
        .line(QStringLiteral(" values"));
    for (qsizetype i = 0; i < v.lines.size(); ++i) {
        const ReceiptLineValues &line = v.lines.at(i);
        const auto &m = line.money;
        sql.line(i == 0 ? QStringLiteral(" (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                        : QStringLiteral(",(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 {line.index, v.receiptNO, line.product, line.proUnit, line.price, line.num, line.subTotal, line.remark,
                  m[8], m[7], m[6], m[5], m[4], m[3], m[2], m[1], m[0]});
    }
    Database::Exec(sql);
}

void ReceiptStore::UpdateReceiptHeader(const ReceiptValues &v)
{
    Database::Exec(
        SqlText()
            .line(QStringLiteral(" update tb_ReceiptMain set"))
            .line(QStringLiteral(" ReceiptDate=?, PayUnit=?, PayType=?, Accountant=?, Payee=?,"),
                  {v.receiptDate, v.payUnit, v.payType, v.accountant, v.payee})
            .line(QStringLiteral(" TotalMoney=?, TotalMoneyBig=?, Remark=?"), {v.totalMoney, v.totalMoneyBig, v.remark})
            .line(QStringLiteral(" where ReceiptNO=?"), {v.receiptNO}));
}

int ReceiptStore::DeleteStoredReceipt(const QString &number)
{
    const int headers =
        Database::Exec(SqlText().line(QStringLiteral(" delete from tb_ReceiptMain   where ReceiptNO=?"), {number}));
    Database::Exec(SqlText().line(QStringLiteral(" delete from tb_ReceiptDetail where ReceiptNO=?"), {number}));
    return headers;
}

QString ReceiptStore::ListColumns()
{
    return QStringLiteral(" a.ReceiptNO, a.ReceiptDate, a.TotalMoney, a.PayUnit, a.PayType, a.Accountant, a.Payee,"
                          " a.Remark, ")
           + ReceiptSql::CreatorName() + QStringLiteral(", a.Status, a.VoidReason ");
}

SqlText ReceiptStore::ListFrom(const ReceiptListQuery &query)
{
    SqlText sql;
    sql.line(QStringLiteral(" from ") + ReceiptSql::ReceiptsWithCreators());
    query.appendConditions(sql);
    return sql;
}

SqlText ReceiptStore::ListCountFrom(const ReceiptListQuery &query)
{
    SqlText sql;
    sql.line(QStringLiteral(" from tb_ReceiptMain a "));
    query.appendConditions(sql);
    return sql;
}

ReceiptListRow ReceiptStore::ListRowAt(const DataSet &rows, int r)
{
    ReceiptListRow row;
    row.receiptNO = rows.value(r, 0).toString();
    row.receiptDate = ReceiptListRow::DateText(rows.value(r, 1));
    row.totalMoney = MyHelper::FormatMoney(rows.value(r, 2).toDouble());
    row.payUnit = rows.value(r, 3).toString();
    row.payType = rows.value(r, 4).toString();
    row.accountant = rows.value(r, 5).toString();
    row.payee = rows.value(r, 6).toString();
    row.remark = rows.value(r, 7).toString();
    row.createUser = rows.value(r, 8).toString();
    row.status = rows.value(r, 9).toString();
    row.voidReason = rows.value(r, 10).toString();
    return row;
}

QList<ReceiptListRow> ReceiptStore::list(const ReceiptListQuery &query) const
{
    SqlText sql;
    sql.line(QStringLiteral(" select ") + ListColumns()).append(ListFrom(query));
    sql.line(QStringLiteral(" order by ") + ListRowKey() + QStringLiteral(" desc "));
    const DataSet rows = Database::Query(sql);
    const int count = rows.recordCount();
    QList<ReceiptListRow> out;
    out.reserve(count);
    for (int r = 0; r < count; ++r)
        out.append(ListRowAt(rows, r));
    return out;
}

QList<StoredReceiptLine> ReceiptStore::lines(const QString &number) const
{
    const DataSet rows =
        Database::Query(SqlText()
                            .line(QStringLiteral(" select Product, ProUnit, Num, Price, SubTotal, Remark "))
                            .line(QStringLiteral(" from tb_ReceiptDetail "))
                            .line(QStringLiteral(" where ReceiptNO=?"), {number})
                            .line(QStringLiteral(" order by [index] asc, ID asc ")));
    QList<StoredReceiptLine> out;
    out.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        StoredReceiptLine line;
        line.product = rows.value(r, 0).toString();
        line.proUnit = rows.value(r, 1).toString();
        line.num = plainNumber(rows.value(r, 2));
        line.price = MyHelper::FormatMoney(rows.value(r, 3).toDouble());
        line.subTotal = MyHelper::FormatMoney(rows.value(r, 4).toDouble());
        line.remark = rows.value(r, 5).toString();
        out.append(std::move(line));
    }
    return out;
}

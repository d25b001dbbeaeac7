/*
 * Moves every row of the database this workstation uses into another one, chosen by its connection
 * settings, and switches the workstation over to it. Migrate first refuses targets it cannot use,
 * gives the target the program's tables, and refuses one that already holds receipts. It then
 * writes an unlogged backup of the source into a temporary folder and replaces the target's tables
 * from it in one transaction on the target, logged there as a migration. Only after that copy
 * succeeds are the target's settings saved. An embedded file that this call created is deleted
 * again when any step fails.
 */
#include "storage/DatabaseMigration.h"

#include "core/AdministratorRights.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/IniHelper.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace DatabaseMigration {

namespace {

using BackupFile::Summary;

// Counts on whichever database the calling thread is pointed at, so callers first set a
// Database::ThreadTarget for the target.
qint64 receiptsHeld()
{
    return Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_ReceiptMain")))
        .value(0, 0)
        .toLongLong();
}

void requireNoReceipts(const ConnectionSettings &target)
{
    if (const qint64 receipts = receiptsHeld(); receipts > 0)
        throw TargetNotEmpty(target, receipts);
}

// Gives the target the program's tables when it has none yet; an embedded
// file that is not there is made. True when this made the embedded file.
bool prepare(const ConnectionSettings &target)
{
    // Taken before InitializeDatabase, which would create the file and make it exist.
    const bool newFile = !target.isServer() && !QFileInfo::exists(target.sqliteFilePath());
    QString message;
    switch (Schema::InitializeDatabase(target, &message)) {
    case Schema::InitResult::Created:
    case Schema::InitResult::AlreadyInitialized:
        return newFile;
    case Schema::InitResult::Unreachable:
        // The driver's message is added after a blank line only when it holds more than
        // whitespace.
        throw DatabaseError(
            QStringLiteral("无法连接%1，未做任何修改。%2")
                .arg(target.description(), message.trimmed().isEmpty() ? QString() : QStringLiteral("\r\r") + message),
            DatabaseError::Reason::Unreachable);
    // Falls through to the generic initialisation error below, as does any result not listed.
    case Schema::InitResult::Failed:
        break;
    }
    throw DatabaseError(QStringLiteral("无法初始化%1，未做任何修改。\r\r%2").arg(target.description(), message),
                        DatabaseError::Reason::Statement);
}

void refuseUnusable(const ConnectionSettings &source, const ConnectionSettings &target)
{
    // All three checks run before the target is touched, so a refusal here changes nothing.
    if (target.refusal())
        throw BackupFile::Refused(
            QStringLiteral("%1的设置无法保存到设置文件，未做任何修改。").arg(target.description()));
    if (!IniHelper::IsConfigWritable())
        throw BackupFile::Refused(
            QStringLiteral("设置文件 %1 无法写入，迁移后本工作站无法改用新的数据库，"
                           "未做任何修改。")
                .arg(QDir::toNativeSeparators(IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName))));
    if (SameDatabase(source, target))
        throw BackupFile::Refused(
            QStringLiteral("%1就是本工作站正在使用的数据库，请选择另一个数据库。").arg(target.description()));
}

// The progress of one step, as part of the whole move.
BackupFile::Progress part(const BackupFile::Progress &whole, const std::function<qint64(qint64)> &before,
                          const std::function<qint64(qint64)> &all)
{
    // Without a whole-move callback the step reports nothing.
    if (!whole)
        return {};
    // Maps the step's own done/total onto the whole move: for the snapshot, before is 0 and all is
    // 3*total, so 50 of 100 rows reports 50 of 300.
    return [=](qint64 done, qint64 total) { return whole(before(total) + done, all(total)); };
}

// The copy into the target, all of it in one transaction there.
void fill(const ConnectionSettings &source, const ConnectionSettings &target, const QString &path,
          const Summary &summary, const DatabaseBackup::RestoreOptions &options)
{
    // For the write step, before is rows and all is rows plus the step's total: with 100 rows and
    // a step total of 200, 40 done reports 140 of 300. qMax keeps an empty source from giving a
    // zero total.
    const qint64 rows = summary.totalRows();
    DatabaseBackup::RestoreOptions writing = options;
    // The snapshot was a third of the work; writing and reading back the rest.
    writing.progress = part(
        options.progress, [rows](qint64) { return qMax<qint64>(rows, 1); },
        [rows](qint64 total) { return qMax<qint64>(rows, 1) + total; });
    // For this scope, the thread's database is the target, so ReplaceTables writes there and not
    // into the source.
    const Database::ThreadTarget onTarget(target);
    try {
        DatabaseBackup::ReplaceTables(path, summary, writing,
                                      {AuditLog::Action::DatabaseMigrated(),
                                       {{QStringLiteral("source"), summary.source},
                                        {QStringLiteral("sourceKind"), source.kindName()},
                                        {QStringLiteral("target"), target.placeName()},
                                        {QStringLiteral("targetKind"), target.kindName()},
                                        {QStringLiteral("rows"), rows}},
                                       [&target] { requireNoReceipts(target); },
                                       {}});
    } catch (const TargetNotEmpty &) {
        // TargetNotEmpty derives from Refused, so it must be rethrown before the next handler
        // rewrites its message.
        throw;
    } catch (const BackupFile::Refused &refused) {
        // The target read back other values than the source holds (a value
        // its column cannot keep): the copy was undone there.
        throw BackupFile::Refused(QStringLiteral("迁移未完成：%1中的数据与原数据库不符，复制已撤销，"
                                                 "原来的数据库和本工作站的设置保持不变。\r\r%2")
                                      .arg(target.description(), refused.message()));
    }
}

} // namespace

TargetNotEmpty::TargetNotEmpty(const ConnectionSettings &target, qint64 receipts)
    : BackupFile::Refused(QStringLiteral("%1中已有 %2 张收据，迁移只能复制到没有收据的数据库，未做任何修改。\r\r"
                                         "请在服务器上新建一个空数据库，或选择一个尚不存在的数据库文件。")
                              .arg(target.description())
                              .arg(receipts))
{
}

bool SameDatabase(const ConnectionSettings &a, const ConnectionSettings &b)
{
    // Different kinds never count as the same; embedded targets compare by file.
    if (a.kind != b.kind)
        return false;
    if (!a.isServer())
        return EmbeddedDatabase::SameFile(a.sqliteFilePath(), b.sqliteFilePath());
    const ConnectionSettings ta = a.trimmed();
    const ConnectionSettings tb = b.trimmed();
    // A port of 0 or less means the kind's standard port, so an unset port and the explicit
    // standard one match.
    const auto port = [](const ConnectionSettings &s) {
        return s.port > 0 ? s.port : ConnectionSettings::standardPort(s.kind);
    };
    // Host and database names compare without regard to case, after both settings are trimmed.
    return ta.dataSource.compare(tb.dataSource, Qt::CaseInsensitive) == 0 && port(ta) == port(tb)
           && ta.database.compare(tb.database, Qt::CaseInsensitive) == 0;
}

Result Migrate(const ConnectionSettings &typed, const DatabaseBackup::RestoreOptions &options)
{
    // Throws for a user who is not an administrator, before anything is read or changed.
    DemandAdministrator();
    // Trimmed once, so the checks, the copy and the saved settings all use the same values.
    const ConnectionSettings target = typed.trimmed();
    const ConnectionSettings source = Database::CurrentSettings();
    refuseUnusable(source, target);

    const bool madeFile = prepare(target);
    Summary summary;
    try {
        {
            // Refused before the long copy; checked again once the target is locked.
            const Database::ThreadTarget onTarget(target);
            requireNoReceipts(target);
        }
        // The folder and the snapshot inside it are removed when this scope ends, whether the move
        // succeeds or throws.
        QTemporaryDir folder;
        if (!folder.isValid())
            throw BackupFile::Refused(QStringLiteral("无法建立临时文件夹：%1").arg(folder.errorString()));
        const QString path = folder.filePath(QStringLiteral("迁移.") + BackupFile::Suffix());
        summary = DatabaseBackup::WriteUnlogged(
            path, part(
                      options.progress, [](qint64) { return 0; }, [](qint64 total) { return 3 * total; }));
        fill(source, target, path, summary, options);
    } catch (...) {
        if (madeFile) // nothing of it is wanted
            EmbeddedDatabase::RemoveFile(target.sqliteFilePath());
        throw;
    }
    // Only a target that holds every row as the source had it is used.
    if (!target.save())
        throw BackupFile::Refused(QStringLiteral("数据已复制到%1并核对无误，但设置文件无法写入，"
                                                 "本工作站仍使用原来的数据库。请在“数据库连接”中保存它的设置。")
                                      .arg(target.description()));
    // Both settings are returned, with the source taken before the move.
    return {summary, source, target};
}

} // namespace DatabaseMigration

/*
 * Supplies the texts and checks around moving the workstation's database to another one, and runs
 * the move. ConfirmTarget must come before Migrate: it checks administrator rights, trims the
 * settings and refuses bad ones, then asks with No preselected, and returns the settings Migrate
 * should get. Migrate may run on a worker thread. A CloseConnection guard closes that thread's
 * database connection however DatabaseMigration::Migrate ends, by return or by exception.
 */
#include "app/MigrationModel.h"

#include "app/ConnectionModel.h"
#include "core/AdministratorRights.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "storage/Database.h"

namespace {

// The work runs on a thread of its own, whose connection ends with it.
struct CloseConnection {
    // Runs when the guard leaves scope, on a normal return as well as during stack unwinding.
    ~CloseConnection() { Database::CloseThreadConnection(); }
};

} // namespace

QString MigrationModel::Caption()
{
    return QStringLiteral("迁移到数据库服务器");
}

QString MigrationModel::Explanation()
{
    return QStringLiteral(
        "把本工作站正在使用的数据库（收据、基础数据、用户、打印设置、操作日志）全部复制到另一个数据库："
        "从本机数据库文件迁移到 PostgreSQL 或 SQL Server 服务器，也可以从服务器迁移回本机数据库文件。\n"
        "目标必须是服务器上新建的空数据库（会自动初始化）或没有收据的数据库，数据库文件可以是尚不存在的新文件。"
        "复制后逐表核对行数和校验值，全部一致才让本工作站改用目标数据库；中途出错或取消时，"
        "原来的数据库和本工作站的设置都保持不变。\n"
        "迁移前请让其他工作站暂停录入：迁移开始后在原数据库中做的修改不会被复制。只有管理员可以迁移。");
}

ConnectionSettings MigrationModel::ProposedTarget()
{
    const DatabaseKind current = ConnectionModel::StoredKind();
    // A workstation on the embedded file is offered the stored Pgsql settings; any server kind is
    // offered the stored embedded settings, so Mssql leads to Sqlite.
    return ConnectionModel::Stored(current == DatabaseKind::Sqlite ? DatabaseKind::Pgsql : DatabaseKind::Sqlite);
}

QString MigrationModel::Question(const ConnectionSettings &source, const ConnectionSettings &target)
{
    return QStringLiteral("将把%1中的全部数据复制到%2，逐表核对无误后，本工作站改用%2。\r\r"
                          "原来的数据库保持不变。迁移开始后在原数据库中做的修改不会被复制，"
                          "请先让其他工作站暂停录入。\r\r选【是】开始迁移，选【否】取消操作")
        .arg(source.description(), target.description());
}

std::optional<ConnectionSettings> MigrationModel::ConfirmTarget(const ConnectionSettings &typed)
{
    // Non-administrators stop here, before any check or question.
    if (!RequireAdministrator())
        return std::nullopt;
    // Trimmed here, so the question and the returned target show the values exactly as they will
    // be stored.
    const ConnectionSettings target = typed.trimmed();
    MessagePresenter &presenter = AppContext::instance().presenter();
    if (const QString refusal = ConnectionModel::Refusal(target); !refusal.isEmpty()) {
        presenter.showError(QStringLiteral("无法迁移到这个数据库：%1。").arg(refusal));
        return std::nullopt;
    }
    // The source named in the question is the workstation's current settings, and No is the
    // preselected answer.
    if (!presenter.askConfirm(Question(Database::CurrentSettings(), target), MessagePresenter::Answer::No))
        return std::nullopt;
    return target;
}

DatabaseMigration::Result MigrationModel::Migrate(const ConnectionSettings &target,
                                                  const BackupFile::Progress &progress)
{
    // Declared before the call, so the thread's connection is closed only after Migrate has
    // returned or thrown.
    const CloseConnection closeAtEnd;
    return DatabaseMigration::Migrate(target, {progress, {}});
}

QString MigrationModel::Done(const DatabaseMigration::Result &result)
{
    // %3, the target, appears twice; the row count is the total of all copied tables.
    return QStringLiteral("迁移完成：%1中的全部数据（%2 行）已复制到%3，逐表核对无误。\n"
                          "本工作站现在使用%3。\n"
                          "其他工作站也必须改用这个数据库：请在每个工作站的“数据库连接”中选择 %4，"
                          "填写同样的设置并保存。原来的数据库保持不变，请不要再在其中录入收据。")
        .arg(result.source.description(), QString::number(result.copied.totalRows()), result.target.description(),
             ConnectionModel::KindCaption(result.target.kind));
}

QString MigrationModel::Cancelled()
{
    return QStringLiteral("迁移已取消，原来的数据库和本工作站的设置保持不变。");
}

/*
 * Turns the connection window's fields into hints and actions. The settings are trimmed, then
 * checked for a missing server field (Test only) and for a refusal, before they are saved, tried
 * or used to initialise a database. FieldLabel names each field the way the window labels it, so
 * Refusal, Test and the missing-field check all speak of the same labels. InitializeDatabase asks
 * first and then goes through InitializeAndReport, the shared path that reports each of the four
 * Schema outcomes through ADOHelper message boxes and is also usable where nobody can be asked.
 */
#include "app/ConnectionModel.h"

#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"
#include "storage/Schema.h"

#include <QDir>

namespace ConnectionModel {

QList<DatabaseKind> Kinds()
{
    // The window offers the kinds in this order, so the embedded kind comes last.
    return {DatabaseKind::Mssql, DatabaseKind::Pgsql, DatabaseKind::Sqlite};
}

QString KindCaption(DatabaseKind kind)
{
    return ConnectionSettings::kindCaption(kind);
}

int StandardPort(DatabaseKind kind)
{
    return ConnectionSettings::standardPort(kind);
}

DatabaseKind StoredKind()
{
    return Database::CurrentSettings().kind;
}

ConnectionSettings Stored(DatabaseKind kind)
{
    return ConnectionSettings::loadKind(kind);
}

bool SettingsWritable()
{
    return IniHelper::IsConfigWritable();
}

QString ReadOnlyWarning()
{
    // The settings file's path is shown with the platform's own separators.
    return QStringLiteral("注意：设置文件 %1 无法写入，修改的设置不能保存。")
        .arg(QDir::toNativeSeparators(IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName)));
}

QString FieldLabel(ConnectionField field, DatabaseKind kind)
{
    // Password breaks out of the switch to the return below, so a value outside the listed cases
    // also gets the password label.
    switch (field) {
    case ConnectionField::DataSource:
        return QStringLiteral("服务器IP");
    case ConnectionField::Port:
        return QStringLiteral("端口");
    case ConnectionField::Database:
        // Only the embedded kind calls its database a file, so its hints read "数据库文件…" rather than
        // "数据库…".
        return kind == DatabaseKind::Sqlite ? QStringLiteral("数据库文件") : QStringLiteral("数据库");
    case ConnectionField::UserId:
        return QStringLiteral("用户名");
    case ConnectionField::Password:
        break;
    }
    return QStringLiteral("密码");
}

QString Refusal(const ConnectionSettings &settings)
{
    // Label and reason are joined without a separator: "数据库" and "不能包含换行符" give "数据库不能包含换行符".
    if (const std::optional<SettingsRefusal> refusal = settings.refusal())
        return FieldLabel(refusal->field, settings.kind) + refusal->reason;
    return QString();
}

QString Save(const ConnectionSettings &typed)
{
    // Trimming comes before the check, so the values that are checked are exactly the values that
    // would be stored.
    const ConnectionSettings settings = typed.trimmed();
    if (const QString refusal = Refusal(settings); !refusal.isEmpty())
        return QStringLiteral("提示: 保存失败，%1！").arg(refusal);
    // Once the values have passed the refusal check, a false result here can only be reported as
    // an unwritable settings file.
    if (!settings.save())
        return QStringLiteral("提示: 保存失败，设置文件无法写入！");
    return QStringLiteral("提示: 保存成功！");
}

QString PasswordRefused()
{
    return QStringLiteral("提示: 保存失败，密码只能使用西文字母、数字和符号！");
}

namespace {

// The first field a server cannot be reached or logged into without: its
// address, the database that holds the program's tables and the login.
// A value of nothing but blanks, full-width ones included, was not given.
// (The password may be empty.)
std::optional<ConnectionField> missingField(const ConnectionSettings &settings)
{
    // Only servers need these fields; for the embedded kind nothing is reported missing here.
    if (!settings.isServer())
        return std::nullopt;
    // The order of this array decides which field is named: with both the address and the login
    // blank, the hint names 服务器IP. The pointers refer to the strings of the local settings and do
    // not copy them.
    const std::pair<ConnectionField, const QString *> required[] = {
        {ConnectionField::DataSource, &settings.dataSource},
        {ConnectionField::Database, &settings.database},
        {ConnectionField::UserId, &settings.userId},
    };
    for (const auto &[field, value] : required)
        if (MyHelper::IsBlankText(*value))
            return field;
    return std::nullopt;
}

} // namespace

QString Test(const ConnectionSettings &shown)
{
    const ConnectionSettings settings = shown.trimmed();
    // Missing fields are checked before refusals, so a blank address is asked for even when
    // another value would also be refused.
    if (const std::optional<ConnectionField> missing = missingField(settings))
        return QStringLiteral("提示: 连接失败，请填写%1！").arg(FieldLabel(*missing, settings.kind));
    if (const QString refusal = Refusal(settings); !refusal.isEmpty())
        return QStringLiteral("提示: 连接失败，%1！").arg(refusal);
    QString problem;
    // problem is whatever TestConnection wrote; when it stays empty, the plain failure text is
    // shown.
    if (Database::TestConnection(3, settings, &problem))
        return QStringLiteral("提示: 连接成功！");
    return problem.isEmpty() ? QStringLiteral("提示: 连接失败！") : QStringLiteral("提示: 连接失败，") + problem;
}

namespace {

QString targetText(const ConnectionSettings &s)
{
    return s.description();
}

QString question(const ConnectionSettings &s)
{
    const QString what = QStringLiteral("本程序的数据表、打印设置和管理员帐号 admin");
    // A server gets the tables inside its named database, while the embedded kind has its file
    // created, so the sentence differs.
    const QString text = s.isServer() ? QStringLiteral("将在%1中建立%2。").arg(targetText(s), what)
                                      : QStringLiteral("将建立%1，其中包含%2。").arg(targetText(s), what);
    // The two carriage returns leave a blank line before the question.
    return text + QStringLiteral("\r\r（使用已保存的设置。）是否继续？");
}

} // namespace

bool InitializeDatabase()
{
    // The stored settings are used, not the fields, so edits that were not saved are ignored here.
    const ConnectionSettings settings = Database::CurrentSettings();
    if (!ADOHelper::AskConfirm(question(settings)))
        return false;
    // Only Created counts as success; every other outcome has already been shown to the user by
    // InitializeAndReport.
    return InitializeAndReport(settings) == Schema::InitResult::Created;
}

Schema::InitResult InitializeAndReport(const ConnectionSettings &settings)
{
    QString message;
    const Schema::InitResult result = Schema::InitializeDatabase(settings, &message);
    switch (result) {
    case Schema::InitResult::Created: {
        // A password of blanks only counts as empty; otherwise the message points to the settings
        // file instead of printing the password.
        const QString password = MyHelper::TrimBlanks(Schema::InitialAdminPassword()).isEmpty()
                                     ? QStringLiteral("初始密码为空")
                                     : QStringLiteral("初始密码见设置文件 Security 节的 InitialAdminPassword");
        ADOHelper::ShowInfo(
            QStringLiteral("数据库初始化完成：已建立数据表、打印设置和管理员帐号 admin（%1）。").arg(password));
        break;
    }
    case Schema::InitResult::AlreadyInitialized:
        ADOHelper::ShowError(
            QStringLiteral("%1已经包含本程序的数据表，未做任何修改。\r\r%2")
                .arg(targetText(settings),
                     settings.isServer()
                         ? QStringLiteral("要建立新的数据库，请在服务器上新建一个空数据库并保存它的名称。")
                         : QStringLiteral("要建立新的数据库文件，请保存一个尚不存在的文件名。")));
        break;
    case Schema::InitResult::Unreachable:
        ADOHelper::ShowError(
            QStringLiteral("无法连接%1，请检查设置并保存后再试。%2")
                .arg(targetText(settings), message.trimmed().isEmpty() ? QString() : QStringLiteral("\r\r") + message));
        break;
    case Schema::InitResult::Failed:
        ADOHelper::ShowError(QStringLiteral("初始化数据库失败，数据库未做任何修改。\r\r") + message);
        break;
    }
    // The outcome is returned after it has been shown, so a caller can act on it as well.
    return result;
}

} // namespace ConnectionModel

/*
 * Moves connection settings to and from the program's INI file through IniHelper, one section per
 * database kind plus the current kind under Main. The password is enciphered on save and
 * deciphered on load. save() writes only after refusal() finds nothing; refusal() checks the plain
 * values, then the password, then the kind's dialect. The rest derives texts from the settings:
 * kind names and captions, the SQLite file path, descriptions for people and logs, and a
 * fingerprint that tells targets apart.
 */
#include "storage/ConnectionSettings.h"

#include "storage/InputText.h"
#include "storage/SqlDialect.h"

#include <QDir>

QString ConnectionSettings::kindName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Pgsql:
        return QStringLiteral("pgsql");
    case DatabaseKind::Sqlite:
        return QStringLiteral("sqlite");
    case DatabaseKind::Mssql:
        // Mssql, like any other value, falls through to "mssql", mirroring kindFromName().
        break;
    }
    return QStringLiteral("mssql");
}

QString ConnectionSettings::kindCaption(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Pgsql:
        return QStringLiteral("PostgreSQL");
    case DatabaseKind::Sqlite:
        return QStringLiteral("本机数据库文件 (SQLite)");
    case DatabaseKind::Mssql:
        break;
    }
    return QStringLiteral("SQL Server");
}

int ConnectionSettings::standardPort(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Pgsql:
        return 5432;
    case DatabaseKind::Mssql:
        return 1433;
    case DatabaseKind::Sqlite:
        break;
    }
    return 0;
}

QString ConnectionSettings::placeName() const
{
    if (!isServer())
        return QDir::toNativeSeparators(sqliteFilePath());
    // The server form joins the untrimmed fields without the port: "db1" and "sales" give
    // "db1/sales".
    return dataSource + u'/' + database;
}

QString ConnectionSettings::description() const
{
    if (!isServer())
        return QStringLiteral("数据库文件 %1").arg(QDir::toNativeSeparators(sqliteFilePath()));
    QString server = dataSource.trimmed().isEmpty() ? QStringLiteral("（未填写）") : dataSource.trimmed();
    // The port is shown only when set, since 0 means the kind's standard port.
    if (port > 0)
        server += QStringLiteral(":%1").arg(port);
    const QString name = database.trimmed().isEmpty() ? QStringLiteral("（默认）") : database.trimmed();
    return QStringLiteral("%1 服务器 %2 上的数据库 %3").arg(kindCaption(kind), server, name);
}

DatabaseKind ConnectionSettings::kindFromName(const QString &name)
{
    // Trimmed and lower-cased first, so " PgSQL " means PostgreSQL; an unknown name such as "xyz"
    // means SQL Server.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("pgsql"))
        return DatabaseKind::Pgsql;
    if (n == QLatin1String("sqlite"))
        return DatabaseKind::Sqlite;
    return DatabaseKind::Mssql;
}

ConnectionSettings ConnectionSettings::load(const QString &configFileName)
{
    return loadKind(kindFromName(IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("DatabaseKind"),
                                                          QStringLiteral("mssql"), configFileName)),
                    configFileName);
}

ConnectionSettings ConnectionSettings::loadKind(DatabaseKind kind, const QString &configFileName)
{
    using namespace IniHelper;
    ConnectionSettings s;
    s.kind = kind;
    // Each kind reads its own section, so switching kinds keeps the other kinds' values.
    const QString section = s.kindName();
    s.dataSource = ReadIniString(section, QStringLiteral("DataSource"), QString(), configFileName);
    // A negative Port is clamped to 0, the kind's standard port.
    s.port = qMax(0, ReadIniInteger(section, QStringLiteral("Port"), 0, configFileName));
    s.database = ReadIniString(section, QStringLiteral("Database"), QString(), configFileName);
    s.userId = ReadIniString(section, QStringLiteral("UserID"), QString(), configFileName);
    const QString stored = ReadIniString(section, QStringLiteral("Password"), QString(), configFileName);
    // A stored password of blanks only is not cipher text; it means no password.
    s.password = stored.trimmed().isEmpty() ? QString() : DecryptString(stored, CipherKey(configFileName));
    return s;
}

ConnectionSettings ConnectionSettings::trimmed() const
{
    ConnectionSettings s = *this;
    s.dataSource = MyHelper::TrimBlanks(dataSource);
    s.database = MyHelper::TrimBlanks(database);
    s.userId = MyHelper::TrimBlanks(userId);
    return s;
}

namespace {

QString cipherText(const ConnectionSettings &s, const QString &configFileName)
{
    // An empty password is stored as empty text, which loadKind() reads back as no password
    // without deciphering.
    return s.password.isEmpty() ? QString()
                                : IniHelper::EncryptString(s.password, IniHelper::CipherKey(configFileName));
}

std::optional<QString> valueFault(IniHelper::ValueFault fault)
{
    switch (fault) {
    case IniHelper::ValueFault::LineBreak:
        return QStringLiteral("不能包含换行符");
    case IniHelper::ValueFault::TooLong:
        return QStringLiteral("太长");
    case IniHelper::ValueFault::None:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<SettingsRefusal> ConnectionSettings::refusal() const
{
    const std::pair<ConnectionField, const QString *> plain[] = {
        {ConnectionField::DataSource, &dataSource},
        {ConnectionField::Database, &database},
        {ConnectionField::UserId, &userId},
    };
    // Fields are checked in this order, so the first faulty one is named: data source, database,
    // login, then the password, then what the dialect refuses; this function checks no port
    // itself.
    for (const auto &[field, value] : plain)
        if (const std::optional<QString> reason = valueFault(IniHelper::CheckValue(*value)))
            return SettingsRefusal{field, *reason};
    // The cipher keeps character codes 1 to 254: anything else would come
    // back changed, and the login fail later with nothing to show why.
    if (!IniHelper::CanEncipher(password))
        return SettingsRefusal{ConnectionField::Password, QStringLiteral("只能使用西文字母、数字和符号")};
    // The test counts 2 × (characters + 1), so a 10-character password counts as 22 against
    // MaxValueLength.
    if (2 * (password.size() + 1) > IniHelper::MaxValueLength)
        return SettingsRefusal{ConnectionField::Password, QStringLiteral("太长")};
    return SqlDialect::forKind(kind).refusal(*this);
}

bool ConnectionSettings::save(const QString &configFileName) const
{
    // A refused value leaves the file untouched.
    if (refusal())
        return false;
    const QString section = kindName();
    // One WriteIniValues() call carries all six values; the last of them makes this kind current
    // under Main.
    return IniHelper::WriteIniValues({{section, QStringLiteral("DataSource"), dataSource},
                                      {section, QStringLiteral("Port"), QString::number(port)},
                                      {section, QStringLiteral("Database"), database},
                                      {section, QStringLiteral("UserID"), userId},
                                      {section, QStringLiteral("Password"), cipherText(*this, configFileName)},
                                      {QStringLiteral("Main"), QStringLiteral("DatabaseKind"), section}},
                                     configFileName);
}

QString ConnectionSettings::sqliteFilePath() const
{
    const QString typed = MyHelper::TrimBlanks(database);
    // An empty Database falls back to a fixed file name. A relative one such as "sub/x.db" lands
    // in the Data folder under the program folder, and cleanPath() folds "..", so "../x.db" ends
    // in the program folder itself.
    const QString name = typed.isEmpty() ? QStringLiteral("Zelvan.db") : typed;
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/") + name));
}

QString ConnectionSettings::fingerprint() const
{
    // Fields are joined with a NUL character, so "ab"+"c" and "a"+"bc" give different texts; the
    // password is included, so a changed password alone changes the fingerprint.
    return QStringList{kindName(), dataSource, QString::number(port), database, userId, password}.join(QChar(0));
}

#include "ConnectionSettings.h"

#include <QDir>

QString ConnectionSettings::kindName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Pgsql:
        return QStringLiteral("pgsql");
    case DatabaseKind::Sqlite:
        return QStringLiteral("sqlite");
    case DatabaseKind::Mssql:
        break;
    }
    return QStringLiteral("mssql");
}

DatabaseKind ConnectionSettings::kindFromName(const QString &name)
{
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
    const QString section = s.kindName();
    s.dataSource = ReadIniString(section, QStringLiteral("DataSource"), QString(), configFileName);
    s.port = qMax(0, ReadIniInteger(section, QStringLiteral("Port"), 0, configFileName));
    s.database = ReadIniString(section, QStringLiteral("Database"), QString(), configFileName);
    s.userId = ReadIniString(section, QStringLiteral("UserID"), QString(), configFileName);
    const QString stored = ReadIniString(section, QStringLiteral("Password"), QString(), configFileName);
    // A stored password of blanks only is not cipher text; it means no password.
    s.password = stored.trimmed().isEmpty() ? QString() : DecryptString(stored, CipherKey(configFileName));
    return s;
}

bool ConnectionSettings::save(const QString &configFileName) const
{
    using namespace IniHelper;
    const QString section = kindName();
    const QString cipher = password.isEmpty() ? QString() : EncryptString(password, CipherKey(configFileName));
    return WriteIniString(section, QStringLiteral("DataSource"), dataSource, configFileName)
        && WriteIniInteger(section, QStringLiteral("Port"), port, configFileName)
        && WriteIniString(section, QStringLiteral("Database"), database, configFileName)
        && WriteIniString(section, QStringLiteral("UserID"), userId, configFileName)
        && WriteIniString(section, QStringLiteral("Password"), cipher, configFileName)
        && WriteIniString(QStringLiteral("Main"), QStringLiteral("DatabaseKind"), section, configFileName);
}

QString ConnectionSettings::sqliteFilePath() const
{
    const QString name = database.trimmed().isEmpty() ? QStringLiteral("Zelvan.db") : database.trimmed();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/") + name));
}

QString ConnectionSettings::fingerprint() const
{
    return QStringList{kindName(), dataSource, QString::number(port), database, userId, password}.join(QChar(0));
}

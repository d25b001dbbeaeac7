#include "storage/EmbeddedDatabase.h"

#include "core/AppError.h"
#include "storage/IniHelper.h"
#include "storage/NetworkFolder.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "storage/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>
#include <mutex>

namespace EmbeddedDatabase {

namespace {

const QString Section = QStringLiteral("sqlite");
// Set once the program has made the default file: from then on a missing
// default file is a lost database, not a first start.
const QString CreatedKey = QStringLiteral("Created");

bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), cs) == 0;
}

bool madeOnFirstStart(const QString &path)
{
    return samePath(path, DefaultFilePath()) && !IniHelper::ReadIniBool(Section, CreatedKey, false);
}

// The files SQLite keeps beside a database while it is open or being written.
const QStringList &companionSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString DefaultFilePath()
{
    return QDir::cleanPath(QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/Zelvan.db")));
}

QString MissingMessage(const QString &path)
{
    return QStringLiteral("数据库文件不存在：%1").arg(native(path));
}

QString InvalidMessage(const QString &path)
{
    return QStringLiteral("数据库文件无效：%1（不是收据系统的数据库文件）").arg(native(path));
}

QString UnreadableMessage(const QString &path, const QString &reason)
{
    const QString text = QStringLiteral("数据库文件无法打开：%1").arg(native(path));
    return reason.trimmed().isEmpty() ? text : text + QStringLiteral("（") + reason.trimmed() + QStringLiteral("）");
}

bool RequireFile(const ConnectionSettings &settings, bool create)
{
    // Threads of this program that open the new file at the same moment (the
    // reading thread beside the interface's) take turns: the second finds
    // the file the first made whole, never one still being put in place.
    static std::mutex turns;
    const std::lock_guard lock(turns);
    const QString path = settings.sqliteFilePath();
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!madeOnFirstStart(path))
            throw DatabaseError(MissingMessage(path), DatabaseError::Reason::Unreachable);
        if (!create)
            return false;
        QString message;
        if (Create(path, &message) == CreateResult::Failed)
            throw DatabaseError(message, DatabaseError::Reason::Unreachable);
        return true;
    }
    if (!info.isFile())
        throw DatabaseError(InvalidMessage(path), DatabaseError::Reason::Unreachable);
    if (NetworkFolder::IsNetworkPath(path))
        throw DatabaseError(NetworkFolder::RefusalMessage(path), DatabaseError::Reason::Unreachable);
    // Read through SQLite: a connection of this process may hold the file.
    const SqliteFile::Head head = SqliteFile::ReadHead(path, 16);
    if (!head.opened)
        throw DatabaseError(UnreadableMessage(path, head.error), DatabaseError::Reason::Unreachable);
    if (!SqliteFile::StartsAsDatabase(head.bytes))
        throw DatabaseError(InvalidMessage(path), DatabaseError::Reason::Unreachable);
    return true;
}

bool SameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return samePath(ca, cb);
    return samePath(QFileInfo(a).absoluteFilePath(), QFileInfo(b).absoluteFilePath());
}

void RemoveFile(const QString &path)
{
    for (const QString &suffix : companionSuffixes())
        QFile::remove(path + suffix);
    QFile::remove(path);
}

bool IsDatabaseFile(const QString &path, const ConnectionSettings &settings)
{
    if (settings.isServer() || path.trimmed().isEmpty())
        return false;
    const QString database = settings.sqliteFilePath();
    if (SameFile(path, database))
        return true;
    for (const QString &suffix : companionSuffixes())
        if (SameFile(path, database + suffix))
            return true;
    return false;
}

QString InUseMessage(const QString &path)
{
    return QStringLiteral("%1 是正在使用的数据库文件，不能用它保存其他内容，请另选文件名。").arg(native(path));
}

void RequireTables(const QSqlDatabase &db, const QString &path)
{
    if (!Schema::HasTables(db))
        throw DatabaseError(InvalidMessage(path), DatabaseError::Reason::Unreachable);
}

CreateResult Create(const QString &path, QString *message)
{
    if (QFileInfo::exists(path))
        return CreateResult::AlreadyThere;
    if (NetworkFolder::IsNetworkPath(path)) {
        if (message)
            *message = NetworkFolder::RefusalMessage(path);
        return CreateResult::Failed;
    }
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    // Beside the file, so that the rename below stays within one folder.
    const QString temporary = path + QStringLiteral(".new-") + id;
    const QString name = QStringLiteral("zelvan-create-") + id;
    QString error;
    {
        const SqlDialect &dialect = SqlDialect::forKind(DatabaseKind::Sqlite);
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        db.setDatabaseName(temporary);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            try {
                Schema::Create(db, dialect);
            } catch (const AppError &e) {
                error = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);

    CreateResult result = CreateResult::Failed;
    // The rename never replaces a file: one made meanwhile (another
    // connection starting at the same moment) stays, and this copy goes.
    if (error.isEmpty())
        result = QFile::rename(temporary, path) ? CreateResult::Created
                 : QFileInfo::exists(path)      ? CreateResult::AlreadyThere
                                                : CreateResult::Failed;
    RemoveFile(temporary);
    if (result == CreateResult::Failed && message)
        *message =
            QStringLiteral("无法建立数据库文件：%1").arg(native(path))
            + (error.trimmed().isEmpty() ? QString() : QStringLiteral("（") + error.trimmed() + QStringLiteral("）"));
    if (result == CreateResult::Created && samePath(path, DefaultFilePath()))
        IniHelper::WriteIniString(Section, CreatedKey, QStringLiteral("1"));
    return result;
}

} // namespace EmbeddedDatabase

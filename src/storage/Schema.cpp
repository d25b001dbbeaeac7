/*
 * Builds and upgrades the program's tables through numbered schema scripts that each dialect
 * supplies. Create runs every script from version 1 up, then writes the version row and the
 * starting rows. Upgrade runs the missing steps, each in its own locked transaction, and reports
 * progress. InitializeDatabase opens a temporary named connection to a server, or creates the
 * embedded file. exec and inTransaction translate statements through the dialect, turn failures
 * into DatabaseError and roll back on any exception.
 */
#include "storage/Schema.h"

#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"
#include "storage/MD5Helper.h"
#include "storage/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Schema {

namespace {

void exec(QSqlDatabase &db, const SqlDialect &dialect, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(db);
    bool ok = false;
    // Without values the statement runs directly; with values it is prepared and each value passes
    // through dialect.bindValue. If prepare fails, ok stays false and the driver's error is
    // thrown.
    if (values.isEmpty()) {
        ok = query.exec(dialect.translate(statement));
    } else if (query.prepare(dialect.translate(statement))) {
        for (const QVariant &v : values)
            query.addBindValue(dialect.bindValue(v));
        ok = query.exec();
    }
    if (!ok) {
        const QSqlError error = query.lastError();
        // The server's own text is preferred; the driver's combined text is used only when the
        // server gave none.
        throw DatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
}

// Runs body inside a transaction of its own on db.
template <typename Body>
void inTransaction(QSqlDatabase &db, const SqlDialect &dialect, Body body)
{
    if (!dialect.begin(db))
        throw DatabaseError(db.lastError().text());
    try {
        body();
        if (!db.commit())
            throw DatabaseError(db.lastError().text());
    } catch (...) {
        // Any exception, from body or from the commit, rolls back and is rethrown unchanged.
        db.rollback();
        throw;
    }
}

} // namespace

QString DefaultReceiptTitle()
{
    return QStringLiteral("Zelvan 软 件");
}

QString DefaultRightRemark()
{
    return QStringLiteral("①存根(白)  ②客户(红)  ③财务(黄)");
}

QString DefaultBottomRemark()
{
    return QStringLiteral("Zelvan软件(www.zelvan.com.cn)欢迎您再次光临！ \r\n"
                          "(下方备注可通过按钮[打印收据]->[打印设置]窗口进行设置)");
}

QString InitialAdminPassword()
{
    return IniHelper::ReadIniString(QStringLiteral("Security"), QStringLiteral("InitialAdminPassword"), QString());
}

bool HasTables(const QSqlDatabase &db)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(QLatin1String("tb_User"), Qt::CaseInsensitive) == 0
            || t.endsWith(QLatin1String(".tb_User"), Qt::CaseInsensitive))
            return true;
    return false;
}

int Version(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // A missing table gives 0, and so does an empty one, because max over no rows is null and null
    // converts to 0.
    if (!query.exec(QStringLiteral("select max(Version) from tb_SchemaVersion")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

void Create(QSqlDatabase &db, const SqlDialect &dialect)
{
    inTransaction(db, dialect, [&] {
        // Another connection may have created the tables while this one
        // waited for the write lock (two threads opening a new file).
        if (HasTables(db))
            return;
        // A new database is built by the same steps an upgrade takes, so both end with identical
        // tables.
        for (int version = 1; version <= CurrentVersion; ++version)
            for (const QString &statement : dialect.schemaStatements(version))
                exec(db, dialect, statement);
        // Only CurrentVersion is recorded, not each step taken.
        exec(db, dialect, QStringLiteral("insert into tb_SchemaVersion (Version) values (?)"), {CurrentVersion});
        exec(db, dialect,
             QStringLiteral("insert into tb_PrintSetting (id, Logo, ReceiptTitle, RightRemark, BottomRemark)"
                            " values (1, ?, ?, ?, ?)"),
             {QString(), DefaultReceiptTitle(), DefaultRightRemark(), DefaultBottomRemark()});
        exec(db, dialect,
             QStringLiteral("insert into tb_User (UserName, RealName, PWD, Power, Status) values (?, ?, ?, ?, ?)"),
             {QStringLiteral("admin"), QStringLiteral("系统管理员"),
              MD5Helper::MD5String(MyHelper::TrimBlanks(InitialAdminPassword())), QStringLiteral("管理员"),
              QStringLiteral("有效")});
    });
}

bool UpgradePending(const QSqlDatabase &db)
{
    const int version = Version(db);
    // 0 means no tables, so a blank database is not pending; a newer database is not pending
    // either.
    return version > 0 && version < CurrentVersion;
}

void Upgrade(QSqlDatabase &db, const SqlDialect &dialect, const UpgradeProgress &progress)
{
    const int version = Version(db);
    if (version > CurrentVersion)
        throw DatabaseError(
            QStringLiteral("数据库版本（%1）比本程序新（%2），请升级程序。").arg(version).arg(CurrentVersion));
    if (version == 0)
        return; // no tables of this program: nothing to upgrade
    // Every step's script is read before any runs, so total is known for progress and a missing
    // script throws before anything changes.
    QList<QStringList> steps;
    int total = 0;
    for (int step = version + 1; step <= CurrentVersion; ++step) {
        steps.append(dialect.schemaStatements(step));
        total += int(steps.last().size());
    }
    int done = 0;
    for (int step = version + 1; step <= CurrentVersion; ++step) {
        // Steps are stored from version+1 on; for example, at version 3 step 4 sits at index 0.
        const QStringList &statements = steps.at(step - version - 1);
        const int before = done;
        inTransaction(db, dialect, [&] {
            const QString lock = dialect.lockTableStatement(QStringLiteral("tb_SchemaVersion"));
            // An empty lock statement means the dialect offers none, and the step runs without it.
            if (!lock.isEmpty())
                exec(db, dialect, lock);
            // Another workstation may have taken this step while this one
            // waited for the lock.
            if (Version(db) >= step)
                return;
            for (const QString &statement : statements) {
                exec(db, dialect, statement);
                if (progress)
                    progress(++done, total);
            }
            exec(db, dialect, QStringLiteral("insert into tb_SchemaVersion (Version) values (?)"), {step});
        });
        // A step skipped because another workstation took it still counts its statements. For
        // example, before=2 with 3 statements moves done from 2 to 5 in one report.
        if (done < before + int(statements.size())) {
            done = before + int(statements.size());
            if (progress)
                progress(done, total);
        }
    }
}

namespace {

InitResult initializeEmbedded(const ConnectionSettings &settings, QString *message)
{
    switch (EmbeddedDatabase::Create(settings.sqliteFilePath(), message)) {
    case EmbeddedDatabase::CreateResult::Created:
        return InitResult::Created;
    case EmbeddedDatabase::CreateResult::Failed:
        return InitResult::Failed;
    case EmbeddedDatabase::CreateResult::AlreadyThere:
        break;
    }
    // A file is there already: left alone, whatever it is.
    return Database::TestConnection(3, settings, message) ? InitResult::AlreadyInitialized : InitResult::Failed;
}

} // namespace

InitResult InitializeDatabase(const ConnectionSettings &settings, QString *message)
{
    if (!settings.isServer())
        return initializeEmbedded(settings, message);
    // An unreachable server is reported before any named connection is made; this check leaves
    // message untouched.
    if (!Database::TestConnection(3, settings))
        return InitResult::Unreachable;
    // A fresh name keeps this connection apart from any other open one, including concurrent
    // calls.
    const QString name = QStringLiteral("zelvan-init-") + QUuid::createUuid().toString(QUuid::Id128);
    InitResult result = InitResult::Failed;
    {
        const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        bool opened = false;
        try {
            dialect.configure(db, settings, 3);
            opened = db.open();
        } catch (const AppError &error) {
            db.setDatabaseName(QString());
            if (message)
                *message = error.message();
        }
        if (!opened) {
            // A message set by configure is kept; otherwise the driver's open error is used.
            if (message && message->isEmpty())
                *message = db.lastError().text();
            result = InitResult::Unreachable;
        } else if (HasTables(db)) {
            result = InitResult::AlreadyInitialized;
        } else {
            try {
                // Failures of the session settings are ignored, for example a server that refuses
                // one of them.
                for (const QString &statement : dialect.sessionSetup()) {
                    QSqlQuery setup(db);
                    setup.exec(statement);
                }
                // Create checks for the tables again inside its transaction, in case another
                // connection made them in the meantime.
                Create(db, dialect);
                result = InitResult::Created;
            } catch (const AppError &error) {
                if (message)
                    *message = error.message();
            }
        }
        db.close();
    }
    // The QSqlDatabase handle went out of scope with the block above, which Qt needs before the
    // connection name can be removed.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace Schema

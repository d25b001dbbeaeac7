/*
 * Shared helpers for the test binaries: a temporary program folder, the list of backends to run
 * on, connection settings for loopback and admin servers, fresh test databases, direct admin
 * statements, and checks on product grams, the audit log and PDF text. Admin work goes through
 * short-lived connections under a unique name, opened, used, closed and removed within each call,
 * separate from the thread connection the program itself uses. BareDatabase gives an empty
 * database: a SQLite file, or a uniquely named PostgreSQL database that is dropped again at the
 * end. TestDatabase builds the schema on top of it. Errors are raised as std::runtime_error.
 */
#include "TestSupport.h"

#include "LoopbackListener.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/MD5Helper.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "storage/SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {

ProgramFolder::ProgramFolder()
{
    // The Data subfolder is where configFile places Config.ini.
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    IniHelper::SetProgramFolder(m_dir.path());
}

ProgramFolder::~ProgramFolder()
{
    // The thread's connection is closed before the folder setting is cleared.
    Database::CloseThreadConnection();
    IniHelper::SetProgramFolder(QString());
}

QString ProgramFolder::dataPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Data"));
}

QString ProgramFolder::configFile() const
{
    return QDir(dataPath()).filePath(QStringLiteral("Config.ini"));
}

std::string BackendName(Backend backend)
{
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

bool HasPostgres()
{
    return !qEnvironmentVariableIsEmpty("ZELVAN_TEST_PG_PORT");
}

std::vector<Backend> Backends()
{
    std::vector<Backend> out{Backend::Sqlite};
    // On CI the PostgreSQL runs are listed even without the port variable, so
    // PostgresAdminSettings throws and those tests fail rather than vanish.
    if (HasPostgres() || qEnvironmentVariable("CI") == QLatin1String("true"))
        out.push_back(Backend::Pgsql);
    return out;
}

std::vector<Backend> ServerBackends()
{
    std::vector<Backend> out;
    for (Backend b : Backends())
        if (b != Backend::Sqlite)
            out.push_back(b);
    return out;
}

ConnectionSettings ServerAt(DatabaseKind kind, int port)
{
    ConnectionSettings s;
    s.kind = kind;
    s.dataSource = QStringLiteral("127.0.0.1");
    s.port = port;
    s.database = QStringLiteral("zelvan");
    s.userId = QStringLiteral("clerk");
    s.password = QStringLiteral("secret");
    return s;
}

ConnectionSettings ClosedServer(DatabaseKind kind)
{
    return ServerAt(kind, ClosedLoopbackPort());
}

void AddAccount(const Account &account)
{
    Database::Exec(SqlText()
                       .line(QStringLiteral(" insert into tb_User (UserName, RealName, PWD, Power, Status)"))
                       .line(QStringLiteral(" values (?, ?, ?, ?, ?)"),
                             {account.userName, account.realName, MD5Helper::MD5String(account.password), account.power,
                              account.status}));
}

QStringList ProductGramDifferences()
{
    // Empty when the dialect keeps no gram table.
    if (!Database::CurrentDialect().indexesProductText())
        return {};
    // On PostgreSQL the grams are computed fresh from each product through ProductGrams; on other
    // kinds they come from the v_ProductGram view.
    const QString fresh =
        Database::CurrentDialect().kind() == DatabaseKind::Pgsql
            ? QStringLiteral("select g.Gram collate \"C\" as Gram, p.ID as ProductID from tb_Product p"
                             " cross join lateral ProductGrams(p.Code, p.Name) as g(Gram)")
            : QStringLiteral("select Gram, ProductID from v_ProductGram");
    const QString kept = QStringLiteral("select Gram, ProductID from tb_ProductGram");
    // A set difference in both directions: grams that should be kept but are missing, and kept
    // grams that should not exist; each line reads, for example, "missing ab/7".
    const DataSet rows = Database::Query(
        SqlText()
            .line(QStringLiteral(" select 'missing', Gram, ProductID from (%1 except %2) m").arg(fresh, kept))
            .line(QStringLiteral(" union all select 'extra', Gram, ProductID from (%2 except %1) e").arg(fresh, kept)));
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append(QStringLiteral("%1 %2/%3")
                       .arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString()));
    return out;
}

ConnectionSettings PostgresAdminSettings()
{
    if (!HasPostgres())
        throw std::runtime_error("No PostgreSQL server: run the tests through scripts/test.sh "
                                 "(it starts one and sets ZELVAN_TEST_PG_*).");
    ConnectionSettings s;
    s.kind = DatabaseKind::Pgsql;
    s.dataSource = qEnvironmentVariable("ZELVAN_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("ZELVAN_TEST_PG_PORT");
    s.userId = qEnvironmentVariable("ZELVAN_TEST_PG_USER");
    s.password = qEnvironmentVariable("ZELVAN_TEST_PG_PASSWORD");
    s.database = QStringLiteral("postgres");
    return s;
}

QString InstallProgram(const QString &program, const QString &folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(program).fileName());
    std::error_code error;
    // Tries a hard link first and copies when the link cannot be made; an existing target makes
    // both fail, which throws.
    std::filesystem::create_hard_link(program.toStdString(), target.toStdString(), error);
    if (error && !QFile::copy(program, target))
        throw std::runtime_error("cannot install " + program.toStdString() + " into " + folder.toStdString());
    return target;
}

void AddConnection(const QString &name, const ConnectionSettings &settings)
{
    // Only registers the connection; it is not opened here.
    QSqlDatabase db = QSqlDatabase::addDatabase(
        settings.kind == DatabaseKind::Pgsql ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
    if (settings.kind == DatabaseKind::Pgsql) {
        db.setHostName(settings.dataSource);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.userId);
        db.setPassword(settings.password);
    } else {
        db.setDatabaseName(settings.sqliteFilePath());
    }
}

void ExecAdmin(const ConnectionSettings &settings, const QString &statement)
{
    // A fresh name on each call keeps this connection apart from any other registered one.
    const QString name = QStringLiteral("test-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        AddConnection(name, settings);
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(statement))
                error = q.lastError().text();
        }
        // The handle leaves scope before removeDatabase, which Qt requires so that no connection
        // is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(statement, error).toStdString());
}

void TamperWithLog(const ConnectionSettings &settings, const QString &statement)
{
    const QString name = QStringLiteral("test-insider-") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        AddConnection(name, settings);
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QStringList steps;
        if (!db.open()) {
            error = db.lastError().text();
        } else if (settings.kind == DatabaseKind::Pgsql) {
            // On PostgreSQL, the user triggers on tb_AuditLog are disabled around the statement
            // inside one transaction.
            steps << QStringLiteral("BEGIN") << QStringLiteral("ALTER TABLE tb_AuditLog DISABLE TRIGGER USER")
                  << statement << QStringLiteral("ALTER TABLE tb_AuditLog ENABLE TRIGGER USER")
                  << QStringLiteral("COMMIT");
        } else {
            QSqlQuery found(db);
            // On SQLite each trigger is dropped and then recreated after the statement from its
            // stored SQL, all within one transaction.
            found.exec(QStringLiteral("select name, sql from sqlite_master where type = 'trigger'"
                                      " and tbl_name = 'tb_AuditLog'"));
            QStringList back;
            steps << QStringLiteral("BEGIN");
            while (found.next()) {
                steps << QStringLiteral("DROP TRIGGER \"%1\"").arg(found.value(0).toString());
                back << found.value(1).toString();
            }
            steps << statement << back << QStringLiteral("COMMIT");
        }
        for (const QString &step : std::as_const(steps)) {
            QSqlQuery q(db);
            // The first failing step stops the rest, and its error is thrown together with the
            // statement.
            if (!q.exec(step)) {
                error = step + QStringLiteral(": ") + q.lastError().text();
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(statement, error).toStdString());
}

TestDatabase::TestDatabase(Backend backend) : m_backend(backend), m_database(backend, QStringLiteral("test.db"))
{
    // Only the default file is made at first use; this one on request.
    QString message;
    // Any result other than Created, such as finding a schema already in place, is a failure.
    if (Schema::InitializeDatabase(m_database.settings(), &message) != Schema::InitResult::Created)
        throw std::runtime_error(("Cannot create the test database: " + message).toStdString());
    if (!m_database.settings().save())
        throw std::runtime_error("Cannot write the test Config.ini");
}

BareDatabase::BareDatabase(Backend backend, const QString &file)
{
    if (backend == Backend::Sqlite) {
        m_settings.kind = DatabaseKind::Sqlite;
        m_settings.database = file;
        return;
    }
    m_settings = PostgresAdminSettings();
    // A random name keeps this database apart from any other on the server; template0 with UTF8
    // gives an empty database whatever template1 holds.
    m_pgDatabase = QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128);
    ExecAdmin(m_settings, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_pgDatabase));
    m_settings.database = m_pgDatabase;
}

BareDatabase::~BareDatabase()
{
    // The thread connection is closed first; a failed drop is swallowed, since this runs in a
    // destructor.
    Database::CloseThreadConnection();
    if (!m_pgDatabase.isEmpty()) {
        try {
            ExecAdmin(PostgresAdminSettings(),
                      QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (...) {
        }
    }
}

void TakeSchemaSteps(const ConnectionSettings &settings, int first, int last)
{
    const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
    // Runs steps first to last inclusive, each statement through its own admin connection, then
    // records last as the schema version.
    for (int step = first; step <= last; ++step)
        for (const QString &statement : dialect.schemaStatements(step))
            ExecAdmin(settings, dialect.translate(statement));
    ExecAdmin(settings, QStringLiteral("insert into tb_SchemaVersion (Version) values (%1)").arg(last));
}

QString IdeographsOfRadicals(const QString &text)
{
    // The radicals' own blocks: Kangxi radicals decompose to their
    // ideographs; of the supplement, those of simplified characters seen in
    // the forms' texts.
    static const QHash<char16_t, char16_t> supplement = {
        {0x2EDA, u'页'}, {0x2EC6, u'角'}, {0x2EE9, u'黄'}, {0x2ED3, u'长'},
        {0x2EC5, u'见'}, {0x2EC9, u'贝'}, {0x2ECB, u'车'}, {0x2ED4, u'门'},
    };
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // U+2F00 to U+2FDF are the Kangxi radicals, which NFKC maps to the unified ideographs; any
        // other character goes through the table or stays unchanged.
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF)
            out += QString(c).normalized(QString::NormalizationForm_KC);
        else
            out += QChar(supplement.value(c.unicode(), c.unicode()));
    }
    return out;
}

QStringList PdfPageTexts(const QString &pdfPath)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        throw std::runtime_error("pdftotext (poppler-utils, installed by scripts/install-deps.sh) is missing");
    QProcess process;
    // -raw keeps the order of the content stream; '-' writes the text to standard output.
    process.start(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                              QStringLiteral("-")});
    // Waits up to 60 s; a timeout or a non-zero exit throws with the tool's error output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + process.readAllStandardError().toStdString());
    QStringList pages =
        IdeographsOfRadicals(QString::fromUtf8(process.readAllStandardOutput())).split(QLatin1Char('\f'));
    // Pages are split on form feeds; a blank piece after the last one is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace TestSupport

#pragma once

#include "QStringPrinter.h"
#include "storage/ConnectionSettings.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A throwaway program folder with its Data folder; the program's own code
// resolves "Data\Config.ini" inside it while the object lives.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString dataPath() const;
    QString configFile() const;

private:
    QTemporaryDir m_dir;
};

enum class Backend { Sqlite, Pgsql };
std::string BackendName(Backend backend);

// The backends every database test runs on: SQLite always, PostgreSQL when the
// test script started a server (ZELVAN_TEST_PG_* variables) or when running
// in CI, where a missing server makes the PostgreSQL cases fail.
std::vector<Backend> Backends();
// The backends among them that run on a server (for tests of what a
// connection to a server does; the embedded database opens no connection).
std::vector<Backend> ServerBackends();

// A database of the test's own without tables, for a test that makes them
// itself (an older version of them, say): the file `file` of the program
// folder on SQLite, a database made in the test server on PostgreSQL and
// dropped again with the object.
class BareDatabase
{
public:
    BareDatabase(Backend backend, const QString &file);
    ~BareDatabase();
    BareDatabase(const BareDatabase &) = delete;
    BareDatabase &operator=(const BareDatabase &) = delete;
    const ConnectionSettings &settings() const { return m_settings; }

private:
    ConnectionSettings m_settings;
    QString m_pgDatabase;
};

// A fresh, empty database of one kind with the program's schema, made the
// current database of a throwaway program folder. A PostgreSQL database is
// created for the test and dropped afterwards.
class TestDatabase
{
public:
    explicit TestDatabase(Backend backend);
    Backend backend() const { return m_backend; }
    const ConnectionSettings &settings() const { return m_database.settings(); }
    ProgramFolder &folder() { return m_folder; }

private:
    Backend m_backend;
    ProgramFolder m_folder;
    BareDatabase m_database;
};

// Takes schema steps first to last on the settings' database as the program
// took them (step 1: the first tables) and records version `last`.
void TakeSchemaSteps(const ConnectionSettings &settings, int first, int last);

// A database server of that kind on 127.0.0.1:port, with the database
// "zelvan" and the login "clerk" / "secret".
ConnectionSettings ServerAt(DatabaseKind kind, int port);
// A server that refuses at once: a closed port on 127.0.0.1.
ConnectionSettings ClosedServer(DatabaseKind kind = DatabaseKind::Pgsql);

// An account as the accounts window stores it, the password as its digest.
struct Account {
    QString userName;
    QString realName;
    QString password;
    QString power = QStringLiteral("普通用户");
    QString status = QStringLiteral("有效");
};
// Adds it to the current database, outside the program's own operations.
void AddAccount(const Account &account);

// Where the current database's tb_ProductGram differs from the grams of its
// products cut afresh, as "missing 打印/7" or "extra ab/3"; empty when the
// index is current or the kind keeps none.
QStringList ProductGramDifferences();

// The server the test script started, with a login that may create databases;
// throws std::runtime_error when there is none.
ConnectionSettings PostgresAdminSettings();
bool HasPostgres();

// The text of each page of a PDF file as pdftotext (poppler-utils, which
// scripts/install-deps.sh installs) reads it in drawing order, so that
// turned text stays whole; throws std::runtime_error when it cannot run.
QStringList PdfPageTexts(const QString &pdfPath);
// Qt's PDF writer names some ideographs by the radical that shares their
// glyph (⻚ for 页, ⼀ for 一); PdfPageTexts reads them back as ideographs.
QString IdeographsOfRadicals(const QString &text);

// A program of the build put into a program folder, beside its Data: linked
// where the file system allows it, copied where not (a program reads its
// settings beside itself). Its path there; throws std::runtime_error.
QString InstallProgram(const QString &program, const QString &folder);

// Runs one statement on a connection of its own (set-up and checks outside
// the program's code path); throws std::runtime_error on failure.
void ExecAdmin(const ConnectionSettings &settings, const QString &statement);
// The same as an insider with the database's own rights would: lifts the
// operation log's guards (its triggers refusing changes and deletes), runs
// the statement and puts them back, in one transaction of its own.
void TamperWithLog(const ConnectionSettings &settings, const QString &statement);
// Registers a Qt connection of that name for the settings' database (the
// kind's driver, the server's login or the file), not yet opened.
void AddConnection(const QString &name, const ConnectionSettings &settings);

} // namespace TestSupport

// gtest prints parameter names with this.
inline std::string PrintToString(TestSupport::Backend b)
{
    return TestSupport::BackendName(b);
}

// Runs every case of a suite parameterised by Backend on each of Backends(),
// named "Backends/Suite.Case/SQLite" and ".../PostgreSQL".
#define INSTANTIATE_ON_BACKENDS(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(TestSupport::Backends()),                            \
                             [](const auto &info) { return TestSupport::BackendName(info.param); })

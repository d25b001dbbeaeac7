// The embedded database file: made by the program only where a fresh
// installation keeps it, and otherwise reported by name and left alone.

#include "storage/EmbeddedDatabase.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An SQLite database of some other program: valid, but none of our tables.
void makeForeignDatabase(const QString &path)
{
    const QString name = QStringLiteral("foreign-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table photos (id integer primary key, name text)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into photos (name) values ('holiday')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// What a configured file gives at the connection test and at the first
// access: either the program's database, or the one message that names the
// file, with the file (or its absence) exactly as it was.
struct FileCase {
    const char *name;
    QString database; // the Database setting of section sqlite
    std::function<void(const QString &path)> prepare;
    // The fresh installation's file has been made by this program before.
    bool createdBefore;
    bool works;
    QString (*message)(const QString &path);
};

QString missing(const QString &path)
{
    return EmbeddedDatabase::MissingMessage(path);
}
QString invalid(const QString &path)
{
    return EmbeddedDatabase::InvalidMessage(path);
}

class EmbeddedFileTest : public ::testing::TestWithParam<FileCase>
{
protected:
    void SetUp() override { RecordingPresenter::current().clear(); }
};

TEST_P(EmbeddedFileTest, ConfiguredFileIsUsedOrNamedButNeverMadeOrChanged)
{
    const FileCase &c = GetParam();
    ProgramFolder folder;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Sqlite;
    settings.database = c.database;
    ASSERT_TRUE(settings.save());
    if (c.createdBefore)
        ASSERT_TRUE(
            IniHelper::WriteIniString(QStringLiteral("sqlite"), QStringLiteral("Created"), QStringLiteral("1")));
    const QString path = settings.sqliteFilePath();
    if (c.prepare)
        c.prepare(path);
    const bool existed = QFileInfo::exists(path);
    const QByteArray before = bytesOf(path);

    QString problem;
    const bool connected = Database::TestConnection(3, settings, &problem);
    QString failure;
    int users = -1;
    try {
        users = Database::Query(SqlText().line(" select count(*) from tb_User")).value(0, 0).toInt();
    } catch (const DatabaseError &error) {
        failure = error.message();
        EXPECT_TRUE(error.unreachable());
    }
    Database::CloseThreadConnection();

    if (c.works) {
        EXPECT_TRUE(connected) << problem.toStdString();
        EXPECT_EQ(problem, QString());
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(users, 1);
    } else {
        EXPECT_FALSE(connected);
        EXPECT_EQ(problem, c.message(path));
        EXPECT_EQ(failure, c.message(path));
        EXPECT_EQ(QFileInfo::exists(path), existed) << "nothing is made in its place";
        EXPECT_EQ(bytesOf(path), before) << "the file is not written to";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    }
    // The messages name the file; no failure box of the database layer.
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

const FileCase fileCases[] = {
    {"DefaultFileOnFirstStartIsMade", QStringLiteral("Zelvan.db"), nullptr, false, true, nullptr},
    {"EmptyNameMeansTheDefaultFile", QString(), nullptr, false, true, nullptr},
    {"DefaultFileLostAfterItWasMadeIsMissing", QStringLiteral("Zelvan.db"), nullptr, true, false, missing},
    {"MovedFileIsMissing", QStringLiteral("收据2015.db"), nullptr, false, false, missing},
    {"MistypedFolderIsMissing", QStringLiteral("/no/such/folder/Zelvan.db"), nullptr, false, false, missing},
    {"TextFileIsInvalid", QStringLiteral("notes.db"), [](const QString &p) { writeBytes(p, "receipts of April\r\n"); },
     false, false, invalid},
    {"EmptyFileIsInvalid", QStringLiteral("empty.db"), [](const QString &p) { writeBytes(p, ""); }, false, false,
     invalid},
    {"DefaultFileThatIsNoDatabaseIsInvalid", QStringLiteral("Zelvan.db"),
     [](const QString &p) { writeBytes(p, QByteArray(4096, 'x')); }, false, false, invalid},
    {"OtherProgramsDatabaseIsInvalid", QStringLiteral("photos.db"), makeForeignDatabase, false, false, invalid},
    {"FolderInPlaceOfTheFileIsInvalid", QStringLiteral("folder.db"), [](const QString &p) { QDir().mkpath(p); }, false,
     false, invalid},
    {"DatabaseOfThisProgramElsewhereWorks", QStringLiteral("branch office.db"),
     [](const QString &p) { ASSERT_EQ(EmbeddedDatabase::Create(p), EmbeddedDatabase::CreateResult::Created); }, true,
     true, nullptr},
    // Signs that mean something in the file's URI are part of the name.
    {"NameWithUriSignsWorks", QStringLiteral("分店 #2 ?mode=ro&x=50%25.db"),
     [](const QString &p) { ASSERT_EQ(EmbeddedDatabase::Create(p), EmbeddedDatabase::CreateResult::Created); }, false,
     true, nullptr},
    {"NameWithUriSignsIsMissing", QStringLiteral("分店 #2 ?mode=rwc.db"), nullptr, false, false, missing},
};

INSTANTIATE_TEST_SUITE_P(Files, EmbeddedFileTest, ::testing::ValuesIn(fileCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EmbeddedDatabase, DefaultFileIsMadeOnceAndThenNeverAgain)
{
    ProgramFolder folder;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Sqlite;
    ASSERT_TRUE(settings.save());
    const QString path = EmbeddedDatabase::DefaultFilePath();
    // The connection test of a first start neither fails nor makes the file.
    EXPECT_TRUE(Database::TestConnection(3, settings));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_User")).value(0, 0).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
    Database::CloseThreadConnection();

    // Deleted or moved away later: reported, not replaced by an empty one.
    ASSERT_TRUE(QFile::remove(path));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QString problem;
    EXPECT_FALSE(Database::TestConnection(3, settings, &problem));
    EXPECT_EQ(problem, EmbeddedDatabase::MissingMessage(path));
    EXPECT_THROW(Database::Query(SqlText().line(" select count(*) from tb_User")), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Initialising from the connection window makes a file where there is none,
// and leaves any existing file as it is.
TEST(EmbeddedDatabase, InitialisingMakesAMissingFileAndTouchesNoExistingOne)
{
    ProgramFolder folder;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Sqlite;
    settings.database = QStringLiteral("new office.db");
    const QString path = settings.sqliteFilePath();
    EXPECT_EQ(Schema::InitializeDatabase(settings), Schema::InitResult::Created);
    EXPECT_TRUE(Database::TestConnection(3, settings));
    EXPECT_EQ(Schema::InitializeDatabase(settings), Schema::InitResult::AlreadyInitialized);

    writeBytes(path, "not a database");
    QString message;
    EXPECT_EQ(Schema::InitializeDatabase(settings, &message), Schema::InitResult::Failed);
    EXPECT_EQ(message, EmbeddedDatabase::InvalidMessage(path));
    EXPECT_EQ(bytesOf(path), QByteArray("not a database"));

    settings.database = QStringLiteral("/no/such/folder/x.db");
    message.clear();
    EXPECT_EQ(Schema::InitializeDatabase(settings, &message), Schema::InitResult::Failed);
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法建立数据库文件："))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/no/such/folder")));
    // No half-made file is left beside the one asked for.
    EXPECT_EQ(QDir(folder.dataPath()).entryList(QDir::Files), QStringList{QStringLiteral("new office.db")});
}

} // namespace

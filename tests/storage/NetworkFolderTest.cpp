// The embedded file in a folder another computer serves is refused: its
// write-ahead log coordinates through memory that only programs of one
// computer share.

#include "storage/NetworkFolder.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Drive-type numbers that the Windows probe hands back; only these two values appear in these
// tests.
constexpr unsigned DriveFixed = 3;
constexpr unsigned DriveRemote = 4;

// Builds a probe that claims Windows and answers the drive type of a root from the map, giving
// DriveFixed for any root not listed. QMap lookup is case sensitive and only "Z:\\" is remote, so
// the lower-case and long-prefix cases can only come out as network if their root reaches the
// probe in exactly that form.
NetworkFolder::Probe windows(QMap<QString, unsigned> drives)
{
    NetworkFolder::Probe probe;
    probe.windows = true;
    probe.driveType = [drives](const QString &root) { return drives.value(root, DriveFixed); };
    return probe;
}

// Builds a non-Windows probe that gives the same file system type for every path; nullopt stands
// for a type that could not be read.
NetworkFolder::Probe unixWith(std::optional<long long> type)
{
    NetworkFolder::Probe probe;
    probe.fileSystemType = [type](const QString &) { return type; };
    return probe;
}

struct PathCase {
    const char *name;
    QString path;
    NetworkFolder::Probe probe;
    bool network;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.name;
}

const QMap<QString, unsigned> mapped{{QStringLiteral("Z:\\"), DriveRemote}, {QStringLiteral("C:\\"), DriveFixed}};

// Each case pairs a path with the probe that decides it, so the table gives the same answers on
// any machine; -11317950 is 0xFF534D42 minus 2^32, the Cifs value read as a signed 32-bit number.
const PathCase pathCases[] = {
    {"UncShare", QStringLiteral("\\\\财务室\\共享\\Zelvan.db"), windows(mapped), true},
    {"UncShareWithSlashes", QStringLiteral("//server/share/Data/Zelvan.db"), windows(mapped), true},
    {"LongUncShare", QStringLiteral("\\\\?\\UNC\\server\\share\\Zelvan.db"), windows(mapped), true},
    {"MappedDrive", QStringLiteral("Z:\\收据\\Zelvan.db"), windows(mapped), true},
    {"MappedDriveLowerCase", QStringLiteral("z:/收据/Zelvan.db"), windows(mapped), true},
    {"LocalDrive", QStringLiteral("C:\\Program Files\\Zelvan\\Data\\Zelvan.db"), windows(mapped), false},
    {"LongLocalDrive", QStringLiteral("\\\\?\\C:\\Zelvan\\Data\\Zelvan.db"), windows(mapped), false},
    {"LongMappedDrive", QStringLiteral("\\\\?\\Z:\\Zelvan.db"), windows(mapped), true},
    {"Nfs", QStringLiteral("/mnt/office/Zelvan.db"), unixWith(0x6969), true},
    {"Cifs", QStringLiteral("/mnt/office/Zelvan.db"), unixWith(0xFF534D42), true},
    {"Smb2", QStringLiteral("/mnt/office/Zelvan.db"), unixWith(0xFE534D42), true},
    {"Smb", QStringLiteral("/mnt/office/Zelvan.db"), unixWith(0x517B), true},
    // statfs gives f_type as a signed long on some systems.
    {"CifsAsNegativeNumber", QStringLiteral("/mnt/office/Zelvan.db"), unixWith(-11317950LL), true},
    {"Ext4", QStringLiteral("/home/office/Zelvan.db"), unixWith(0xEF53), false},
    {"Tmpfs", QStringLiteral("/tmp/Zelvan.db"), unixWith(0x01021994), false},
    {"UnknownFileSystem", QStringLiteral("/x/Zelvan.db"), unixWith(std::nullopt), false},
    // On Linux two slashes are one folder of this computer.
    {"DoubleSlashOnLinux", QStringLiteral("//home/office/Zelvan.db"), unixWith(0xEF53), false},
};

class NetworkPathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(NetworkPathTest, IsToldApart)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(NetworkFolder::IsNetworkPath(c.path, c.probe), c.network) << c.path.toStdString();
}

// Names each instance after its case, so a failure is reported as
// Paths/NetworkPathTest.IsToldApart/MappedDrive and the like.
INSTANTIATE_TEST_SUITE_P(Paths, NetworkPathTest, ::testing::ValuesIn(pathCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With the real probe a temporary folder counts as local, whether or not the folders in the path
// exist yet.
TEST(NetworkPathTest, ThisMachinesTemporaryFolderIsLocal)
{
    QTemporaryDir dir;
    EXPECT_FALSE(NetworkFolder::IsNetworkPath(dir.filePath(QStringLiteral("Zelvan.db"))));
    EXPECT_FALSE(NetworkFolder::IsNetworkPath(dir.filePath(QStringLiteral("not/made/yet/Zelvan.db"))));
}

// A file that a share makes visible: neither opened, nor made, nor changed,
// and the message tells the office what to do instead.
TEST(NetworkPathTest, FileOnAShareIsRefusedEverywhereItIsOpened)
{
    RecordingPresenter::current().clear();
    TestDatabase database(Backend::Sqlite);
    const ConnectionSettings settings = database.settings();
    const QString path = settings.sqliteFilePath();
    // Closing the thread's connection first means the query below cannot run on a connection
    // opened before the share probe was installed.
    Database::CloseThreadConnection();
    // Until the end of the test every path reports the Smb2 case's file system type, so the
    // database's own file looks like one on a share.
    const NetworkFolder::ScopedProbe share(unixWith(0xFE534D42));

    QString problem;
    // The connection test, the query and creating a file each refuse with the same message built
    // from the path.
    EXPECT_FALSE(Database::TestConnection(3, settings, &problem));
    EXPECT_EQ(problem, NetworkFolder::RefusalMessage(path));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("数据库文件位于网络共享文件夹，多台电脑共用请改用数据库服务器")));
    try {
        Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_User")));
        ADD_FAILURE() << "the file on a share was opened";
    } catch (const DatabaseError &e) {
        // The refusal arrives as a DatabaseError marked unreachable; reaching the line after the
        // query instead fails the test.
        EXPECT_TRUE(e.unreachable());
        EXPECT_EQ(e.message(), NetworkFolder::RefusalMessage(path));
    }
    const QString made = QDir(database.folder().dataPath()).filePath(QStringLiteral("新.db"));
    QString message;
    // Creating is refused before anything is written: neither the file nor any other file with
    // that name is left in the data folder.
    EXPECT_EQ(EmbeddedDatabase::Create(made, &message), EmbeddedDatabase::CreateResult::Failed);
    EXPECT_EQ(message, NetworkFolder::RefusalMessage(made));
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(QDir(database.folder().dataPath()).entryList(QDir::Files).filter(QStringLiteral("新")), QStringList());
}

} // namespace

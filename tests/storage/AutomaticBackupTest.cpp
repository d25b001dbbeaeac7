#include "storage/AutomaticBackup.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/IniHelper.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

class AutomaticBackupTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Whoever logs in: a clerk's first start of the day backs up too.
        AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
    }
    void TearDown() override { AppContext::instance().login().clear(); }
    static void touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    TestDatabase db{GetParam()};
    const QDate today{2015, 4, 20};
};

// The settings as an office writes them by hand: what folder and how many
// files come out, on the embedded file and on a server.
TEST_P(AutomaticBackupTest, SettingsChooseFolderAndHowManyAreKept)
{
    const bool server = GetParam() == Backend::Pgsql;
    const QString data = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/Backup"));
    const QString shared = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("共享/备份"));
    const struct {
        const char *what;
        const char *folder; // nullptr: not set
        const char *keep;
        QString expectedFolder;
        int expectedKeep;
    } cases[] = {
        {"nothing set", nullptr, nullptr, server ? QString() : data, 30},
        {"a folder beside the program, blanks around it", " 共享\\备份\t", "7", shared, 7},
        {"none kept is one kept", nullptr, "0", server ? QString() : data, 1},
        {"a keep that is no number", nullptr, "三十", server ? QString() : data, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(IniHelper::WriteIniValues(
            {{QStringLiteral("Backup"), QStringLiteral("Folder"), c.folder ? QString::fromUtf8(c.folder) : QString()},
             {QStringLiteral("Backup"), QStringLiteral("Keep"), c.keep ? QString::fromUtf8(c.keep) : QString()}}));
        const AutomaticBackup::Plan plan = AutomaticBackup::Configured();
        EXPECT_EQ(QDir::cleanPath(plan.folder), QDir::cleanPath(c.expectedFolder));
        EXPECT_EQ(plan.keep, c.expectedKeep);
    }
}

// The first start of a day writes the day's file, which is a whole backup;
// a later start that day finds it; only the newest automatic files are kept
// and nothing else in the folder is touched.
TEST_P(AutomaticBackupTest, OncePerDayKeepingTheNewest)
{
    const QString folder = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("备份"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir dir(folder);
    for (int daysAgo = 5; daysAgo >= 1; --daysAgo)
        touch(dir.filePath(AutomaticBackup::FileName(today.addDays(-daysAgo))));
    const QStringList foreign{QStringLiteral("我的备份.zbak"), QStringLiteral("自动备份-说明.txt"),
                              QStringLiteral("自动备份-20150101-副本.zbak")};
    for (const QString &name : foreign)
        touch(dir.filePath(name));

    const AutomaticBackup::Plan plan{folder, 3};
    const AutomaticBackup::Result first = AutomaticBackup::RunIfDue(plan, today);
    EXPECT_EQ(first.what, AutomaticBackup::Result::What::Written);
    EXPECT_EQ(first.path, dir.filePath(QStringLiteral("自动备份-20150420.zbak")));
    const BackupFile::Check check = BackupFile::Verify(first.path);
    EXPECT_TRUE(check.ok()) << qPrintable(check.problem);
    EXPECT_EQ(first.removed.size(), 3);
    QStringList expected = foreign;
    for (int daysAgo = 2; daysAgo >= 0; --daysAgo)
        expected.append(AutomaticBackup::FileName(today.addDays(-daysAgo)));
    expected.sort();
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), expected);

    const AuditLog::Row logged = AuditLog::List({}).last();
    EXPECT_EQ(logged.action, AuditLog::Action::DatabaseBackedUp());
    EXPECT_EQ(logged.userName, QStringLiteral("clerk"));
    EXPECT_TRUE(QJsonDocument::fromJson(logged.detail.toUtf8()).object().value(QStringLiteral("automatic")).toBool());

    const qsizetype rows = AuditLog::List({}).size();
    const AutomaticBackup::Result again = AutomaticBackup::RunIfDue(plan, today);
    EXPECT_EQ(again.what, AutomaticBackup::Result::What::AlreadyToday);
    EXPECT_EQ(AuditLog::List({}).size(), rows) << "no second backup that day";
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), expected);
}

// A folder that cannot be made, or a backup stopped by quitting, is
// reported and leaves nothing behind.
TEST_P(AutomaticBackupTest, FailureIsReportedAndLeavesNoFile)
{
    const QString blocked = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("是文件"));
    touch(blocked);
    EXPECT_THROW(AutomaticBackup::RunIfDue({blocked + QStringLiteral("/备份"), 30}, today), BackupFile::Refused);

    const QString folder = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("备份"));
    EXPECT_THROW(AutomaticBackup::RunIfDue({folder, 30}, today, [](qint64, qint64) { return false; }),
                 BackupFile::Cancelled);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList()) << "the next start tries again";
}

INSTANTIATE_ON_BACKENDS(AutomaticBackupTest);

} // namespace

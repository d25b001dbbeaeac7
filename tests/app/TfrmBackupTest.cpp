/*
 * Runs the backup window against each backend through a parameterised fixture. SetUp opens a fresh
 * test database, logs in as administrator and shows the window. The recording presenter answers
 * file dialogs and questions in the order each test queues them. The tests check that a backup
 * writes the chosen file and reports row counts, and that a restore happens only after a yes and
 * leaves an automatic backup of the data it replaced. They also check that an ordinary user gets
 * only the permissions hint, and that damaged or existing files are refused without anything being
 * touched.
 */
#include "app/TfrmBackup.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/BackupModel.h"
#include "core/AppContext.h"
#include "core/LoginState.h"
#include "storage/ConnectionSettings.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

qint64 products()
{
    // Row count of tb_Product from the first cell of the result; the tests use it to tell whether
    // a restore replaced the data.
    return Database::Query(SqlText().line(" select count(*) from tb_Product")).value(0, 0).toLongLong();
}

void addProduct(const QString &name)
{
    Database::Exec(SqlText().line(" insert into tb_Product (Name) values (?)", {name}));
}

// An ASSERT inside a void helper returns only from the helper, so a failed write is reported but
// the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The window's buttons wired to the rules: the file asked for, the work
// done off the interface thread, the question before a restore.
class TfrmBackupTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        // The database exists before the login and the window are set up, and TearDown undoes them
        // in reverse order so the window never outlives its database.
        db = std::make_unique<TestDatabase>(GetParam());
        AppContext::instance().login().logIn(QStringLiteral("admin"), LoginState::AdministratorPower());
        window = std::make_unique<TfrmBackup>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        AppContext::instance().login().clear();
        db.reset();
    }
    void click(const char *name) { QTest::mouseClick(window->findChild<QPushButton *>(name), Qt::LeftButton); }

    // Holds the backup files a test writes; it is removed with the fixture.
    QTemporaryDir files;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TfrmBackup> window;
};

TEST_P(TfrmBackupTest, BacksUpThenRestoresOnlyAfterAYes)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    addProduct(QStringLiteral("钢笔"));
    const QString path = QDir(files.path()).filePath(QStringLiteral("office.zbak"));
    // The next file dialog returns this path.
    presenter.answerFile(path);
    click("btnBackup");
    ASSERT_TRUE(QFile::exists(path)) << presenter.texts(MessagePresenter::Kind::Error).join(u'\n').toStdString();
    // The window lists each table with its row count; one product existed at backup time.
    EXPECT_TRUE(window->shownText().contains(QStringLiteral("tb_Product）：1 行"))) << qPrintable(window->shownText());

    // A second product after the backup makes the outcome countable: 2 rows if nothing was
    // restored, 1 if the file was.
    addProduct(QStringLiteral("本子"));
    presenter.answerFile(path);
    presenter.answerNext(false);
    click("btnRestore");
    ASSERT_EQ(presenter.questions().size(), 1);
    // The restore question preselects No, repeats the file's row counts and names the source's
    // database kind by its caption.
    EXPECT_EQ(presenter.questions().first().preselected, MessagePresenter::Answer::No);
    EXPECT_TRUE(presenter.questions().first().text.contains(QStringLiteral("tb_Product）：1 行")));
    // The source's kind as the connection window names it, not its key.
    EXPECT_TRUE(presenter.questions().first().text.contains(
        QStringLiteral("（%1）").arg(ConnectionSettings::kindCaption(Database::CurrentSettings().kind))))
        << qPrintable(presenter.questions().first().text);
    // The question was answered no, so both products are still there.
    EXPECT_EQ(products(), 2) << "no restore without a yes";

    presenter.answerFile(path);
    presenter.answerNext(true);
    click("btnRestore");
    // After a yes the single product from the file replaces the two.
    EXPECT_EQ(products(), 1);
    // The window reports where the pre-restore copy of the database was saved.
    EXPECT_TRUE(window->shownText().contains(QStringLiteral("还原前的数据库已自动备份到")))
        << qPrintable(window->shownText());
}

TEST_P(TfrmBackupTest, OrdinaryUserIsShownThePermissionsAndAskedForNoFile)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    // Logs in as an ordinary clerk over the administrator from SetUp.
    AppContext::instance().login().logIn(QStringLiteral("clerk"), LoginState::OrdinaryPower());
    for (const char *button : {"btnBackup", "btnRestore"}) {
        SCOPED_TRACE(button);
        presenter.clear();
        click(button);
        // Neither button asks for a file; each shows exactly the permission summary as a hint.
        EXPECT_TRUE(presenter.prompts().isEmpty());
        EXPECT_EQ(presenter.texts(MessagePresenter::Kind::Hint), QStringList{LoginState::PermissionSummary()});
    }
}

TEST_P(TfrmBackupTest, ADamagedFileIsNamedAndNothingIsAsked)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    const QString path = QDir(files.path()).filePath(QStringLiteral("not.zbak"));
    // Bytes that are no backup: the restore must reject the file before asking anything.
    writeFile(path, "not a backup");
    addProduct(QStringLiteral("钢笔"));
    presenter.answerFile(path);
    click("btnRestore");
    EXPECT_TRUE(presenter.questions().isEmpty());
    ASSERT_EQ(presenter.texts(MessagePresenter::Kind::Error).size(), 1);
    EXPECT_TRUE(
        presenter.texts(MessagePresenter::Kind::Error).first().contains(QStringLiteral("不是本程序的备份文件")));
    // The one product is still there, so nothing was restored.
    EXPECT_EQ(products(), 1);
}

// A file chosen in the dialog that is there already (an older backup, the
// database itself on the embedded file) is left as it was.
TEST_P(TfrmBackupTest, AnExistingFileIsNeverReplaced)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    const QString older = QDir(files.path()).filePath(QStringLiteral("上月.zbak"));
    writeFile(older, "the only copy of last month");
    QStringList targets{older};
    // On the SQLite backend the live database file is offered as a target too.
    if (GetParam() == Backend::Sqlite)
        targets << Database::CurrentSettings().sqliteFilePath();
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        presenter.clear();
        presenter.answerFile(target);
        click("btnBackup");
        ASSERT_EQ(presenter.texts(MessagePresenter::Kind::Error).size(), 1);
        EXPECT_TRUE(
            presenter.texts(MessagePresenter::Kind::Error).first().contains(QStringLiteral("已存在"))
            || presenter.texts(MessagePresenter::Kind::Error).first().contains(QStringLiteral("正在使用的数据库文件")))
            << qPrintable(presenter.texts(MessagePresenter::Kind::Error).first());
        // Exactly one prompt per round, the file dialog, and no second try after the error.
        EXPECT_EQ(presenter.prompts().size(), 1);
    }
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the only copy of last month"));
    // No product was ever added, so 0 rows confirm the database was not overwritten, and the
    // connection test confirms it still opens.
    EXPECT_EQ(products(), 0);
    EXPECT_TRUE(Database::TestConnection(3, Database::CurrentSettings()));
}

// Runs every test above once for each backend this macro supplies.
INSTANTIATE_ON_BACKENDS(TfrmBackupTest);

} // namespace

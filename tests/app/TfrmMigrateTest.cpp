/*
 * Drives the migration window through its widgets against an SQLite test database holding one
 * product, with the administrator logged in and a recording presenter capturing every question and
 * message. chooseFile picks the SQLite kind and types a target path, and click presses the migrate
 * button. The tests then check what was asked, what was shown, and whether the connection settings
 * and the target file changed. SetUp clears the presenter before anything can speak, and TearDown
 * undoes SetUp in reverse order: window, then login, then database.
 */
#include "app/TfrmMigrate.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/MigrationModel.h"
#include "core/AppContext.h"
#include "core/LoginState.h"
#include "storage/Database.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;
using Kind = MessagePresenter::Kind;

namespace {

// Counts product rows through whichever connection Database currently uses. After a move it
// therefore reads the new file, and 1 means the row inserted in SetUp arrived.
qint64 products()
{
    return Database::Query(SqlText().line(" select count(*) from tb_Product")).value(0, 0).toLongLong();
}

// The window's fields and button wired to the rules: the target typed into
// the connection fields, the question first, the work off the interface
// thread, the settings switched only after the move.
class TfrmMigrateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        db = std::make_unique<TestDatabase>(Backend::Sqlite);
        // The single product inserted here is what products() must still find after the move.
        Database::Exec(SqlText().line(" insert into tb_Product (Name) values (?)", {QStringLiteral("钢笔　（蓝）")}));
        // Administrator power lets the migration go ahead. The ordinary-user test logs in again
        // over this.
        AppContext::instance().login().logIn(QStringLiteral("admin"), LoginState::AdministratorPower());
        window = std::make_unique<TfrmMigrate>();
        window->show();
        // Lets the window finish showing before the tests look up its children by object name.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        AppContext::instance().login().clear();
        db.reset();
    }
    void chooseFile(const QString &path)
    {
        auto *kind = window->findChild<QComboBox *>(QStringLiteral("cbKind"));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices. The
        // signal is therefore emitted by hand so the window reacts as if the kind were picked.
        kind->setCurrentIndex(kind->findData(static_cast<int>(DatabaseKind::Sqlite)));
        Q_EMIT kind->activated(kind->currentIndex());
        window->findChild<QLineEdit *>(QStringLiteral("edDatabaseFile"))->setText(path);
    }
    void click() { QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnMigrate")), Qt::LeftButton); }

    // The temporary folder and any database file moved into it are removed when the fixture is
    // destroyed.
    QTemporaryDir files;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TfrmMigrate> window;
};

TEST_F(TfrmMigrateTest, ProposesAServerForTheEmbeddedFile)
{
    // With the current database an embedded file, the window opens proposing the server kind and
    // shows its data-source field.
    EXPECT_EQ(window->findChild<QComboBox *>(QStringLiteral("cbKind"))->currentText(), QStringLiteral("PostgreSQL"));
    EXPECT_TRUE(window->findChild<QLineEdit *>(QStringLiteral("edDataSource"))->isVisible());
}

TEST_F(TfrmMigrateTest, MovesOnlyAfterAYesAndSaysWhatOtherWorkstationsMustDo)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    const ConnectionSettings before = Database::CurrentSettings();
    const QString path = QDir(files.path()).filePath(QStringLiteral("新库.db"));
    chooseFile(path);
    // The queued No answers the question, which must also have No preselected. The settings must
    // stay as they were, and no file may be created.
    presenter.answerNext(false);
    click();
    ASSERT_EQ(presenter.questions().size(), 1);
    EXPECT_EQ(presenter.questions().first().preselected, MessagePresenter::Answer::No);
    // The question shows the path in native separators, so the expected text is converted the same
    // way.
    EXPECT_TRUE(presenter.questions().first().text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(Database::CurrentSettings(), before) << "no move without a yes";
    EXPECT_FALSE(QFile::exists(path));

    // Second round on the same window and path, now answering Yes.
    presenter.answerNext(true);
    click();
    // Any error texts are joined into the failure message so a failed move says why.
    ASSERT_TRUE(presenter.texts(Kind::Error).isEmpty()) << qPrintable(presenter.texts(Kind::Error).join(u'\n'));
    EXPECT_EQ(Database::CurrentSettings().sqliteFilePath(), path);
    EXPECT_EQ(products(), 1) << "the workstation now reads the new file";
    ASSERT_EQ(presenter.texts(Kind::Info).size(), 1);
    EXPECT_TRUE(presenter.texts(Kind::Info).first().contains(QStringLiteral("其他工作站也必须改用这个数据库")));
    EXPECT_TRUE(window->shownText().contains(QStringLiteral("本工作站现在使用")));
}

TEST_F(TfrmMigrateTest, OrdinaryUserIsShownThePermissionsAndAskedNothing)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    // Logging in as an ordinary user replaces the administrator. The only output expected is the
    // permission summary as a hint: no question and no file.
    AppContext::instance().login().logIn(QStringLiteral("clerk"), LoginState::OrdinaryPower());
    const QString path = QDir(files.path()).filePath(QStringLiteral("新库.db"));
    chooseFile(path);
    click();
    EXPECT_TRUE(presenter.questions().isEmpty());
    EXPECT_EQ(presenter.texts(Kind::Hint), QStringList{LoginState::PermissionSummary()});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TfrmMigrateTest, FieldTheSettingsCannotKeepIsNamedBeforeAnythingIsAsked)
{
    RecordingPresenter &presenter = RecordingPresenter::current();
    // A newline in the file name cannot be kept by the settings. One error naming the
    // database-file field must come before any question.
    chooseFile(QStringLiteral("新库\n.db"));
    click();
    EXPECT_TRUE(presenter.questions().isEmpty());
    ASSERT_EQ(presenter.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(presenter.texts(Kind::Error).first().contains(QStringLiteral("数据库文件")))
        << qPrintable(presenter.texts(Kind::Error).first());
}

} // namespace

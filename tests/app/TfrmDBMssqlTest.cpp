/*
 * Exercises the connection settings window, which edits the database kind, the server fields or a
 * SQLite file, and saves them to the settings file. The same window also tests a connection and
 * initialises an empty database. The fixture gives each test its own program folder and builds the
 * window only when showWindow is called. Its helpers pick a kind the way a user does, fill the
 * server fields from a ConnectionSettings and read the hint label. The tests check when something
 * is written and when nothing is, that Test uses only the fields on screen and that refused values
 * name their field. They also cover Enter key routing, the hint's timed clearing and
 * initialisation on SQLite and PostgreSQL.
 */
#include "app/TfrmDBMssql.h"
#include "AppTestSupport.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/ConnectionModel.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "ui/HintLabel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace AppTestSupport;
using Kind = MessagePresenter::Kind;

namespace {

class TfrmDBMssqlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        // A separate program folder per test keeps settings saved by one test out of the next.
        folder = std::make_unique<ProgramFolder>();
    }
    void TearDown() override
    {
        // The window goes before the folder it reads its settings from.
        window.reset();
        folder.reset();
    }
    // Building the window only on request lets a test save settings first and see them loaded when
    // it opens; processEvents lets it finish showing.
    void showWindow()
    {
        window = std::make_unique<TfrmDBMssql>();
        window->show();
        QApplication::processEvents();
    }
    template <typename T>
    T *child(const char *name) const
    {
        return Child<T>(window.get(), name);
    }
    void chooseKind(const QString &caption)
    {
        auto *kind = child<QComboBox>("cbKind");
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so it
        // is emitted by hand to run the window's kind-switching code.
        kind->setCurrentIndex(kind->findText(caption));
        Q_EMIT kind->activated(kind->currentIndex());
    }
    void fill(const ConnectionSettings &s)
    {
        child<QLineEdit>("edDataSource")->setText(s.dataSource);
        // A port of 0 leaves the field empty instead of showing 0.
        child<QLineEdit>("edPort")->setText(s.port ? QString::number(s.port) : QString());
        child<QLineEdit>("edDatabase")->setText(s.database);
        child<QLineEdit>("edUserID")->setText(s.userId);
        child<QLineEdit>("edPassword")->setText(s.password);
    }
    QString hint() const { return window->hintLabel()->text(); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TfrmDBMssql> window;
};

TEST_F(TfrmDBMssqlTest, FirstStartWithoutSettingsShowsEmptyServerFieldsAndNoBox)
{
    showWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("设置 SQL Server 数据库连接"));
    // With no settings at all, the window starts on SQL Server with empty server fields.
    EXPECT_EQ(child<QComboBox>("cbKind")->currentText(), QStringLiteral("SQL Server"));
    for (const char *name : {"edDataSource", "edDatabase", "edUserID", "edPassword", "edPort"})
        EXPECT_EQ(child<QLineEdit>(name)->text(), QString()) << name;
    EXPECT_TRUE(child<QLineEdit>("edDataSource")->isVisible());
    EXPECT_FALSE(child<QLineEdit>("edDatabaseFile")->isVisible());
    EXPECT_FALSE(child<QPushButton>("btnCencel")->isVisible());
    EXPECT_FALSE(child<QLabel>("lblReadOnly")->isVisible());
    EXPECT_EQ(child<QLineEdit>("edPassword")->echoMode(), QLineEdit::Password);
    // The hint starts as the bare prefix.
    EXPECT_EQ(hint(), QStringLiteral("提示:"));
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

TEST_F(TfrmDBMssqlTest, SaveStoresEncipheredPasswordAndSwitchesTheKindAtOnce)
{
    showWindow();
    chooseKind(QStringLiteral("PostgreSQL"));
    ConnectionSettings typed = ClosedServer(DatabaseKind::Pgsql);
    // The password holds a semicolon and a space, so the check covers characters a connection
    // string treats specially.
    typed.password = QStringLiteral("pa;ss word");
    fill(typed);
    click("btnSave");
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存成功！"));
    // A new message restarts the hint's countdown at its start value.
    EXPECT_EQ(window->hintLabel()->countdown(), HintLabel::StartCount);

    // The stored password is neither empty nor the typed text, yet decrypts with the program's key
    // back to exactly what was typed.
    const QString stored = IniHelper::ReadIniString(QStringLiteral("pgsql"), QStringLiteral("Password"), QString());
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(typed.password));
    EXPECT_EQ(IniHelper::DecryptString(stored, IniHelper::CipherKey()), typed.password);
    // Saving also switches the stored database kind, not only the pgsql section.
    EXPECT_EQ(IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("DatabaseKind"), QString()),
              QStringLiteral("pgsql"));
    // The next database access uses what was saved, without a restart.
    EXPECT_EQ(Database::CurrentSettings(), typed);

    // Showing the window again brings back the stored values, not edits.
    child<QLineEdit>("edDataSource")->setText(QStringLiteral("unsaved"));
    // Hiding and showing the window reloads the stored values over the unsaved edit.
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(child<QLineEdit>("edDataSource")->text(), typed.dataSource);
    EXPECT_EQ(child<QLineEdit>("edPassword")->text(), typed.password);
    EXPECT_EQ(child<QComboBox>("cbKind")->currentText(), QStringLiteral("PostgreSQL"));
}

// The stored cipher keeps character codes 1 to 254: a password with Chinese
// would come back changed, so it is refused and nothing is written.
TEST_F(TfrmDBMssqlTest, PasswordTheCipherCannotKeepIsRefused)
{
    // Settings for SQL Server are saved first and the file's bytes kept, so the refused save can
    // be compared byte for byte.
    ASSERT_TRUE(ClosedServer(DatabaseKind::Mssql).save());
    QFile config(IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray before = config.readAll();
    config.close();
    showWindow();
    chooseKind(QStringLiteral("PostgreSQL"));
    ConnectionSettings typed = ClosedServer(DatabaseKind::Pgsql);
    // The Chinese characters have codes far above 254, so the cipher could not keep them.
    typed.password = QStringLiteral("密码pass");
    fill(typed);
    click("btnSave");
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存失败，密码只能使用西文字母、数字和符号！"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), before);
    // The refused save leaves the file and the current kind exactly as they were, and shows only a
    // hint.
    EXPECT_EQ(Database::CurrentSettings().kind, DatabaseKind::Mssql);
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());

    // Accented Western letters are kept.
    child<QLineEdit>("edPassword")->setText(QStringLiteral("pässwörd"));
    click("btnSave");
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(Database::CurrentSettings().password, QStringLiteral("pässwörd"));
}

// The test tries what the window shows, saved or not, and saves nothing:
// a good saved database does not hide a closed port on screen, and a closed
// saved server does not fail a good database on screen.
TEST_F(TfrmDBMssqlTest, TestTriesTheFieldsNotTheStoredSettings)
{
    // A ClosedServer saved as the stored settings; its kind is PostgreSQL, as the later checks of
    // CurrentSettings show.
    ASSERT_TRUE(ClosedServer().save());
    showWindow();
    // The fields name a database file that is not there yet, unsaved.
    chooseKind(QStringLiteral("本机数据库文件 (SQLite)"));
    child<QLineEdit>("edDatabaseFile")->setText(QStringLiteral("work.db"));
    // The relative name typed in the field resolves into the program's data folder.
    const QString path = QDir(folder->dataPath()).filePath(QStringLiteral("work.db"));
    click("btnTest");
    // Test fails on the file that is not there, names its full path, and neither creates it nor
    // changes the stored kind.
    EXPECT_EQ(hint(), QStringLiteral("提示: 连接失败，数据库文件不存在：") + QDir::toNativeSeparators(path));
    EXPECT_TRUE(child<QPushButton>("btnTest")->isEnabled());
    EXPECT_EQ(Database::CurrentSettings().kind, DatabaseKind::Pgsql);
    EXPECT_FALSE(QFile::exists(path));

    // Saved and made on request: good.
    click("btnSave");
    EXPECT_EQ(Database::CurrentSettings().sqliteFilePath(), path);
    RecordingPresenter::current().answerNext(true);
    click("btnInitDatabase");
    EXPECT_EQ(RecordingPresenter::current().texts(Kind::Info).size(), 1);
    click("btnTest");
    EXPECT_EQ(hint(), QStringLiteral("提示: 连接成功！"));

    // The good database saved, a closed port on screen: the port fails.
    chooseKind(QStringLiteral("PostgreSQL"));
    fill(ClosedServer());
    // The closed port on screen fails even though the saved SQLite database works, and the saved
    // settings stay on SQLite.
    click("btnTest");
    EXPECT_EQ(hint(), QStringLiteral("提示: 连接失败！"));
    EXPECT_EQ(Database::CurrentSettings().sqliteFilePath(), path);
    EXPECT_EQ(Database::CurrentSettings().kind, DatabaseKind::Sqlite);

    // The reverse: the closed port saved, the good file on screen.
    ASSERT_TRUE(ClosedServer().save());
    chooseKind(QStringLiteral("本机数据库文件 (SQLite)"));
    child<QLineEdit>("edDatabaseFile")->setText(path);
    click("btnTest");
    EXPECT_EQ(hint(), QStringLiteral("提示: 连接成功！"));
    EXPECT_EQ(Database::CurrentSettings().kind, DatabaseKind::Pgsql);
}

// A server form without its address, database or login is refused before
// any connection is tried, naming the first missing field with the window's
// label; blanks from a Chinese input method count as nothing.
TEST_F(TfrmDBMssqlTest, TestRefusesAnIncompleteServerFormByName)
{
    struct Case {
        const char *name;
        QString server, database, user;
        QString hint;
    };
    // U+3000 is the ideographic space a Chinese input method types; trimmed, it leaves nothing.
    // The fields are checked in the order server, database, user, and the first empty one decides
    // the hint.
    const Case cases[] = {
        {"empty form", {}, {}, {}, QStringLiteral("提示: 连接失败，请填写服务器IP！")},
        {"ideographic blanks", QStringLiteral("\u3000 \u3000"), QStringLiteral("zelvan"), QStringLiteral("sa"),
         QStringLiteral("提示: 连接失败，请填写服务器IP！")},
        {"no database",
         QStringLiteral("127.0.0.1"),
         {},
         QStringLiteral("sa"),
         QStringLiteral("提示: 连接失败，请填写数据库！")},
        {"blank database", QStringLiteral("127.0.0.1"), QStringLiteral("\u3000"), QStringLiteral("sa"),
         QStringLiteral("提示: 连接失败，请填写数据库！")},
        {"no user", QStringLiteral("127.0.0.1"), QStringLiteral("zelvan"), QStringLiteral(" "),
         QStringLiteral("提示: 连接失败，请填写用户名！")},
    };
    // The fingerprint of the current settings shows at the end that no Test click saved anything.
    const QString before = Database::CurrentSettings().fingerprint();
    showWindow();
    for (const DatabaseKind kind : {DatabaseKind::Mssql, DatabaseKind::Pgsql}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + ConnectionModel::KindCaption(kind).toStdString());
            chooseKind(ConnectionModel::KindCaption(kind));
            // ServerAt gives a complete form; each case then blanks the server, database and user
            // as it lists them.
            ConnectionSettings typed = ServerAt(kind, 0);
            typed.dataSource = c.server;
            typed.database = c.database;
            typed.userId = c.user;
            fill(typed);
            click("btnTest");
            EXPECT_EQ(hint(), c.hint);
        }
    }
    EXPECT_EQ(Database::CurrentSettings().fingerprint(), before);
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

// A configured file that is not there or is no database of this program
// fails the test with a message that names it, and is left as it was.
TEST_F(TfrmDBMssqlTest, TestNamesAMissingOrInvalidFileAndLeavesItAlone)
{
    struct Case {
        const char *name;
        QByteArray content; // empty: no file at all
        QString hintStart;
    };
    const Case cases[] = {
        {"missing", QByteArray(), QStringLiteral("提示: 连接失败，数据库文件不存在：")},
        {"text file", QByteArray("receipts of April"), QStringLiteral("提示: 连接失败，数据库文件无效：")},
        {"zeros", QByteArray(8192, '\0'), QStringLiteral("提示: 连接失败，数据库文件无效：")},
    };
    showWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after its case, so every case has its own path.
        const QString path = QDir(folder->dataPath()).filePath(QString::fromLatin1(c.name) + QStringLiteral(".db"));
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        chooseKind(QStringLiteral("本机数据库文件 (SQLite)"));
        child<QLineEdit>("edDatabaseFile")->setText(path);
        // Save accepts a file name whether or not the file is usable; only Test looks at the file.
        click("btnSave");
        ASSERT_EQ(hint(), QStringLiteral("提示: 保存成功！"));
        click("btnTest");
        EXPECT_TRUE(hint().startsWith(c.hintStart)) << hint().toStdString();
        EXPECT_TRUE(hint().contains(QDir::toNativeSeparators(path))) << hint().toStdString();
        QFile file(path);
        // A missing file is not created and an existing one is read back byte for byte unchanged.
        EXPECT_EQ(file.exists(), !c.content.isEmpty());
        if (file.open(QIODevice::ReadOnly))
            EXPECT_EQ(file.readAll(), c.content);
    }
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

// Every value is checked before anything is written: a refused value names
// its field with the window's own label, and the file stays exactly as it
// was, every key old. Values the driver can take are stored and quoted.
TEST_F(TfrmDBMssqlTest, SaveRefusesAValueByNameAndWritesNothing)
{
    struct Case {
        const char *name;
        QString kind;
        const char *field;
        QString text;
        QString hint;
    };
    const QString mssql = QStringLiteral("SQL Server");
    const QString pgsql = QStringLiteral("PostgreSQL");
    // Each case puts one bad value into otherwise valid fields: a line break in any field, the
    // pair }; in a SQL Server field, or a password with characters the cipher cannot keep.
    const Case cases[] = {
        {"pasted lines in the database", pgsql, "edDatabase", QStringLiteral("receipts\r\n2015"),
         QStringLiteral("提示: 保存失败，数据库不能包含换行符！")},
        {"line break in the server", mssql, "edDataSource", QStringLiteral("srv\nsrv2"),
         QStringLiteral("提示: 保存失败，服务器IP不能包含换行符！")},
        {"line break in the login", pgsql, "edUserID", QStringLiteral("clerk\nadmin"),
         QStringLiteral("提示: 保存失败，用户名不能包含换行符！")},
        {"line break in the file name", QStringLiteral("本机数据库文件 (SQLite)"), "edDatabaseFile",
         QStringLiteral("a\nb.db"), QStringLiteral("提示: 保存失败，数据库文件不能包含换行符！")},
        {"}; in the password", mssql, "edPassword", QStringLiteral("pw};APP=x"),
         QStringLiteral("提示: 保存失败，密码不能包含“};”！")},
        {"}; in the database", mssql, "edDatabase", QStringLiteral("db};"),
         QStringLiteral("提示: 保存失败，数据库不能包含“};”！")},
        {"}; in the server", mssql, "edDataSource", QStringLiteral("srv};"),
         QStringLiteral("提示: 保存失败，服务器IP不能包含“};”！")},
        {"}; in the login", mssql, "edUserID", QStringLiteral("sa};"),
         QStringLiteral("提示: 保存失败，用户名不能包含“};”！")},
        {"Chinese password", pgsql, "edPassword", QStringLiteral("密码"), ConnectionModel::PasswordRefused()},
    };
    ConnectionSettings before = ClosedServer(DatabaseKind::Pgsql);
    ASSERT_TRUE(before.save());
    const QString config = IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName);
    // Reads the whole settings file, or nothing if it cannot be opened, so each refused save can
    // be compared with the bytes stored at the start.
    const auto fileBytes = [&] {
        QFile file(config);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = fileBytes();
    showWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chooseKind(c.kind);
        // The SQLite kind has no server fields, so only the file name is set.
        if (c.kind != QStringLiteral("本机数据库文件 (SQLite)"))
            fill(ClosedServer(DatabaseKind::Mssql));
        child<QLineEdit>(c.field)->setText(c.text);
        click("btnSave");
        EXPECT_EQ(hint(), c.hint);
        EXPECT_EQ(fileBytes(), stored) << "no key written";
        // The current settings also stay the PostgreSQL ones saved at the start.
        EXPECT_EQ(Database::CurrentSettings(), before);
    }
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());

    // What can be quoted is stored and reaches the driver whole.
    chooseKind(mssql);
    fill(ClosedServer(DatabaseKind::Mssql));
    // a;b}c} has a semicolon and braces but never } followed by ;, so it is accepted and reaches
    // the driver unchanged.
    child<QLineEdit>("edPassword")->setText(QStringLiteral("a;b}c}"));
    // A line break pasted at the end goes with the blanks around the name.
    child<QLineEdit>("edDatabase")->setText(QStringLiteral(" 收据;库 \r\n"));
    click("btnSave");
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存成功！"));
    const ConnectionSettings saved = Database::CurrentSettings();
    EXPECT_EQ(saved.kind, DatabaseKind::Mssql);
    EXPECT_EQ(saved.password, QStringLiteral("a;b}c}"));
    EXPECT_EQ(saved.database, QStringLiteral("收据;库"));
}

// Enter runs the button that has the focus, whichever it is; the default
// button (保存) only when no button has the focus.
TEST_F(TfrmDBMssqlTest, EnterRunsTheFocusedButtonElseSave)
{
    enum class Ran { Save, Test, Init };
    struct Case {
        const char *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Ran ran;
    };
    // Return, and keypad Enter, which arrives with KeypadModifier, run whichever button has the
    // focus; on a line edit or the combo box they fall through to Save.
    const Case cases[] = {
        {"btnTest", Qt::Key_Return, Qt::NoModifier, Ran::Test},
        {"btnTest", Qt::Key_Enter, Qt::KeypadModifier, Ran::Test},
        {"btnInitDatabase", Qt::Key_Return, Qt::NoModifier, Ran::Init},
        {"btnInitDatabase", Qt::Key_Enter, Qt::KeypadModifier, Ran::Init},
        {"btnSave", Qt::Key_Return, Qt::NoModifier, Ran::Save},
        {"btnSave", Qt::Key_Enter, Qt::KeypadModifier, Ran::Save},
        {"edDataSource", Qt::Key_Return, Qt::NoModifier, Ran::Save},
        {"edPassword", Qt::Key_Enter, Qt::KeypadModifier, Ran::Save},
        {"cbKind", Qt::Key_Return, Qt::NoModifier, Ran::Save},
    };
    // Saved again at the start of every round so a Save in the previous round does not count for
    // this one.
    const ConnectionSettings stored = ClosedServer(DatabaseKind::Pgsql);
    showWindow();
    // The window must be active for key clicks to reach the focused widget, and the focus is
    // checked before each key.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    RecordingPresenter &presenter = RecordingPresenter::current();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.modifiers ? " keypad Enter" : " Return"));
        ASSERT_TRUE(stored.save());
        chooseKind(QStringLiteral("PostgreSQL"));
        // The marker database name, the reset hint and a queued no make each outcome visible on
        // its own: a save stores typed, a test shows a failure hint, and an init asks once and
        // does nothing.
        child<QLineEdit>("edDatabase")->setText(QStringLiteral("typed"));
        window->hintLabel()->showMessage(QStringLiteral("提示:"));
        presenter.clear();
        presenter.answerNext(false);
        QWidget *target = window->findChild<QWidget *>(QString::fromLatin1(c.focus));
        ASSERT_NE(target, nullptr);
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, c.key, c.modifiers);

        // Exactly one of the three outcomes is expected, the one for the focused widget.
        const bool saved = Database::CurrentSettings().database == QStringLiteral("typed");
        EXPECT_EQ(saved, c.ran == Ran::Save);
        EXPECT_EQ(hint().startsWith(QStringLiteral("提示: 连接失败")), c.ran == Ran::Test) << hint().toStdString();
        EXPECT_EQ(presenter.texts(Kind::Confirm).size(), c.ran == Ran::Init ? 1 : 0);
    }
}

TEST_F(TfrmDBMssqlTest, MessageGoesAfterFiveTicks)
{
    showWindow();
    click("btnSave");
    HintLabel *label = window->hintLabel();
    // Four ticks keep the message; the fifth clears it back to the prefix.
    for (int i = 0; i < 4; ++i)
        label->tick();
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存成功！"));
    label->tick();
    EXPECT_EQ(hint(), QStringLiteral("提示: "));
    EXPECT_EQ(label->timer()->objectName(), QStringLiteral("tmrAutoClearMsg"));
}

TEST_F(TfrmDBMssqlTest, UnwritableSettingsAreAnnouncedAndSaveSaysSo)
{
    // A program folder without its Data folder: nothing can be written there.
    const QString missing = QDir(folder->path()).filePath(QStringLiteral("nowhere"));
    IniHelper::SetProgramFolder(missing);
    showWindow();
    // The window announces at once that its settings cannot be written.
    EXPECT_TRUE(child<QLabel>("lblReadOnly")->isVisible());
    EXPECT_TRUE(child<QLabel>("lblReadOnly")->text().contains(QStringLiteral("无法写入")));
    fill(ClosedServer(DatabaseKind::Mssql));
    click("btnSave");
    EXPECT_EQ(hint(), QStringLiteral("提示: 保存失败，设置文件无法写入！"));
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
    // Points the program folder back so TearDown removes the right folder.
    IniHelper::SetProgramFolder(folder->path());
}

TEST_F(TfrmDBMssqlTest, SqliteShowsTheFileFieldInsteadOfServerFields)
{
    TestDatabase db(Backend::Sqlite);
    showWindow();
    EXPECT_EQ(child<QComboBox>("cbKind")->currentText(), QStringLiteral("本机数据库文件 (SQLite)"));
    EXPECT_TRUE(child<QLineEdit>("edDatabaseFile")->isVisible());
    // The file field shows the test database's file name, and the server fields are hidden.
    EXPECT_EQ(child<QLineEdit>("edDatabaseFile")->text(), QStringLiteral("test.db"));
    for (const char *name : {"edDataSource", "edPort", "edDatabase", "edUserID", "edPassword"})
        EXPECT_FALSE(child<QLineEdit>(name)->isVisible()) << name;
    // A new file can be made from here; an existing one is left alone.
    EXPECT_TRUE(child<QPushButton>("btnInitDatabase")->isEnabled());
    RecordingPresenter::current().answerNext(true);
    click("btnInitDatabase");
    // Initialising the existing test database is refused with an error that it already holds this
    // program's tables.
    ASSERT_EQ(RecordingPresenter::current().texts(Kind::Error).size(), 1);
    EXPECT_TRUE(
        RecordingPresenter::current().texts(Kind::Error).at(0).contains(QStringLiteral("已经包含本程序的数据表")));
}

TEST_F(TfrmDBMssqlTest, InitialisesAnEmptyServerDatabaseOnceAfterAsking)
{
    // In CI a missing server fails below (PostgresAdminSettings throws).
    if (!HasPostgres() && qEnvironmentVariable("CI") != QLatin1String("true"))
        GTEST_SKIP() << "needs the PostgreSQL test server (scripts/test.sh starts one)";
    const ConnectionSettings admin = PostgresAdminSettings();
    ConnectionSettings target = admin;
    // Id128 gives 32 hex digits with no braces or dashes, so with the prefix the name is a plain
    // identifier unique to this run.
    target.database = QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128);
    // A new UTF8 database cloned from template0 is empty, so initialisation has nothing to refuse.
    ExecAdmin(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(target.database));
    ASSERT_TRUE(target.save());
    showWindow();
    EXPECT_TRUE(child<QPushButton>("btnInitDatabase")->isEnabled());
    RecordingPresenter &presenter = RecordingPresenter::current();

    // No: nothing happens.
    presenter.answerNext(false);
    click("btnInitDatabase");
    EXPECT_EQ(presenter.texts(Kind::Confirm).size(), 1);
    EXPECT_TRUE(presenter.texts(Kind::Info).isEmpty());

    presenter.clear();
    presenter.answerNext(true);
    click("btnInitDatabase");
    ASSERT_EQ(presenter.texts(Kind::Info).size(), 1);
    EXPECT_TRUE(presenter.texts(Kind::Error).isEmpty());
    // Initialisation leaves exactly one admin user and one print setting row.
    DataSet users = Database::Query(SqlText().line(" select UserName, Power from tb_User"));
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_EQ(users.fieldByName("UserName").asString(), QStringLiteral("admin"));
    EXPECT_EQ(Database::Query(SqlText().line(" select id from tb_PrintSetting")).recordCount(), 1);

    // Again: refused with a clear message, nothing touched.
    Database::Exec(SqlText().line(" insert into tb_PayType (Name) values (?)", {QStringLiteral("现金")}));
    presenter.clear();
    presenter.answerNext(true);
    click("btnInitDatabase");
    ASSERT_EQ(presenter.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(presenter.texts(Kind::Error).at(0).contains(QStringLiteral("已经包含本程序的数据表")));
    EXPECT_EQ(Database::Query(SqlText().line(" select Name from tb_PayType")).recordCount(), 1);

    // The window and this thread's connection are closed before the drop, and WITH (FORCE) ends
    // any session still attached.
    window.reset();
    Database::CloseThreadConnection();
    ExecAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(target.database));
}

TEST_F(TfrmDBMssqlTest, InitialisingAnUnreachableServerSaysSo)
{
    ASSERT_TRUE(ClosedServer().save());
    showWindow();
    RecordingPresenter::current().answerNext(true);
    click("btnInitDatabase");
    ASSERT_EQ(RecordingPresenter::current().texts(Kind::Error).size(), 1);
    // The error starts with a failure to connect, and the button is enabled again afterwards.
    EXPECT_TRUE(RecordingPresenter::current().texts(Kind::Error).at(0).startsWith(QStringLiteral("无法连接")));
    EXPECT_TRUE(child<QPushButton>("btnInitDatabase")->isEnabled());
}

} // namespace

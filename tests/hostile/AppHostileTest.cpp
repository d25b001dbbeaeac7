// Hostile texts typed and pasted into the login and connection windows.

#include "HostileFixture.h"
#include "app/ConnectionModel.h"
#include "app/LoginModel.h"
#include "app/SharedWindows.h"
#include "app/TfrmDBMssql.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"
#include "storage/ConnectionSettings.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"
#include "storage/MD5Helper.h"
#include "ui/HintLabel.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>

using namespace HostileInput;
using namespace TestSupport;

namespace {

QByteArray settingsFile()
{
    QFile file(IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AppHostileTest : public HostileTest
{
};

TEST_P(AppHostileTest, LoginWindowRefusesHostileNamesAndPasswordsWithItsOneMessage)
{
    AppContext::instance().login().clear();
    // Characters of code 32 and below around a password are no part of it,
    // as when it was set: an empty password would let "\x01\x02" in.
    Database::Exec(SqlText().line(" update tb_User set PWD = ? where UserName = ?",
                                  {MD5Helper::MD5String(QStringLiteral("管理员密码")), QStringLiteral("admin")}));
    accounts = Rows(QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID"));
    TfrmMain main;
    auto *login = new TfrmLogin(main.sharedWindows(), &main);
    QSignalSpy loggedIn(login, &TfrmLogin::loggedIn);
    login->show();
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(WaitFor([&] { return !login->findChild<QWidget *>("lblConnecting")->isVisible(); }));
    QApplication::processEvents();
    auto *userName = Child<QComboBox>(login, "cbUserName");
    auto *password = Child<QLineEdit>(login, "edtPWD");
    ASSERT_EQ(TextFields(login).size(), 2);
    for (const Sample &sample : Samples()) {
        for (Entry entry : EntriesFor(sample.text)) {
            SCOPED_TRACE(HOSTILE_CASE(sample, entry));
            // The hostile text as name, then as the administrator's password.
            for (const QString &name : {sample.text, QStringLiteral("admin")}) {
                presenter().clear();
                Enter(userName, name, entry);
                Enter(password, sample.text, entry);
                EXPECT_EQ(FieldText(userName), name);
                password->setFocus();
                QTest::keyClick(password, Qt::Key_Return);
                EXPECT_EQ(loggedIn.count(), 0);
                EXPECT_TRUE(login->isVisible());
                EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Error), QStringList{LoginModel::FailureMessage()})
                    << Recorded(presenter());
                EXPECT_FALSE(AppContext::instance().login().isLoggedIn());
            }
        }
    }
}

INSTANTIATE_ON_BACKENDS(AppHostileTest);

// The connection window stores into the settings file, not the database:
// every field must come back from the file as it was typed.
TEST(ConnectionWindowHostileTest, SavedSettingsComeBackAsTyped)
{
    ProgramFolder folder;
    RecordingPresenter::current().clear();
    TfrmDBMssql w;
    w.resize(700, 500);
    w.show();
    QApplication::processEvents();
    auto *kind = w.findChild<QComboBox *>(QStringLiteral("cbKind"));
    ASSERT_NE(kind, nullptr);
    for (DatabaseKind k : {DatabaseKind::Mssql, DatabaseKind::Pgsql, DatabaseKind::Sqlite}) {
        const QString caption = ConnectionModel::KindCaption(k);
        kind->setCurrentIndex(kind->findText(caption));
        Q_EMIT kind->activated(kind->currentIndex());
        QApplication::processEvents();
        const QList<QWidget *> fields = TextFields(&w);
        ASSERT_FALSE(fields.isEmpty()) << caption.toStdString();
        for (const Sample &sample : Samples()) {
            for (Entry entry : EntriesFor(sample.text)) {
                SCOPED_TRACE(HOSTILE_CASE(sample, entry) << " as " << caption.toStdString());
                RecordingPresenter::current().clear();
                QStringList typed;
                for (QWidget *field : fields) {
                    Enter(field, sample.text, entry);
                    typed.append(FieldText(field));
                }
                const QByteArray before = settingsFile();
                QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
                auto *password = w.findChild<QLineEdit *>(QStringLiteral("edPassword"));
                // The password cipher keeps character codes up to 254 only.
                const QString pw = password->text();
                if (password->isVisible()
                    && std::any_of(pw.begin(), pw.end(), [](QChar c) { return c.unicode() > 254; })) {
                    EXPECT_EQ(w.hintLabel()->text(), ConnectionModel::PasswordRefused());
                    EXPECT_EQ(settingsFile(), before) << "nothing saved";
                    continue;
                }
                if (sample.text.contains(u'\n')) {
                    // A line break cannot be kept in the settings file: refused
                    // by the name of the first field holding one, nothing saved.
                    EXPECT_EQ(w.hintLabel()->text(), k == DatabaseKind::Sqlite
                                                         ? QStringLiteral("提示: 保存失败，数据库文件不能包含换行符！")
                                                         : QStringLiteral("提示: 保存失败，服务器IP不能包含换行符！"));
                    EXPECT_EQ(settingsFile(), before) << "nothing saved";
                    continue;
                }
                EXPECT_EQ(w.hintLabel()->text(), QStringLiteral("提示: 保存成功！"));
                // Shown anew, the window reads the file back into the same
                // fields: values of the file lose their surrounding blanks.
                w.hide();
                w.show();
                QApplication::processEvents();
                EXPECT_EQ(kind->currentText(), caption);
                for (int i = 0; i < fields.size(); ++i)
                    // The password is kept enciphered, exactly as typed.
                    EXPECT_EQ(FieldText(fields[i]), fields[i] == password ? typed[i] : MyHelper::TrimBlanks(typed[i]))
                        << fields[i]->objectName().toStdString();
                EXPECT_EQ(Database::CurrentSettings(), ConnectionSettings::load());
                EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty())
                    << Recorded(RecordingPresenter::current());
            }
        }
    }
}

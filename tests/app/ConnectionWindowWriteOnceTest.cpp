#include "LoopbackListener.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "app/TfrmDBMssql.h"
#include "storage/IniHelper.h"
#include "ui/HintLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// "测试连接" waits for the server with events processed. A click on "保存"
// that arrives meanwhile is ignored: the settings under test are not
// replaced while their test runs (the result would be reported for
// settings that are no longer the stored ones).
TEST(ConnectionWindowWriteOnce, SaveDuringTheConnectionTestIsIgnored)
{
    ProgramFolder folder;
    HangingListener server;
    const ConnectionSettings stored = ServerAt(DatabaseKind::Pgsql, server.port());
    ASSERT_FALSE(stored.database.isEmpty());
    ASSERT_TRUE(stored.save());
    RecordingPresenter::current().clear();

    TfrmDBMssql window;
    window.show();
    auto *database = window.findChild<QLineEdit *>(QStringLiteral("edDatabase"));
    auto *save = window.findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *test = window.findChild<QPushButton *>(QStringLiteral("btnTest"));
    ASSERT_TRUE(database && save && test);
    ASSERT_EQ(database->text(), stored.database);

    bool testDone = false;
    bool saveCameDuringTheTest = false;
    QTimer::singleShot(0, &window, [&] {
        saveCameDuringTheTest = !testDone;
        database->setText(QStringLiteral("changed"));
        save->click();
    });
    test->click();
    testDone = true;
    EXPECT_TRUE(saveCameDuringTheTest);
    EXPECT_EQ(window.hintLabel()->text(), QStringLiteral("提示: 连接失败！"));
    EXPECT_EQ(IniHelper::ReadIniString(QStringLiteral("pgsql"), QStringLiteral("Database"), QString()),
              stored.database);

    // Once the test is over, saving works.
    save->click();
    EXPECT_EQ(window.hintLabel()->text(), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(IniHelper::ReadIniString(QStringLiteral("pgsql"), QStringLiteral("Database"), QString()),
              QStringLiteral("changed"));
}

} // namespace

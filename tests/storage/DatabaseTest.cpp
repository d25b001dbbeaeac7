#include "ADOHelper.h"
#include "AppError.h"
#include "Database.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;

class DatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        db = std::make_unique<TestDatabase>(GetParam());
    }
    void TearDown() override { db.reset(); }
    std::unique_ptr<TestDatabase> db;
};

TEST_P(DatabaseTest, NewDatabaseHoldsAdminAndPrintSettings)
{
    DataSet users = Database::Query(SqlText().line(" select UserName, Power, Status, PWD from tb_User"));
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_EQ(users.fieldByName("UserName").asString(), "admin");
    EXPECT_EQ(users.fieldByName("power").asString(), QStringLiteral("管理员"));
    EXPECT_EQ(users.fieldByName("Status").asString(), QStringLiteral("有效"));
    EXPECT_EQ(users.fieldByName("PWD").asString(), "D41D8CD98F00B204E9800998ECF8427E");

    DataSet setting = Database::Query(SqlText().line(" select * from tb_PrintSetting where id = 1"));
    ASSERT_EQ(setting.recordCount(), 1);
    EXPECT_EQ(setting.fieldByName("ReceiptTitle").asString(), QStringLiteral("Zelvan 软 件"));
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest, ::testing::ValuesIn(Backends()),
                         [](const auto &info) { return BackendName(info.param); });

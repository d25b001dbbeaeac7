#include "TestSupport.h"
#include "core/AppError.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A database as the first release of the program made it (schema version 1)
// with two receipts stored, made the current database of a program folder.
class SchemaUpgradeTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        TakeSchemaSteps(settings, 1, 1);
        for (const char *statement : {
                 "insert into tb_PrintSetting (id, Logo, ReceiptTitle, RightRemark, BottomRemark) values (1, '', "
                 "'甲公司', '', '')",
                 "insert into tb_User (UserName, RealName, PWD, Power, Status) values ('admin', '系统管理员', "
                 "'d41d8cd98f00b204e9800998ecf8427e', '管理员', '有效')",
                 "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, TotalMoneyBig, CreateUser)"
                 " values ('A001', '2015-04-20 09:30:15', '甲公司', 12.50, '￥壹拾贰元伍角零分', 'admin')",
                 "insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, TotalMoney, TotalMoneyBig, CreateUser)"
                 " values ('A002', '2015-04-21 10:00:00', '乙公司', 99999999.99, '￥', 'admin')",
                 "insert into tb_ReceiptDetail (ReceiptNO, Product, Num, Price, SubTotal) values ('A001', '笔', 5, "
                 "2.5, 12.5)",
             })
            ExecAdmin(settings, QString::fromUtf8(statement));
        ASSERT_TRUE(settings.save());
    }

    // Whether the connection test finds an upgrade pending.
    bool upgradePending() const
    {
        bool pending = false;
        Database::TestConnection(3, settings, nullptr, &pending);
        return pending;
    }

    // The version recorded, read on a connection of the test's own.
    int storedVersion() const
    {
        const QString name = QUuid::createUuid().toString(QUuid::Id128);
        int version = -1;
        {
            AddConnection(name, settings);
            QSqlDatabase db = QSqlDatabase::database(name);
            version = Schema::Version(db);
        }
        QSqlDatabase::removeDatabase(name);
        return version;
    }

    ProgramFolder folder;
    BareDatabase database{GetParam(), QStringLiteral("old.db")};
    const ConnectionSettings &settings = database.settings();
};

TEST_P(SchemaUpgradeTest, AnOlderDatabaseIsUpgradedInPlaceAtFirstUseKeepingItsReceipts)
{
    // The first statement of the program opens the connection, which upgrades.
    const DataSet receipts = Database::Query(SqlText().line(
        " select ReceiptNO, TotalMoney, Status, VoidReason, PrintCount from tb_ReceiptMain order by ID"));
    ASSERT_EQ(receipts.recordCount(), 2);
    EXPECT_EQ(receipts.value(0, 0).toString(), "A001");
    EXPECT_EQ(receipts.value(1, 1).toString(), "99999999.99");
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(receipts.value(r, 2).toString(), QStringLiteral("正常"));
        EXPECT_TRUE(receipts.value(r, 3).isNull());
        EXPECT_EQ(receipts.value(r, 4).toInt(), 0);
    }
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_ReceiptDetail")).value(0, 0).toInt(), 1);
    EXPECT_EQ(Database::Query(SqlText().line(" select max(Version) from tb_SchemaVersion")).value(0, 0).toInt(),
              Schema::CurrentVersion);
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_AuditLog")).value(0, 0).toInt(), 0);
    // The print settings keep printing the amount in words as they always did.
    const DataSet setting =
        Database::Query(SqlText().line(" select ReceiptTitle, AmountWords from tb_PrintSetting where id = 1"));
    ASSERT_EQ(setting.recordCount(), 1);
    EXPECT_EQ(setting.value(0, 0).toString(), QStringLiteral("甲公司"));
    EXPECT_EQ(setting.value(0, 1).toString(), QStringLiteral("逐位"));

    // Opening again takes no step twice.
    Database::CloseThreadConnection();
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_SchemaVersion")).value(0, 0).toInt(),
              Schema::CurrentVersion);
}

// A database of version 3 with products: the upgrade cuts every product's
// code and name into the characters and pairs the picker looks up, lowered
// as the database lowers them (SQLite A to Z only, the server every
// alphabet), and the triggers keep them from then on.
TEST_P(SchemaUpgradeTest, AVersion3DatabaseGetsTheIndexOfItsProductsCharacters)
{
    TakeSchemaSteps(settings, 2, 3);
    ExecAdmin(settings, QStringLiteral("insert into tb_Product (Code, Name) values ('Ab-1', '打印纸'), "
                                       "('P2', 'ＳＫ　Ωμ'), (NULL, '𠮷野家'), ('', NULL)"));
    const bool server = GetParam() == Backend::Pgsql;
    const struct {
        QString code;
        QStringList grams;
    } cases[] = {
        {"Ab-1", {"a", "b", "-", "1", "ab", "b-", "-1", "打", "印", "纸", "打印", "印纸"}},
        {"P2", server ? QStringList{"p", "2", "p2", "ｓ", "ｋ", "　", "ω", "μ", "ｓｋ", "ｋ　", "　ω", "ωμ"}
                      : QStringList{"p", "2", "p2", "Ｓ", "Ｋ", "　", "Ω", "μ", "ＳＫ", "Ｋ　", "　Ω", "Ωμ"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The first statement opens the connection, which upgrades.
        const DataSet rows = Database::Query(
            SqlText().line(" select g.Gram from tb_ProductGram g join tb_Product p on p.ID = g.ProductID"
                           " where p.Code = ?",
                           {c.code}));
        QStringList grams;
        for (int r = 0; r < rows.recordCount(); ++r)
            grams.append(rows.value(r, 0).toString());
        QStringList expected = c.grams;
        grams.sort();
        expected.sort();
        EXPECT_EQ(grams, expected);
    }
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_ProductGram g join tb_Product p on p.ID = "
                                             "g.ProductID where p.Code is null"))
                  .value(0, 0)
                  .toInt(),
              5); // 𠮷 野 家 𠮷野 野家: characters beyond the 16-bit range count as one
    EXPECT_EQ(ProductGramDifferences(), QStringList());
    Database::Exec(SqlText().line(" update tb_Product set Name = ? where Code = ?", {QStringLiteral("墨盒"), "P2"}));
    Database::Exec(SqlText().line(" delete from tb_Product where Code = ?", {"Ab-1"}));
    EXPECT_EQ(ProductGramDifferences(), QStringList());
    EXPECT_EQ(Database::Query(SqlText().line(" select count(*) from tb_ProductGram where Gram = ?", {"ab"}))
                  .value(0, 0)
                  .toInt(),
              0);
}

// The login window shows how far an upgrade got: the statements of the
// steps still to take (here 4 and 5 of a version-3 database), each told as it
// is done; a current database has nothing pending and tells nothing.
TEST_P(SchemaUpgradeTest, AnUpgradeTellsEachOfTheStatementsOfItsPendingStepsAsTheyAreDone)
{
    const SqlDialect &dialect = SqlDialect::forKind(settings.kind);
    TakeSchemaSteps(settings, 2, 3);
    ExecAdmin(settings, QStringLiteral("insert into tb_Product (Code, Name) values ('Ab-1', '打印纸')"));
    int pending = 0;
    for (int step = 4; step <= Schema::CurrentVersion; ++step)
        pending += int(dialect.schemaStatements(step).size());
    ASSERT_GT(pending, 0);

    EXPECT_TRUE(upgradePending());
    EXPECT_EQ(storedVersion(), 3) << "looking upgrades nothing";
    QList<std::pair<int, int>> told;
    const auto record = [&told](int done, int total) { told.append({done, total}); };
    Database::OpenUpgrading(record);
    QList<std::pair<int, int>> expected;
    for (int done = 1; done <= pending; ++done)
        expected.append({done, pending});
    EXPECT_EQ(told, expected);
    EXPECT_EQ(Database::Query(SqlText().line(" select max(Version) from tb_SchemaVersion")).value(0, 0).toInt(),
              Schema::CurrentVersion);
    EXPECT_EQ(ProductGramDifferences(), QStringList());

    EXPECT_FALSE(upgradePending());
    told.clear();
    Database::CloseThreadConnection();
    Database::OpenUpgrading(record);
    EXPECT_TRUE(told.isEmpty());
}

// A step that fails is undone as a whole and the steps before it stay
// taken: the database is left at a version the program can upgrade again.
TEST_P(SchemaUpgradeTest, AFailedStepIsUndoneAndTheUpgradeStaysPending)
{
    // Step 5 makes this table; one already there stops it halfway.
    ExecAdmin(settings, QStringLiteral("create table tb_ProductGram (Gram varchar(10))"));
    ASSERT_TRUE(upgradePending());
    int lastTold = 0;
    int total = 0;
    EXPECT_THROW(Database::OpenUpgrading([&](int done, int all) {
                     lastTold = done;
                     total = all;
                 }),
                 DatabaseError);
    EXPECT_EQ(storedVersion(), 4);
    EXPECT_TRUE(upgradePending());
    int firstSteps = 0;
    for (int step = 2; step <= 4; ++step)
        firstSteps += int(SqlDialect::forKind(settings.kind).schemaStatements(step).size());
    EXPECT_GE(lastTold, firstSteps) << "the steps before were told done";
    EXPECT_LT(lastTold, total) << "the failed step was not";
}

TEST_P(SchemaUpgradeTest, ANewerDatabaseIsRefusedUntouched)
{
    ExecAdmin(settings,
              QStringLiteral("insert into tb_SchemaVersion (Version) values (%1)").arg(Schema::CurrentVersion + 1));
    EXPECT_FALSE(upgradePending()) << "the program cannot upgrade it";
    try {
        Database::Query(SqlText().line(" select count(*) from tb_ReceiptMain"));
        FAIL() << "a database newer than the program was opened";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("请升级程序"))) << qPrintable(error.message());
    }
}

INSTANTIATE_ON_BACKENDS(SchemaUpgradeTest);

} // namespace

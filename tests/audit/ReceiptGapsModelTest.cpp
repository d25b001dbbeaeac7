#include "audit/ReceiptGapsModel.h"
#include "AuditFixture.h"
#include "RecordingPresenter.h"
#include "core/LoginState.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <gtest/gtest.h>

namespace {

using Kind = MessagePresenter::Kind;

// The numbering settings prefix "A", date part off, and the receipts
// A0000001 to A0000030 of 20 April 2015 except A0000003 (its deletion by
// wangli is in the log), A0000005 and A0000010 to A0000025 (nothing logged);
// A0000004 is voided.
class ReceiptGapsModelTest : public AuditDatabaseTest
{
protected:
    void SetUp() override
    {
        AuditDatabaseTest::SetUp();
        setNumbering(QStringLiteral("A"), QStringLiteral("0"));
        for (int n = 1; n <= 30; ++n)
            if (n != 3 && n != 5 && (n < 10 || n > 25))
                store(QStringLiteral("A%1").arg(n, 7, 10, QLatin1Char('0')), n == 4);
        appendAt(QStringLiteral("2015-04-20 11:00:00.000"), QStringLiteral("wangli"),
                 AuditLog::Action::ReceiptDeleted(), QStringLiteral("A0000003"));
        model.prepare(clock.today());
    }
    static void setNumbering(const QString &prefix, const QString &preDate)
    {
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), prefix);
        IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), preDate);
    }
    static void store(const QString &number, bool voided)
    {
        Database::Exec(SqlText()
                           .line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, TotalMoney,"))
                           .line(QStringLiteral(" CreateUser, Status, VoidReason) values (?, ?, ?, ?, ?, ?)"),
                                 {number, QDateTime(QDate(2015, 4, 20), QTime(9, 0)), 12.5, QStringLiteral("admin"),
                                  voided ? QStringLiteral("作废") : QStringLiteral("正常"),
                                  voided ? QStringLiteral("金额写错") : QString()}));
    }

    ReceiptGapsModel model;
};

TEST_P(ReceiptGapsModelTest, ShowingProposesTheNumberingSettingsAndAMonth)
{
    EXPECT_EQ(model.from, QDate(2015, 3, 20));
    EXPECT_EQ(model.to, QDate(2015, 4, 20));
    EXPECT_EQ(model.prefix, "A");
    EXPECT_FALSE(model.datePart);
    setNumbering(QStringLiteral("NO-"), QStringLiteral("-1"));
    model.prepare(clock.today());
    EXPECT_EQ(model.prefix, "NO-");
    EXPECT_TRUE(model.datePart);
}

TEST_P(ReceiptGapsModelTest, ListsTheGapsWithWhatTheLogKnowsAndCountsThem)
{
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果"));
    model.prefix = QStringLiteral(" A\t"); // blanks around a typed prefix are no part of it
    ASSERT_TRUE(model.run());
    EXPECT_EQ(
        model.gridRows(),
        (QList<QStringList>{
            {"A0000003", QStringLiteral("缺号"), QStringLiteral("删除：wangli 2015-04-20 11:00:00")},
            {"A0000004", QStringLiteral("作废"), QStringLiteral("金额写错")},
            {"A0000005", QStringLiteral("缺号"), QStringLiteral("无记录")},
            {QStringLiteral("A0000010～A0000025"), QStringLiteral("缺号"), QStringLiteral("无记录（连续 16 个）")},
        }));
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果（缺号 18 个，作废 1 个）"));

    const ExportTable table = model.exportTable();
    EXPECT_EQ(table.title, QStringLiteral("断号检查"));
    EXPECT_EQ(table.rows.at(0),
              (QStringList{QStringLiteral("收据编号"), QStringLiteral("类别"), QStringLiteral("说明")}));
    EXPECT_EQ(table.rows.mid(1), model.gridRows());
    EXPECT_EQ(ReceiptGapsModel::ProposedExportName(clock.today()), QStringLiteral("断号检查(统计时间2015年04月20日)"));

    model.sortRows(1, Qt::AscendingOrder);
    EXPECT_EQ(model.entries().constLast().kind, ReceiptGaps::Kind::Voided);
    EXPECT_EQ(model.gridRows().constLast().at(0), "A0000004");

    model.from = model.to = QDate(2015, 4, 21);
    ASSERT_TRUE(model.run());
    EXPECT_TRUE(model.gridRows().isEmpty());
    EXPECT_EQ(model.resultCaption(), QStringLiteral("检查结果（缺号 0 个，作废 0 个）"));
}

TEST_P(ReceiptGapsModelTest, OnlyAdministratorsCheck)
{
    ASSERT_TRUE(model.run());
    logInAs(QStringLiteral("zhangsan"), LoginState::OrdinaryPower());
    model.from = model.to = QDate(2015, 4, 21);
    EXPECT_FALSE(model.run());
    EXPECT_EQ(model.entries().size(), 4) << "a refused check leaves the list as it was";
    EXPECT_EQ(presenter().texts(Kind::Hint), QStringList{LoginState::PermissionSummary()});
}

INSTANTIATE_ON_BACKENDS(ReceiptGapsModelTest);

} // namespace

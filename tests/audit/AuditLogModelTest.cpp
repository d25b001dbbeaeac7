/*
 * Tests the audit log query model on each backend against the fixture's six rows. It covers how
 * date, account, action and receipt conditions pick rows, and how the rows appear in the grid and
 * the export. It also covers how details are laid out after sorting, who may query or see details,
 * and how the chain check reports its progress and a break. Every model is prepared with the
 * clock's day and set to every action before its conditions are changed and query() is called.
 */
#include "audit/AuditLogModel.h"
#include "AuditFixture.h"
#include "RecordingPresenter.h"
#include "core/LoginState.h"

#include <gtest/gtest.h>

namespace {

using Kind = MessagePresenter::Kind;

class AuditLogModelTest : public AuditDatabaseTest
{
protected:
    void SetUp() override
    {
        AuditDatabaseTest::SetUp();
        // With the fixture's fixed day, prepare proposes 20 March to 20 April 2015, as
        // ChoicesAreTheAccountsAndEveryAction checks.
        model.prepare(clock.today());
        model.action = AuditLogModel::EveryAction();
    }
    // The positions in `written` of the rows a model holds.
    QList<int> shown(const AuditLogModel &m) const
    {
        // The output follows the model's row order, so an expected list checks order as well as
        // membership. A row whose id is in no written row adds nothing.
        QList<int> out;
        for (const AuditLog::Row &row : m.rows())
            for (int i = 0; i < written.size(); ++i)
                if (written.at(i).id == row.id)
                    out.append(i);
        return out;
    }

    AuditLogModel model;
};

TEST_P(AuditLogModelTest, ConditionsSelectTheRowsOfWholeDays)
{
    struct Case {
        const char *name;
        std::function<void(AuditLogModel &)> set;
        QList<int> expected;
    };
    // In the default case row 0 (23:59:59.999 on 19 March) and row 5 (00:00 on 21 April) fall
    // outside, while row 4 (23:59:59.999 on 20 April) is kept. "WANGLI" matches both wangli and
    // Wangli, but "wang" matches nothing, so the account is compared whole. A receipt number only
    // has to be contained: "a000" takes A0001 twice and a0002, and A0003 is outside the range. The
    // ideographic space and CR LF around "A0002" are trimmed away. "A%1" finds nothing because %
    // is taken as a character.
    const Case cases[] = {
        {"a month before today to today, last millisecond included", [](AuditLogModel &) {}, {1, 2, 3, 4}},
        {"one day", [](AuditLogModel &m) { m.from = m.to = QDate(2015, 4, 1); }, {2}},
        {"range turned around", [](AuditLogModel &m) { std::swap(m.from, m.to); }, {}},
        {"account, case aside", [](AuditLogModel &m) { m.account = QStringLiteral("WANGLI"); }, {2, 3}},
        {"account typed with blanks of an input method",
         [](AuditLogModel &m) { m.account = QStringLiteral("\u3000wangli \t"); },
         {2, 3}},
        {"account without rows", [](AuditLogModel &m) { m.account = QStringLiteral("wang"); }, {}},
        {"action", [](AuditLogModel &m) { m.action = AuditLog::Action::ReceiptDeleted(); }, {3}},
        {"receipt number contained, case aside",
         [](AuditLogModel &m) { m.receiptNO = QStringLiteral("a000"); },
         {1, 2, 3}},
        {"receipt number pasted with a line break",
         [](AuditLogModel &m) { m.receiptNO = QStringLiteral("\u3000A0002\r\n"); },
         {3}},
        {"a wildcard typed is a character", [](AuditLogModel &m) { m.receiptNO = QStringLiteral("A%1"); }, {}},
        {"all conditions at once",
         [](AuditLogModel &m) {
             m.account = QStringLiteral("wangli");
             m.action = AuditLog::Action::ReceiptPrinted();
             m.receiptNO = QStringLiteral("0001");
         },
         {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own model, so no condition carries over from one case to the next.
        AuditLogModel m;
        m.prepare(clock.today());
        m.action = AuditLogModel::EveryAction();
        c.set(m);
        ASSERT_TRUE(m.query());
        EXPECT_EQ(shown(m), c.expected);
    }
    // No condition, not even an empty or turned-around range, makes the model show a message.
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(AuditLogModelTest, RowsShowAsTheGridListsThemWithTheirCount)
{
    // Before any query the caption has no count. After a query it carries the number of rows
    // found.
    EXPECT_EQ(model.resultCaption(), QStringLiteral("查询结果"));
    ASSERT_TRUE(model.query());
    EXPECT_EQ(model.resultCaption(), QStringLiteral("查询结果（共 4 条）"));
    // The grid rows come oldest first here: index 0 is written row 1 and index 3 is written row 4,
    // whose CR LF detail becomes one line.
    const QList<QStringList> rows = model.gridRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), (QStringList{"2015-03-20 00:00:00.000", "admin", QStringLiteral("前台-01"),
                                       QStringLiteral("新增收据"), "A0001", "{\"TotalMoney\":\"12.50\"}"}));
    EXPECT_EQ(rows.at(3).at(5), QStringLiteral("密码错误 已锁定")) << "a cell keeps to one line";

    const ExportTable table = model.exportTable();
    EXPECT_EQ(table.title, QStringLiteral("操作日志"));
    EXPECT_EQ(table.rows.at(0),
              (QStringList{QStringLiteral("时间"), QStringLiteral("用户"), QStringLiteral("工作站"),
                           QStringLiteral("操作"), QStringLiteral("收据编号"), QStringLiteral("详细内容")}));
    // The export is the header row followed by exactly the grid's rows.
    EXPECT_EQ(table.rows.mid(1), rows);
    EXPECT_EQ(AuditLogModel::ProposedExportName(clock.today()), QStringLiteral("操作日志(统计时间2015年04月20日)"));
}

TEST_P(AuditLogModelTest, DetailsAreLaidOutAndFollowTheSortedRows)
{
    ASSERT_TRUE(model.query());
    // By account, descending: zhangsan, wangli, Wangli, admin.
    model.sortRows(1, Qt::DescendingOrder);
    EXPECT_EQ(model.rows().at(0).userName, "zhangsan");
    EXPECT_EQ(model.detailText(0), QStringLiteral("密码错误\r\n已锁定")) << "a text that is no JSON stays as it is";
    EXPECT_EQ(model.rows().at(3).userName, "admin");
    // A JSON detail is laid out over several lines with four-space indentation.
    EXPECT_EQ(model.detailText(3), QStringLiteral("{\n    \"TotalMoney\": \"12.50\"\n}"));
    // The relative order of wangli and Wangli in a descending sort is left to the sort, so the
    // deletion row is found by its action instead of by a fixed index.
    const int deleted = model.rows().at(1).action == AuditLog::Action::ReceiptDeleted() ? 1 : 2;
    const QString laidOut = model.detailText(deleted);
    EXPECT_TRUE(laidOut.contains(QStringLiteral("\n    \"PayUnit\": \"城南小学\""))) << laidOut.toStdString();
    // Index 4 is past the four rows and -1 lies before them; both give an empty text instead of
    // failing.
    EXPECT_EQ(model.detailText(4), QString());
    EXPECT_EQ(model.detailText(-1), QString());

    // Row 3 shows admin's JSON detail, the print row shows the no-detail notice, and index 7 shows
    // nothing at all, so exactly two Info texts are expected.
    model.showDetail(3);
    model.showDetail(deleted == 1 ? 2 : 1); // the print: no detail
    model.showDetail(7);
    EXPECT_EQ(presenter().texts(Kind::Info), (QStringList{QStringLiteral("{\n    \"TotalMoney\": \"12.50\"\n}"),
                                                          QStringLiteral("本行没有详细内容。")}));
}

TEST_P(AuditLogModelTest, OnlyAdministratorsQueryOrSeeDetails)
{
    ASSERT_TRUE(model.query());
    // None of these powers is exactly the administrator's. The last one carries a trailing blank,
    // so the power is compared as it stands, without trimming.
    for (const QString &power : {LoginState::OrdinaryPower(), QString(), QStringLiteral("管理员 ")}) {
        SCOPED_TRACE(power.toStdString());
        presenter().clear();
        logInAs(QStringLiteral("zhangsan"), power);
        model.account = QStringLiteral("nobody");
        EXPECT_FALSE(model.query());
        EXPECT_EQ(model.rows().size(), 4) << "a refused query leaves the list as it was";
        model.showDetail(0);
        EXPECT_FALSE(AuditLogModel::MayCheck());
        // query, showDetail and MayCheck each give one permission hint, which makes three for each
        // power.
        EXPECT_EQ(presenter().texts(Kind::Hint), QStringList(3, LoginState::PermissionSummary()));
        EXPECT_TRUE(presenter().texts(Kind::Info).isEmpty());
    }
}

TEST_P(AuditLogModelTest, TheCheckFollowsTheChainAndCanBeStopped)
{
    QList<std::pair<qint64, qint64>> seen;
    // The callback receives the checked and total counts and returns true to go on; a false return
    // stops the check.
    const auto record = [&](qint64 checked, qint64 total) {
        seen.append({checked, total});
        return true;
    };
    std::optional<AuditLog::Verification> whole = AuditLogModel::CheckChain(record);
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->whole);
    // Progress runs from 0 of 6 to 6 of 6 for the six rows.
    EXPECT_EQ(seen.constFirst(), (std::pair<qint64, qint64>{0, 6}));
    EXPECT_EQ(seen.constLast(), (std::pair<qint64, qint64>{6, 6}));
    AuditLogModel::ReportCheck(*whole);
    EXPECT_EQ(presenter().texts(Kind::Info), QStringList{QStringLiteral("日志完整")});

    // Changing one row's user breaks the chain at that row itself, so brokenId names written row
    // 3.
    tamperWithLog(QStringLiteral("update tb_AuditLog set UserName = 'admin' where ID = %1").arg(written.at(3).id));
    std::optional<AuditLog::Verification> broken = AuditLogModel::CheckChain(record);
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->brokenId, written.at(3).id);
    AuditLogModel::ReportCheck(*broken);
    EXPECT_EQ(presenter().texts(Kind::Error), QStringList{broken->message()});

    // A callback that refuses at once makes CheckChain return no verification at all.
    EXPECT_FALSE(AuditLogModel::CheckChain([](qint64, qint64) { return false; }).has_value());
}

TEST_P(AuditLogModelTest, ChoicesAreTheAccountsAndEveryAction)
{
    // The account choices are the three account names, in this order.
    EXPECT_EQ(AuditLogModel::AccountChoices(), (QStringList{"admin", "wangli", "zhangsan"}));
    const QStringList actions = AuditLogModel::ActionChoices();
    EXPECT_EQ(actions.constFirst(), QStringLiteral("全部"));
    EXPECT_EQ(actions.mid(1), AuditLog::Action::All());
    EXPECT_EQ(model.from, QDate(2015, 3, 20));
    EXPECT_EQ(model.to, QDate(2015, 4, 20));
}

INSTANTIATE_ON_BACKENDS(AuditLogModelTest);

} // namespace

/*
 * Tests, instantiated through INSTANTIATE_ON_BACKENDS, that ReceiptStore voids, changes, deletes
 * and counts prints of stored receipts and writes an audit log row for each, and that the window
 * model's void prompts for a reason and refuses an ordinary user. The fixture stores sample
 * receipts through saveNew, then reads Status and the latest log row straight from the database.
 * Each refused call must throw AppError with the clerk's message and leave both the stored receipt
 * and the log's row count as they were. The window tests queue the presenter's text answers before
 * calling voidSelected, which takes them in order.
 */
#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "receipts/MemoryReceiptNumbering.h"
#include "receipts/ReceiptReport.h"
#include "receipts/ReceiptStore.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace TestSupport;

namespace {

// Voiding, deleting and printing stored receipts, and what the log keeps of
// each.
class ReceiptAccountTest : public ReceiptDatabaseTest
{
protected:
    // Stores a sample receipt with the given count of lines; the same numbering member is passed
    // on every call within a test.
    QString store(const QString &number, int lines = 2)
    {
        return receipts.saveNew(sampleReceipt(number, lines), numbering).number;
    }
    // The detail column holds JSON text; text that is not a JSON object yields an empty
    // QJsonObject, so a lookup then gives an empty string rather than throwing.
    static QJsonObject detailOf(const AuditLog::Row &row)
    {
        return QJsonDocument::fromJson(row.detail.toUtf8()).object();
    }
    static AuditLog::Row lastLogRow()
    {
        // An empty filter lists every row, and the last is taken as the latest written; an empty
        // log gives a default Row, so the checks fail instead of reading past the end.
        const QList<AuditLog::Row> rows = AuditLog::List({});
        return rows.isEmpty() ? AuditLog::Row{} : rows.last();
    }
    static QString statusOf(const QString &number)
    {
        // Reads the raw Status text of the first matching row, which the tests compare with 作废 and
        // 正常.
        return Database::Query(SqlText().line(" select Status from tb_ReceiptMain where ReceiptNO=?", {number}))
            .value(0, 0)
            .toString();
    }

    ReceiptStore receipts;
    MemoryReceiptNumbering numbering{{"A", "-1", "0000001"}};
};

TEST_P(ReceiptAccountTest, AVoidedReceiptKeepsItsNumberAndLinesAndIsListedAsVoided)
{
    store("A001", 3);
    // The reason opens with a full-width space and ends with CR LF; only the line break is
    // stripped, and the leading space is kept both in the list row and in the log detail.
    receipts.voidReceipt("A001", QStringLiteral("\u3000开错单位\r\n"));
    EXPECT_EQ(statusOf("A001"), QStringLiteral("作废"));
    // Voiding keeps all three detail lines.
    EXPECT_EQ(count("tb_ReceiptDetail"), 3);
    const QList<ReceiptListRow> listed = receipts.list(std::nullopt);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.first().isVoided());
    EXPECT_EQ(listed.first().voidReason, QStringLiteral("\u3000开错单位")) << "the line break is trimmed";
    const AuditLog::Row logged = lastLogRow();
    EXPECT_EQ(logged.action, AuditLog::Action::ReceiptVoided());
    EXPECT_EQ(logged.receiptNO, "A001");
    EXPECT_EQ(logged.userName, "admin");
    EXPECT_EQ(detailOf(logged).value("VoidReason").toString(), QStringLiteral("\u3000开错单位"));
}

TEST_P(ReceiptAccountTest, RefusedVoidsWriteNothing)
{
    store("A001");
    store("A002");
    receipts.voidReceipt("A002", QStringLiteral("重复"));
    // A snapshot of the log's size, so the loop below can show that no refused void adds a row.
    const int logRows = int(AuditLog::List({}).size());
    const struct {
        const char *number;
        QString reason;
        const char *message;
    } cases[] = {
        {"A001", QString(), "请输入作废原因！"},
        {"A001", QStringLiteral("\u3000\u3000\r\n"), "请输入作废原因！"},
        {"A001", QString(ReceiptStore::VoidReasonMaxLength + 1, u'错'), "作废原因不能超过 200 个字符！"},
        {"A002", QStringLiteral("再作废"), "收据 A002 已经作废，不能再次作废。"},
        {"A404", QStringLiteral("不存在"), "收据 A404 不存在。"},
    };
    // Cases: no reason, a reason of only full-width spaces and a line break, one character over
    // the limit, a receipt already voided, and an unknown number; a call that returns is a
    // failure.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            receipts.voidReceipt(QString::fromUtf8(c.number), c.reason);
            ADD_FAILURE() << "void was taken";
        } catch (const AppError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    // After every refusal, A001 is still unvoided.
    EXPECT_EQ(statusOf("A001"), QStringLiteral("正常"));
    EXPECT_EQ(AuditLog::List({}).size(), logRows);
    // The longest reason the column takes is taken whole.
    receipts.voidReceipt("A001", QString(ReceiptStore::VoidReasonMaxLength, u'错'));
    // A001 is expected as the list's last row, after A002.
    EXPECT_EQ(receipts.list(std::nullopt).last().voidReason.size(), ReceiptStore::VoidReasonMaxLength);
}

TEST_P(ReceiptAccountTest, AVoidedReceiptCannotBeChanged)
{
    store("A001");
    receipts.voidReceipt("A001", QStringLiteral("作废"));
    try {
        receipts.change("A001", sampleReceipt("A001", 5));
        ADD_FAILURE() << "a voided receipt was changed";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("收据 A001 已作废，不能修改。"));
    }
    // The refused change leaves the two original lines, not five.
    EXPECT_EQ(count("tb_ReceiptDetail"), 2);
    EXPECT_EQ(statusOf("A001"), QStringLiteral("作废"));
}

TEST_P(ReceiptAccountTest, AChangeIsLoggedWithTheValuesBeforeAndKeepsThePrintCount)
{
    store("A001", 2);
    // One print before the change, so the count after it shows whether the change kept it.
    receipts.recordPrint("A001");
    ReceiptValues changed = sampleReceipt("A001", 4);
    receipts.change("A001", changed);
    const AuditLog::Row logged = lastLogRow();
    EXPECT_EQ(logged.action, AuditLog::Action::ReceiptChanged());
    const QJsonObject detail = detailOf(logged);
    EXPECT_EQ(detail.value("Before").toObject().value("Lines").toArray().size(), 2);
    // Totals are logged as text with two decimals, before and after alike.
    EXPECT_EQ(detail.value("Before").toObject().value("TotalMoney").toString(), "7.50");
    EXPECT_EQ(detail.value("After").toObject().value("TotalMoney").toString(), "25.00");
    EXPECT_EQ(receipts.recordPrint("A001"), 2) << "the print before the change still counts";
}

TEST_P(ReceiptAccountTest, ADeleteLogsTheWholeReceiptAsItWas)
{
    store("A001", 3);
    store("A002", 1);
    AuditLog::Filter deletes;
    deletes.action = AuditLog::Action::ReceiptDeleted();
    // A number gone meanwhile: all or none, and the clerk is told.
    try {
        // One unknown number makes the whole batch fail: both stored receipts stay and no delete
        // is logged.
        receipts.removeAll({"A001", "A002", "A404"});
        ADD_FAILURE() << "a delete of a receipt that is not stored was taken";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("收据 A404 不存在。"));
    }
    EXPECT_EQ(count("tb_ReceiptMain"), 2);
    EXPECT_TRUE(AuditLog::List(deletes).isEmpty());
    receipts.removeAll({"A001", "A002"});
    EXPECT_EQ(count("tb_ReceiptMain"), 0);
    const QList<AuditLog::Row> rows = AuditLog::List(deletes);
    ASSERT_EQ(rows.size(), 2);
    // Rows come back in the order written, so the first belongs to A001.
    const QJsonObject before = detailOf(rows.first());
    EXPECT_EQ(before.value("ReceiptNO").toString(), "A001");
    EXPECT_EQ(before.value("PayUnit").toString(), QStringLiteral("O'Brien 100% 有限公司"));
    EXPECT_EQ(before.value("TotalMoney").toString(), "15.00");
    EXPECT_EQ(before.value("Lines").toArray().size(), 3);
    EXPECT_EQ(before.value("Lines").toArray().at(2).toObject().value("SubTotal").toString(), "7.50");
    // The log still passes its own check after the deletes.
    EXPECT_TRUE(AuditLog::Verify().whole);
}

TEST_P(ReceiptAccountTest, PrintsAreCountedAndMarkedFromTheSecondOn)
{
    store("A001");
    EXPECT_EQ(receipts.recordPrint("A001"), 1);
    EXPECT_EQ(receipts.recordPrint("A001"), 2);
    // Lookup ignores letter case, and each call adds one to the same counter.
    EXPECT_EQ(receipts.recordPrint("a001"), 3) << "found in another letter case";
    // A preview is logged, but the checks below show that it does not raise the print count.
    receipts.recordOutput("A001", AuditLog::Action::ReceiptPreviewed());
    const ReportData data = ReceiptReport::LoadData("A001");
    const ReportDataSet *header = data.find(QStringLiteral("frxDsMain"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->value(0, QStringLiteral("PrintCount")).toInt(), 3) << "a preview is no print";
    EXPECT_EQ(header->value(0, QStringLiteral("PrintMark")).toString(), QStringLiteral("补打（第 3 次）"));
    // Counts 0 and 1 carry no mark; from 2 on, the mark names the count.
    EXPECT_EQ(ReceiptReport::PrintMark(0), QString());
    EXPECT_EQ(ReceiptReport::PrintMark(1), QString());
    EXPECT_EQ(ReceiptReport::PrintMark(2), QStringLiteral("补打（第 2 次）"));
    AuditLog::Filter prints;
    prints.receiptNO = QStringLiteral("A001");
    QStringList actions;
    for (const AuditLog::Row &row : AuditLog::List(prints))
        actions.append(row.action);
    // Filtering by number gives creation, three prints and the preview, in the order they
    // happened.
    EXPECT_EQ(actions, (QStringList{AuditLog::Action::ReceiptCreated(), AuditLog::Action::ReceiptPrinted(),
                                    AuditLog::Action::ReceiptPrinted(), AuditLog::Action::ReceiptPrinted(),
                                    AuditLog::Action::ReceiptPreviewed()}));
    try {
        receipts.recordPrint("A404");
        ADD_FAILURE() << "a print of no receipt was counted";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("收据 A404 不存在。"));
    }
}

INSTANTIATE_ON_BACKENDS(ReceiptAccountTest);

// The window model's void: administrators only, a reason asked until it
// can be taken.
class ReceiptVoidWindowTest : public ReceiptModelTest
{
};

TEST_P(ReceiptVoidWindowTest, AsksForAReasonUntilOneCanBeTakenThenListsTheReceiptAsVoided)
{
    fillLine(1, QStringLiteral("笔"), "2", "3.50");
    ASSERT_TRUE(model->saveNew());
    const QString number = model->listRows().first().receiptNO;
    // Cleared, so that only the void's prompts and messages are counted.
    presenter().clear();
    // Two queued answers: a blank of a full-width and an ASCII space is refused with one error,
    // then the second is taken, which gives two prompts.
    presenter().answerText(QStringLiteral("\u3000 "));
    presenter().answerText(QStringLiteral("客户退款"));
    ASSERT_TRUE(model->voidSelected(number));
    EXPECT_EQ(presenter().prompts().size(), 2);
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Error), QStringList{QStringLiteral("请输入作废原因！")});
    EXPECT_TRUE(model->listRows().first().isVoided());
    EXPECT_EQ(ReceiptWindowModel::ListCellText(model->listRows().first(), 0, ReceiptWindowModel::StatusColumn),
              QStringLiteral("作废"));
    // Voided: no change, no second void.
    presenter().clear();
    // Loading a voided receipt for change is refused with a message naming its number.
    EXPECT_FALSE(model->loadForChange(number));
    EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Error),
              QStringList{QStringLiteral("收据 %1 已作废，不能修改。").arg(number)});
    EXPECT_FALSE(model->voidSelected(number));
}

TEST_P(ReceiptVoidWindowTest, OrdinaryUsersAndACancelledReasonVoidNothing)
{
    fillLine(1, QStringLiteral("笔"), "2", "3.50");
    ASSERT_TRUE(model->saveNew());
    const QString number = model->listRows().first().receiptNO;
    // A missing answer stands for a cancelled prompt: nothing is voided.
    presenter().answerText(std::nullopt);
    EXPECT_FALSE(model->voidSelected(number));
    // Logged in with the 普通用户 role, the void is refused even though a reason is queued.
    AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
    presenter().answerText(QStringLiteral("理由"));
    EXPECT_FALSE(model->voidSelected(number));
    EXPECT_FALSE(model->listRows().first().isVoided());
    // Checks the stored Status as well, not only the model's list.
    EXPECT_EQ(count("tb_ReceiptMain", "Status = ?", QStringLiteral("作废")), 0);
}

INSTANTIATE_ON_BACKENDS(ReceiptVoidWindowTest);

} // namespace

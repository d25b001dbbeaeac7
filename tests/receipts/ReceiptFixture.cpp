/*
 * Sets up the shared state for the receipt tests. SetUp clears the recording presenter, opens a
 * fresh TestDatabase for the backend parameter, points the app clock at the fixture's fixed clock,
 * logs the admin in and writes the default numbering settings. TearDown resets login, clock and
 * database in the opposite order. The static helpers query, seed and reset that database and the
 * settings file. ReceiptModelTest builds its shown model after the base SetUp and destroys it
 * before the base TearDown, and LinkedReceiptWindows creates each window on the first call of its
 * link.
 */
#include "ReceiptFixture.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "money/Money.h"
#include "receipts/ReceiptStore.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

using namespace TestSupport;

void ReceiptDatabaseTest::SetUp()
{
    // Messages recorded by an earlier test would otherwise count in this test's checks.
    presenter().clear();
    db = std::make_unique<TestDatabase>(GetParam());
    // The clock is a member of this fixture, so TearDown must set the app clock back to null
    // before the fixture is destroyed.
    AppContext::instance().setClock(&clock);
    AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    // "-1" switches the date part on; "0" switches it off.
    setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001"));
}

void ReceiptDatabaseTest::TearDown()
{
    // Login and clock are reset before the database is dropped, the reverse of SetUp.
    AppContext::instance().login().clear();
    AppContext::instance().setClock(nullptr);
    db.reset();
}

RecordingPresenter &ReceiptDatabaseTest::presenter()
{
    return RecordingPresenter::current();
}

int ReceiptDatabaseTest::count(const QString &table, const QString &where, const QVariant &value)
{
    SqlText sql;
    sql.line(QStringLiteral(" select count(*) from ") + table);
    if (!where.isEmpty())
        sql.line(QStringLiteral(" where ") + where, {value});
    // The single count is read from row 0, column 0.
    return Database::Query(sql).value(0, 0).toInt();
}

void ReceiptDatabaseTest::execAdmin(const QString &statement)
{
    // SQLite runs the statement through the program's own connection; the other backends go
    // through ExecAdmin with the test database's settings.
    if (GetParam() == Backend::Sqlite)
        Database::Exec(SqlText().line(statement));
    else
        ExecAdmin(db->settings(), statement);
}

void ReceiptDatabaseTest::startReceiptsOver(const QString &keep)
{
    const QString other = QStringLiteral(" where ReceiptNO <> '%1'").arg(keep);
    // Detail rows go first, before the header rows of the same receipts, and all three statements
    // share one condition.
    Database::Exec(SqlText().line(QStringLiteral(" delete from tb_ReceiptDetail") + other));
    Database::Exec(SqlText().line(QStringLiteral(" delete from tb_ReceiptMain") + other));
    // The log is cleared through TamperWithLog rather than Database::Exec.
    TamperWithLog(db->settings(), QStringLiteral("delete from tb_AuditLog") + other);
}

void ReceiptDatabaseTest::setNumbering(const QString &preCustom, const QString &preDate, const QString &beginNum)
{
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), preCustom);
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), preDate);
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), beginNum);
}

QString ReceiptDatabaseTest::iniValue(const QString &key)
{
    // "<absent>" lets a test tell a missing key from a key stored empty.
    return IniHelper::ReadIniString(QStringLiteral("Main"), key, QStringLiteral("<absent>"));
}

ReceiptValues ReceiptDatabaseTest::sampleReceipt(const QString &number, int lines, const QDateTime &when)
{
    ReceiptValues v;
    v.receiptNO = number;
    // An invalid (default) when falls back to the same instant as the fixture clock.
    v.receiptDate = when.isValid() ? when : QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15));
    // The paying unit and remark carry a quote, a percent sign and an underscore, characters that
    // SQL text and LIKE patterns treat specially.
    v.payUnit = QStringLiteral("O'Brien 100% 有限公司");
    v.payType = QStringLiteral("现金");
    v.accountant = QStringLiteral("张会计");
    v.payee = QStringLiteral("李收款");
    v.remark = QStringLiteral("备注 '%_");
    v.createUser = QStringLiteral("admin");
    double total = 0;
    for (int i = 1; i <= lines; ++i) {
        // For lines = 3 the amounts are 2.5, 5 and 7.5, so totalMoney is 15.
        const QString amount = MyHelper::FormatMoney(i * 2.5);
        v.lines.append(ReceiptLineValues::fromTexts(i, QStringLiteral("产品%1").arg(i), QStringLiteral("个"),
                                                    QString::number(i), QStringLiteral("2.50"), amount,
                                                    QStringLiteral("line %1").arg(i)));
        total += i * 2.5;
    }
    v.totalMoney = total;
    // The upper-case text is built from the same double that becomes totalMoney.
    v.totalMoneyBig = QStringLiteral("￥") + MyHelper::MoneyToUpper(total);
    return v;
}

void ReceiptDatabaseTest::storeReceipt(const ReceiptValues &values)
{
    Transaction tx;
    // The header is inserted before its lines.
    ReceiptStore::InsertReceiptHeader(values);
    ReceiptStore::InsertReceiptLines(values);
    tx.commit();
}

void ReceiptModelTest::SetUp()
{
    ReceiptDatabaseTest::SetUp();
    // numbering is declared before model, so it is destroyed after the model.
    model = std::make_unique<ReceiptWindowModel>(numbering);
    model->show();
}

void ReceiptModelTest::TearDown()
{
    // The model goes first, while the database, clock and login it was built over still exist.
    model.reset();
    ReceiptDatabaseTest::TearDown();
}

void ReceiptModelTest::fillLine(int row, const QString &name, const QString &quantity, const QString &price)
{
    // Each cell is made current before it is set.
    entry().setCurrentCell(row, ReceiptEntry::ColName);
    entry().setCell(row, ReceiptEntry::ColName, name);
    entry().setCurrentCell(row, ReceiptEntry::ColQuantity);
    entry().setCell(row, ReceiptEntry::ColQuantity, quantity);
    entry().keyUp(Qt::Key_0);
    entry().setCurrentCell(row, ReceiptEntry::ColPrice);
    entry().setCell(row, ReceiptEntry::ColPrice, price);
    entry().keyUp(Qt::Key_0);
}

LinkedReceiptWindows::LinkedReceiptWindows()
{
    // Each link builds its window, hidden, on the first call and hands it m_links, so it can reach
    // the other window through the same links.
    m_links.printWindow = [this]() -> QWidget * {
        if (!m_print) {
            m_print = std::make_unique<TfrmPrint>(m_links);
            m_print->hide();
        }
        return m_print.get();
    };
    m_links.receiptNOWindow = [this]() -> QWidget * {
        if (!m_receiptNO) {
            m_receiptNO = std::make_unique<TfrmReceiptNO>(m_links);
            m_receiptNO->hide();
        }
        return m_receiptNO.get();
    };
}

// Defaulted here, where TfrmPrint and TfrmReceiptNO are complete types, because the header only
// declares them and unique_ptr needs the full type to delete.
LinkedReceiptWindows::~LinkedReceiptWindows() = default;

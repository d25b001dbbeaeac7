// Hostile texts typed and pasted into the administrator's checks: the log's
// receipt number and account, and the prefix of the gap check, find the rows
// and numbers they name and nothing else.

#include "HostileFixture.h"
#include "audit/TfrmAuditLog.h"
#include "audit/TfrmReceiptGaps.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/TextColumns.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace HostileInput;

namespace {

// The texts of one column of every data row of a list.
QStringList Column(StringGrid *grid, int col)
{
    QStringList out;
    // Starts at row 1, so row 0 is never read; a grid that has only that row yields an empty list.
    for (int row = 1; row < grid->rowCount(); ++row)
        out.append(grid->cells(col, row));
    return out;
}

} // namespace

class AuditHostileTest : public HostileTest
{
protected:
    // Each sample that fits, as the program stores texts, as a receipt
    // number of a log row and as the account of another.
    QStringList seedLog()
    {
        QStringList seeded;
        for (const Sample &sample : Samples()) {
            const QString name = TrimBlanks(sample.text);
            // A sample that trims to nothing, or is wider than the receipt number column, is
            // skipped: it is neither logged nor returned.
            if (name.isEmpty() || name.size() > TextColumns::ReceiptNO.width)
                continue;
            // Two rows per name. With asNumber true the name is the receipt number of a printed
            // receipt under admin; with false it is the account of a failed login with an empty
            // number. For example, O'Brien gives one row numbered O'Brien and one row by O'Brien.
            for (bool asNumber : {true, false}) {
                AuditLog::Row row;
                row.logTime = QStringLiteral("2015-04-10 10:00:00.000");
                row.userName = asNumber ? QStringLiteral("admin") : name;
                row.workstation = QStringLiteral("前台-01");
                row.action = asNumber ? AuditLog::Action::ReceiptPrinted() : AuditLog::Action::LoginFailed();
                row.receiptNO = asNumber ? name : QString();
                AuditLog::AppendRow(row);
            }
            // Each kept name is returned once, and both halves of the log test take this list as
            // the set of rows they expect.
            seeded.append(name);
        }
        return seeded;
    }
};

TEST_P(AuditHostileTest, LogConditionsOfAnyTextFindTheRowsTheyName)
{
    const QStringList seeded = seedLog();
    TfrmAuditLog w;
    show(w);
    auto *number = Child<QLineEdit>(&w, "edtReceiptNO");
    auto *account = Child<QComboBox>(&w, "cbUser");
    auto *grid = Child<StringGrid>(&w, "sgList");
    for (const Sample &sample : Samples()) {
        for (Entry entry : EntriesFor(sample.text)) {
            SCOPED_TRACE(HOSTILE_CASE(sample, entry));
            presenter().clear();
            // The number, contained.
            account->setCurrentText(QString());
            Enter(number, sample.text, entry);
            QTest::keyClick(number, Qt::Key_Return);
            // The expected term is the field's text trimmed the way the program trims search
            // texts, not the raw sample.
            const QString term = MyHelper::TrimSearchText(FieldText(number));
            // Column 4 holds the receipt numbers. Every listed number must contain the term,
            // ignoring case, and every seeded name that contains it must be listed. With an empty
            // term every name contains it, so all seeded numbers must appear.
            const QStringList numbers = Column(grid, 4);
            for (const QString &listed : numbers)
                EXPECT_TRUE(listed.contains(term, Qt::CaseInsensitive)) << listed.toStdString();
            for (const QString &name : seeded)
                if (name.contains(term))
                    EXPECT_TRUE(numbers.contains(name)) << name.toStdString();
            // The account, whole.
            number->clear();
            Enter(account, sample.text, entry);
            QTest::keyClick(account, Qt::Key_Return);
            const QString who = MyHelper::TrimSearchText(FieldText(account));
            const QStringList accounts = Column(grid, 1);
            // An empty account sets no condition and is not checked. A non-empty one must match
            // every listed account, ignoring case, and be listed exactly when seedLog stored it as
            // an account.
            if (!who.isEmpty()) {
                for (const QString &listed : accounts)
                    EXPECT_EQ(listed.compare(who, Qt::CaseInsensitive), 0) << listed.toStdString();
                EXPECT_EQ(accounts.contains(who), seeded.contains(who));
            }
            // Any recorded message, whatever its kind, fails the case.
            EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
        }
    }
}

TEST_P(AuditHostileTest, APrefixOfAnyTextChecksTheNumbersItBegins)
{
    // A first and a third number of each sample that fits as a prefix.
    QStringList seeded;
    for (const Sample &sample : Samples()) {
        const QString prefix = TrimBlanks(sample.text);
        // The seven counter digits must fit too, so only prefixes whose trimmed length plus 7 is
        // within the column width are used.
        if (prefix.isEmpty() || prefix.size() + 7 > TextColumns::ReceiptNO.width)
            continue;
        // Storing 0000001 and 0000003 leaves 0000002 missing for each prefix. For example, O'Brien
        // stores O'Brien0000001 and O'Brien0000003, and the check must report O'Brien0000002.
        for (const char *counter : {"0000001", "0000003"})
            Database::Exec(
                SqlText().line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate)"
                                              " values (?, ?)"),
                               {prefix + QLatin1String(counter), QDateTime(QDate(2015, 4, 10), QTime(9, 0))}));
        seeded.append(prefix);
    }
    TfrmReceiptGaps w;
    show(w);
    auto *prefixField = Child<QLineEdit>(&w, "edtPrefix");
    auto *datePart = Child<QCheckBox>(&w, "chkDatePart");
    auto *grid = Child<StringGrid>(&w, "sgList");
    for (const Sample &sample : Samples()) {
        for (Entry entry : EntriesFor(sample.text)) {
            SCOPED_TRACE(HOSTILE_CASE(sample, entry));
            presenter().clear();
            // The date box is cleared in every case so that all searches run with the same
            // setting.
            datePart->setChecked(false);
            Enter(prefixField, sample.text, entry);
            QTest::keyClick(prefixField, Qt::Key_Return);
            // Here the expected prefix is only trimmed of blanks, unlike the log test's search
            // term.
            const QString prefix = TrimBlanks(FieldText(prefixField));
            // Column 0 lists the missing numbers. Each must begin with the prefix, ignoring case,
            // and a seeded prefix must list its 0000002.
            const QStringList numbers = Column(grid, 0);
            for (const QString &listed : numbers)
                EXPECT_TRUE(listed.startsWith(prefix, Qt::CaseInsensitive)) << listed.toStdString();
            if (seeded.contains(prefix))
                EXPECT_TRUE(numbers.contains(prefix + QStringLiteral("0000002")));
            EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
        }
    }
}

// Instantiates each test once for every backend that the fixture's database parameter takes.
INSTANTIATE_ON_BACKENDS(AuditHostileTest);

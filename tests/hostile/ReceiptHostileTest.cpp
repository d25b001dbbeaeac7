// Hostile texts typed and pasted into the receipt window (header fields and
// the item grid's editors) and the numbering window.

#include "HostileFixture.h"
#include "money/Money.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowLinks.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"
#include "storage/TextColumns.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace HostileInput;

namespace {

// Writes the three numbering keys under the Main section; SetUp calls it before each test, so
// every test starts from the same prefix, date part and begin number.
void setNumbering(const QString &preCustom, const QString &preDate, const QString &beginNum)
{
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreCustom"), preCustom);
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOPreDate"), preDate);
    IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), beginNum);
}

QString iniValue(const char *key)
{
    // Reads a Main key with "<absent>" as the third argument; the number-window test compares
    // these reads before and after a save to see whether a key was written.
    return IniHelper::ReadIniString(QStringLiteral("Main"), QString::fromLatin1(key), QStringLiteral("<absent>"));
}

// Opens the cell's editor with F2, puts the text in as the clerk does and
// leaves the cell with Tab; the cell's text afterwards.
QString enterCell(StringGrid *grid, int col, int row, const QString &text, Entry entry)
{
    // The grid takes focus first so that the F2 key click opens the editor of the cell made
    // current on the next line.
    grid->setFocus();
    grid->setCurrentCell(col, row);
    QTest::keyClick(grid, Qt::Key_F2);
    // Whatever has focus after F2 is taken as the editor; if focus stayed on the grid, the
    // expectation fails and no text is entered, but Tab is still sent and the cell is read.
    QWidget *editor = QApplication::focusWidget();
    EXPECT_NE(editor, grid) << "an editor opens on F2 in column " << col;
    if (editor && editor != grid)
        Enter(editor, text, entry);
    // Tab goes to the focused widget, which is the editor when one opened, so the cell's text is
    // committed before it is read.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    return grid->cells(col, row);
}

void selectItem(QComboBox *combo, const QString &text)
{
    // findText gives -1 when no item matches exactly and with the same letter case, and index -1
    // leaves the box with no current item; a sample that trims to empty was never inserted and so
    // selects nothing, and the empty current text then equals the empty expected name.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

class ReceiptHostileTest : public HostileTest
{
protected:
    void SetUp() override
    {
        // Prefix "A", date part "-1" and begin "0000001"; the number-window test later expects the
        // date part to still read "-1".
        HostileTest::SetUp();
        setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001"));
    }
};

TEST_P(ReceiptHostileTest, ReceiptWindowStoresHeaderAndLinesAsTheWindowHoldsThem)
{
    // The fixed lists hold the hostile names, as the name-list windows store them.
    for (const Sample &sample : Samples()) {
        // The name is cut to the list's column width before blanks are trimmed, the same way the
        // test body computes it, so the name looked up is exactly the one inserted.
        const QString name = TrimBlanks(sample.text.left(TextColumns::ListName.width));
        // Empty names are not inserted into the three lists.
        if (!name.isEmpty())
            for (const char *table : {"tb_PayType", "tb_Accountant", "tb_Payee"})
                Database::Exec(SqlText().line(
                    QStringLiteral(" insert into %1 (Name) values (?)").arg(QLatin1String(table)), {name}));
    }
    TfrmPrint w;
    show(w, {1366, 768});
    auto *grid = Child<StringGrid>(&w, "sgAdd");
    auto *number = Child<QLineEdit>(&w, "edtReceiptNO");
    auto *payUnit = Child<QComboBox>(&w, "cbPayUnit");
    auto *remark = Child<QComboBox>(&w, "cbRemarkMain");
    QComboBox *lists[] = {Child<QComboBox>(&w, "cbPayType"), Child<QComboBox>(&w, "cbAccountant"),
                          Child<QComboBox>(&w, "cbPayee")};
    const QList<QWidget *> fields = TextFields(&w);
    ASSERT_TRUE(fields.contains(payUnit) && fields.contains(remark));

    enterEverySample(&w, [&](const Sample &sample, Entry entry) {
        const QString listed = TrimBlanks(sample.text.left(TextColumns::ListName.width));
        for (QComboBox *list : lists) {
            selectItem(list, listed);
            EXPECT_EQ(list->currentText(), listed);
        }
        // Columns 1, 2 and 6 are text cells; each keeps the sample cut to its own column width,
        // checked below.
        const QString product = enterCell(grid, 1, 1, sample.text, entry);
        const QString unit = enterCell(grid, 2, 1, sample.text, entry);
        const QString lineRemark = enterCell(grid, 6, 1, sample.text, entry);
        // The number cells keep only what makes a number; a clerk then types one.
        for (int col : {3, 4}) {
            // Every character kept in the number columns must be a digit, '.' or '-', whatever the
            // sample held.
            const QString kept = enterCell(grid, col, 1, sample.text, entry);
            for (const QChar c : kept)
                EXPECT_TRUE(c.isDigit() || c == u'.' || c == u'-')
                    << "column " << col << ": " << kept.left(80).toStdString();
        }
        // Known values are typed over whatever was kept, so the amount cell can be checked: 2 ×
        // 3.5 = 7, shown as "7.00".
        enterCell(grid, 3, 1, QStringLiteral("2"), Entry::Typed);
        enterCell(grid, 4, 1, QStringLiteral("3.5"), Entry::Typed);
        // A run of digits too long for a number was refused with an error box.
        presenter().clear();
        // Column 5 holds the line amount; the stored TotalMoney is later expected to equal this
        // same 7.0.
        ASSERT_EQ(grid->cells(5, 1), QStringLiteral("7.00"));

        // Each field takes what its column holds.
        EXPECT_EQ(FieldText(payUnit), sample.text.left(TextColumns::PayUnit.width));
        EXPECT_EQ(FieldText(remark), sample.text.left(TextColumns::ReceiptRemark.width));
        EXPECT_EQ(product, sample.text.left(TextColumns::LineProduct.width));
        EXPECT_EQ(unit, sample.text.left(TextColumns::LineUnit.width));
        EXPECT_EQ(lineRemark, sample.text.left(TextColumns::LineRemark.width));

        // The number is read before Add is clicked, because after a save the window shows the next
        // number and the queries below need the saved one.
        const QString receiptNO = number->text();
        // Stored without surrounding blanks and control characters, as
        // the name lists keep names and statistics look them up.
        QStringList header = {FieldText(payUnit), lists[0]->currentText(), lists[1]->currentText(),
                              lists[2]->currentText(), FieldText(remark)};
        for (QString &text : header)
            text = TrimBlanks(text);
        const QStringList line = {TrimBlanks(product), TrimBlanks(unit), TrimBlanks(lineRemark)};
        // Clicking Add saves the header and its one line under the number read above.
        QTest::mouseClick(Child<QPushButton>(&w, "btnAdd"), Qt::LeftButton);

        const QList<QStringList> stored = Rows(QStringLiteral(" select PayUnit, PayType, Accountant, Payee, Remark, "
                                                              "TotalMoney from tb_ReceiptMain where ReceiptNO = ?"),
                                               {receiptNO});
        const QList<QStringList> lines = Rows(
            QStringLiteral(" select Product, ProUnit, Remark, Num, Price from tb_ReceiptDetail where ReceiptNO = ?"),
            {receiptNO});
        // The presenter was cleared after the number cells were entered, so only messages from the
        // save count here.
        EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
        // Exactly one header row may carry the number, so a save cannot leave duplicates behind.
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].mid(0, 5), header);
        EXPECT_DOUBLE_EQ(stored[0][5].toDouble(), 7.0);
        ASSERT_EQ(lines.size(), 1);
        // The three text columns of the stored line must match the trimmed cell texts, in the
        // order Product, ProUnit, Remark.
        EXPECT_EQ(lines[0].mid(0, 3), line);
        EXPECT_DOUBLE_EQ(lines[0][3].toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(lines[0][4].toDouble(), 3.5);
        EXPECT_NE(number->text(), receiptNO) << "the next number is shown";
    });
}

TEST_P(ReceiptHostileTest, NumberWindowSavesTheTrimmedPrefixAndOnlyDigits)
{
    // Linked as in the program: every save fills the receipt window's number.
    TfrmPrint print;
    // The link returns the receipt window, so each save in the number window can fill that
    // window's number the way the program does.
    ReceiptWindowLinks links;
    links.printWindow = [&print] { return &print; };
    TfrmReceiptNO w(links);
    show(w, {600, 400});
    auto *prefix = Child<QLineEdit>(&w, "edtNOPreCustom");
    auto *begin = Child<QLineEdit>(&w, "edtBeginNum");
    // The window has exactly two text fields, the prefix and the begin number, so every sample
    // goes into both of them.
    ASSERT_EQ(TextFields(&w).size(), 2);
    enterEverySample(&w, [&](const Sample &sample, Entry) {
        // Whatever was entered, the begin field keeps only digits.
        for (const QChar c : begin->text())
            EXPECT_TRUE(c.isDigit()) << begin->text().left(80).toStdString();
        // Room for the longest number in the number column.
        EXPECT_EQ(prefix->text(), sample.text.left(ReceiptNOSettings::MaxPreCustomLength));
        // The begin number is cut to one below its maximum length and "1" is typed after it, so it
        // is never empty and stays within the limit; an empty field becomes "1".
        EXPECT_LE(begin->text().size(), ReceiptNOSettings::MaxBeginNumLength);
        begin->setText(begin->text().left(ReceiptNOSettings::MaxBeginNumLength - 1));
        Type(begin, QStringLiteral("1"));
        // The expected stored values are the field texts with their surrounding blanks trimmed.
        const QString expectedPrefix = MyHelper::TrimBlanks(prefix->text());
        const QString expectedBegin = MyHelper::TrimBlanks(begin->text());
        // Kept so that a refused save can be shown to leave the begin key as it was.
        const QString beginBefore = iniValue("ReceiptNOBeginNum");
        QTest::mouseClick(Child<QPushButton>(&w, "btnSave"), Qt::LeftButton);
        // The check is made on the trimmed prefix, so a line break only at the ends is trimmed
        // away and the save succeeds.
        if (expectedPrefix.contains(u'\n')) {
            // A line break cannot be kept in the settings file: refused by
            // the field's name, and no key written.
            EXPECT_EQ(Child<HintLabel>(&w, "lblMsg")->text(),
                      QStringLiteral("提示: 保存失败，自定义前缀不能包含换行符！"));
            EXPECT_EQ(iniValue("ReceiptNOBeginNum"), beginBefore);
            return;
        }
        EXPECT_EQ(Child<HintLabel>(&w, "lblMsg")->text(), QStringLiteral("提示: 保存成功！"));
        EXPECT_EQ(iniValue("ReceiptNOPreCustom"), expectedPrefix);
        EXPECT_EQ(iniValue("ReceiptNOBeginNum"), expectedBegin);
        // The window does not change the date part; it keeps the "-1" that SetUp wrote.
        EXPECT_EQ(iniValue("ReceiptNOPreDate"), QStringLiteral("-1"));
        EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
    });
}

// Whatever the search field holds, Enter lists exactly the receipts whose
// number, paying unit or remark contains it (without the blanks around it,
// letter case aside), and nothing is shown in a box.
TEST_P(ReceiptHostileTest, ReceiptListFindsWhatTheSearchFieldHolds)
{
    struct Stored {
        QString number, payUnit, remark;
    };
    // The plain receipt is "PLAIN-1" with no remark; the hostile ones are named from the list's
    // size at the time, so the first sample becomes "H-1", the next "H-2", and so on.
    QList<Stored> receipts = {{QStringLiteral("PLAIN-1"), QStringLiteral("plain"), QString()}};
    for (const Sample &sample : Samples())
        receipts.append({QStringLiteral("H-%1").arg(receipts.size()), QStringLiteral("plain"),
                         TrimBlanks(sample.text.left(TextColumns::ReceiptRemark.width))});
    // Each header is inserted in a transaction of its own and committed before the window opens,
    // all with the same date and a total of 1.00.
    for (const Stored &r : receipts) {
        ReceiptValues v;
        v.receiptNO = r.number;
        v.receiptDate = QDateTime(QDate(2015, 4, 20), QTime(9, 0, 0));
        v.payUnit = r.payUnit;
        v.remark = r.remark;
        v.createUser = QStringLiteral("admin");
        v.totalMoney = 1.0;
        v.totalMoneyBig = MyHelper::TotalInWords(QStringLiteral("1.00"));
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(v);
        tx.commit();
    }
    TfrmPrint w;
    show(w, {1366, 768});
    auto *search = Child<QLineEdit>(&w, "edtListSearch");
    auto *list = Child<StringGrid>(&w, "sgList");
    for (const Sample &sample : Samples()) {
        // Each sample is entered in every way EntriesFor allows for its text.
        for (Entry entry : EntriesFor(sample.text)) {
            SCOPED_TRACE(HOSTILE_CASE(sample, entry));
            presenter().clear();
            Enter(search, sample.text, entry);
            QTest::keyClick(search, Qt::Key_Return);
            // The search term is recomputed from whatever the field holds after entry, not from
            // the raw sample.
            const QString term = MyHelper::TrimSearchText(search->text());
            QStringList expected;
            // Receipts are matched without regard to case on number, paying unit or remark; an
            // empty term is contained in every string, so every receipt is expected.
            for (const Stored &r : receipts)
                if (r.number.contains(term, Qt::CaseInsensitive) || r.payUnit.contains(term, Qt::CaseInsensitive)
                    || r.remark.contains(term, Qt::CaseInsensitive))
                    expected.prepend(r.number); // newest first
            QStringList listed;
            // Reading starts at row 1, and the number is taken from column 1 of each row.
            for (int row = 1; row < list->rowCount(); ++row)
                listed.append(list->cells(1, row));
            EXPECT_EQ(listed, expected) << term.left(80).toStdString();
            EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
        }
    }
}

INSTANTIATE_ON_BACKENDS(ReceiptHostileTest);

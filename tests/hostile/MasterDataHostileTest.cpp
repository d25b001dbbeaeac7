// Hostile names typed and pasted into the name-list, product and account
// windows; what a window stores is read back outside the program's code.

#include "HostileFixture.h"
#include "masterdata/HintTexts.h"
#include "masterdata/TfrmAccountant.h"
#include "masterdata/TfrmPayType.h"
#include "masterdata/TfrmPayUnit.h"
#include "masterdata/TfrmPayee.h"
#include "masterdata/TfrmProduct.h"
#include "masterdata/TfrmProductUnit.h"
#include "masterdata/TfrmRemark.h"
#include "masterdata/TfrmUser.h"
#include "storage/Database.h"
#include "storage/MD5Helper.h"
#include "storage/TextColumns.h"
#include "ui/HintLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace HostileInput;

namespace {

QString hint(QWidget *w)
{
    // A save's result hint is read from this label, named lblMsg.
    return w->findChild<HintLabel *>(QStringLiteral("lblMsg"))->text();
}

void pressEnter(QWidget *field)
{
    // Return goes to the combo box's line edit when there is one, just as typing does, and focus
    // is set first so the key reaches it.
    QWidget *target = field;
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
}

} // namespace

class MasterDataHostileTest : public HostileTest
{
};

TEST_P(MasterDataHostileTest, NameListWindowsStoreTheTrimmedNameExactly)
{
    // Each factory builds a fresh window of one name-list kind. All of them are TfrmNameList, so
    // one loop checks them all.
    const std::function<std::unique_ptr<TfrmNameList>()> windows[] = {
        [] { return std::make_unique<TfrmProductUnit>(); }, [] { return std::make_unique<TfrmPayUnit>(); },
        [] { return std::make_unique<TfrmPayType>(); },     [] { return std::make_unique<TfrmAccountant>(); },
        [] { return std::make_unique<TfrmPayee>(); },       [] { return std::make_unique<TfrmRemark>(); }};
    for (const auto &make : windows) {
        std::unique_ptr<TfrmNameList> w = make();
        show(*w);
        const QString table = w->model().kind().table;
        const QList<QWidget *> fields = TextFields(w.get());
        // The assertion stops the test, rather than filling the wrong widget, when a window offers
        // any other set of fields.
        ASSERT_EQ(fields.size(), 1) << table.toStdString() << ": the name is the one text field";
        QWidget *edtName = fields.first();
        for (const Sample &sample : Samples()) {
            for (Entry entry : EntriesFor(sample.text)) {
                SCOPED_TRACE(HOSTILE_CASE(sample, entry) << " into " << table.toStdString());
                presenter().clear();
                Enter(edtName, sample.text, entry);
                // What arrived, as far as the column reaches.
                EXPECT_EQ(FieldText(edtName), sample.text.left(TextColumns::ListName.width));
                // The expected stored name is the field's text trimmed. For example, "  padded 名称
                // " becomes "padded 名称", and "\x01\x02" trims to empty.
                const QString expected = TrimBlanks(FieldText(edtName));
                pressEnter(edtName);
                const QList<QStringList> rows = Rows(QStringLiteral(" select Name from ") + table);
                // An empty trimmed name must be refused with the fill-in hint and nothing stored.
                if (expected.isEmpty()) {
                    EXPECT_EQ(hint(w.get()), HintTexts::FillInName());
                    EXPECT_TRUE(rows.isEmpty());
                } else {
                    EXPECT_EQ(hint(w.get()), HintTexts::AddSucceeded());
                    // Exactly one row with exactly that name, since the table was emptied after
                    // the previous case.
                    EXPECT_EQ(rows, QList<QStringList>{{expected}});
                }
                EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Error).isEmpty()) << Recorded(presenter());
                // Emptying the table after each case keeps every case independent of the ones
                // before it.
                Database::Exec(SqlText().line(QStringLiteral(" delete from ") + table));
            }
        }
    }
}

TEST_P(MasterDataHostileTest, ProductWindowStoresTextsExactlyAndOnlyFilteredPrices)
{
    Database::Exec(SqlText().line(" insert into tb_ProductUnit (Name) values (?)", {QStringLiteral("个")}));
    Database::Exec(SqlText().line(" insert into tb_Remark (Name) values (?)", {QStringLiteral("常用")}));
    TfrmProduct w;
    show(w);
    QWidget *name = Child<QLineEdit>(&w, "edtName");
    QWidget *price = Child<QLineEdit>(&w, "edtPrice");
    QWidget *code = Child<QLineEdit>(&w, "edtCode");
    QWidget *unit = Child<QComboBox>(&w, "cbUnit");
    QWidget *remark = Child<QComboBox>(&w, "cbRemark");
    // Five fields are expected, the five the Child lookups name.
    ASSERT_EQ(TextFields(&w).size(), 5);
    enterEverySample(&w, [&](const Sample &sample, Entry) {
        EXPECT_EQ(FieldText(name), sample.text.left(TextColumns::ProductName.width));
        EXPECT_EQ(FieldText(code), sample.text.left(TextColumns::ProductCode.width));
        EXPECT_EQ(FieldText(unit), sample.text.left(TextColumns::ProductUnit.width));
        EXPECT_EQ(FieldText(remark), sample.text.left(TextColumns::ProductRemark.width));
        // The price filter lets through only what makes a number.
        const QString filtered = FieldText(price);
        for (const QChar c : filtered)
            EXPECT_TRUE(c.isDigit() || c == u'.' || c == u'-') << filtered.left(80).toStdString();
        // A 7 is typed after whatever passed the filter, so the price text is never empty; if
        // "100" passed, for example, the price becomes "1007".
        Type(price, QStringLiteral("7"));
        const QString priceText = TrimBlanks(FieldText(price));
        bool isNumber = false;
        const double priceValue = priceText.toDouble(&isNumber);
        const QString expectedName = TrimBlanks(FieldText(name));
        const QString expectedCode = TrimBlanks(FieldText(code));
        // Unlike the other three texts, the unit is expected untrimmed.
        const QString expectedUnit = FieldText(unit);
        const QString expectedRemark = TrimBlanks(FieldText(remark));
        // Return in the code field is how this test saves the product.
        pressEnter(code);

        const QList<QStringList> rows = Rows(QStringLiteral(" select Name, Code, Unit, Remark, Price from tb_Product"));
        EXPECT_LE(FieldText(price).size(), 20);
        // A price is storable when it parses as a number and, except on SQLite, its magnitude is
        // below 1e14. For example, 1007 is storable everywhere, while 1e15 is storable only on
        // SQLite.
        const bool storable = isNumber && (onSqlite() || qAbs(priceValue) < 1e14);
        // Three outcomes: a missing name is refused with the fill-in hint, a storable price adds
        // one row, and any other price fails to add and stores nothing.
        if (expectedName.isEmpty()) {
            EXPECT_EQ(hint(&w), HintTexts::FillInName());
            EXPECT_TRUE(rows.isEmpty());
        } else if (storable) {
            EXPECT_EQ(hint(&w), HintTexts::AddSucceeded());
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].mid(0, 4), (QStringList{expectedName, expectedCode, expectedUnit, expectedRemark}));
            // Beyond the 14 digits of the column only SQLite keeps it, as a double.
            EXPECT_NEAR(rows[0][4].toDouble(), priceValue, qAbs(priceValue) * 1e-12) << priceText.toStdString();
        } else {
            EXPECT_EQ(hint(&w), HintTexts::AddFailed()) << priceText.left(80).toStdString();
            EXPECT_TRUE(rows.isEmpty());
        }
        EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Error).isEmpty()) << Recorded(presenter());
        // Clearing the products keeps the next case's single-row check valid.
        Database::Exec(SqlText().line(" delete from tb_Product"));
    });
}

TEST_P(MasterDataHostileTest, UserWindowStoresTrimmedNamesAndTheDigestOfTheTrimmedPassword)
{
    // This test adds accounts, so the fixture's end check is turned off. The same comparison is
    // made at the end, once every added user has been deleted.
    checkAccounts = false;
    TfrmUser w;
    show(w);
    QWidget *userName = Child<QLineEdit>(&w, "edtUserName");
    QWidget *realName = Child<QLineEdit>(&w, "edtRealName");
    QWidget *pwd = Child<QLineEdit>(&w, "edtPWD");
    // Four fields are expected, though the checks read only three of them.
    ASSERT_EQ(TextFields(&w).size(), 4);
    enterEverySample(&w, [&](const Sample &sample, Entry) {
        EXPECT_EQ(FieldText(userName), sample.text.left(TextColumns::UserName.width));
        EXPECT_EQ(FieldText(realName), sample.text.left(TextColumns::RealName.width));
        const QString expectedUser = TrimBlanks(FieldText(userName));
        const QString expectedReal = TrimBlanks(FieldText(realName));
        // The password is expected as the digest of its trimmed text, so "  padded 名称  " and
        // "padded 名称" store the same value.
        const QString expectedPWD = MD5Helper::MD5String(TrimBlanks(FieldText(pwd)));
        pressEnter(userName);
        const QList<QStringList> rows =
            Rows(QStringLiteral(" select UserName, RealName, PWD from tb_User where UserName <> 'admin'"));
        if (expectedUser.isEmpty()) {
            EXPECT_EQ(hint(&w), HintTexts::UserNameEmpty());
            EXPECT_TRUE(rows.isEmpty());
        } else {
            EXPECT_EQ(hint(&w), HintTexts::AddSucceeded());
            EXPECT_EQ(rows, (QList<QStringList>{{expectedUser, expectedReal, expectedPWD}}));
        }
        EXPECT_TRUE(presenter().texts(MessagePresenter::Kind::Error).isEmpty()) << Recorded(presenter());
        // Deleting every account but admin lets the next case expect at most one row.
        Database::Exec(SqlText().line(" delete from tb_User where UserName <> 'admin'"));
    });
    // After all cases the accounts must match those at the start, admin included.
    EXPECT_EQ(Rows(QStringLiteral(" select UserName, RealName, PWD, Power, Status from tb_User order by ID")),
              accounts);
}

// Runs these tests once for every backend, as the audit tests are run.
INSTANTIATE_ON_BACKENDS(MasterDataHostileTest);

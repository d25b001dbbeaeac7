/*
 * Tests ProductModel, the product editor, and the price parser MyHelper::DecimalPrice. The model
 * tests fill the five input fields through fill, call add, update or remove after show() and
 * select, and compare hints, focus requests, button flags and rows() with tb_Product as products()
 * reads it back. Validation must stop an action before any statement runs, and add, update and
 * remove report failure hints rather than throwing when a row is gone or the database is
 * unreachable. DecimalPriceTest maps each text to the normalised text DecimalPrice should return,
 * or to std::nullopt when the text is refused.
 */
#include "masterdata/ProductModel.h"
#include "MasterDataFixture.h"
#include "masterdata/ProductHelper.h"

#include <QSignalSpy>

namespace {

// One tb_Product row as read back, with fields in the order of the select's columns.
struct StoredProduct {
    QString code, name, unit;
    double price;
    QString remark;
};

// Reads every product ordered by ID, so index 0 is the oldest, unlike rows(), whose record 0 is
// the newest.
QList<StoredProduct> products()
{
    DataSet rows =
        Database::Query(SqlText().line(" select Code, Name, Unit, Price, Remark from tb_Product order by ID"));
    QList<StoredProduct> out;
    for (rows.first(); !rows.eof(); rows.next())
        out.append({rows.field(0).asString(), rows.field(1).asString(), rows.field(2).asString(),
                    rows.field(3).asFloat(), rows.field(4).asString()});
    return out;
}

// Overwrites all five fields on each call, the omitted ones with empty strings, so the unit and
// remark that add keeps do not carry into the next case.
void fill(ProductModel &m, const QString &name, const QString &price, const QString &code = QString(),
          const QString &unit = QString(), const QString &remark = QString())
{
    m.setNameText(name);
    m.setPriceText(price);
    m.setCodeText(code);
    m.setUnitText(unit);
    m.setRemarkText(remark);
}

} // namespace

class ProductModelTest : public MasterDataTest
{
};

TEST_P(ProductModelTest, ChecksTheNameBeforeThePrice)
{
    ProductModel m;
    QSignalSpy focus(&m, &EditModel::focusRequested);
    m.show();
    // Each case gives the hint and focused control expected from add, and update with no row
    // selected must refuse with the same hint; the name is checked first, so a blank price matters
    // only once the name is non-blank.
    struct Case {
        QString name, price, hint, focus;
    };
    const Case cases[] = {
        {"", "", QStringLiteral("提示: 请填写名称！"), "edtName"},
        {" ", "5", QStringLiteral("提示: 请填写名称！"), "edtName"},
        {QStringLiteral("铅笔"), "  ", QStringLiteral("提示: 请填写单价！"), "edtPrice"},
    };
    for (const Case &c : cases) {
        fill(m, c.name, c.price);
        m.add();
        EXPECT_EQ(m.lastHint(), c.hint);
        EXPECT_EQ(focus.last().at(0).toString(), c.focus);
        m.update();
        EXPECT_EQ(m.lastHint(), c.hint);
    }
    EXPECT_TRUE(products().isEmpty());
}

TEST_P(ProductModelTest, AddStoresTrimmedFieldsButTheUnitAsTypedAndKeepsUnitAndRemark)
{
    ProductModel m;
    m.show();
    // Blanks around name, price, code and remark are trimmed before storing, but the unit goes in
    // unchanged.
    fill(m, QStringLiteral("  铅笔 HB "), QStringLiteral(" -2.5 "), QStringLiteral(" QB "), QStringLiteral(" 支 "),
         QStringLiteral(" 备注'1 "));
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加成功！"));
    const QList<StoredProduct> stored = products();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].code, QStringLiteral("QB"));
    EXPECT_EQ(stored[0].name, QStringLiteral("铅笔 HB"));
    EXPECT_EQ(stored[0].unit, QStringLiteral(" 支 "));
    EXPECT_DOUBLE_EQ(stored[0].price, -2.5);
    EXPECT_EQ(stored[0].remark, QStringLiteral("备注'1"));
    // After a success the name, code and price fields are cleared, while unit and remark keep
    // their untrimmed typed text for the next entry.
    EXPECT_TRUE(m.input().name.isEmpty());
    EXPECT_TRUE(m.input().code.isEmpty());
    EXPECT_TRUE(m.input().price.isEmpty());
    EXPECT_EQ(m.input().unit, QStringLiteral(" 支 "));
    EXPECT_EQ(m.input().remark, QStringLiteral(" 备注'1 "));
    EXPECT_EQ(m.countCaption(), QStringLiteral("产品列表 （产品总数: 1 ）"));
    ASSERT_EQ(m.rows().size(), 1);
    EXPECT_EQ(m.rows().text(0, ProductList::Price), QStringLiteral("-2.5"));

    // ".5" is stored as 0.5 and the empty code as an empty string.
    fill(m, QStringLiteral("空白"), QStringLiteral(".5"));
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(products()[1].code, QString());
    EXPECT_DOUBLE_EQ(products()[1].price, 0.5);

    // The name check ignores case, so this name, which differs from 铅笔 HB only in case, is
    // refused.
    fill(m, QStringLiteral("铅笔 hb"), QStringLiteral("1"));
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 名称已存在: 铅笔 hb"));
    EXPECT_EQ(products().size(), 2);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(ProductModelTest, APriceThatIsNoDecimalNeverReachesAStatement)
{
    ProductModel m;
    m.show();
    fill(m, QStringLiteral("钢笔"), QStringLiteral("8"));
    m.add();
    // record(0) is 钢笔, the only product, so the updates below target it.
    m.select(m.rows().record(0));
    // Each text fails the decimal check: add and update give their generic failure hints rather
    // than the price prompt, the stored price stays 8, no presenter message appears and update
    // stays enabled.
    for (const QString &bad :
         {QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1.2.3"), QStringLiteral("1e3"),
          QStringLiteral("12 5"), QStringLiteral("0x10"), QStringLiteral("1);drop table tb_User;--"),
          QStringLiteral("１２"), QStringLiteral("--1"), QStringLiteral("NaN")}) {
        SCOPED_TRACE(bad.toStdString());
        fill(m, QStringLiteral("新品"), bad);
        m.add();
        EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加失败！"));
        fill(m, QStringLiteral("钢笔"), bad);
        m.update();
        EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改失败！"));
    }
    ASSERT_EQ(products().size(), 1);
    EXPECT_DOUBLE_EQ(products()[0].price, 8.0);
    EXPECT_TRUE(presenter().messages().isEmpty()) << "refused before any statement";
    EXPECT_TRUE(m.updateEnabled());
}

TEST_P(ProductModelTest, ClickUpdateAndDeleteActOnTheClickedProductAndDisableTheButtons)
{
    ProductModel m;
    m.show();
    fill(m, QStringLiteral("纸"), QStringLiteral("3"), "Z", QStringLiteral("包"), QStringLiteral("办公"));
    m.add();
    fill(m, QStringLiteral("笔"), QStringLiteral("2"));
    m.add();
    m.select(std::nullopt);
    EXPECT_FALSE(m.updateEnabled());

    m.select(m.rows().record(1)); // 纸, the older one
    // select copies the clicked product into the inputs, the price as the text "3".
    EXPECT_EQ(m.input().name, QStringLiteral("纸"));
    EXPECT_EQ(m.input().unit, QStringLiteral("包"));
    EXPECT_EQ(m.input().price, QStringLiteral("3"));
    EXPECT_TRUE(m.updateEnabled() && m.deleteEnabled());
    m.setNameText(QStringLiteral("笔")); // a name another product has: allowed
    m.setPriceText(QStringLiteral("3.75"));
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改成功！"));
    // A successful update disables update and delete; the unit 包 is kept because only the name and
    // price were changed.
    EXPECT_FALSE(m.updateEnabled() || m.deleteEnabled());
    EXPECT_EQ(products()[0].name, QStringLiteral("笔"));
    EXPECT_DOUBLE_EQ(products()[0].price, 3.75);
    EXPECT_EQ(products()[0].unit, QStringLiteral("包"));

    // After the reload record(0) is 笔, the newer product.
    m.select(m.rows().record(0));
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除成功！"));
    EXPECT_FALSE(m.updateEnabled() || m.deleteEnabled());
    EXPECT_EQ(products().size(), 1);
    // The buttons are disabled, yet this second remove still runs and fails because its row is
    // gone.
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除失败！"));
}

TEST_P(ProductModelTest, AProductDeletedElsewhereAndAnUnreachableDatabaseFail)
{
    ProductModel m;
    m.show();
    fill(m, QStringLiteral("纸"), QStringLiteral("3"));
    m.add();
    m.select(m.rows().record(0));
    // Every product is removed behind the model, so the update fails, and the buttons stay enabled
    // because a failure changes nothing.
    Database::Exec(SqlText().line(" delete from tb_Product"));
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改失败！"));
    EXPECT_TRUE(m.updateEnabled());

    // With the database unreachable, add and remove give failure hints instead of throwing; after
    // reconnecting the table is still empty.
    makeUnreachable();
    fill(m, QStringLiteral("墨水"), QStringLiteral("9"));
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加失败！"));
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除失败！"));
    EXPECT_TRUE(nothingButQuestions());
    makeReachable();
    EXPECT_TRUE(products().isEmpty());
}

INSTANTIATE_ON_BACKENDS(ProductModelTest);

// text is the input; bound is the string DecimalPrice should return, or std::nullopt for a
// refusal.
struct PriceCase {
    QString text;
    std::optional<QString> bound;
};

class DecimalPriceTest : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(DecimalPriceTest, AcceptsOnlyDecimalNumbers)
{
    EXPECT_EQ(MyHelper::DecimalPrice(GetParam().text), GetParam().bound);
}

// Accepted are ASCII digits with an optional leading minus and at most one point: ".5" gains a
// leading zero, "7." loses its point and "007" keeps its zeros, while an empty text, a lone sign
// or point, a second point, a blank, a plus sign, a trailing minus, a comma and a non-ASCII digit
// are refused.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalPriceTest,
                         ::testing::Values(PriceCase{"12", "12"}, PriceCase{"-3.50", "-3.50"}, PriceCase{".5", "0.5"},
                                           PriceCase{"-.5", "-0.5"}, PriceCase{"7.", "7"}, PriceCase{"007", "007"},
                                           PriceCase{"-", std::nullopt}, PriceCase{"", std::nullopt},
                                           PriceCase{".", std::nullopt}, PriceCase{"-.", std::nullopt},
                                           PriceCase{"1.2.3", std::nullopt}, PriceCase{" 1", std::nullopt},
                                           PriceCase{"+1", std::nullopt}, PriceCase{"1-", std::nullopt},
                                           PriceCase{"1,5", std::nullopt},
                                           PriceCase{QStringLiteral("٣"), std::nullopt}));

/*
 * Checks that the product, pay-unit and user lists each load through the presenter's long-read
 * path with their own label, that a cancelled reload keeps the row count already shown, and that
 * the next reload shows a row inserted in between. Each case gives reload, shown-count and add-row
 * callbacks, and the loop runs them in the same order against one model per list.
 */
#include "MasterDataFixture.h"
#include "masterdata/NameListModel.h"
#include "masterdata/ProductModel.h"
#include "masterdata/UserModel.h"

#include <functional>

namespace {

class ListReadTest : public MasterDataTest
{
};

// Every list is read as a long read (off the interface thread, with
// "取消"); one the clerk cancelled leaves the rows shown as they were, and the
// next reload shows what was added meanwhile.
TEST_P(ListReadTest, ListsAreLongReadsAndACancelledOneKeepsTheRowsShown)
{
    ProductModel products;
    NameListModel payUnits(NameListKind::PayUnit());
    UserModel users;
    struct Case {
        QString label;
        std::function<void()> reload;
        std::function<int()> shown;
        std::function<void()> addRow;
    };
    const Case cases[] = {
        {QStringLiteral("正在读取产品列表…"), [&] { products.reload(); }, [&] { return int(products.listCount()); },
         [] {
             Database::Exec(
                 SqlText().line(" insert into tb_Product (Name, Price) values (?, ?)", {QStringLiteral("铅笔"), 1.5}));
         }},
        {QStringLiteral("正在读取列表…"), [&] { payUnits.reload(); }, [&] { return int(payUnits.rows().size()); },
         [] { addName(QStringLiteral("tb_PayUnit"), QStringLiteral("甲单位")); }},
        {QStringLiteral("正在读取用户列表…"), [&] { users.reload(); }, [&] { return int(users.rows().size()); },
         [] {
             Database::Exec(SqlText().line(" insert into tb_User (UserName, RealName, PWD, Power, Status)"
                                           " values (?, ?, ?, ?, ?)",
                                           {QStringLiteral("clerk"), QStringLiteral("张三"), QString(),
                                            QStringLiteral("普通用户"), QStringLiteral("正常")}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        presenter().clear();
        c.reload();
        // The first reload records exactly one read, labelled with the case's text.
        EXPECT_EQ(presenter().reads(), QStringList{c.label});
        const int before = c.shown();
        c.addRow();

        // The cancel applies only to the next read, so the reload after it shows before + 1.
        presenter().cancelNextRead();
        c.reload();
        EXPECT_EQ(c.shown(), before) << "cancelled";
        c.reload();
        EXPECT_EQ(c.shown(), before + 1);
        // A cancelled read produces no message.
        EXPECT_TRUE(presenter().messages().isEmpty());
    }
}

INSTANTIATE_ON_BACKENDS(ListReadTest);

} // namespace

#include "MasterDataFixture.h"
#include "masterdata/NameListModel.h"
#include "masterdata/ProductModel.h"
#include "masterdata/UserHelper.h"
#include "masterdata/UserModel.h"
#include "storage/MD5Helper.h"

#include <functional>
#include <memory>

namespace {

using Answer = MessagePresenter::Answer;

// One window's delete: prepare() stores an entry, clicks it in a fresh
// model (after the clerk has typed another name into the field, which is
// not what is deleted) and gives the delete action; rows() counts the
// table.
struct DeleteCase {
    const char *window;
    QString named; // how the question names the entry
    std::function<std::function<void()>()> prepare;
    std::function<int()> rows;
};

class DeleteQuestionTest : public MasterDataTest
{
protected:
    static std::vector<DeleteCase> cases()
    {
        std::vector<DeleteCase> out;
        for (const NameListKind &kind : NameListKind::All()) {
            out.push_back({"name list", QStringLiteral("“甲 'A'”"),
                           [kind] {
                               const QString id = addName(kind.table, QStringLiteral("甲 'A'"));
                               auto m = std::make_shared<NameListModel>(kind);
                               m->show();
                               m->select(NameRow{id, QStringLiteral("甲 'A'")});
                               m->setNameText(QStringLiteral("乙"));
                               m->add(); // a new entry, the clicked one is still the one deleted
                               return [m] { m->remove(); };
                           },
                           [kind] { return count(kind.table); }});
        }
        out.push_back({"products", QStringLiteral("产品“纸”"),
                       [] {
                           Database::Exec(SqlText().line(" insert into tb_Product (Code, Name, Unit, Price, Remark)"
                                                         " values ('Z', ?, '包', 3, '')",
                                                         {QStringLiteral("纸")}));
                           auto m = std::make_shared<ProductModel>();
                           m->show();
                           m->select(m->rows().record(0));
                           m->setNameText(QStringLiteral("墨"));
                           m->setPriceText(QString());
                           m->update(); // refused for the missing price, the product stays clicked
                           return [m] { m->remove(); };
                       },
                       [] { return count("tb_Product"); }});
        out.push_back({"accounts", QStringLiteral("用户“clerk”"),
                       [] {
                           EXPECT_TRUE(MyHelper::InsertUser("clerk", QStringLiteral("小王"), MD5Helper::MD5String("pw"),
                                                            QStringLiteral("普通用户"), QStringLiteral("有效")));
                           auto m = std::make_shared<UserModel>();
                           m->show("admin", QStringLiteral("管理员"));
                           for (const UserRow &r : m->rows())
                               if (r.userName == "clerk")
                                   m->select(r);
                           m->input().userName = QStringLiteral("other");
                           return [m] { m->remove(); };
                       },
                       [] { return count("tb_User"); }});
        return out;
    }
};

// Every delete of an entry asks first with No preselected, names what it
// deletes, and deletes only on Yes.
TEST_P(DeleteQuestionTest, EveryDeleteAsksAndOnlyYesDeletes)
{
    for (const DeleteCase &c : cases()) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.window << (yes ? ", yes" : ", no"));
            const std::function<void()> remove = c.prepare();
            const int before = c.rows();
            presenter().clear();
            presenter().answerNext(yes);
            remove();
            const QList<RecordingPresenter::Message> asked = presenter().questions();
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].text.toStdString(), ADOHelper::DeleteQuestion(c.named).toStdString());
            EXPECT_EQ(asked[0].preselected, Answer::No);
            EXPECT_EQ(c.rows(), yes ? before - 1 : before);
            presenter().clear();
        }
    }
}

TEST_P(DeleteQuestionTest, TheQuestionSaysWhatGoesAndThatItCannotBeUndone)
{
    EXPECT_EQ(ADOHelper::DeleteQuestion(QStringLiteral("用户“clerk”")),
              QStringLiteral("将删除用户“clerk”，删除后不能恢复！\r\r选【是】继续删除，选【否】取消操作"));
}

INSTANTIATE_ON_BACKENDS(DeleteQuestionTest);

} // namespace

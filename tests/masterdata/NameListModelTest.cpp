/*
 * Exercises NameListModel, the editor behind the windows that keep one name per row, on the
 * fixture's seeded tables and through INSTANTIATE_ON_BACKENDS. Each test seeds rows, calls show()
 * to load the list, then drives select, setNameText, add, update, remove and clean in the order a
 * user would. It reads back the hint and focusRequested signals, the button flags and the stored
 * table. ModelProbe records the signals, and rowNamed turns a name into the row argument select
 * takes, with std::nullopt standing for a click on no row.
 */
#include "masterdata/NameListModel.h"
#include "MasterDataFixture.h"
#include "core/AppError.h"

#include <QSignalSpy>

namespace {

// A QSignalSpy records only emissions after it is built, so each test creates the probe right
// after the model and before show().
struct ModelProbe {
    explicit ModelProbe(NameListModel &m) : hints(&m, &EditModel::hint), focus(&m, &EditModel::focusRequested) {}
    QSignalSpy hints;
    QSignalSpy focus;
    // Returns an empty QString when no hint has been emitted yet, otherwise the first argument of
    // the latest emission, so a check after an action that emits nothing still sees the previous
    // hint.
    QString lastHint() const { return hints.isEmpty() ? QString() : hints.last().at(0).toString(); }
};

// Scans for the first row whose name matches exactly and returns std::nullopt when none does,
// which select treats like a click on the caption row.
std::optional<NameRow> rowNamed(const NameListModel &m, const QString &name)
{
    for (const NameRow &r : m.rows())
        if (r.name == name)
            return r;
    return std::nullopt;
}

} // namespace

class NameListModelTest : public MasterDataTest
{
};

TEST_P(NameListModelTest, AddTrimsRefusesEmptyAndExistingNamesAndClearsOnSuccess)
{
    NameListModel m(NameListKind::PayUnit());
    ModelProbe probe(m);
    m.show();
    // The count caption is read right after loading an empty table.
    EXPECT_EQ(m.countCaption(), QStringLiteral("记录总数: 0"));

    // Blanks and a tab trim to nothing, so add refuses, asks once for focus on edtName and writes
    // no row.
    m.setNameText(QStringLiteral(" \t "));
    m.add();
    EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 请填写名称！"));
    ASSERT_EQ(probe.focus.size(), 1);
    EXPECT_EQ(probe.focus.last().at(0).toString(), QStringLiteral("edtName"));
    EXPECT_EQ(count(QStringLiteral("tb_PayUnit")), 0);

    // The ASCII blanks around the name are trimmed, while the ideographic space U+3000 at its end
    // survives.
    m.setNameText(QStringLiteral("  Acme 公司\u3000 "));
    m.add();
    EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(names(QStringLiteral("tb_PayUnit")), QStringList{QStringLiteral("Acme 公司\u3000")})
        << "blanks of code 32 and lower go, the full-width blank is text";
    EXPECT_TRUE(m.nameText().isEmpty());
    EXPECT_EQ(m.countCaption(), QStringLiteral("记录总数: 1"));

    // The duplicate check ignores case: this text differs from the stored name only in letter case
    // and is refused, with the table, the buttons and the presenter untouched.
    m.setNameText(QStringLiteral("ACME 公司\u3000"));
    m.add();
    EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 名称已存在: ACME 公司\u3000"));
    EXPECT_EQ(m.nameText(), QStringLiteral("ACME 公司\u3000")) << "a refused name stays in the field";
    EXPECT_EQ(count(QStringLiteral("tb_PayUnit")), 1);
    EXPECT_FALSE(m.updateEnabled());
    EXPECT_FALSE(m.deleteEnabled());
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListModelTest, UpdateAndDeleteLeaveTheButtonsAsTheWindowsKindSays)
{
    // Each kind from All() runs on its own table seeded with two names; rows() lists the newer 乙
    // first, while names() returns the older row first.
    for (const NameListKind &kind : NameListKind::All()) {
        SCOPED_TRACE(kind.className.toStdString());
        addName(kind.table, QStringLiteral("甲"));
        addName(kind.table, QStringLiteral("乙"));
        NameListModel m(kind);
        ModelProbe probe(m);
        m.show();
        ASSERT_EQ(m.rows().size(), 2);
        EXPECT_EQ(m.rows()[0].name, QStringLiteral("乙"));

        // Selecting a row enables both buttons and copies its name into the field.
        m.select(rowNamed(m, QStringLiteral("甲")));
        EXPECT_TRUE(m.updateEnabled());
        EXPECT_TRUE(m.deleteEnabled());
        EXPECT_EQ(m.nameText(), QStringLiteral("甲"));
        m.setNameText(QStringLiteral("丙"));
        m.update();
        EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 修改成功！"));
        EXPECT_EQ(names(kind.table), (QStringList{QStringLiteral("丙"), QStringLiteral("乙")}));
        // Whether update and delete stay enabled after a success depends only on
        // kind.disablesAfterChange; the field is cleared either way.
        EXPECT_EQ(m.updateEnabled(), !kind.disablesAfterChange);
        EXPECT_EQ(m.deleteEnabled(), !kind.disablesAfterChange);
        EXPECT_TRUE(m.nameText().isEmpty());

        m.select(rowNamed(m, QStringLiteral("乙")));
        // answerNext(true) queues a yes for the confirmation that remove asks before deleting.
        presenter().answerNext(true);
        m.remove();
        EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 删除成功！"));
        EXPECT_EQ(names(kind.table), QStringList{QStringLiteral("丙")});
        EXPECT_EQ(m.updateEnabled(), !kind.disablesAfterChange);
        EXPECT_EQ(m.deleteEnabled(), !kind.disablesAfterChange);
        EXPECT_EQ(m.rows().size(), 1);

        // The windows that keep their buttons still act on the row deleted.
        presenter().answerNext(true);
        // This second remove and the update after it give failure hints for every kind, including
        // those whose buttons are now disabled, so the model acts on the remembered row whatever
        // the button flags say, and the table keeps only 丙.
        m.remove();
        EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 删除失败！"));
        m.setNameText(QStringLiteral("丁"));
        m.update();
        EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 修改失败！"));
        EXPECT_EQ(names(kind.table), QStringList{QStringLiteral("丙")});
    }
    // Checked once after all kinds, so over the whole loop the presenter may have received only
    // questions, the delete confirmations.
    EXPECT_TRUE(nothingButQuestions());
}

TEST_P(NameListModelTest, CleanKeepsTheClickedRowAndAClickOnNothingSelectsNothing)
{
    addName(QStringLiteral("tb_Payee"), QStringLiteral("张三"));
    addName(QStringLiteral("tb_Payee"), QStringLiteral("李四"));
    NameListModel m(NameListKind::Payee());
    ModelProbe probe(m);
    m.show();
    // A click on nothing with no earlier selection leaves update disabled and the id empty.
    m.select(std::nullopt);
    EXPECT_FALSE(m.updateEnabled());
    EXPECT_TRUE(m.id().isEmpty());

    m.select(rowNamed(m, QStringLiteral("张三")));
    m.setNameText(QStringLiteral("王五"));
    m.select(std::nullopt); // the caption row
    // After a real selection, a click on the caption row keeps both the edited text and the
    // selection.
    EXPECT_EQ(m.nameText(), QStringLiteral("王五"));
    EXPECT_TRUE(m.updateEnabled());

    // clean empties the field but keeps the selected row, so update then fails on the empty name
    // while remove still deletes 张三.
    m.clean();
    EXPECT_TRUE(m.nameText().isEmpty());
    EXPECT_TRUE(m.updateEnabled());
    EXPECT_TRUE(m.deleteEnabled());
    m.update();
    EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 请填写名称！"));
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(probe.lastHint(), QStringLiteral("提示: 删除成功！"));
    EXPECT_EQ(names(QStringLiteral("tb_Payee")), QStringList{QStringLiteral("李四")});
}

TEST_P(NameListModelTest, AddAfterAClickAddsANewEntryAndRenamingToAnExistingNameIsAllowed)
{
    addName(QStringLiteral("tb_Remark"), QStringLiteral("加急"));
    addName(QStringLiteral("tb_Remark"), QStringLiteral("普通"));
    NameListModel m(NameListKind::Remark());
    m.show();
    m.select(rowNamed(m, QStringLiteral("加急")));
    m.setNameText(QStringLiteral("O'Neil 100%"));
    // Add ignores the selected row and inserts a new one, which lists first; the quote and percent
    // sign are stored as typed.
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(m.rows()[0].name, QStringLiteral("O'Neil 100%"));
    EXPECT_EQ(names(QStringLiteral("tb_Remark")).size(), 3);

    m.select(rowNamed(m, QStringLiteral("加急")));
    // Update does no duplicate check, so renaming 加急 to the existing 普通 succeeds and the table
    // holds that name twice.
    m.setNameText(QStringLiteral("普通"));
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改成功！"));
    EXPECT_EQ(names(QStringLiteral("tb_Remark")),
              (QStringList{QStringLiteral("普通"), QStringLiteral("普通"), QStringLiteral("O'Neil 100%")}));
}

TEST_P(NameListModelTest, ARowDeletedElsewhereFailsAndTheNextSuccessReloads)
{
    const QString id = addName(QStringLiteral("tb_PayType"), QStringLiteral("现金"));
    NameListModel m(NameListKind::PayType());
    m.show();
    m.select(rowNamed(m, QStringLiteral("现金")));
    // The selected row is deleted behind the model, so the update matches no row and fails.
    Database::Exec(SqlText().line(" delete from tb_PayType where ID = ?", {id.toLongLong()}));
    m.setNameText(QStringLiteral("支票"));
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改失败！"));
    EXPECT_EQ(m.rows().size(), 1) << "a failure does not reload";
    EXPECT_EQ(m.nameText(), QStringLiteral("支票"));
    // The next add succeeds and its reload replaces the stale list, so the only row left is the
    // new 支票.
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加成功！"));
    ASSERT_EQ(m.rows().size(), 1);
    EXPECT_EQ(m.rows()[0].name, QStringLiteral("支票"));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(NameListModelTest, AnUnreachableDatabaseFailsTheActionAndKeepsEverything)
{
    addName(QStringLiteral("tb_Accountant"), QStringLiteral("会计甲"));
    NameListModel m(NameListKind::Accountant());
    m.show();
    m.select(rowNamed(m, QStringLiteral("会计甲")));
    // From here every statement fails: each action gives its failure hint, the field and buttons
    // keep their state, and show() throws while rows() keeps the earlier list; after reconnecting,
    // the table still holds only 会计甲, so nothing was written.
    makeUnreachable();
    m.setNameText(QStringLiteral("会计乙"));
    m.add();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 增加失败！"));
    m.update();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 修改失败！"));
    presenter().answerNext(true);
    m.remove();
    EXPECT_EQ(m.lastHint(), QStringLiteral("提示: 删除失败！"));
    EXPECT_EQ(m.nameText(), QStringLiteral("会计乙"));
    EXPECT_TRUE(m.updateEnabled());
    EXPECT_THROW(m.show(), ClosedDataSetError);
    EXPECT_EQ(m.rows().size(), 1) << "the list keeps what it showed";
    EXPECT_TRUE(nothingButQuestions());
    makeReachable();
    EXPECT_EQ(names(QStringLiteral("tb_Accountant")), QStringList{QStringLiteral("会计甲")});
}

TEST_P(NameListModelTest, AListThatCannotBeReadAfterASuccessEndsTheActionBeforeClearing)
{
    NameListModel m(NameListKind::ProductUnit());
    m.show();
    // The insert succeeds but the list statement fails: the success is shown,
    // then the error ends the action and the field keeps its text.
    QSignalSpy hints(&m, &EditModel::hint);
    m.setNameText(QStringLiteral("箱"));
    // The table goes away between the insert and the reload.
    QObject::connect(&m, &EditModel::hint, [&] {
        Database::Exec(SqlText().line(" alter table tb_ProductUnit rename to tb_ProductUnitGone"));
    });
    // The reload fails, so add throws after exactly one hint; the field still holding 箱 shows that
    // clearing comes after the reload, rows() stays as empty as show() loaded it, and the
    // presenter holds a single failure report.
    EXPECT_THROW(m.add(), ClosedDataSetError);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints[0].at(0).toString(), QStringLiteral("提示: 增加成功！"));
    EXPECT_EQ(m.nameText(), QStringLiteral("箱"));
    EXPECT_EQ(m.rows().size(), 0);
    EXPECT_EQ(presenter().failureReports().size(), 1) << "the list statement's own report";
}

INSTANTIATE_ON_BACKENDS(NameListModelTest);

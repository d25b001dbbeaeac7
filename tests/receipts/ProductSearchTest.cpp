#include "ReceiptFixture.h"

#include "receipts/ProductSearch.h"
#include "storage/Database.h"
#include "storage/PagedRows.h"
#include "storage/SqlDialect.h"

using namespace TestSupport;
using ProductSearch::Path;

namespace {

// Products as clerks key them: Chinese names of several lengths, full-width
// letters and blanks from an input method, ASCII in both cases, digits,
// quotes, the wildcards and the escape character as part of a name, and a
// character beyond the 16-bit range.
class ProductSearchTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptDatabaseTest::SetUp();
        const char *products[][2] = {
            {"BJ-001", "晨光签字笔 黑色 0.5mm"},
            {"bj-002", "晨光签字笔 红色"},
            {"ＡＢ12", "全角ＡＢ　文件夹"},
            {"ab12", "Ab 文件夹"},
            {"Q'1", "O'Neil \"扳手\""},
            {"P!1", "感叹号!商品"},
            {"P%", "100% 纯棉"},
            {"P_", "普通_螺丝"},
            {"X1", "𠮷野家 便当"},
            {"GR", "ΑΒΓ Ωμέγα"},
            {"D4", "打印纸"},
            {"", "打印纸A4 70g"},
            {"E5", nullptr},
            {"ZZ", "纸打印"},
            {"Y", "印"},
        };
        for (const auto &p : products)
            add(QString::fromUtf8(p[0]), p[1] ? QVariant(QString::fromUtf8(p[1])) : QVariant());
    }
    static void add(const QString &code, const QVariant &name)
    {
        Database::Exec(SqlText().line(" insert into tb_Product (Code, Name, Unit, Price) values (?, ?, ?, ?)",
                                      {code, name, QStringLiteral("个"), 1.5}));
    }
    // The names found, in the order found.
    static QStringList names(const QList<ProductRow> &rows)
    {
        QStringList out;
        for (const ProductRow &row : rows)
            out.append(row.code + u'|' + row.name);
        return out;
    }
    static QStringList scan(const QString &typed) { return names(ProductSearch::SearchProducts(typed, Path::Scan)); }
};

const QString Typed[] = {
    "打",
    "印",
    "打印",
    "印纸",
    "晨光签字笔",
    "签字笔 黑",
    "晨光签字笔 黑色 0.5mm 以及更长的文字超过任何名称",
    "ab",
    "AB",
    "aB",
    "ＡＢ",
    "ａｂ",
    "　文件",
    "文件夹",
    "12",
    "0.5",
    "001",
    "Ω",
    "ωμ",
    "ΑΒΓ",
    "%",
    "%%",
    "_",
    "__",
    "打%",
    "%纸",
    "打%纸",
    "打_纸",
    "_印",
    "印_",
    "晨%笔%黑",
    "b_-0",
    "0_5m",
    "'",
    "\"",
    "O'N",
    "\"扳",
    "!",
    "号!商",
    "P!",
    "!1",
    "100%",
    "0% 纯",
    "_螺",
    "普通_",
    "\\",
    "a\\b",
    "\\%",
    "𠮷",
    "𠮷野",
    "野家 便",
    "纸A4 7",
    "70G",
    "E5",
    "一",
    "不在",
    // More distinct pairs than a statement may join (SQLite takes 500 selects in one).
    "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥春夏秋冬东南西北上下左右前后",
    "晨光签字笔 黑色 0.5%",
    // Pasted with its line break, around the text and inside it.
    "打印\r\n",
    "签字\n笔",
};

// The index finds exactly the products the scan of every product finds, in
// the same order (newest first), for every kind of text a clerk types; also
// after products were changed and deleted, and counted alike.
TEST_P(ProductSearchTest, IndexFindsWhatTheScanFindsInTheSameOrder)
{
    const auto compare = [](const char *stage) {
        int found = 0;
        for (const QString &typed : Typed) {
            SCOPED_TRACE(std::string(stage) + ": " + typed.toStdString());
            const QStringList expected = scan(typed);
            EXPECT_EQ(names(ProductSearch::SearchProducts(typed)), expected);
            EXPECT_EQ(ProductSearch::CountProducts(typed), expected.size());
            EXPECT_EQ(ProductSearch::CountProducts(typed, Path::Scan), expected.size());
            // The picker's pages, read as it scrolls.
            const auto pages = ProductSearch::OpenPages(typed);
            if (pages->countPending())
                pages->countRows();
            EXPECT_EQ(pages->count(), expected.size());
            QStringList paged;
            for (const QStringList &row : pages->allTexts())
                paged.append(row.at(1) + u'|' + row.at(2));
            EXPECT_EQ(paged, expected);
            found += expected.isEmpty() ? 0 : 1;
        }
        // Most texts find something: the comparison is not between nothings.
        EXPECT_GE(found, int(std::size(Typed)) - 10) << stage;
    };
    // IDs far apart, as years of products leave them: the search samples
    // stretches of them.
    Database::Exec(SqlText().line(" insert into tb_Product (ID, Code, Name) values (?, ?, ?)",
                                  {100000, "W9", QStringLiteral("远方的产品")}));
    compare("as stored");
    // A character next to a wildcard asks for more than the character.
    EXPECT_EQ(ProductSearch::CountProducts(QStringLiteral("印")), 4);
    EXPECT_EQ(ProductSearch::CountProducts(QStringLiteral("_印")), 3);
    EXPECT_EQ(ProductSearch::CountProducts(QStringLiteral("印_")), 2);
    EXPECT_EQ(scan("打印"),
              (QStringList{QStringLiteral("ZZ|纸打印"), QStringLiteral("|打印纸A4 70g"), QStringLiteral("D4|打印纸")}));
    EXPECT_EQ(scan("ａｂ").size(), GetParam() == Backend::Pgsql ? 1 : 0); // the server folds full-width letters

    Database::Exec(
        SqlText().line(" update tb_Product set Name = ? where Code = ?", {QStringLiteral("墨盒 打印机用"), "ab12"}));
    Database::Exec(SqlText().line(" update tb_Product set Code = ?, Name = ? where Code = ?",
                                  {QStringLiteral("ＺＺ"), QStringLiteral("晨光签字笔 蓝色"), "ZZ"}));
    Database::Exec(SqlText().line(" update tb_Product set Price = ? where Code = ?", {2.5, "D4"}));
    Database::Exec(SqlText().line(" delete from tb_Product where Code = ?", {"bj-002"}));
    Database::Exec(SqlText().line(" delete from tb_Product where Name = ?", {QStringLiteral("打印纸")}));
    add(QStringLiteral("N1"), QStringLiteral("新打印纸"));
    compare("after changes");
    EXPECT_EQ(scan("晨光签字笔").size(), 2);
    EXPECT_EQ(ProductGramDifferences(), QStringList());
}

// The search really goes through the index where the database keeps it: a
// product whose index rows are gone is not found there, only by the scan.
TEST_P(ProductSearchTest, CandidatesComeFromTheIndexWhereTheDatabaseHasIt)
{
    ASSERT_TRUE(Database::CurrentDialect().indexesProductText());
    execAdmin("delete from tb_ProductGram where ProductID = (select ID from tb_Product where Code = 'D4')");
    EXPECT_EQ(names(ProductSearch::SearchProducts(QStringLiteral("打印"))),
              (QStringList{QStringLiteral("ZZ|纸打印"), QStringLiteral("|打印纸A4 70g")}));
    EXPECT_EQ(scan(QStringLiteral("打印")).size(), 3);
    // A text without a literal character has no grams to look up: the scan.
    EXPECT_EQ(ProductSearch::SearchProducts(QStringLiteral("%_")).size(), 15);
}

// A name as long as the database keeps (SQLite keeps any length; the
// server 800 characters) is cut to its end: the text at its end is found.
TEST_P(ProductSearchTest, TheEndOfAVeryLongNameIsFound)
{
    const bool server = GetParam() == Backend::Pgsql;
    const QString longName = QString(server ? 796 : 1496, u'长') + QStringLiteral("尾巴!x");
    add(QStringLiteral("L1"), longName);
    EXPECT_EQ(names(ProductSearch::SearchProducts(QStringLiteral("尾巴!"))), QStringList{"L1|" + longName});
    const QString longer = QString(server ? 790 : 2990, u'长') + QStringLiteral("末端");
    Database::Exec(SqlText().line(" update tb_Product set Name = ? where Code = ?", {longer, "L1"}));
    EXPECT_EQ(names(ProductSearch::SearchProducts(QStringLiteral("长末端"))), QStringList{"L1|" + longer});
    EXPECT_TRUE(ProductSearch::SearchProducts(QStringLiteral("尾巴")).isEmpty());
    EXPECT_EQ(ProductGramDifferences(), QStringList());
}

// The picker's pages follow each other by ID, not by position, through the
// index as by the scan: a product added or deleted between two pages
// neither repeats a product nor skips one, and the count is the whole.
TEST_P(ProductSearchTest, PagesFollowOnByIdAndCountTheWhole)
{
    // Paper enough for three pages.
    const int papers = 2 * PagedRows::PageSize + 30;
    QStringList values;
    for (int i = 0; i < papers; ++i)
        values.append(QStringLiteral("('P%1', '复印纸 %1 号', '包', 1.5)").arg(i));
    ExecAdmin(db->settings(),
              QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price) values ") + values.join(u','));
    const auto walk = [](PagedRows &pages, qint64 from, qint64 to) {
        QStringList seen;
        for (qint64 r = from; r < to && r < pages.count(); ++r)
            if (const QStringList *texts = pages.texts(r))
                seen.append(names({ProductPicker::FromTexts(*texts)}));
        return seen;
    };
    for (const Path path : {Path::Best, Path::Scan}) {
        SCOPED_TRACE(path == Path::Best ? "index" : "scan");
        for (const QString &typed : {QString(), QStringLiteral("纸"), QStringLiteral("b"), QStringLiteral("%")}) {
            SCOPED_TRACE(typed.toStdString());
            const QStringList all = scan(typed);
            PagedRows pages(ProductSearch::PagesDefinition(typed, path));
            pages.open();
            EXPECT_EQ(pages.count(), all.size());
            EXPECT_EQ(walk(pages, 0, all.size()), all);
            EXPECT_EQ(ProductSearch::CountProducts(typed, path), all.size());
        }

        // A product added before the walk's place and one deleted after it
        // between two pages.
        const QStringList before = scan(QStringLiteral("纸"));
        PagedRows pages(ProductSearch::PagesDefinition(QStringLiteral("纸"), path));
        pages.open();
        QStringList seen = walk(pages, 0, PagedRows::PageSize);
        const QString added = QStringLiteral("N%1").arg(int(path));
        add(added, QStringLiteral("新纸"));
        const QString deleted = before.at(PagedRows::PageSize + 5);
        Database::Exec(SqlText().line(" delete from tb_Product where Code = ?", {deleted.section(u'|', 0, 0)}));
        seen += walk(pages, PagedRows::PageSize, before.size());
        QStringList expected = before;
        expected.removeOne(deleted);
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(seen.contains(added + QStringLiteral("|新纸")));
    }
}

INSTANTIATE_ON_BACKENDS(ProductSearchTest);

} // namespace

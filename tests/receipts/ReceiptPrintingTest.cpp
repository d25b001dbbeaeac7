/*
 * Exercises receipt printing from the template folder to the paper. It covers listing the .fr3
 * templates, the printer offset kept in the settings file, the datasets loaded from the database,
 * rendering through the shipped templates to pages and PDF, the TfrmPrint window, and the command
 * that writes a PDF. The window tests replace the printer with a recorder set through
 * printing().setOutput. Each print or preview then appends its document, preview flag and offset
 * to a Shown, or returns a refusal text. Messages and answers to questions go through the
 * fixture's recording presenter. The database suite runs once for each backend.
 */
#include "ReceiptFixture.h"

#include "ReceiptPdfCommand.h"
#include "RecordingPresenter.h"
#include "money/Money.h"
#include "receipts/ReceiptPrintChoices.h"
#include "receipts/ReceiptPrinting.h"
#include "receipts/ReceiptReport.h"
#include "receipts/ReceiptStore.h"
#include "receipts/SearchFileHelper.h"
#include "receipts/TfrmPrint.h"
#include "report/ReportOutput.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

using namespace TestSupport;

namespace {

// The shipped fixed-row standard template, used both as a file stem and as the text shown in the
// template box.
const QString Standard = QStringLiteral("三等分（固定行数）");

// A shipped template, found in the source folder that the build defines as ZELVAN_TEMPLATE_DIR.
QString shippedTemplate(const QString &name)
{
    return QDir(QStringLiteral(ZELVAN_TEMPLATE_DIR)).filePath(name + QStringLiteral(".fr3"));
}

// Creates or overwrites the file. A failed ASSERT here returns only from this helper, not from the
// test.
void touch(const QString &path, const QByteArray &bytes = QByteArray("x"))
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Every text the pages show, page by page.
QList<QStringList> pageTexts(const ReportDocument &document)
{
    // Empty texts and non-text primitives are skipped, and texts keep the order in which the page
    // holds them.
    QList<QStringList> out;
    for (const ReportDocumentPage &page : document.pages) {
        QStringList texts;
        for (const ReportPrimitive &p : page.primitives)
            if (p.kind == ReportPrimitive::Kind::Text && !p.text.isEmpty())
                texts.append(p.text);
        out.append(texts);
    }
    return out;
}

// ---------------------------------------------------------------- the folder

struct ListingCase {
    // files and folders are created in a fresh temporary folder. listed holds the expected names,
    // without extension and in order.
    const char *name;
    QStringList files;
    QStringList folders;
    QStringList listed;
};

class TemplateListingTest : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(TemplateListingTest, ListsOnlyFr3FilesOfTheFolderItself)
{
    const ListingCase &c = GetParam();
    QTemporaryDir dir;
    for (const QString &f : c.folders)
        ASSERT_TRUE(QDir(dir.path()).mkpath(f));
    for (const QString &f : c.files)
        touch(QDir(dir.path()).filePath(f));

    // The plain listing and the combo filling must agree on the same cases.
    EXPECT_EQ(SearchFileHelper::SearchFiles(dir.path(), true, QStringLiteral(".fr3")), c.listed);

    // Prefilled with stale items to show that the filling replaces them.
    QComboBox combo;
    combo.addItems({QStringLiteral("old one"), QStringLiteral("old two")});
    int changes = 0;
    // Counts index changes, because the filling must emit none.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    SearchFileHelper::SearchFileToComboBox(dir.path(), &combo, true, QStringLiteral(".fr3"));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    EXPECT_EQ(items, c.listed);
    EXPECT_EQ(changes, 0) << "the program's own filling is no choice of the clerk";
}

// Only the exact lowercase ".fr3" ending is listed, so B.FR3, e.Fr3, f.fr3.bak and a folder named
// d.fr3 are left out. The expected order compares Latin letters without case and other characters
// by code, so 三 (U+4E09) lists before 二 (U+4E8C).
INSTANTIATE_TEST_SUITE_P(
    Folders, TemplateListingTest,
    ::testing::Values(
        ListingCase{
            "CapitalsTextAndFolderLeftOut", {"a.fr3", "B.FR3", "c.txt", "e.Fr3", "f.fr3.bak"}, {"d.fr3"}, {"a"}},
        ListingCase{"SubFolderContentsNotEntered", {"top.fr3"}, {"sub"}, {"top"}},
        ListingCase{"SortedAsAWindowsFolderLists",
                    {"b.fr3", "A4纸张.fr3", "三等分无明细.fr3", "三等分（固定行数）.fr3", "a.fr3", "二等分.fr3"},
                    {},
                    {"a", "A4纸张", "b", "三等分无明细", "三等分（固定行数）", "二等分"}},
        ListingCase{"EmptyFolder", {}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TemplateListing, MissingFolderEmptiesTheListAndSelectsNothing)
{
    ProgramFolder folder; // has Data but no Data/Template
    QComboBox combo;
    combo.addItems({QStringLiteral("stale")});
    ReceiptPrinting::LoadTemplateList(&combo);
    // An empty list must also leave no stale current index or text behind.
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isEmpty());

    // Once the folder exists, the same call fills the box. y sorts before z and becomes the
    // current entry.
    ASSERT_TRUE(QDir(folder.dataPath()).mkpath(QStringLiteral("Template")));
    touch(QDir(ReceiptReport::TemplateFolder()).filePath(QStringLiteral("z.fr3")));
    touch(QDir(ReceiptReport::TemplateFolder()).filePath(QStringLiteral("y.fr3")));
    ReceiptPrinting::LoadTemplateList(&combo);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "y");
}

// ---------------------------------------------------------------- offset

TEST(PrinterOffset, ReadsDecimalTextAndKeepsItOnThePaper)
{
    ProgramFolder folder;
    // Absent keys read as (0, 0).
    EXPECT_EQ(ReceiptPrintChoices::ReadPrinterOffset(), QPointF(0, 0)) << "absent keys";
    // Each axis is read on its own. A comma decimal and spaces are accepted. Values are clamped to
    // ±50 (120 becomes 50, -999 becomes -50). Unreadable text, empty text, nan and inf read as 0.
    const struct {
        const char *x, *y;
        QPointF read;
    } cases[] = {
        {"1.5", "-2.25", QPointF(1.5, -2.25)}, {"-1,5", " 3 ", QPointF(-1.5, 3)}, {"abc", "", QPointF(0, 0)},
        {"120", "-999", QPointF(50, -50)},     {"nan", "inf", QPointF(0, 0)},
    };
    for (const auto &c : cases) {
        IniHelper::WriteIniString("Main", "PrintOffsetX", c.x);
        IniHelper::WriteIniString("Main", "PrintOffsetY", c.y);
        EXPECT_EQ(ReceiptPrintChoices::ReadPrinterOffset(), c.read) << c.x << " / " << c.y;
    }
    // Written with one decimal: -0.04 rounds to "0.0" with no minus sign, and 2.36 to "2.4". The
    // read-back then gives (0, 2.4).
    ASSERT_TRUE(ReceiptPrintChoices::WritePrinterOffset(QPointF(-0.04, 2.36)));
    EXPECT_EQ(IniHelper::ReadIniString("Main", "PrintOffsetX", "?"), "0.0");
    EXPECT_EQ(IniHelper::ReadIniString("Main", "PrintOffsetY", "?"), "2.4");
    EXPECT_EQ(ReceiptPrintChoices::ReadPrinterOffset(), QPointF(0, 2.4));
}

// ---------------------------------------------------------------- database

class ReceiptPrintingTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override
    {
        // Every database test gets an empty Data/Template folder in the fixture's program folder.
        ReceiptDatabaseTest::SetUp();
        ASSERT_TRUE(QDir(db->folder().dataPath()).mkpath(QStringLiteral("Template")));
    }

    static void installTemplate(const QString &name, const QString &as = QString())
    {
        // as renames the copy, so a listing can be given an extra template with the content of a
        // known one.
        const QString target = QDir(ReceiptReport::TemplateFolder()).filePath((as.isEmpty() ? name : as) + ".fr3");
        ASSERT_TRUE(QFile::copy(shippedTemplate(name), target)) << target.toStdString();
    }
    static void installAllTemplates()
    {
        // chopped(4) strips ".fr3" to get the template name.
        for (const QString &name : QDir(QStringLiteral(ZELVAN_TEMPLATE_DIR)).entryList({"*.fr3"}, QDir::Files))
            installTemplate(name.chopped(4));
    }
    // Stores the receipt with its lines written last line first, so that
    // the order of storing differs from the order on the receipt.
    static void storeReversed(const ReceiptValues &v)
    {
        ReceiptValues reversed = v;
        std::reverse(reversed.lines.begin(), reversed.lines.end());
        // Header and lines are committed together, header first.
        Transaction tx;
        ReceiptStore::InsertReceiptHeader(reversed);
        ReceiptStore::InsertReceiptLines(reversed);
        tx.commit();
    }

    struct Shown {
        QList<ReportDocument> documents;
        QList<bool> previews;
        QList<QPointF> offsets;
        QString refusal; // what the printer answers a print; empty: it prints
    };
    // The receipt window with its output recorded instead of shown.
    std::unique_ptr<TfrmPrint> openWindow(Shown &shown)
    {
        auto window = std::make_unique<TfrmPrint>();
        // A print returns the refusal while one is set, and previews are never refused. The
        // callback holds shown by reference, so every test declares shown before the window, and
        // shown outlives it.
        window->printing().setOutput([&shown](const ReportDocument &d, bool preview, QPointF offset) {
            if (!preview && !shown.refusal.isEmpty())
                return shown.refusal;
            shown.documents.append(d);
            shown.previews.append(preview);
            shown.offsets.append(offset);
            return QString();
        });
        window->resize(1366, 768);
        window->show();
        return window;
    }
    // Looks the box up by its object name.
    static QComboBox *templateBox(TfrmPrint &w) { return w.findChild<QComboBox *>("cbTemplate"); }
    // The settings file without the keys of the template choice.
    void forgetTemplateChoice()
    {
        // Drops every line starting with ReceiptTemplate, which removes both ReceiptTemplateName
        // and ReceiptTemplateIndex.
        QFile file(db->folder().configFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArrayList kept;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.startsWith("ReceiptTemplate"))
                kept.append(line);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept.join('\n'));
    }
};

TEST_P(ReceiptPrintingTest, DatasetsCarryEveryColumnAndTheLinesInReceiptOrder)
{
    // An empty Logo is expected to come back from LoadData as an empty logo path.
    Database::Exec(
        SqlText()
            .line(" update tb_PrintSetting set ReceiptTitle = ?, RightRemark = ?, BottomRemark = ?, Logo = ?",
                  {QStringLiteral("某某公司"), QStringLiteral("①存根"), QStringLiteral("谢谢"), QString()})
            .line(" where id = ?", {1}));
    // The apostrophe in the number goes through the query as data. The neighbour differs in letter
    // case and has one digit more, so a lookup ignoring case or matching by prefix would pull its
    // lines in.
    const ReceiptValues v = sampleReceipt(QStringLiteral("A'15-001"), 3);
    storeReversed(v);
    storeReversed(sampleReceipt(QStringLiteral("a'15-0011"), 2)); // a neighbour that must not leak in

    // Starts non-empty to prove that LoadData overwrites it.
    QString logo = "unset";
    const ReportData data = ReceiptReport::LoadData(v.receiptNO, &logo);
    EXPECT_TRUE(logo.isEmpty());
    // These dataset names are the ones the templates read.
    const ReportDataSet *setting = data.find("frxDsSetting");
    const ReportDataSet *main = data.find("frxDsMain");
    const ReportDataSet *detail = data.find("frxDsDetail");
    ASSERT_TRUE(setting && main && detail);

    ASSERT_EQ(setting->rowCount(), 1);
    EXPECT_EQ(setting->value(0, "ReceiptTitle").toString(), QStringLiteral("某某公司"));
    EXPECT_EQ(setting->value(0, "RightRemark").toString(), QStringLiteral("①存根"));
    EXPECT_EQ(setting->value(0, "BottomRemark").toString(), QStringLiteral("谢谢"));
    EXPECT_GE(setting->fieldIndex("Logo"), 0);

    ASSERT_EQ(main->rowCount(), 1);
    EXPECT_EQ(main->value(0, "ReceiptNO").toString(), v.receiptNO);
    EXPECT_EQ(main->value(0, "PayUnit").toString(), v.payUnit);
    EXPECT_EQ(main->value(0, "TotalMoneyBig").toString(), v.totalMoneyBig);
    EXPECT_DOUBLE_EQ(main->value(0, "TotalMoney").toDouble(), 15.0);
    for (const char *field : {"ID", "ReceiptDate", "PayType", "Accountant", "Payee", "Remark", "CreateUser"})
        EXPECT_GE(main->fieldIndex(field), 0) << field;
    EXPECT_GE(main->fieldIndex("PrintMark"), 0) << "every template reads it";

    // Rows come back in receipt order even though they were stored last line first, and index is
    // 1-based.
    ASSERT_EQ(detail->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const ReceiptLineValues &line = v.lines.at(r);
        EXPECT_EQ(detail->value(r, "Product").toString(), line.product) << r;
        EXPECT_EQ(detail->value(r, "index").toInt(), r + 1);
        EXPECT_DOUBLE_EQ(detail->value(r, "Num").toDouble(), line.num);
        // The nine columns Money1 to Money9 carry the line's money[0..8] texts one to one.
        for (int m = 0; m < 9; ++m)
            EXPECT_EQ(detail->value(r, QStringLiteral("Money%1").arg(m + 1)).toString(), line.money[m])
                << r << " " << m;
    }
    for (const char *field : {"ID", "ReceiptNO", "ProUnit", "Price", "SubTotal", "Remark"})
        EXPECT_GE(detail->fieldIndex(field), 0) << field;

    // An unknown number still yields the datasets, only empty, and raises no message.
    const ReportData none = ReceiptReport::LoadData(QStringLiteral("NO-SUCH"));
    EXPECT_EQ(none.find("frxDsMain")->rowCount(), 0);
    EXPECT_EQ(none.find("frxDsDetail")->rowCount(), 0);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(ReceiptPrintingTest, StoredReceiptRendersThroughTheStandardTemplateToAOnePagePdf)
{
    installTemplate(Standard);
    const ReceiptValues v = sampleReceipt(QStringLiteral("A1504200000007"), 3);
    storeReversed(v);

    // Template and receipt are reported found separately, so either missing can be told apart.
    const ReceiptReport::Prepared prepared = ReceiptReport::Prepare(Standard, v.receiptNO);
    ASSERT_TRUE(prepared.templateFound);
    ASSERT_TRUE(prepared.receiptFound);
    ASSERT_EQ(prepared.document.pageCount(), 1);
    EXPECT_TRUE(prepared.document.warnings.isEmpty()) << prepared.document.warnings.join('\n').toStdString();
    const QStringList texts = pageTexts(prepared.document).value(0);
    // The date prints in the form "2015 年 04 月 20 日".
    for (const QString &expected : {v.receiptNO, v.payUnit, v.totalMoneyBig, QStringLiteral("产品1"),
                                    QStringLiteral("产品3"), QStringLiteral("2015 年 04 月 20 日")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The product column reads top to bottom as on the receipt.
    EXPECT_LT(texts.indexOf(QStringLiteral("产品1")), texts.indexOf(QStringLiteral("产品2")));
    EXPECT_LT(texts.indexOf(QStringLiteral("产品2")), texts.indexOf(QStringLiteral("产品3")));

    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath("receipt.pdf");
    ReportOutput::writePdfFile(prepared.document, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Counts page objects. The lookahead keeps the /Pages tree node and longer names from
    // matching.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 1);
}

// Prints are counted and logged, previews are logged but not counted; from
// the second print on the paper says it is a reprint, and a voided receipt
// says so across the page. Read back from the PDF as a person would see it.
TEST_P(ReceiptPrintingTest, ReprintsAndVoidedReceiptsAreMarkedOnPaper)
{
    // The expected marks follow the sequence print, preview, print, then void and print again.
    installTemplate(Standard);
    const ReceiptValues v = sampleReceipt(QStringLiteral("A1504200000009"), 2);
    storeReversed(v);
    Shown shown;
    auto window = openWindow(shown);
    auto *print = window->findChild<QPushButton *>("btnPrintReceipt");
    auto *preview = window->findChild<QToolButton *>("imgPreviewReceipt");
    // Writes document i to a PDF and reads back the text of all its pages.
    const auto pdfText = [&](int i) {
        QTemporaryDir out;
        const QString pdf = QDir(out.path()).filePath("receipt.pdf");
        ReportOutput::writePdfFile(shown.documents.at(i), pdf);
        return TestSupport::PdfPageTexts(pdf).join(QLatin1Char('\n'));
    };
    QTest::mouseClick(print, Qt::LeftButton);
    QTest::mouseClick(preview, Qt::LeftButton);
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(shown.documents.size(), 3);
    EXPECT_FALSE(pdfText(0).contains(QStringLiteral("补打"))) << "the first print is the original";
    EXPECT_FALSE(pdfText(1).contains(QStringLiteral("补打"))) << "a preview shows the paper as last printed";
    // The preview in between did not count, so the second print is marked as the second.
    EXPECT_TRUE(pdfText(2).contains(QStringLiteral("补打（第 2 次）"))) << pdfText(2).toStdString();
    AuditLog::Filter ofReceipt;
    ofReceipt.receiptNO = v.receiptNO;
    QStringList actions;
    for (const AuditLog::Row &row : AuditLog::List(ofReceipt))
        actions.append(row.action);
    EXPECT_EQ(actions, (QStringList{AuditLog::Action::ReceiptPrinted(), AuditLog::Action::ReceiptPreviewed(),
                                    AuditLog::Action::ReceiptPrinted()}));

    // Voiding adds the 作废 mark to the next print, which is also the third counted print.
    ReceiptStore().voidReceipt(v.receiptNO, QStringLiteral("开错"));
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(shown.documents.size(), 4);
    const QString voided = pdfText(3);
    EXPECT_TRUE(voided.contains(QStringLiteral("作废"))) << voided.toStdString();
    EXPECT_TRUE(voided.contains(QStringLiteral("补打（第 3 次）")));
    EXPECT_TRUE(voided.contains(QStringLiteral("产品2"))) << "the receipt stays readable under the stamp";
}

// A print the printer refuses is reported with its reason and leaves no
// count and no log row: the next print that goes out is the original.
TEST_P(ReceiptPrintingTest, RefusedPrintIsReportedAndNotCounted)
{
    installTemplate(Standard);
    const ReceiptValues v = sampleReceipt(QStringLiteral("R-1"), 1);
    storeReversed(v);
    Shown shown;
    auto window = openWindow(shown);
    // printed counts the log rows, and printCount reads the stored column; both must stay at 0
    // after a refusal.
    const auto printed = [&] {
        QStringList actions;
        for (const AuditLog::Row &row : AuditLog::RowsOfReceipt(v.receiptNO))
            actions.append(row.action);
        return actions.count(AuditLog::Action::ReceiptPrinted());
    };
    const auto printCount = [&] {
        return Database::Query(
                   SqlText().line(" select PrintCount from tb_ReceiptMain where ReceiptNO = ?", {v.receiptNO}))
            .value(0, 0)
            .toInt();
    };

    // While this text is set, the recorder returns it to a print instead of recording it.
    shown.refusal = QStringLiteral("打印机“前台”拒绝了打印任务。");
    QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
    EXPECT_TRUE(shown.documents.isEmpty());
    const QStringList errors = presenter().texts(MessagePresenter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("收据没有打印："))) << errors.at(0).toStdString();
    EXPECT_TRUE(errors.at(0).contains(shown.refusal)) << errors.at(0).toStdString();
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("没有计入打印次数"))) << errors.at(0).toStdString();
    EXPECT_EQ(printCount(), 0);
    EXPECT_EQ(printed(), 0);

    // With the refusal cleared, the same click prints. Because the refused try left no count, this
    // print is the original.
    presenter().clear();
    shown.refusal.clear();
    QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
    ASSERT_EQ(shown.documents.size(), 1);
    EXPECT_FALSE(pageTexts(shown.documents.at(0)).value(0).join(' ').contains(QStringLiteral("补打")))
        << "the first print that went out is the original";
    EXPECT_EQ(printCount(), 1);
    EXPECT_EQ(printed(), 1);
    EXPECT_TRUE(presenter().messages().isEmpty());
    // The log must still verify as a whole after the refused and the accepted print.
    EXPECT_TRUE(AuditLog::Verify().whole);
}

// Before paper that will not show the receipt as stored goes out, the clerk
// is asked once, with every reason in one question: line amounts beyond the
// nine digit boxes (No offered first) and the sheets a fixed-row form takes.
// No prints and counts nothing; Yes prints every sheet. A preview only
// shows, and asks nothing.
TEST_P(ReceiptPrintingTest, PrintAsksFirstWhenDigitsAreLostOrSheetsAreMany)
{
    // All shipped templates are installed so that the adaptive form is available.
    installAllTemplates();
    const QString adaptive = QStringLiteral("三等分（自适应行数）");
    const QString lost3 = QStringLiteral("第 3 行金额超过九位金额格，打印时高位将丢失。\r");
    const QString sheets12 = QStringLiteral("本收据共 12 行，所选模板每页 8 行，将打印 2 页。\r");
    const QString ask = QStringLiteral("仍要打印吗？");
    const struct {
        const char *name;
        int lines;
        QString bigAmount; // the amount of line 3; empty: 3 x 2.50
        QString form;
        QString question; // empty: nothing asked
        MessagePresenter::Answer preselected;
    } cases[] = {
        {"eight lines on the eight-row form", 8, "9999999.99", Standard, "", {}},
        {"nine lines", 9, "", Standard, QStringLiteral("本收据共 9 行，所选模板每页 8 行，将打印 2 页。\r") + ask,
         MessagePresenter::Answer::Yes},
        {"an amount beyond the boxes", 3, "10000000.00", Standard, lost3 + ask, MessagePresenter::Answer::No},
        {"both", 12, "-12345678.00", Standard, lost3 + sheets12 + ask, MessagePresenter::Answer::No},
        {"twelve lines on an adaptive form", 12, "", adaptive, "", {}},
    };
    for (const auto &c : cases) {
        // Each case runs once answering No and once answering Yes.
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", 是" : ", 否"));
            startReceiptsOver();
            ReceiptValues v = sampleReceipt(QStringLiteral("W-1"), c.lines);
            // Index 2 is the third line. The big amount goes in as both price and amount.
            if (!c.bigAmount.isEmpty())
                v.lines[2] = ReceiptLineValues::fromTexts(3, "机组", "台", "1", c.bigAmount, c.bigAmount, "");
            storeReversed(v);
            // The form is chosen through the remembered name before the window opens.
            IniHelper::WriteIniString("Main", "ReceiptTemplateName", c.form);
            Shown shown;
            auto window = openWindow(shown);
            ASSERT_EQ(templateBox(*window)->currentText(), c.form);
            presenter().clear();
            // Queues the answer to the next question the presenter is asked.
            presenter().answerNext(yes);
            const auto printsLogged = [] {
                int n = 0;
                for (const AuditLog::Row &row : AuditLog::RowsOfReceipt("W-1"))
                    n += row.action == AuditLog::Action::ReceiptPrinted();
                return n;
            };
            // Printed rows are compared as a difference from this count, so rows logged earlier do
            // not matter.
            const int loggedBefore = printsLogged();

            QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
            const QList<RecordingPresenter::Message> asked = presenter().questions();
            const int printCount =
                Database::Query(SqlText().line(" select PrintCount from tb_ReceiptMain where ReceiptNO = ?", {"W-1"}))
                    .value(0, 0)
                    .toInt();
            if (c.question.isEmpty()) {
                EXPECT_TRUE(asked.isEmpty());
                ASSERT_EQ(shown.documents.size(), 1);
                EXPECT_EQ(printCount, 1);
                // With no question the Yes run would repeat the No run.
                if (yes)
                    break; // nothing asked: the answer changes nothing
                continue;
            }
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].text.toStdString(), c.question.toStdString());
            EXPECT_EQ(asked[0].preselected, c.preselected);
            // No means nothing was printed, counted or logged.
            if (!yes) {
                EXPECT_TRUE(shown.documents.isEmpty());
                EXPECT_EQ(printCount, 0);
                EXPECT_EQ(printsLogged(), loggedBefore);
                continue;
            }
            ASSERT_EQ(shown.documents.size(), 1);
            // (lines + 7) / 8 rounds up: 9 and 12 lines give 2 sheets, and 3 lines give 1.
            EXPECT_EQ(shown.documents[0].pageCount(), (c.lines + 7) / 8) << "every sheet printed";
            EXPECT_EQ(printCount, 1);
            EXPECT_EQ(printsLogged(), loggedBefore + 1);

            // A preview shows the paper as it is and asks nothing.
            presenter().clear();
            // The preview happens after the accepted print and is recorded without a question.
            QTest::mouseClick(window->findChild<QToolButton *>("imgPreviewReceipt"), Qt::LeftButton);
            EXPECT_TRUE(presenter().questions().isEmpty());
            EXPECT_EQ(shown.documents.size(), 2);
        }
    }
}

// The print settings choose which words a template prints as TotalMoneyBig;
// the stored column keeps the every-place form, and TotalMoneyWords is
// always the standard form. Read back from the PDF.
TEST_P(ReceiptPrintingTest, PrintSettingChoosesTheAmountWordsOnPaper)
{
    installTemplate(Standard);
    ReceiptValues v = sampleReceipt(QStringLiteral("W-1"), 1);
    v.lines[0] = ReceiptLineValues::fromTexts(1, QStringLiteral("办公桌"), QStringLiteral("张"), QStringLiteral("1"),
                                              QStringLiteral("1409.50"), QStringLiteral("1409.50"), QString());
    v.totalMoney = 1409.50;
    // TotalInWords yields the every-place form, which the assertion below pins.
    v.totalMoneyBig = MyHelper::TotalInWords(QStringLiteral("1409.50"));
    storeReversed(v);
    // The every-place form writes every place, including 零拾 and 零分. The standard form writes 零
    // once and ends with 整.
    const QString everyPlace = QStringLiteral("￥壹千肆佰零拾玖元伍角零分");
    const QString standard = QStringLiteral("￥壹仟肆佰零玖元伍角整");
    ASSERT_EQ(v.totalMoneyBig, everyPlace);

    const struct {
        const char *setting;
        QString printed;
        QString notPrinted;
    } cases[] = {{"逐位", everyPlace, standard}, {"标准", standard, everyPlace}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        Database::Exec(SqlText().line(" update tb_PrintSetting set AmountWords = ? where id = ?",
                                      {QString::fromUtf8(c.setting), 1}));
        const ReportData data = ReceiptReport::LoadData(v.receiptNO);
        // TotalMoneyWords does not follow the setting.
        EXPECT_EQ(data.find("frxDsMain")->value(0, "TotalMoneyWords").toString(),
                  QStringLiteral("壹仟肆佰零玖元伍角整"));
        QTemporaryDir out;
        const QString pdf = QDir(out.path()).filePath("receipt.pdf");
        ReportOutput::writePdfFile(ReceiptReport::Prepare(Standard, v.receiptNO).document, pdf);
        const QString text = TestSupport::PdfPageTexts(pdf).join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(c.printed)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.notPrinted)) << text.toStdString();
        // The setting changes only the printed words; the stored column is untouched.
        EXPECT_EQ(Database::Query(
                      SqlText().line(" select TotalMoneyBig from tb_ReceiptMain where ReceiptNO = ?", {v.receiptNO}))
                      .value(0, 0)
                      .toString(),
                  everyPlace)
            << "the stored words stay as they are";
    }
}

TEST_P(ReceiptPrintingTest, LogoGoesIntoPicLogoWhenTheFileExists)
{
    installTemplate(Standard);
    storeReversed(sampleReceipt(QStringLiteral("L-1"), 1));
    // A solid red image, so its centre pixel is enough to recognise it on the page.
    QImage logo(150, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPath = QDir(db->folder().path()).filePath(QStringLiteral("标志.png"));
    ASSERT_TRUE(logo.save(logoPath));

    // Stores the path, checks that it reads back, renders, and returns the first picture in the
    // logo object on page 1, or a null image when there is none.
    const auto logoImage = [](const QString &path) {
        Database::Exec(SqlText().line(" update tb_PrintSetting set Logo = ? where id = ?", {path, 1}));
        EXPECT_EQ(ReceiptReport::StoredLogoPath(), path);
        const ReportDocument d = ReceiptReport::Prepare(Standard, QStringLiteral("L-1")).document;
        const auto pics = d.pages.value(0).byObject(ReceiptReport::LogoObject);
        return pics.isEmpty() ? QImage() : pics.first()->image;
    };
    const QImage placed = logoImage(logoPath);
    ASSERT_FALSE(placed.isNull());
    EXPECT_EQ(placed.pixelColor(placed.width() / 2, placed.height() / 2), QColor(Qt::red));
    const QImage missing = logoImage(logoPath + QStringLiteral(".gone"));
    // A path to a missing file must neither place the red image nor raise a message.
    EXPECT_TRUE(missing.isNull() || missing.pixelColor(missing.width() / 2, missing.height() / 2) != QColor(Qt::red));
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// The template selected when the window shows, from what the settings file
// holds. The shipped templates list as A4纸张（固定行数）, A4纸张（自适应行数）,
// 三等分无明细, 三等分（固定行数）, ...: the standard one is not the first.
TEST_P(ReceiptPrintingTest, WindowSelectsTheTemplateRememberedByName)
{
    installAllTemplates();
    // std::nullopt leaves the key out of the settings file.
    const struct {
        const char *settings;
        std::optional<int> index;
        std::optional<QString> name;
        QString selected; // empty: nothing selected
    } cases[] = {
        {"fresh installation: no key", std::nullopt, std::nullopt, Standard},
        {"the shipped settings file", 0, Standard, Standard},
        {"an older file with only the position", 2, std::nullopt, QStringLiteral("三等分无明细")},
        {"an older file with a position beyond the list", 9, std::nullopt, QString()},
        {"the name wins over the position", 0, QStringLiteral("二等分（固定行数）"),
         QStringLiteral("二等分（固定行数）")},
        {"a remembered template removed since", 3, QStringLiteral("旧模板"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        // Both keys are cleared before each case, so no case inherits the previous one's choice.
        forgetTemplateChoice();
        if (c.index)
            IniHelper::WriteIniInteger("Main", "ReceiptTemplateIndex", *c.index);
        if (c.name)
            IniHelper::WriteIniString("Main", "ReceiptTemplateName", *c.name);
        Shown shown;
        auto window = openWindow(shown);
        QComboBox *box = templateBox(*window);
        // The shipped folder lists seven templates.
        ASSERT_EQ(box->count(), 7);
        EXPECT_EQ(box->currentText(), c.selected);
        EXPECT_EQ(box->currentIndex() < 0, c.selected.isEmpty());
    }
}

TEST_P(ReceiptPrintingTest, ChoiceStaysWithItsTemplateWhenTheListChanges)
{
    installAllTemplates();
    Shown shown;
    auto window = openWindow(shown);
    QComboBox *box = templateBox(*window);
    ASSERT_EQ(box->currentText(), Standard);
    // Selecting the standard template by itself writes no name.
    EXPECT_EQ(iniValue("ReceiptTemplateName"), "<absent>") << "the program's own selection is no choice";

    // The clerk picks the entry above the standard one (三等分无明细).
    const int standardAt = box->currentIndex();
    ASSERT_GT(standardAt, 0);
    // A keyboard pick through the popup, the way a clerk makes one: Up, then Return.
    box->showPopup();
    QTest::keyClick(box->view(), Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    const QString picked = box->itemText(standardAt - 1);
    ASSERT_EQ(box->currentText(), picked);
    EXPECT_EQ(iniValue("ReceiptTemplateName"), picked);
    // The position is written as well as the name.
    EXPECT_EQ(iniValue("ReceiptTemplateIndex"), QString::number(standardAt - 1)) << "older versions read it";

    // A template added that lists before all others moves every position.
    installTemplate(Standard, QStringLiteral("A3纸张（固定行数）"));
    // Opening the popup rereads the folder, and Escape closes it without changing the choice.
    box->showPopup();
    QTest::keyClick(box->view(), Qt::Key_Escape);
    EXPECT_EQ(box->count(), 8) << "opening the list reads the folder";
    EXPECT_EQ(box->itemText(0), QStringLiteral("A3纸张（固定行数）"));
    EXPECT_EQ(box->currentText(), picked) << "Esc keeps the choice";
    // On showing again the old index would now point one entry off. The choice survives only
    // because it is found by name.
    window->hide();
    window->show();
    EXPECT_EQ(box->currentText(), picked) << "the next showing finds it by name";
    EXPECT_EQ(iniValue("ReceiptTemplateName"), picked);

    // Printing uses it.
    storeReversed(sampleReceipt(QStringLiteral("T-1"), 1));
    window->hide();
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
    ASSERT_EQ(shown.documents.size(), 1);
    const QList<QStringList> onPaper = pageTexts(shown.documents.at(0));
    // The paper matches a render through the picked template and differs from the standard one,
    // which proves the picked template was used.
    EXPECT_EQ(onPaper, pageTexts(ReceiptReport::Prepare(picked, QStringLiteral("T-1")).document));
    EXPECT_NE(onPaper, pageTexts(ReceiptReport::Prepare(Standard, QStringLiteral("T-1")).document));
}

TEST_P(ReceiptPrintingTest, EveryTriggerPrintsTheReceiptSelectedNow)
{
    installTemplate(Standard);
    storeReversed(sampleReceipt(QStringLiteral("FIRST-1"), 2));
    storeReversed(sampleReceipt(QStringLiteral("SECOND-2"), 1));
    Shown shown;
    auto window = openWindow(shown);
    ASSERT_EQ(templateBox(*window)->currentText(), Standard);
    StringGrid *list = window->receiptList();
    ASSERT_EQ(list->cells(1, 1), "SECOND-2") << "newest first";

    QMenu *menu = window->listMenu();
    const struct {
        const char *trigger;
        int row;
        bool preview;
        // The rows alternate between triggers, so each trigger must read the selection at the
        // moment it fires.
        std::function<void()> fire;
    } cases[] = {
        {"btnPrintReceipt", 1, false,
         [&] { QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton); }},
        {"imgPreviewReceipt", 2, true,
         [&] { QTest::mouseClick(window->findChild<QToolButton *>("imgPreviewReceipt"), Qt::LeftButton); }},
        {"mnPrintReceipt", 2, false, [&] { menu->findChild<QAction *>("mnPrintReceipt")->trigger(); }},
        {"mnPreviewReceipt", 1, true, [&] { menu->findChild<QAction *>("mnPreviewReceipt")->trigger(); }},
    };
    for (const auto &c : cases) {
        list->setCurrentCell(1, c.row);
        const QString number = list->cells(1, c.row);
        // Resets the recorder so each trigger is judged alone.
        shown = {};
        c.fire();
        ASSERT_EQ(shown.documents.size(), 1) << c.trigger;
        EXPECT_EQ(shown.previews.value(0), c.preview) << c.trigger;
        ASSERT_EQ(shown.documents.at(0).pageCount(), 1) << c.trigger;
        const QStringList texts = pageTexts(shown.documents.at(0)).value(0);
        EXPECT_TRUE(texts.contains(number)) << c.trigger;
        // Only the selected receipt's number may appear on the page.
        EXPECT_FALSE(texts.contains(number == "FIRST-1" ? QStringLiteral("SECOND-2") : QStringLiteral("FIRST-1")))
            << c.trigger;
    }
    EXPECT_TRUE(menu->findChild<QAction *>("mnPrintReceipt")->isVisible());
    EXPECT_TRUE(presenter().messages().isEmpty());
}

// A print asked for while the editor holds a receipt that is not stored
// asks first whether to store it. Yes stores it (as new, or as the change of
// the loaded receipt) and prints what was just stored; No prints the
// receipt selected in the list, as asked. Nothing unsaved, nothing asked.
TEST_P(ReceiptPrintingTest, PrintingOverAnUnsavedReceiptAsksToStoreItFirst)
{
    installTemplate(Standard);
    const QString question = QStringLiteral("当前收据尚未保存，是否先保存再打印？");
    const auto typeLine = [](TfrmPrint &w, const QString &name, const QString &price) {
        ReceiptEntry &e = w.entry();
        e.setCurrentCell(1, ReceiptEntry::ColName);
        e.setCell(1, ReceiptEntry::ColName, name);
        e.setCurrentCell(1, ReceiptEntry::ColQuantity);
        e.setCell(1, ReceiptEntry::ColQuantity, "2");
        e.setCurrentCell(1, ReceiptEntry::ColPrice);
        e.setCell(1, ReceiptEntry::ColPrice, price);
        e.recalcAmounts();
    };
    const struct {
        const char *editor;
        const char *trigger;
        std::function<void(TfrmPrint &)> make;
        std::optional<bool> answer; // the question's answer; none: no question
        QString printed;            // the receipt on the page; empty: nothing printed
        QString onPage;             // a further text the page shows
        // Yes on a new receipt stores a third receipt under the next number and prints it. Yes on
        // a changed stored receipt keeps the count at 2 and prints the receipt with its new line.
        // No prints the selected SECOND-2. A line without an amount is asked about, but nothing is
        // stored or printed and one error is shown.
        int stored;                 // receipts stored afterwards
    } cases[] = {
        {"nothing typed", "btnPrintReceipt", [](TfrmPrint &) {}, std::nullopt, "SECOND-2", "", 2},
        {"a new receipt typed, 是", "btnPrintReceipt", [&](TfrmPrint &w) { typeLine(w, "新货", "3"); }, true,
         "A1504200000001", QStringLiteral("新货"), 3},
        {"a new receipt typed, 否", "btnPrintReceipt", [&](TfrmPrint &w) { typeLine(w, "新货", "3"); }, false,
         "SECOND-2", "", 2},
        {"a new receipt typed, 是, previewed from the list menu", "mnPreviewReceipt",
         [&](TfrmPrint &w) { typeLine(w, "新货", "3"); }, true, "A1504200000001", QStringLiteral("新货"), 3},
        {"a new receipt typed, 否, previewed", "imgPreviewReceipt", [&](TfrmPrint &w) { typeLine(w, "新货", "3"); },
         false, "SECOND-2", "", 2},
        {"stored receipt loaded, untouched", "btnPrintReceipt",
         [](TfrmPrint &w) { ASSERT_TRUE(w.model().loadForChange("FIRST-1")); }, std::nullopt, "SECOND-2", "", 2},
        {"stored receipt loaded and changed, 是", "btnPrintReceipt",
         [&](TfrmPrint &w) {
             ASSERT_TRUE(w.model().loadForChange("FIRST-1"));
             typeLine(w, "改过", "4");
         },
         true, "FIRST-1", QStringLiteral("改过"), 2},
        {"a line without an amount, 是: nothing to store", "btnPrintReceipt",
         [](TfrmPrint &w) { w.entry().setCell(1, ReceiptEntry::ColName, "只有名称"); }, true, "", "", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        startReceiptsOver();
        // The next receipt is numbered with prefix A, the date included, and counter 0000001.
        setNumbering(QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0000001"));
        storeReversed(sampleReceipt(QStringLiteral("FIRST-1"), 2));
        storeReversed(sampleReceipt(QStringLiteral("SECOND-2"), 1));
        Shown shown;
        auto window = openWindow(shown);
        // The newest receipt is selected before any editing.
        ASSERT_EQ(window->selectedReceiptNO(), "SECOND-2");
        c.make(*window);
        presenter().clear();
        if (c.answer)
            presenter().answerNext(*c.answer);

        const QString trigger = QString::fromLatin1(c.trigger);
        // Triggers named "mn" are actions of the list menu. The others are buttons, and
        // QAbstractButton covers both QPushButton and QToolButton.
        if (trigger.startsWith("mn"))
            window->listMenu()->findChild<QAction *>(trigger)->trigger();
        else
            QTest::mouseClick(window->findChild<QAbstractButton *>(trigger), Qt::LeftButton);

        const QList<RecordingPresenter::Message> asked = presenter().questions();
        ASSERT_EQ(asked.size(), c.answer ? 1 : 0);
        if (c.answer)
            EXPECT_EQ(asked[0].text.toStdString(), question.toStdString());
        EXPECT_EQ(count("tb_ReceiptMain"), c.stored);
        if (c.printed.isEmpty()) {
            EXPECT_TRUE(shown.documents.isEmpty());
            EXPECT_EQ(presenter().texts(MessagePresenter::Kind::Error).size(), 1) << "the refusal is shown";
            continue;
        }
        ASSERT_EQ(shown.documents.size(), 1);
        // A trigger shows a preview exactly when its name contains "Preview".
        EXPECT_EQ(shown.previews.at(0), trigger.contains("Preview"));
        const QStringList texts = pageTexts(shown.documents.at(0)).value(0);
        EXPECT_TRUE(texts.contains(c.printed)) << texts.join(' ').toStdString();
        if (!c.onPage.isEmpty())
            EXPECT_TRUE(texts.contains(c.onPage)) << texts.join(' ').toStdString();
        // No other known receipt number may appear on the page.
        for (const char *other : {"FIRST-1", "SECOND-2", "A1504200000001"})
            if (c.printed != QLatin1String(other))
                EXPECT_FALSE(texts.contains(QLatin1String(other))) << other;
    }
}

TEST_P(ReceiptPrintingTest, OffsetSetInItsDialogReachesPrintAndPreview)
{
    installTemplate(Standard);
    storeReversed(sampleReceipt(QStringLiteral("O-1"), 1));
    Shown shown;
    auto window = openWindow(shown);
    QAction *setOffset = window->findChild<QAction *>("mnPrinterOffset");
    ASSERT_NE(setOffset, nullptr);

    // The dialog is modal, so the fill and click are queued with a zero timer. They run inside the
    // dialog's own event loop once trigger() opens it, which means answerDialog must be called
    // before trigger().
    const auto answerDialog = [](double x, double y, const char *button) {
        QTimer::singleShot(0, [=] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QDoubleSpinBox *>("edtOffsetX")->setValue(x);
            dialog->findChild<QDoubleSpinBox *>("edtOffsetY")->setValue(y);
            dialog->findChild<QPushButton *>(button)->click();
        });
    };
    answerDialog(1.5, -2, "btnOK");
    setOffset->trigger();
    // The offset is stored with one decimal, so -2 becomes "-2.0".
    EXPECT_EQ(iniValue("PrintOffsetX"), "1.5");
    EXPECT_EQ(iniValue("PrintOffsetY"), "-2.0");
    answerDialog(9, 9, "btnCancel");
    setOffset->trigger();
    EXPECT_EQ(iniValue("PrintOffsetX"), "1.5") << "cancel keeps the offset";

    QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QToolButton *>("imgPreviewReceipt"), Qt::LeftButton);
    ASSERT_EQ(shown.offsets.size(), 2);
    // Print and preview both receive the stored offset.
    EXPECT_EQ(shown.offsets.at(0), QPointF(1.5, -2));
    EXPECT_EQ(shown.offsets.at(1), QPointF(1.5, -2));
}

TEST_P(ReceiptPrintingTest, UnreadableTemplateTellsWhyAndPrintsNothingMissingOneStaysSilent)
{
    installTemplate(Standard);
    // A .fr3 file whose content is not a template, so it lists like any other template.
    touch(QDir(ReceiptReport::TemplateFolder()).filePath(QStringLiteral("坏模板.fr3")), "<not a template");
    storeReversed(sampleReceipt(QStringLiteral("B-1"), 1));
    Shown shown;
    auto window = openWindow(shown);
    QComboBox *box = templateBox(*window);
    box->setCurrentIndex(box->findText(QStringLiteral("坏模板")));
    ASSERT_EQ(box->currentText(), QStringLiteral("坏模板"));

    // Print and preview alike show exactly one error naming the file, and nothing goes out.
    for (const char *button : {"btnPrintReceipt", "imgPreviewReceipt"}) {
        presenter().clear();
        QTest::mouseClick(window->findChild<QAbstractButton *>(button), Qt::LeftButton);
        EXPECT_TRUE(shown.documents.isEmpty()) << button;
        const QStringList errors = presenter().texts(MessagePresenter::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << button;
        EXPECT_TRUE(errors.at(0).contains(QStringLiteral("坏模板.fr3"))) << errors.at(0).toStdString();
        EXPECT_EQ(presenter().messages().size(), 1) << "the message and nothing else";
    }

    // A template removed after the list was filled: no message, nothing to print.
    box->setCurrentIndex(box->findText(Standard));
    // Removing the file after the list was filled makes the print produce a document with zero
    // pages, and the recorder still receives it.
    ASSERT_TRUE(QFile::remove(ReceiptReport::TemplatePath(Standard)));
    presenter().clear();
    QTest::mouseClick(window->findChild<QPushButton *>("btnPrintReceipt"), Qt::LeftButton);
    ASSERT_EQ(shown.documents.size(), 1);
    EXPECT_EQ(shown.documents.at(0).pageCount(), 0);
    EXPECT_TRUE(presenter().messages().isEmpty());
}

TEST_P(ReceiptPrintingTest, PdfCommandWritesAStoredReceiptAndRefusesUnknownOnes)
{
    installTemplate(Standard);
    storeReversed(sampleReceipt(QStringLiteral("P-1"), 3));
    storeReversed(sampleReceipt(QStringLiteral("EMPTY-1"), 0));
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("收据.pdf"));
    // Runs the command with its output and error streams captured. Their texts are joined into
    // outText, and the exit code is returned.
    const auto run = [](const QStringList &args, QString *outText = nullptr) {
        QString o, e;
        QTextStream os(&o), es(&e);
        const int code = ReceiptPdfCommand::Run(args, os, es);
        if (outText)
            *outText = o + e;
        return code;
    };
    const struct {
        const char *what;
        QStringList args;
        int code;
        // Exit code 1 means the receipt, template or pages were not found, 2 means wrong usage,
        // and 3 means the file could not be written. No failure leaves a PDF behind.
        const char *says;
    } cases[] = {
        {"unknown receipt", {"NO-SUCH", Standard, pdf}, 1, "找不到收据：NO-SUCH"},
        {"unknown template", {"P-1", "没有这个模板", pdf}, 1, "找不到收据模板"},
        {"missing template file", {"P-1", out.path() + "/gone.fr3", pdf}, 1, "gone.fr3"},
        {"receipt without lines", {"EMPTY-1", Standard, pdf}, 1, "没有可输出的页面"},
        {"too few arguments", {"P-1", Standard}, 2, "用法"},
        {"unwritable target", {"P-1", Standard, out.path() + "/no/such/folder/x.pdf"}, 3, "x.pdf"},
    };
    for (const auto &c : cases) {
        QString said;
        EXPECT_EQ(run(c.args, &said), c.code) << c.what;
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << c.what << ": " << said.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.what;
    }

    QString said;
    ASSERT_EQ(run({"P-1", Standard, pdf}, &said), 0) << said.toStdString();
    // Success reports the page count it wrote.
    EXPECT_TRUE(said.contains(QStringLiteral("1 页"))) << said.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    // A template named by its file works as well as by its name.
    const QString pdf2 = QDir(out.path()).filePath(QStringLiteral("b.pdf"));
    // A full path to a .fr3 file works in place of a template name.
    EXPECT_EQ(run({"P-1", shippedTemplate(Standard), pdf2}), 0);
    EXPECT_TRUE(QFile::exists(pdf2));
    // A number typed in another letter case names the same receipt, lines included.
    const QString pdf3 = QDir(out.path()).filePath(QStringLiteral("c.pdf"));
    // "p-1" finds the receipt stored as P-1.
    EXPECT_EQ(run({"p-1", Standard, pdf3}, &said), 0) << said.toStdString();
    EXPECT_TRUE(QFile::exists(pdf3));
    // Each PDF written is in the operation log, and only those.
    QStringList logged;
    for (const AuditLog::Row &row : AuditLog::RowsOfReceipt(QStringLiteral("P-1")))
        if (row.action == AuditLog::Action::ReceiptPdf())
            logged << row.detail;
    // The three successful runs are logged under P-1, including the one given as "p-1". The failed
    // runs are not logged, and each detail carries the command's name.
    EXPECT_EQ(logged.size(), 3);
    EXPECT_TRUE(logged.value(0).contains(QStringLiteral("zelvan-receipt-pdf"))) << logged.value(0).toStdString();
    EXPECT_TRUE(AuditLog::Verify().whole);
}

// Runs every ReceiptPrintingTest case once on each database backend.
INSTANTIATE_ON_BACKENDS(ReceiptPrintingTest);

} // namespace

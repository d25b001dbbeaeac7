// Every kind of dialog the program opens, built as the program builds it
// with Qt's translation as the program installs it: no word of a caption,
// label, button, group, tab, tip or the file list's folder type is left in
// Latin letters, so a clerk meets no English in any of them.
#include "AppTestSupport.h"
#include "receipts/PrinterOffsetDialog.h"
#include "report/ReportPrinting.h"
#include "report/designer/ColorButton.h"
#include "report/designer/PageSetupDialog.h"
#include "ui/MessageBoxPresenter.h"
#include "ui/QtTranslation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Words the program shows in Latin letters on purpose: its own name (the
// failure report's caption "Zelvan网络版") and the name of the file format
// the print dialog offers ("写入 PDF 文件").
const QStringList kOwnWords{QStringLiteral("Zelvan"), QStringLiteral("PDF")};

// The words in Latin letters of a shown text, without the mnemonic ("(&Y)"
// or a bare "&") and without the program's own words.
QStringList LatinWords(const QString &text)
{
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("\\(&[A-Za-z]\\)")));
    plain.remove(u'&');
    QStringList words;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = latin.globalMatch(plain); it.hasNext();) {
        const QString word = it.next().captured();
        if (!kOwnWords.contains(word))
            words.append(word);
    }
    return words;
}

// Every text the clerk reads in the dialog as it stands: its caption, the
// texts of its visible labels, buttons, groups and tabs, the tips of its
// visible widgets, and the type column of a file list (sizes and dates
// follow the workstation's regional settings, names are the user's).
QStringList ShownTexts(QWidget &dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        texts.append(w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            texts.append(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts.append(button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            texts.append(group->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        else if (auto *view = qobject_cast<QAbstractItemView *>(w);
                 view && view->objectName() == QLatin1String("treeView")) {
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                texts.append(view->model()->index(row, 2, root).data().toString());
        }
    }
    return texts;
}

// The Latin words the dialog shows, on each of its tabs in turn.
QStringList LatinWordsShown(QWidget &dialog)
{
    dialog.show();
    QApplication::processEvents();
    QStringList words;
    const auto collect = [&] {
        for (const QString &text : ShownTexts(dialog))
            words += LatinWords(text);
    };
    collect();
    for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>()) {
        for (int i = 0; tabs->isVisibleTo(&dialog) && i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                collect();
            }
        }
    }
    words.removeDuplicates();
    return words;
}

// A folder with one sub-folder, so that a file list shows a folder's type.
struct SampleFolder {
    QTemporaryDir dir;
    SampleFolder() { QDir(dir.path()).mkdir(QStringLiteral("2015年收据")); }
};

// Shows a file dialog of the program's on the sample folder, Qt's own
// dialog as a workstation without a native one shows it, and waits until
// its list has read the folder.
std::unique_ptr<QWidget> OnSampleFolder(std::unique_ptr<QFileDialog> dialog, const SampleFolder &folder)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(folder.dir.path());
    dialog->show();
    auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex root = list->rootIndex();
        return list->model()->rowCount(root) == 1 && !list->model()->index(0, 2, root).data().toString().isEmpty();
    }));
    return dialog;
}

struct DialogCase {
    const char *name;
    // Builds the dialog as the program does and gives the Latin words it shows.
    std::function<QStringList()> latinWords;
};

void PrintTo(const DialogCase &c, std::ostream *os)
{
    *os << c.name;
}

using Kind = MessagePresenter::Kind;

std::function<QStringList()> Box(Kind kind)
{
    return [kind] { return LatinWordsShown(*MessageBoxPresenter::createBox(kind, QStringLiteral("内容"))); };
}

// The print dialog for a receipt of two pages with its options open
// ("选项 >>"): range, copies, sides.
std::unique_ptr<QPrintDialog> PrintDialogWithOptions()
{
    static QPrinter printer;
    ReportDocument document;
    document.paperSize = QSizeF(218, 130);
    document.pages.resize(2);
    std::unique_ptr<QPrintDialog> dialog = ReportPrinting::createPrintDialog(printer, document);
    dialog->show();
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text().contains(QStringLiteral(">>")))
            b->click();
    return dialog;
}

const DialogCase kDialogs[] = {
    {"Info", Box(Kind::Info)},
    {"Error", Box(Kind::Error)},
    {"Confirm", Box(Kind::Confirm)},
    {"Hint", Box(Kind::Hint)},
    {"Warning", Box(Kind::Warning)},
    {"SaveChanges", Box(Kind::SaveChanges)},
    {"FailureReport", Box(Kind::FailureReport)},
    {"TextPrompt",
     [] {
         return LatinWordsShown(*MessageBoxPresenter::createTextPrompt(QStringLiteral("作废收据"),
                                                                       QStringLiteral("作废原因："), QString()));
     }},
    {"OpenFile",
     [] {
         SampleFolder folder;
         return LatinWordsShown(
             *OnSampleFolder(MessageBoxPresenter::createOpenFileDialog(QStringLiteral("还原数据库"), QString(),
                                                                       QStringLiteral("收据系统备份 (*.zbak)")),
                             folder));
     }},
    {"SaveFile",
     [] {
         SampleFolder folder;
         return LatinWordsShown(*OnSampleFolder(
             MessageBoxPresenter::createSaveFileDialog(QStringLiteral("导出 PDF"), QStringLiteral("收据.pdf"),
                                                       QStringLiteral("PDF 文件 (*.pdf)"),
                                                       MessagePresenter::ExistingFile::AskFirst),
             folder));
     }},
    {"Print", [] { return LatinWordsShown(*PrintDialogWithOptions()); }},
    {"PrinterProperties",
     [] {
         // What "属性" opens, modal over the print dialog.
         const std::unique_ptr<QPrintDialog> print = PrintDialogWithOptions();
         auto *properties = print->findChild<QPushButton *>(QStringLiteral("properties"));
         if (!properties)
             return QStringList{QStringLiteral("(no properties button)")};
         QStringList words{QStringLiteral("(no properties dialog)")};
         AppTestSupport::WhenVisible(
             "QDialog",
             [&words](QWidget *shown) {
                 words = LatinWordsShown(*shown);
                 static_cast<QDialog *>(shown)->reject();
             },
             10000, [&print](QWidget *shown) { return shown != print.get(); });
         properties->click();
         return words;
     }},
    {"Colour", [] { return LatinWordsShown(*ColorButton::createDialog(Qt::red)); }},
    {"PageSetup",
     [] {
         PageSetupDialog dialog{ReportPageSetup{}};
         return LatinWordsShown(dialog);
     }},
    {"PrinterOffset",
     [] {
         PrinterOffsetDialog dialog(QPointF(1.5, -2));
         return LatinWordsShown(dialog);
     }},
};

// Qt's translation as the program installs it, taken away again after each
// case so that the other tests of this program see Qt as it starts.
void RemoveTranslations()
{
    for (const char *name : {"qtbase_zh_CN", "zelvan_qt_zh_CN"})
        delete qApp->findChild<QTranslator *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

class DialogLanguage : public ::testing::TestWithParam<DialogCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(QtTranslation::Install()); }
    void TearDown() override { RemoveTranslations(); }
};

} // namespace

TEST_P(DialogLanguage, ShowsNoEnglish)
{
    EXPECT_EQ(GetParam().latinWords(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogLanguage, ::testing::ValuesIn(kDialogs),
                         [](const auto &info) { return std::string(info.param.name); });

// The check sees English where Qt is left to itself: a file list without
// the program's words for Qt's gaps, and buttons without Qt's translation.
TEST(DialogLanguageCheck, FindsQtsOwnEnglish)
{
    ASSERT_TRUE(QtTranslation::Install());
    delete qApp->findChild<QTranslator *>(QStringLiteral("zelvan_qt_zh_CN"), Qt::FindDirectChildrenOnly);
    SampleFolder folder;
    const std::unique_ptr<QWidget> files = OnSampleFolder(
        MessageBoxPresenter::createOpenFileDialog(QStringLiteral("还原数据库"), QString(), QString()), folder);
    EXPECT_TRUE(LatinWordsShown(*files).contains(QStringLiteral("Folder")));

    RemoveTranslations();
    QDialogButtonBox bar(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QStringList words = LatinWordsShown(bar);
    words.sort();
    EXPECT_EQ(words, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
}

/*
 * Checks MessageBoxPresenter: how createBox builds each Kind of box (caption, icon, buttons and
 * Chinese button texts), how FailureReportText lays out a report, and what the blocking calls
 * askConfirm, showError, askSaveChanges, chooseOpenFile, chooseSaveFile and askText return. Those
 * calls run their own modal loop, so each test first queues a zero-delay timer through
 * pressWhenShown, keyWhenShown or onDialog. That timer fires inside the modal loop and retries
 * until the expected dialog is up. It then presses a button or key, and the blocked call returns
 * its answer. The helper must be queued before the call, or nothing would close the dialog.
 */
#include "ui/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using Kind = MessagePresenter::Kind;
using Answer = MessagePresenter::Answer;
using SaveAnswer = MessagePresenter::SaveAnswer;
using ExistingFile = MessagePresenter::ExistingFile;

// One row of the look table: the Kind passed to createBox, and the caption, icon and standard
// buttons its box must have.
struct BoxCase {
    Kind kind;
    const char16_t *caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class MessageBoxLook : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(MessageBoxLook, CaptionIconAndButtonsAreTheProgramsOwn)
{
    const BoxCase &c = GetParam();
    const auto box = MessageBoxPresenter::createBox(c.kind, QStringLiteral("内容"));
    EXPECT_EQ(box->windowTitle(), QString::fromUtf16(c.caption));
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    EXPECT_EQ(box->text(), QStringLiteral("内容"));
    EXPECT_TRUE(box->isModal());
}

// FailureReport has no icon. SaveChanges reports no standard buttons, because its three buttons,
// checked in the next test, are not standard ones.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxLook,
    ::testing::Values(BoxCase{Kind::Info, u"完成", QMessageBox::Information, QMessageBox::Ok},
                      BoxCase{Kind::Error, u"错误", QMessageBox::Critical, QMessageBox::Ok},
                      BoxCase{Kind::Confirm, u"确认", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
                      BoxCase{Kind::Hint, u"提示", QMessageBox::Information, QMessageBox::Ok},
                      BoxCase{Kind::Warning, u"警告", QMessageBox::Warning, QMessageBox::Ok},
                      BoxCase{Kind::FailureReport, u"Zelvan网络版", QMessageBox::NoIcon, QMessageBox::Ok},
                      BoxCase{Kind::SaveChanges, u"确认", QMessageBox::Question, QMessageBox::NoButton}));

// These tests run without Qt's translation: every box and the text prompt
// still name their buttons in Chinese, the same words everywhere.
TEST(MessageBoxPresenter, ButtonsAreNamedInChineseWithoutQtsTranslation)
{
    // Both lists are sorted before they are compared, so only which texts appear matters, not the
    // order in which the box lays them out.
    const auto sorted = [](QStringList texts) {
        texts.sort();
        return texts;
    };
    const auto shown = [&](const QList<QAbstractButton *> &buttons) {
        QStringList texts;
        for (const QAbstractButton *b : buttons)
            texts.append(b->text());
        return sorted(texts);
    };
    const QStringList ok{QStringLiteral("确定")};
    const struct {
        Kind kind;
        QStringList texts;
    } cases[] = {
        {Kind::Info, ok},
        {Kind::Error, ok},
        {Kind::Hint, ok},
        {Kind::Warning, ok},
        {Kind::FailureReport, ok},
        {Kind::Confirm, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}},
        {Kind::SaveChanges, {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(shown(MessageBoxPresenter::createBox(c.kind, QStringLiteral("内容"))->buttons()), sorted(c.texts));
    }
    // The prompt's OK and Cancel are found in the QDialogButtonBox among its children.
    const auto prompt =
        MessageBoxPresenter::createTextPrompt(QStringLiteral("作废收据"), QStringLiteral("作废原因："), QString());
    auto *bar = prompt->findChild<QDialogButtonBox *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(shown(bar->buttons()), sorted({QStringLiteral("确定"), QStringLiteral("取消")}));
}

TEST(MessageBoxPresenter, FailureReportBreaksLinesAtCarriageReturns)
{
    // The three parts (function name, exception class and message) come out as three labelled
    // lines joined by "\n" in the box text.
    const QString report = FailureReportText("GetQuery", "EDatabaseError", QStringLiteral("表不存在"));
    const auto box = MessageBoxPresenter::createBox(Kind::FailureReport, report);
    EXPECT_EQ(box->text(), QStringLiteral("函数名：GetQuery\n异常类名：EDatabaseError\n异常信息：表不存在"));
}

namespace {
// Presses a button of the modal box as soon as it is up.
void pressWhenShown(QMessageBox::StandardButton which, QString *seenTitle)
{
    // A zero-delay timer fires once the modal loop is running, and until a QMessageBox is the
    // active modal widget the helper queues itself again. The title is read before the click,
    // since the click closes the box.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            pressWhenShown(which, seenTitle);
            return;
        }
        *seenTitle = box->windowTitle();
        box->button(which)->click();
    });
}
} // namespace

TEST(MessageBoxPresenter, AskConfirmAnswersWithTheButtonPressed)
{
    MessageBoxPresenter presenter;
    QString title;
    // Each answer is checked under both preselections, so the pressed button and not the default
    // decides the result.
    for (Answer preselected : {Answer::Yes, Answer::No}) {
        pressWhenShown(QMessageBox::Yes, &title);
        EXPECT_TRUE(presenter.askConfirm(QStringLiteral("确定要删除吗？"), preselected));
        EXPECT_EQ(title, QStringLiteral("确认"));
        pressWhenShown(QMessageBox::No, &title);
        EXPECT_FALSE(presenter.askConfirm(QStringLiteral("确定要删除吗？"), preselected));
    }
}

namespace {
// Presses a key on the modal box as soon as it is up.
void keyWhenShown(Qt::Key key)
{
    // The key is sent to the modal widget itself, retrying until one is up.
    QTimer::singleShot(0, [=] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            keyWhenShown(key);
            return;
        }
        QTest::keyClick(box, key);
    });
}
} // namespace

// A question whose Yes destroys something offers No: a hurried Enter keeps
// the data. Escape always answers No.
TEST(MessageBoxPresenter, EnterTakesThePreselectedAnswerAndEscapeSaysNo)
{
    // Return and keypad Enter take the preselected button, so preselecting Yes gives true and
    // preselecting No gives false; Escape gives false either way.
    const struct {
        Answer preselected;
        Qt::Key key;
        bool yes;
    } cases[] = {
        {Answer::Yes, Qt::Key_Return, true},  {Answer::No, Qt::Key_Return, false}, {Answer::No, Qt::Key_Enter, false},
        {Answer::Yes, Qt::Key_Escape, false}, {Answer::No, Qt::Key_Escape, false},
    };
    MessageBoxPresenter presenter;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "preselected " << int(c.preselected) << ", key " << c.key);
        // This box only checks the default button, since askConfirm builds and shows its own. The
        // cast lets the QPushButton that defaultButton returns be compared with the
        // QAbstractButton that button returns.
        const auto box = MessageBoxPresenter::createBox(Kind::Confirm, QStringLiteral("删除吗？"), c.preselected);
        EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()),
                  box->button(c.preselected == Answer::No ? QMessageBox::No : QMessageBox::Yes));
        keyWhenShown(c.key);
        EXPECT_EQ(presenter.askConfirm(QStringLiteral("删除吗？"), c.preselected), c.yes);
    }
}

TEST(MessageBoxPresenter, ShowErrorWaitsForOk)
{
    MessageBoxPresenter presenter;
    QString title;
    // Queued first, because showError only returns after its box's OK is pressed.
    pressWhenShown(QMessageBox::Ok, &title);
    presenter.showError(QStringLiteral("出错了"));
    EXPECT_EQ(title, QStringLiteral("错误"));
}

namespace {

// Runs action on the modal dialog of the given class as soon as it is up.
template <typename Dialog>
void onDialog(std::function<void(Dialog *)> action)
{
    // Besides waiting for a modal widget of class Dialog, this also waits until that widget is
    // visible before running the action.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            onDialog<Dialog>(action);
            return;
        }
        action(dialog);
    });
}

// Sorted like the look check above, so the comparison ignores the button layout.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList out;
    for (QAbstractButton *b : box.buttons())
        out.append(b->text());
    out.sort();
    return out;
}

} // namespace

// The question about unsaved changes offers "保存" (Enter), "不保存" and
// "取消" (Escape); each button gives its answer.
TEST(MessageBoxPresenter, SaveChangesAnswersWithTheButtonOrKey)
{
    const auto look =
        MessageBoxPresenter::createBox(Kind::SaveChanges, QStringLiteral("模板“a”已修改，是否保存修改？"));
    EXPECT_EQ(buttonTexts(*look),
              (QStringList{QStringLiteral("不保存"), QStringLiteral("保存"), QStringLiteral("取消")}));
    // The Return case below depends on this default to answer Save.
    ASSERT_NE(look->defaultButton(), nullptr);
    EXPECT_EQ(look->defaultButton()->text(), QStringLiteral("保存"));

    const struct {
        const char *press; // a button's text, or null for the key
        Qt::Key key;
        SaveAnswer answer;
    } cases[] = {
        {"保存", Qt::Key_unknown, SaveAnswer::Save},   {"不保存", Qt::Key_unknown, SaveAnswer::Discard},
        {"取消", Qt::Key_unknown, SaveAnswer::Cancel}, {nullptr, Qt::Key_Return, SaveAnswer::Save},
        {nullptr, Qt::Key_Escape, SaveAnswer::Cancel},
    };
    MessageBoxPresenter presenter;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.press ? c.press : "key");
        QString title;
        // c is captured by copy and title by reference. With no press text the action sends the
        // key; otherwise it clicks the button whose text matches.
        onDialog<QMessageBox>([&title, c](QMessageBox *box) {
            title = box->windowTitle();
            if (!c.press) {
                QTest::keyClick(box, c.key);
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QString::fromUtf8(c.press))
                    b->click();
        });
        // Each run queues a fresh action, because each queued action acts on one dialog only.
        EXPECT_EQ(presenter.askSaveChanges(QStringLiteral("模板“a”已修改，是否保存修改？")), c.answer);
        EXPECT_EQ(title, QStringLiteral("确认"));
    }
}

// The open prompt is a file dialog with the caller's caption, filter and
// start folder; it gives the file chosen, or nothing when cancelled.
TEST(MessageBoxPresenter, ChooseOpenFileShowsTheCallersDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("标志.png"));
    {
        // An empty file is created and closed before the dialog opens, so the ExistingFile mode
        // has a real file to accept.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MessageBoxPresenter presenter;
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        QString title, folder;
        QStringList filters;
        // This starts on a mode other than the expected one, so the check fails if the action
        // never ran.
        QFileDialog::FileMode mode = QFileDialog::Directory;
        onDialog<QFileDialog>([&, choose](QFileDialog *dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            mode = dialog->fileMode();
            if (!choose) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            static_cast<QDialog *>(dialog)->accept(); // the file dialog's own checks run
        });
        const QString chosen = presenter.chooseOpenFile(QStringLiteral("选择 Logo 图片"), dir.path(),
                                                        QStringLiteral("jpg (*.jpg);;png (*.png)"));
        // Cancelling gives an empty QString, while the caption, filters, folder and mode are
        // checked in both runs.
        EXPECT_EQ(chosen, choose ? file : QString());
        EXPECT_EQ(title, QStringLiteral("选择 Logo 图片"));
        // The filter string is split at ";;" into two name filters.
        EXPECT_EQ(filters, (QStringList{QStringLiteral("jpg (*.jpg)"), QStringLiteral("png (*.png)")}));
        EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
        EXPECT_EQ(mode, QFileDialog::ExistingFile);
    }
}

// The save prompt starts on the proposed file; whether it asks before an
// existing file is taken is the caller's choice.
TEST(MessageBoxPresenter, ChooseSaveFileStartsOnTheProposedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The proposed file is never created, so accepting raises no overwrite question in either
    // mode.
    const QString proposed = QDir(dir.path()).filePath(QStringLiteral("收据.pdf"));
    MessageBoxPresenter presenter;
    for (const ExistingFile existing : {ExistingFile::AskFirst, ExistingFile::Accept}) {
        SCOPED_TRACE(existing == ExistingFile::Accept ? "accept" : "ask first");
        QString title;
        QStringList selected;
        bool saving = false;
        bool confirms = false;
        onDialog<QFileDialog>([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            selected = dialog->selectedFiles();
            saving = dialog->acceptMode() == QFileDialog::AcceptSave;
            // AskFirst leaves the overwrite confirmation on, while Accept sets
            // DontConfirmOverwrite.
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            static_cast<QDialog *>(dialog)->accept(); // the file dialog's own checks run
        });
        const QString chosen = presenter.chooseSaveFile(QStringLiteral("导出 PDF"), proposed,
                                                        QStringLiteral("PDF 文件 (*.pdf)"), existing);
        EXPECT_EQ(chosen, proposed);
        EXPECT_EQ(title, QStringLiteral("导出 PDF"));
        EXPECT_EQ(selected, QStringList{proposed});
        EXPECT_TRUE(saving);
        EXPECT_EQ(confirms, existing == ExistingFile::AskFirst);
    }
}

// The text prompt shows the caption, the label and the starting text; OK
// gives what was typed, Cancel nothing.
TEST(MessageBoxPresenter, AskTextGivesTheTypedTextOrNothing)
{
    MessageBoxPresenter presenter;
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "cancelled");
        QString title, label, start;
        onDialog<QInputDialog>([&, accept](QInputDialog *dialog) {
            title = dialog->windowTitle();
            label = dialog->labelText();
            start = dialog->textValue();
            // The text is changed before both OK and Cancel, so a cancelled run returns nullopt
            // despite the new text.
            dialog->setTextValue(QStringLiteral("我的模板"));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const std::optional<QString> answer =
            presenter.askText(QStringLiteral("保存模板"), QStringLiteral("模板名称:"), QStringLiteral("新模板"));
        EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("我的模板")) : std::nullopt);
        EXPECT_EQ(title, QStringLiteral("保存模板"));
        EXPECT_EQ(label, QStringLiteral("模板名称:"));
        EXPECT_EQ(start, QStringLiteral("新模板"));
    }
}

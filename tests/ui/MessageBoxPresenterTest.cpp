#include "ui/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using Kind = MessagePresenter::Kind;
using Answer = MessagePresenter::Answer;

struct BoxCase {
    Kind kind;
    const char16_t *caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class MessageBoxLook : public ::testing::TestWithParam<BoxCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxLook,
    ::testing::Values(BoxCase{Kind::Info, u"完成", QMessageBox::Information, QMessageBox::Ok},
                      BoxCase{Kind::Error, u"错误", QMessageBox::Critical, QMessageBox::Ok},
                      BoxCase{Kind::Confirm, u"确认", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
                      BoxCase{Kind::Hint, u"提示", QMessageBox::Information, QMessageBox::Ok},
                      BoxCase{Kind::FailureReport, u"Zelvan网络版", QMessageBox::NoIcon, QMessageBox::Ok}));

TEST(MessageBoxPresenter, FailureReportBreaksLinesAtCarriageReturns)
{
    const QString report = FailureReportText("GetQuery", "EDatabaseError", QStringLiteral("表不存在"));
    const auto box = MessageBoxPresenter::createBox(Kind::FailureReport, report);
    EXPECT_EQ(box->text(), QStringLiteral("函数名：GetQuery\n异常类名：EDatabaseError\n异常信息：表不存在"));
}

namespace {
// Presses a button of the modal box as soon as it is up.
void pressWhenShown(QMessageBox::StandardButton which, QString *seenTitle)
{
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
    const struct {
        Answer preselected;
        Qt::Key key;
        bool yes;
    } cases[] = {
        {Answer::Yes, Qt::Key_Return, true},
        {Answer::No, Qt::Key_Return, false},
        {Answer::No, Qt::Key_Enter, false},
        {Answer::Yes, Qt::Key_Escape, false},
        {Answer::No, Qt::Key_Escape, false},
    };
    MessageBoxPresenter presenter;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "preselected " << int(c.preselected) << ", key " << c.key);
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
    pressWhenShown(QMessageBox::Ok, &title);
    presenter.showError(QStringLiteral("出错了"));
    EXPECT_EQ(title, QStringLiteral("错误"));
}

#include "ui/KeyShortcuts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// F5 typed in a field of the window presses its query button once, as a
// click would (the field's edit ends: the button has the focus); a disabled
// button stays unpressed, and the button's tool tip names the key.
TEST(KeyShortcutsTest, KeysPressTheButtonFromAnywhereInTheWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *query = new QPushButton(QStringLiteral("查询(&Q)"), &window);
    auto *add = new QPushButton(QStringLiteral("添加"), &window);
    auto *change = new QPushButton(QStringLiteral("修改"), &window);
    for (QWidget *w : {static_cast<QWidget *>(field), static_cast<QWidget *>(query), static_cast<QWidget *>(add),
                       static_cast<QWidget *>(change)})
        layout->addWidget(w);
    KeyShortcuts::PressOnKeys(&window, QKeySequence(Qt::Key_F5), query);
    bool changing = false;
    KeyShortcuts::PressOnKeys(&window, QKeySequence::Save,
                              [&]() -> QAbstractButton * { return changing ? change : add; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(query->toolTip(), QStringLiteral("查询(Q)（F5）"));

    QSignalSpy queried(query, &QPushButton::clicked);
    QSignalSpy added(add, &QPushButton::clicked);
    QSignalSpy changed(change, &QPushButton::clicked);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(queried.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), query);

    query->setEnabled(false);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(queried.count(), 1);

    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    changing = true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace

namespace {

// Enter on a focused push or tool button presses it in any window that is
// no dialog, as Space does; a check box leaves Enter to its window, and
// Enter with Control is no press.
TEST(KeyShortcutsTest, EnterPressesTheFocusedButtonOutsideDialogs)
{
    KeyShortcuts::EnterPressesFocusedButtons();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *push = new QPushButton(QStringLiteral("打开"), &window);
    auto *tool = new QToolButton(&window);
    auto *box = new QCheckBox(QStringLiteral("选项"), &window);
    for (QWidget *w : {static_cast<QWidget *>(push), static_cast<QWidget *>(tool), static_cast<QWidget *>(box)}) {
        w->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(w);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy pushed(push, &QPushButton::clicked);
    QSignalSpy tooled(tool, &QToolButton::clicked);
    QSignalSpy ticked(box, &QCheckBox::clicked);
    const struct {
        QWidget *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pushes, tools;
    } cases[] = {
        {push, Qt::Key_Return, Qt::NoModifier, 1, 0},  {push, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {tool, Qt::Key_Return, Qt::NoModifier, 0, 1},  {push, Qt::Key_Return, Qt::ControlModifier, 0, 0},
        {tool, Qt::Key_Return, Qt::AltModifier, 0, 0}, {box, Qt::Key_Return, Qt::NoModifier, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus->metaObject()->className());
        pushed.clear();
        tooled.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(pushed.count(), c.pushes);
        EXPECT_EQ(tooled.count(), c.tools);
    }
    EXPECT_EQ(ticked.count(), 0);
}

// Keys named one after another share one bracket; naming a key twice
// names it once.
TEST(KeyShortcutsTest, ToolTipNamesEveryKeyOnce)
{
    QPushButton plain(QStringLiteral("统计(&S)"));
    KeyShortcuts::NameKeysInTip(&plain, QStringLiteral("Enter"));
    EXPECT_EQ(plain.toolTip(), QStringLiteral("统计(S)（Enter）"));
    QWidget window;
    KeyShortcuts::PressOnKeys(&window, QKeySequence(Qt::Key_F5), &plain);
    KeyShortcuts::NameKeysInTip(&plain, QStringLiteral("Enter"));
    EXPECT_EQ(plain.toolTip(), QStringLiteral("统计(S)（Enter、F5）"));

    QToolButton tipped;
    tipped.setToolTip(QStringLiteral("刷新列表"));
    KeyShortcuts::NameKeysInTip(&tipped, QStringLiteral("Enter"));
    EXPECT_EQ(tipped.toolTip(), QStringLiteral("刷新列表（Enter）"));
}

} // namespace

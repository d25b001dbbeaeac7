#include "ui/KeyShortcuts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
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

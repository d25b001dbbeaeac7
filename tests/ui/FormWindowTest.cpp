#include "ui/FormWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window of the usual shape: a field, a box, a default button and two
// other buttons; each button counts its clicks.
class SampleWindow : public FormWindow
{
public:
    SampleWindow()
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"edtName", "chkOption"}) {
            QWidget *w = QByteArray(name).startsWith("edt") ? static_cast<QWidget *>(new QLineEdit(this))
                                                            : new QCheckBox(QStringLiteral("选项"), this);
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        }
        for (const char *name : {"btnSave", "btnTest", "btnOther"}) {
            auto *b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QString::fromLatin1(name));
            connect(b, &QPushButton::clicked, this, [this, name] { clicks.append(QString::fromLatin1(name)); });
            layout->addWidget(b);
        }
        setDefaultButton(findChild<QPushButton *>(QStringLiteral("btnSave")));
    }
    void FormShow() override { ++formShows; }
    void PageShown() override { ++pageShows; }

    QStringList clicks;
    int formShows = 0;
    int pageShows = 0;
};

// Enter runs the push button that has the focus; only when none has it does
// the default button take Enter.
TEST(FormWindow, EnterRunsTheFocusedButtonElseTheDefaultOne)
{
    struct Case {
        const char *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList clicked;
        bool defaultEnabled = true;
    };
    const Case cases[] = {
        {"btnTest", Qt::Key_Return, Qt::NoModifier, {"btnTest"}},
        {"btnTest", Qt::Key_Enter, Qt::KeypadModifier, {"btnTest"}},
        {"btnOther", Qt::Key_Return, Qt::NoModifier, {"btnOther"}},
        {"btnSave", Qt::Key_Return, Qt::NoModifier, {"btnSave"}},
        {"edtName", Qt::Key_Return, Qt::NoModifier, {"btnSave"}},
        {"edtName", Qt::Key_Enter, Qt::KeypadModifier, {"btnSave"}},
        {"chkOption", Qt::Key_Return, Qt::NoModifier, {"btnSave"}},
        // A focused button runs even while the default one is off.
        {"btnTest", Qt::Key_Return, Qt::NoModifier, {"btnTest"}, false},
        {"edtName", Qt::Key_Return, Qt::NoModifier, {}, false},
        // Enter with Control, Shift or Alt is no press of any button.
        {"btnTest", Qt::Key_Return, Qt::ControlModifier, {}},
        {"edtName", Qt::Key_Return, Qt::ShiftModifier, {}},
        {"btnTest", Qt::Key_Space, Qt::NoModifier, {"btnTest"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key) + " modifiers "
                     + std::to_string(c.modifiers.toInt()));
        SampleWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.findChild<QPushButton *>(QStringLiteral("btnSave"))->setEnabled(c.defaultEnabled);
        QWidget *target = w.findChild<QWidget *>(QString::fromLatin1(c.focus));
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(w.clicks, c.clicked);
    }
}

// A dialog that a form window opens keeps the dialog's own rules: there a
// button made no auto-default leaves Enter to the dialog's default button.
TEST(FormWindow, DialogOfAFormWindowKeepsItsOwnEnterRule)
{
    SampleWindow w;
    w.show();
    QDialog dialog(&w);
    auto *layout = new QVBoxLayout(&dialog);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    auto *other = new QPushButton(QStringLiteral("校准"), &dialog);
    ok->setDefault(true);
    other->setAutoDefault(false);
    layout->addWidget(ok);
    layout->addWidget(other);
    QStringList clicks;
    QObject::connect(ok, &QPushButton::clicked, [&] { clicks << QStringLiteral("ok"); });
    QObject::connect(other, &QPushButton::clicked, [&] { clicks << QStringLiteral("other"); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(w.clicks.isEmpty());
}

// A page chosen again is no new showing: the window keeps what it shows and
// hears of it through PageShown(); hidden and shown again, it reloads.
TEST(FormWindow, PageComingBackIsNoNewShowing)
{
    // Embedded as the main window does: inside a page of its own.
    QTabWidget tabs;
    auto *page = new QWidget;
    auto *w = new SampleWindow;
    (new QVBoxLayout(page))->addWidget(w);
    tabs.addTab(page, QStringLiteral("窗口"));
    tabs.addTab(new QWidget, QStringLiteral("其他"));
    tabs.show();
    QApplication::processEvents();
    EXPECT_EQ(w->formShows, 1);
    EXPECT_EQ(w->pageShows, 0);
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(0);
    EXPECT_EQ(w->formShows, 1);
    EXPECT_EQ(w->pageShows, 1);
    w->hide();
    w->show();
    EXPECT_EQ(w->formShows, 2);
    EXPECT_EQ(w->pageShows, 1);
}

} // namespace

/*
 * Tests for the main window's navigation bar, its tab strip and the page stack behind it, driven
 * through clicks, context menus and `OpenInTab`. The fixtures build `TfrmMain` over a
 * `WindowCatalogue` whose factories are swapped for plain windows. That lets a test count how
 * often a window is created and see its state survive a closed tab. A closed tab keeps its page,
 * so `pages()` counts the default page plus one per window ever opened, while `tabStrip()` counts
 * only the open tabs. `ManyTabsTest` gives the receipt-number window a `GuardedWindow`, whose
 * answer decides whether a close goes on.
 */
#include "app/TfrmMain.h"
#include "AppTestSupport.h"
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"
#include "app/ModalWindow.h"
#include "app/NavigationBar.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "ui/TabCloseGuard.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A catalogue of plain windows with a field each, so that a window's state
// can be seen to survive; counts how often each was created.
struct TestCatalogue {
    // Only the ids passed to the constructor get a factory.
    // `ItemsOfMissingWindowsAreDisabledAndOpenNothing` relies on every other id having none, so
    // its navigation item is disabled.
    WindowCatalogue catalogue;
    // Each factory call adds one here. Reading an id that was never created inserts and returns 0.
    // A count of 1 after several openings shows that `TfrmMain` reused the window instead of
    // calling the factory again.
    QMap<WindowId, int> created;

    // `find(id)` is dereferenced unchecked, so every id listed must be in the catalogue.
    explicit TestCatalogue(std::initializer_list<WindowId> available)
    {
        for (WindowId id : available) {
            const QString caption = catalogue.find(id)->caption;
            // The factory captures `this`, so this object must stay at its address for as long as
            // `TfrmMain` may call it. In the fixture it is declared before `main`, so `main` is
            // destroyed first.
            catalogue.setFactory(id, [this, id, caption](QWidget *parent) {
                ++created[id];
                auto *window = new QWidget(parent);
                window->setWindowTitle(caption);
                auto *field = new QLineEdit(window);
                // The name "field" is what `ClosedTabKeepsPageAndWindowStateForTheNextOpening`
                // looks up to show typed text surviving a closed tab.
                field->setObjectName(QStringLiteral("field"));
                return window;
            });
        }
    }
};

// A shown main window of 1200 by 700 over a `TestCatalogue` with four windows. The login state is
// cleared on both sides of each test, so every test starts with no one logged in.
class TfrmMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingPresenter::current().clear();
        AppContext::instance().login().clear();
        main = std::make_unique<TfrmMain>(windows.catalogue);
        main->resize(1200, 700);
        main->show();
        // Lets the window lay itself out, so later checks of tab geometry and focus see the shown
        // state.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the login state is cleared, and before `windows`, whose factories
        // it holds.
        main.reset();
        AppContext::instance().login().clear();
    }

    QTabBar *tabs() const { return main->tabStrip(); }
    QTabWidget *pages() const { return main->pages(); }
    QString currentPage() const { return pages()->tabText(pages()->currentIndex()); }
    // Clicks the close button on the tab's right side, as a user would. A failed `ASSERT_NE` here
    // returns only from this helper; the calling test runs on.
    void closeTab(int index)
    {
        QWidget *button = tabs()->tabButton(index, QTabBar::RightSide);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The group's frame is created on its first opening, so the tree is looked up only after the
    // click. Calling this on a group that is already open closes it.
    QTreeWidget *openGroup(int group)
    {
        main->navigationBar()->groupTitle(group)->click();
        return main->navigationBar()->groupFrame(group)->findChild<QTreeWidget *>(QStringLiteral("sTreeView1"));
    }
    void clickItem(QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = tree->visualItemRect(found.first());
        // The click lands on the centre of the item's rectangle in viewport coordinates, which is
        // where `visualItemRect` reports it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // `windows` is declared before `main` because `main` is built from `windows.catalogue` in
    // `SetUp`.
    TestCatalogue windows{WindowId::Print, WindowId::StatReceipt, WindowId::StatSale, WindowId::ProductUnit};
    std::unique_ptr<TfrmMain> main;
};

TEST_F(TfrmMainTest, StartsWithDefaultPageNoTabsAndClosedGroups)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zelvan网络版 V3.0"));
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_EQ(pages()->count(), 1);
    EXPECT_EQ(currentPage(), QStringLiteral("默认"));
    NavigationBar *bar = main->navigationBar();
    ASSERT_EQ(bar->groupCount(), 3);
    const QStringList captions{QStringLiteral("打印收据"), QStringLiteral("基础数据"), QStringLiteral("数据统计")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->groupCaption(i), captions[i]);
        EXPECT_FALSE(bar->isGroupOpen(i));
        EXPECT_EQ(bar->groupFrame(i), nullptr) << "frames are created on first opening";
    }
    // Both status panels stay empty until someone logs in.
    EXPECT_EQ(main->statusPanelText(0), QString());
    EXPECT_EQ(main->statusPanelText(1), QString());
    // The label shows the permission summary without its carriage returns, so the expected text
    // drops every '\r' the same way.
    EXPECT_EQ(main->findChild<QLabel *>(QStringLiteral("lblTips"))->text(),
              LoginState::PermissionSummary().remove(u'\r'));
}

TEST_F(TfrmMainTest, GroupsOpenIndependentlyAndKeepTheirFrames)
{
    NavigationBar *bar = main->navigationBar();
    QTreeWidget *print = openGroup(0);
    QTreeWidget *stat = openGroup(2);
    EXPECT_TRUE(bar->isGroupOpen(0));
    EXPECT_TRUE(bar->isGroupOpen(2));
    EXPECT_EQ(bar->groupFrame(0)->objectName(), QStringLiteral("TframPrint"));
    EXPECT_EQ(bar->groupFrame(2)->objectName(), QStringLiteral("TframStat"));
    EXPECT_EQ(bar->groupFrame(1), nullptr);

    QWidget *frame = bar->groupFrame(0);
    // Closing and reopening a group must give back the very frame it had, not a new one.
    bar->groupTitle(0)->click();
    bar->groupTitle(0)->click();
    EXPECT_EQ(bar->groupFrame(0), frame);
    QStringList printItems;
    for (int i = 0; i < print->topLevelItemCount(); ++i)
        printItems.append(print->topLevelItem(i)->text(0));
    EXPECT_EQ(printItems,
              (QStringList{QStringLiteral("打印收据"), QStringLiteral("打印设置"), QStringLiteral("修改模板")}));
    QStringList statItems;
    for (int i = 0; i < stat->topLevelItemCount(); ++i)
        statItems.append(stat->topLevelItem(i)->text(0));
    EXPECT_EQ(statItems, (QStringList{QStringLiteral("收据统计"), QStringLiteral("销量统计"),
                                      QStringLiteral("操作日志"), QStringLiteral("断号检查")}));

    // All may be closed at once.
    bar->groupTitle(0)->click();
    bar->groupTitle(2)->click();
    EXPECT_FALSE(bar->isGroupOpen(0));
    EXPECT_FALSE(bar->isGroupOpen(2));
}

TEST_F(TfrmMainTest, ItemsOfMissingWindowsAreDisabledAndOpenNothing)
{
    QTreeWidget *base = openGroup(1);
    QStringList texts;
    for (int i = 0; i < base->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = base->topLevelItem(i);
        texts.append(item->text(0));
        // Of the basic-data group, only 产品单位 has a factory in this catalogue, so it is the only
        // enabled item.
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsEnabled), item->text(0) == QStringLiteral("产品单位"))
            << item->text(0).toStdString();
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("设置单号"), QStringLiteral("产品管理"), QStringLiteral("产品单位"),
                           QStringLiteral("交款单位"), QStringLiteral("收款方式"), QStringLiteral("会计"),
                           QStringLiteral("收款人"), QStringLiteral("备注"), QStringLiteral("登录用户"),
                           QStringLiteral("数据库连接"), QStringLiteral("备份与还原"), QStringLiteral("迁移数据库")}));
    // A click on a disabled item opens no tab.
    clickItem(base, QStringLiteral("产品管理"));
    EXPECT_EQ(tabs()->count(), 0);
    // The quick buttons follow the same rule as the items: `Template` has no factory here, `Print`
    // has one.
    EXPECT_FALSE(main->findChild<QToolButton *>(QStringLiteral("btnEditTemplate"))->isEnabled());
    EXPECT_TRUE(main->findChild<QToolButton *>(QStringLiteral("btnQuickPrint"))->isEnabled());
    // `OpenInTab` returns null for an id that has no window to build.
    EXPECT_EQ(main->OpenInTab(WindowId::Template), nullptr);
}

TEST_F(TfrmMainTest, TreeItemAndQuickButtonGiveTheSameTab)
{
    QTreeWidget *print = openGroup(0);
    clickItem(print, QStringLiteral("打印收据"));
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("打印收据"));
    EXPECT_EQ(currentPage(), QStringLiteral("打印收据"));

    QTest::mouseClick(main->findChild<QToolButton *>(QStringLiteral("btnQuickPrint")), Qt::LeftButton);
    EXPECT_EQ(tabs()->count(), 1);
    // The count of 2 is the default page plus the one print page; the quick button added no second
    // page.
    EXPECT_EQ(pages()->count(), 2);
    EXPECT_EQ(windows.created[WindowId::Print], 1);

    // Clicking the item that is already selected brings its window back.
    closeTab(0);
    ASSERT_EQ(currentPage(), QStringLiteral("默认"));
    // The item stays selected after its tab closes, so the next click must reopen the window even
    // though the selection does not change.
    ASSERT_TRUE(print->findItems(QStringLiteral("打印收据"), Qt::MatchExactly).first()->isSelected());
    clickItem(print, QStringLiteral("打印收据"));
    EXPECT_EQ(tabs()->count(), 1);
    EXPECT_EQ(currentPage(), QStringLiteral("打印收据"));
}

// The template window is reached from the printing group as well as from the
// default page; both follow the one rule of whether the window may be opened.
TEST(TfrmMainTemplateEntry, PrintingGroupAndQuickButtonOpenTheSameTemplateWindow)
{
    // Each pass builds its own catalogue and main window, once with the template window and once
    // without it.
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "template window built" : "template window missing");
        // The factories captured this object's address. It is therefore initialised straight from
        // the chosen prvalue and never copied afterwards.
        TestCatalogue windows =
            available ? TestCatalogue{WindowId::Print, WindowId::Template} : TestCatalogue{WindowId::Print};
        TfrmMain main(windows.catalogue);
        main.resize(1366, 768);
        main.show();
        QApplication::processEvents();
        main.navigationBar()->groupTitle(0)->click();
        auto *tree = main.navigationBar()->groupFrame(0)->findChild<QTreeWidget *>(QStringLiteral("sTreeView1"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("修改模板"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        auto *button = main.findChild<QToolButton *>(QStringLiteral("btnEditTemplate"));
        // The tree item and the quick button are enabled by the same condition.
        EXPECT_EQ(bool(found.first()->flags() & Qt::ItemIsEnabled), available);
        EXPECT_EQ(button->isEnabled(), available);

        // This clicks the 修改模板 item.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
        if (!available) {
            EXPECT_EQ(main.tabStrip()->count(), 0);
            continue;
        }
        ASSERT_EQ(main.tabStrip()->count(), 1);
        // The tab shows the window's catalogue caption, not the shorter text of the tree item.
        EXPECT_EQ(main.tabStrip()->tabText(0), QStringLiteral("修改收据模板"));
        EXPECT_EQ(main.pages()->tabText(main.pages()->currentIndex()), QStringLiteral("修改收据模板"));
        // With print opened after the template, the button must switch back to the existing
        // template tab rather than add a third.
        main.OpenInTab(WindowId::Print);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(main.tabStrip()->count(), 2);
        EXPECT_EQ(main.tabStrip()->tabText(main.tabStrip()->currentIndex()), QStringLiteral("修改收据模板"));
        EXPECT_EQ(windows.created[WindowId::Template], 1);
    }
}

TEST_F(TfrmMainTest, OpeningTwiceActivatesTheExistingTabAndPage)
{
    QWidget *print = main->OpenInTab(WindowId::Print);
    QWidget *stat = main->OpenInTab(WindowId::StatReceipt);
    // A newly opened tab becomes current: index 1 for the second window.
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(currentPage(), QStringLiteral("收据统计"));

    EXPECT_EQ(main->OpenInTab(WindowId::Print), print);
    EXPECT_EQ(tabs()->count(), 2);
    // Three pages are the default page plus two windows; reopening `Print` added none.
    EXPECT_EQ(pages()->count(), 3);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(currentPage(), QStringLiteral("打印收据"));
    EXPECT_EQ(windows.created[WindowId::Print], 1);

    // The window is embedded: no window of its own, filling its page.
    EXPECT_FALSE(print->isWindow());
    EXPECT_TRUE(print->isVisible());
    // Each window sits inside a page widget of its own, and the page is what the tab shows.
    EXPECT_EQ(print->parentWidget(), pages()->currentWidget());
    // Tabs are 180 to 200 pixels wide whatever their caption.
    for (int i = 0; i < tabs()->count(); ++i) {
        EXPECT_GE(tabs()->tabRect(i).width(), 180);
        EXPECT_LE(tabs()->tabRect(i).width(), 200);
    }
    // Choosing a tab shows its page.
    tabs()->setCurrentIndex(1);
    // Switching the strip's tab also switches the page stack; the two are kept in step.
    EXPECT_EQ(pages()->currentWidget(), stat->parentWidget());
}

TEST_F(TfrmMainTest, ClosedTabKeepsPageAndWindowStateForTheNextOpening)
{
    QWidget *print = main->OpenInTab(WindowId::Print);
    print->findChild<QLineEdit *>(QStringLiteral("field"))->setText(QStringLiteral("half typed"));
    closeTab(0);
    EXPECT_EQ(tabs()->count(), 0);
    // The page of a closed tab stays in the stack, so there are still 2 pages with 0 tabs.
    EXPECT_EQ(pages()->count(), 2);
    EXPECT_EQ(currentPage(), QStringLiteral("默认")) << "the last tab closed shows the default page";

    EXPECT_EQ(main->OpenInTab(WindowId::Print), print);
    EXPECT_EQ(tabs()->count(), 1);
    EXPECT_EQ(pages()->count(), 2);
    EXPECT_EQ(currentPage(), QStringLiteral("打印收据"));
    // The same widget comes back with the text it held when its tab closed.
    EXPECT_EQ(print->findChild<QLineEdit *>(QStringLiteral("field"))->text(), QStringLiteral("half typed"));
    EXPECT_EQ(windows.created[WindowId::Print], 1);
}

TEST_F(TfrmMainTest, ClosingTheActiveTabShowsThePageOfTheNextActiveTab)
{
    main->OpenInTab(WindowId::Print);
    main->OpenInTab(WindowId::StatReceipt);
    main->OpenInTab(WindowId::StatSale);
    tabs()->setCurrentIndex(1);
    closeTab(1);
    ASSERT_EQ(tabs()->count(), 2);
    // After closing the current tab, whichever tab becomes current also has its page shown.
    EXPECT_EQ(currentPage(), tabs()->tabText(tabs()->currentIndex()));
    EXPECT_NE(currentPage(), QStringLiteral("收据统计"));

    // Closing a tab that is not active leaves the shown page alone.
    const QString shown = currentPage();
    // Picks a tab that is not current: index 1 when tab 0 is current, otherwise index 0.
    closeTab(tabs()->currentIndex() == 0 ? 1 : 0);
    EXPECT_EQ(currentPage(), shown);
}

TEST_F(TfrmMainTest, DefaultPageCentresItsControls)
{
    QWidget *page = pages()->widget(0);
    page->resize(1024, 600);
    auto *often = main->findChild<QGroupBox *>(QStringLiteral("gbOftenUsed"));
    auto *tips = main->findChild<QLabel *>(QStringLiteral("lblTips"));
    // The group box keeps a fixed size and is centred across: (1024 - 443) / 2 = 290 in integer
    // division, at a fixed y of 50.
    EXPECT_EQ(often->size(), QSize(443, 129));
    EXPECT_EQ(often->pos(), QPoint(290, 50));
    EXPECT_EQ(tips->x(), (1024 - tips->width()) / 2);
    // The tips label is centred in both directions, then moved 50 pixels down.
    EXPECT_EQ(tips->y(), (600 - tips->height()) / 2 + 50);
}

TEST_F(TfrmMainTest, StatusBarShowsClockAndLogin)
{
    // The last second of a leap day shows that the date is formatted with zero padding and the
    // full time.
    FixedClock clock(QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)));
    AppContext::instance().setClock(&clock);
    QTimer *timer = main->findChild<QTimer *>(QStringLiteral("tmrTime"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    // Fires the timer's signal at once instead of waiting the 1000 ms interval. The display is
    // updated from the clock held by `AppContext`.
    QMetaObject::invokeMethod(timer, "timeout");
    // Puts the real clock back straight after the tick, so no later code reads this local clock.
    AppContext::instance().setClock(nullptr);
    EXPECT_EQ(main->statusPanelText(0), QStringLiteral("当前时间: 2016年02月29日 23:59:59"));

    // `LoggedIn` fills panel 1 and also records the user in `AppContext`. The power 管理员 is what
    // makes `isAdministrator()` true.
    main->LoggedIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    EXPECT_EQ(main->statusPanelText(1), QStringLiteral("当前用户: admin   权限: 管理员"));
    EXPECT_EQ(main->CurrentUserName(), QStringLiteral("admin"));
    EXPECT_EQ(main->CurrentPower(), QStringLiteral("管理员"));
    EXPECT_TRUE(AppContext::instance().login().isAdministrator());
    EXPECT_EQ(main->statusPanelText(2), QString());
}

TEST(TfrmMainFirstShow, SignalsFirstShowingOnce)
{
    TfrmMain main;
    QSignalSpy shown(&main, &TfrmMain::firstShown);
    main.show();
    // The wait's own result is not checked; the count at the end shows whether the signal came,
    // and that it came only once.
    WaitFor([&] { return shown.count() > 0; }, 2000);
    // Hiding and showing again must not emit `firstShown` a second time.
    main.hide();
    main.show();
    QApplication::processEvents();
    EXPECT_EQ(shown.count(), 1);
}

TEST(TfrmMainCatalogue, EveryRegisteredWindowCarriesItsCatalogueCaption)
{
    ProgramFolder folder; // windows may read settings while they are built
    TfrmMain main;
    for (const WindowEntry &entry : main.sharedWindows().catalogue().entries()) {
        // Entries without a factory have no window to check.
        if (!entry.factory)
            continue;
        SCOPED_TRACE(entry.className.toStdString());
        // `instance` gives the shared window for the id. Each window's title and object name must
        // match its catalogue entry, since tabs and lookups go by them.
        QWidget *window = main.sharedWindows().instance(entry.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), entry.caption);
        EXPECT_EQ(window->objectName(), entry.className);
    }
}

TEST(TfrmMainCatalogue, WindowShownAsDialogFirstIsEmbeddedLater)
{
    ProgramFolder folder;
    TfrmMain main;
    main.show();
    // The same shared window is used first as a dialog and then embedded in a tab.
    QWidget *connection = main.sharedWindows().instance(WindowId::DBMssql);
    AppTestSupport::WhenVisible("TfrmDBMssql", [](QWidget *w) { w->close(); });
    // Blocks until the `WhenVisible` handler above closes the window.
    ModalWindow::Exec(connection);
    // The window remains a top-level window after its dialog has ended.
    EXPECT_TRUE(connection->isWindow());

    // `OpenInTab` reuses the instance and puts it into a page, so it is no longer a window of its
    // own and no longer modal.
    EXPECT_EQ(main.OpenInTab(WindowId::DBMssql), connection);
    EXPECT_FALSE(connection->isWindow());
    EXPECT_FALSE(connection->isModal());
    EXPECT_TRUE(connection->isVisible());
    EXPECT_EQ(main.tabStrip()->tabText(0), QStringLiteral("设置 SQL Server 数据库连接"));
}

} // namespace

namespace {

// A window that holds on to its tab as long as it says so, counting the
// questions.
class GuardedWindow : public QWidget, public TabCloseGuard
{
public:
    GuardedWindow(const QString &caption, QWidget *parent) : QWidget(parent) { setWindowTitle(caption); }
    // Called once per attempt to close this window's tab. It counts the call and answers with
    // `allow`.
    bool confirmTabClose() override
    {
        ++asked;
        return allow;
    }
    bool allow = true;
    int asked = 0;
};

// Every window of the program as a plain window, the receipt-number window
// guarding its tab; opened in catalogue order.
class ManyTabsTest : public ::testing::Test
{
public:
    // The table-driven tests call `SetUp` again for each case. `guarded` is reset and `main`
    // replaced, so each case starts with no tabs; the old main window goes with its own windows.
    void SetUp() override
    {
        guarded = nullptr;
        for (const WindowEntry &entry : catalogue.entries()) {
            const QString caption = entry.caption;
            // The receipt-number window is kept through `guarded`, so a case can set its answer
            // and read how often it was asked.
            if (entry.id == WindowId::ReceiptNO) {
                catalogue.setFactory(entry.id, [this, caption](QWidget *parent) {
                    guarded = new GuardedWindow(caption, parent);
                    return guarded;
                });
                continue;
            }
            catalogue.setFactory(entry.id, [caption](QWidget *parent) {
                auto *window = new QWidget(parent);
                window->setWindowTitle(caption);
                return window;
            });
        }
        // `catalogue` is declared before `main`, so the factories that capture `this` outlive the
        // main window.
        main = std::make_unique<TfrmMain>(catalogue);
        main->resize(1366, 768);
        main->show();
        QApplication::processEvents();
    }

    // The captions in strip order, left to right.
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < main->tabStrip()->count(); ++i)
            texts.append(main->tabStrip()->tabText(i));
        return texts;
    }
    QString currentPage() const { return main->pages()->tabText(main->pages()->currentIndex()); }
    // Opens the windows in the given order, which becomes the left-to-right order of their tabs.
    void open(std::initializer_list<WindowId> ids)
    {
        for (WindowId id : ids)
            main->OpenInTab(id);
    }
    // The menu now open, named name.
    QMenu *openMenu(const char *name) const
    {
        // Several menus of that name may exist as children; only the one currently shown is
        // returned.
        for (QMenu *menu : main->findChildren<QMenu *>(QString::fromLatin1(name)))
            if (menu->isVisible())
                return menu;
        return nullptr;
    }
    // A failed `ASSERT` or `FAIL` here ends only this helper. `processEvents` lets the chosen
    // action's effects land before the caller checks them.
    static void choose(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions())
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "no menu entry " << text.toStdString();
    }
    // The tab's context menu, as a right click on the tab opens it.
    QMenu *tabMenu(int index)
    {
        QTabBar *tabs = main->tabStrip();
        const QPoint at = tabs->tabRect(index).center();
        // Sends a mouse context-menu event at the tab's centre, in both local and global
        // coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &event);
        // The menu can be found here only because the tab bar shows it without blocking. Had it
        // run a nested loop, `sendEvent` would not return while the menu was open.
        return openMenu("mnuTab");
    }

    WindowCatalogue catalogue;
    GuardedWindow *guarded = nullptr;
    std::unique_ptr<TfrmMain> main;
};

TEST_F(ManyTabsTest, TabListReachesEveryTabTheStripCannotShow)
{
    for (const WindowEntry &entry : catalogue.entries())
        main->OpenInTab(entry.id);
    QTabBar *tabs = main->tabStrip();
    // Every catalogue entry has a factory in this fixture, so every entry gives one tab.
    ASSERT_EQ(tabs->count(), catalogue.entries().size());
    tabs->setCurrentIndex(tabs->count() - 1);
    // The span from the first tab's left edge to the last tab's right edge exceeds the strip's
    // width, so some tabs cannot be shown.
    EXPECT_GT(tabs->tabRect(tabs->count() - 1).right() - tabs->tabRect(0).left(), tabs->width())
        << "more tabs than the strip shows";

    QTest::mouseClick(main->tabListButton(), Qt::LeftButton);
    QMenu *list = openMenu("mnuTabList");
    ASSERT_NE(list, nullptr);
    QStringList listed;
    for (QAction *action : list->actions()) {
        listed.append(action->text());
        // The list marks only the current tab, and lists the tabs in strip order.
        EXPECT_EQ(action->isChecked(), action->text() == tabs->tabText(tabs->currentIndex()))
            << action->text().toStdString();
    }
    EXPECT_EQ(listed, tabTexts());

    choose(list, tabs->tabText(0));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(currentPage(), tabs->tabText(0));
    // Choosing an entry closes the list.
    EXPECT_EQ(openMenu("mnuTabList"), nullptr);
}

TEST_F(ManyTabsTest, TabMenuClosesOneTheOthersOrAll)
{
    const QString print = QStringLiteral("打印收据"), setting = QStringLiteral("打印设置"),
                  product = QStringLiteral("产品管理"), stat = QStringLiteral("收据统计");
    const struct {
        const char *entry;
        int on; // the tab right-clicked
        QStringList left;
        QString shown;
    } cases[] = {
        {"关闭", 1, {print, product, stat}, stat},
        {"关闭其他", 1, {setting}, setting},
        {"关闭全部", 2, {}, QStringLiteral("默认")},
    };
    // Worked case 关闭 on tab 1: 打印设置 closes, and 收据统计 stays shown because it was the last opened
    // and still current. For 关闭其他 on tab 1, only 打印设置 remains and is shown.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        open({WindowId::Print, WindowId::PrintSetting, WindowId::Product, WindowId::StatReceipt});
        QMenu *menu = tabMenu(c.on);
        ASSERT_NE(menu, nullptr);
        choose(menu, QString::fromUtf8(c.entry));
        EXPECT_EQ(tabTexts(), c.left);
        EXPECT_EQ(currentPage(), c.shown);
        // Five pages are the default page plus four windows, whichever tabs were closed.
        EXPECT_EQ(main->pages()->count(), 5) << "pages and windows stay for the next opening";
    }
}

// A window that holds on to its tab is asked however its tab is closed; a
// refusal keeps it and every tab after it.
TEST_F(ManyTabsTest, ClosingSeveralTabsStopsAtTheFirstRefusal)
{
    // Tabs close left to right. For 关闭全部 refused, 打印收据 closes, the guarded 设置收据编号 refuses, and it
    // and every tab after it remain. 关闭其他 on the last tab stops the same way.
    const QString print = QStringLiteral("打印收据"), numbers = QStringLiteral("设置收据编号"),
                  product = QStringLiteral("产品管理"), stat = QStringLiteral("收据统计");
    const struct {
        const char *how;
        bool allow;
        std::function<void(ManyTabsTest &)> close;
        QStringList left;
    } cases[] = {
        {"关闭全部, refused",
         false,
         [](ManyTabsTest &t) { t.choose(t.tabMenu(0), QStringLiteral("关闭全部")); },
         {numbers, product, stat}},
        {"关闭全部, allowed", true, [](ManyTabsTest &t) { t.choose(t.tabMenu(0), QStringLiteral("关闭全部")); }, {}},
        {"关闭其他 on the last, refused",
         false,
         [](ManyTabsTest &t) { t.choose(t.tabMenu(3), QStringLiteral("关闭其他")); },
         {numbers, product, stat}},
        {"关闭 on the guarded tab, refused",
         false,
         [](ManyTabsTest &t) { t.choose(t.tabMenu(1), QStringLiteral("关闭")); },
         {print, numbers, product, stat}},
        {"close button, refused",
         false,
         [](ManyTabsTest &t) {
             QTest::mouseClick(t.main->tabStrip()->tabButton(1, QTabBar::RightSide), Qt::LeftButton);
         },
         {print, numbers, product, stat}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        open({WindowId::Print, WindowId::ReceiptNO, WindowId::Product, WindowId::StatReceipt});
        ASSERT_NE(guarded, nullptr);
        // The answer must be set after the windows are opened, since the guarded window exists
        // only once its tab has been opened.
        guarded->allow = c.allow;
        c.close(*this);
        // Exactly one question in each case: closing stops at the first refusal instead of asking
        // again.
        EXPECT_EQ(guarded->asked, 1);
        EXPECT_EQ(tabTexts(), c.left);
        // With no tabs left the default page shows; otherwise the page of the current tab.
        EXPECT_EQ(currentPage(), c.left.isEmpty() ? QStringLiteral("默认")
                                                  : main->tabStrip()->tabText(main->tabStrip()->currentIndex()));
    }
}

} // namespace

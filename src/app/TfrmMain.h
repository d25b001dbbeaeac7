#pragma once

#include "app/SharedWindows.h"
#include "app/WindowCatalogue.h"
#include "app/WindowLinks.h"

#include <QMainWindow>

class NavigationBar;
class QGroupBox;
class QLabel;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QPoint;
class QTimer;
class QToolButton;

// The frame of the program: the navigation bar on the left; on the right the
// tab strip, the page area with the default page and the status bar. Every
// working window is opened through OpenInTab, which keeps one instance per
// window and one page per window; a tab is only a handle on its page, so
// closing it keeps page and window for the next opening.
//
// The windows come from the program's catalogue, each handed the links it
// needs (Program::Links reaches this window's shared instances), or from a
// catalogue of the caller's own.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const WindowLinks &links = {}, QWidget *parent = nullptr);
    explicit TfrmMain(WindowCatalogue catalogue, QWidget *parent = nullptr);

    static QString Caption(); // "Zelvan网络版 V3.0"

    // The login of this workstation (kept in AppContext, shown in panel 1).
    QString CurrentUserName() const;
    QString CurrentPower() const;
    // Records a successful login and shows it in the status bar.
    void LoggedIn(const QString &userName, const QString &power);

    // Opens the window in its tab (see the class comment); the window, or
    // null for a window that is not part of the program.
    QWidget *OpenInTab(WindowId id);

    SharedWindows &sharedWindows() { return m_shared; }
    NavigationBar *navigationBar() const { return m_navigation; }
    QTabBar *tabStrip() const { return m_tabs; }
    // The button at the end of the tab strip that lists every open tab.
    QToolButton *tabListButton() const { return m_tabList; }
    QTabWidget *pages() const { return m_pages; }
    QString statusPanelText(int panel) const;

    // The one way a tab goes (its close button, its menu): a window that
    // guards its tab may refuse; the page and window stay either way. Whether
    // the tab was closed.
    bool closeTab(int index);
    // Closes every tab but the one at keep (-1: all), left to right, through
    // closeTab; stops at the first refusal. Whether all of them were closed.
    bool closeTabsExcept(int keep);

Q_SIGNALS:
    // The window was shown for the first time (the program start shows the
    // login then).
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    // Closing ends the program: a receipt not yet stored is not dropped
    // without asking.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createNavigation();
    QWidget *createDefaultPage();
    QWidget *createStatusBar();
    QToolButton *createQuickButton(QWidget *parent, const char *name, const QString &caption, WindowId id, int slot);

    int findTab(const QString &caption) const;
    int findPage(const QString &caption) const;
    void chrmtbsMainActiveTabChanging(int index);
    void chrmtbsMainButtonCloseTabClick(int index);
    QWidget *createTabStrip(QWidget *parent);
    void showTabMenu(const QPoint &position);
    void showTabList();
    void sTabSheet1Resize();
    void tmrTimeTimer();

    const WindowCatalogue m_catalogue;
    SharedWindows m_shared;
    NavigationBar *m_navigation = nullptr;
    QTabBar *m_tabs = nullptr;
    QToolButton *m_tabList = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_defaultPage = nullptr;
    QGroupBox *m_oftenUsed = nullptr;
    QLabel *m_tips = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_panels[3] = {};
    QTimer *m_clock = nullptr;
    bool m_shownOnce = false;
};

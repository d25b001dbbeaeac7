/*
 * Builds the main shell: a navigation bar on the left, and on the right a strip of closable tabs
 * over a QTabWidget whose own tab bar is hidden. A status bar and a one-second clock complete it.
 * Tabs and pages are kept separately and matched only by caption. OpenInTab takes the shared
 * window from SharedWindows, finds or adds a tab with its title, and finds or creates a page
 * hosting it. Closing a tab removes only the tab, so reopening the window finds its old page. Page
 * 0, the default page with quick buttons and tips, has no tab and returns when the last tab
 * closes.
 */
#include "app/TfrmMain.h"

#include "app/Artwork.h"
#include "app/LoginModel.h"
#include "app/NavigationBar.h"
#include "app/NavigationFrame.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/TfrmPrint.h"
#include "ui/ErrorBoundary.h"
#include "ui/TabCloseGuard.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed width of each of the three status bar panels.
constexpr int PanelWidth = 250;
constexpr int QuickButtonWidth = 100;
constexpr int QuickButtonHeight = 97;

// Object name given to each group's navigation frame; None has no frame.
const char *frameName(NavigationGroup group)
{
    switch (group) {
    case NavigationGroup::Print:
        return "TframPrint";
    case NavigationGroup::Base:
        return "TframBase";
    case NavigationGroup::Stat:
        return "TframStat";
    case NavigationGroup::None:
        break;
    }
    return "";
}

// The shell's own look. Every rule names one of the shell's controls, so the
// windows embedded in the pages keep their own style.
QString ShellStyleSheet()
{
    return QStringLiteral(
        "#sfrmbr1, #navigationContent { background: #e8edf3; }"
        "#sfrmbr1 { border-right: 1px solid #c5cfdb; }"
        "#sfrmbr1 QToolButton { text-align: left; padding-left: 8px; font-weight: bold; color: #1d3b5c;"
        "  border: none; border-bottom: 1px solid #c5cfdb;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f8fb, stop:1 #dde5ee); }"
        "#sfrmbr1 QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 "
        "#e6edf5); }"
        "#sfrmbr1 QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3ecf6, stop:1 "
        "#cbd9e9); }"
        "#sfrmbr1 QTreeWidget { background: #f7f9fc; border: none; border-bottom: 1px solid #c5cfdb; outline: 0; }"
        "#sfrmbr1 QTreeWidget::item { padding-left: 10px; color: #23364d; }"
        "#sfrmbr1 QTreeWidget::item:disabled { color: #9aa6b4; }"
        "#sfrmbr1 QTreeWidget::item:hover { background: #e6eef7; }"
        "#sfrmbr1 QTreeWidget::item:selected { background: #d2e1f2; color: #10263f; }"
        "#tabStripRow, #chrmtbsMain { background: #e8edf3; }"
        "#chrmtbsMain::tab { min-width: 170px; max-width: 186px; height: 27px; padding: 0 6px; margin-top: 2px;"
        "  margin-right: 2px; border: 1px solid #c5cfdb; border-bottom: none; border-top-left-radius: 5px;"
        "  border-top-right-radius: 5px; background: #dce4ed; color: #2c3e52; }"
        "#chrmtbsMain::tab:selected { background: #f7f9fc; color: #10263f; }"
        "#chrmtbsMain::tab:!selected:hover { background: #e9eef4; }"
        "#sTabSheet1 { background: #f7f9fc; }"
        "#gbOftenUsed { font-weight: bold; color: #1d3b5c; }"
        "#gbOftenUsed QToolButton { font-weight: normal; color: #23364d; }"
        "#lblTips { color: #3b4a5c; }"
        "#stsbr1 { background: #eef2f6; border-top: 1px solid #c5cfdb; }"
        "#stsbr1::item { border: none; }"
        "#stsbr1 QLabel { color: #2c3e52; border-right: 1px solid #d3dae3; }");
}

} // namespace

// Delegates to the catalogue constructor with the standard catalogue built from links.
TfrmMain::TfrmMain(const WindowLinks &links, QWidget *parent) : TfrmMain(WindowCatalogue::standard(links), parent)
{
}

// m_shared must receive the moved-in member, not the argument, because SharedWindows keeps a const
// reference to its catalogue. It is given this window as owner for every instance it creates.
TfrmMain::TfrmMain(WindowCatalogue catalogue, QWidget *parent)
    : QMainWindow(parent), m_catalogue(std::move(catalogue)), m_shared(m_catalogue, this)
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(Caption());
    resize(736, 469);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(createNavigation());

    auto *right = new QWidget(central);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(createTabStrip(right));

    m_pages = new QTabWidget(right);
    m_pages->setObjectName(QStringLiteral("pgcMain"));
    // The pages' own tab bar is hidden; m_tabs decides which page is current.
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);
    // Page 0 is the default page, captioned 默认. No tab in m_tabs carries that caption.
    m_pages->addTab(createDefaultPage(), QStringLiteral("默认"));
    column->addWidget(m_pages, 1);
    column->addWidget(createStatusBar());
    row->addWidget(right, 1);
    setCentralWidget(central);

    setStyleSheet(ShellStyleSheet());

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("tmrTime"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, ErrorBoundary::guarded([this] { tmrTimeTimer(); }));
    // Panel 0 first gets its text on the first timeout, one second after the start.
    m_clock->start();
}

QString TfrmMain::Caption()
{
    return QStringLiteral("Zelvan网络版 V3.0");
}

QWidget *TfrmMain::createTabStrip(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("tabStripRow"));
    strip->setFixedHeight(30);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_tabs = new QTabBar(strip);
    m_tabs->setObjectName(QStringLiteral("chrmtbsMain"));
    m_tabs->setTabsClosable(true);
    // Movable tabs change their indices, which is why every later lookup goes by caption instead
    // of a stored index.
    m_tabs->setMovable(true);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFixedHeight(30);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // A tab becoming current brings the page with the same caption forward.
    connect(m_tabs, &QTabBar::currentChanged, this,
            ErrorBoundary::guarded([this](int index) { chrmtbsMainActiveTabChanging(index); }));
    connect(m_tabs, &QTabBar::tabCloseRequested, this,
            ErrorBoundary::guarded([this](int index) { chrmtbsMainButtonCloseTabClick(index); }));
    connect(m_tabs, &QWidget::customContextMenuRequested, this,
            ErrorBoundary::guarded([this](const QPoint &position) { showTabMenu(position); }));
    row->addWidget(m_tabs, 1);

    // With more tabs than the strip can show, the list still reaches every one.
    m_tabList = new QToolButton(strip);
    m_tabList->setObjectName(QStringLiteral("btnTabList"));
    m_tabList->setArrowType(Qt::DownArrow);
    m_tabList->setAutoRaise(true);
    m_tabList->setFixedSize(30, 30);
    m_tabList->setToolTip(QStringLiteral("全部已打开的窗口"));
    connect(m_tabList, &QToolButton::clicked, this, ErrorBoundary::guarded([this] { showTabList(); }));
    row->addWidget(m_tabList);
    return strip;
}

QWidget *TfrmMain::createNavigation()
{
    m_navigation = new NavigationBar(this);
    m_navigation->setObjectName(QStringLiteral("sfrmbr1"));
    m_navigation->setFixedWidth(185);
    for (NavigationGroup group : {NavigationGroup::Print, NavigationGroup::Base, NavigationGroup::Stat}) {
        // addGroup receives a factory instead of a frame. The frame is built with the parent
        // passed in, and every window chosen in it opens in a tab.
        m_navigation->addGroup(WindowCatalogue::groupCaption(group), [this, group](QWidget *parent) {
            auto *frame = new NavigationFrame(QString::fromLatin1(frameName(group)), m_catalogue.group(group),
                                              m_catalogue, parent);
            connect(frame, &NavigationFrame::windowChosen, this,
                    ErrorBoundary::guarded([this](WindowId id) { OpenInTab(id); }));
            return frame;
        });
    }
    return m_navigation;
}

QToolButton *TfrmMain::createQuickButton(QWidget *parent, const char *name, const QString &caption, WindowId id,
                                         int slot)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(Artwork::WindowIcon(id));
    button->setIconSize(QSize(48, 48));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Slot n starts at x = 12 + n × 106. Slot 3 therefore spans 330 to 430, inside the 443-wide
    // group box.
    button->setGeometry(12 + slot * (QuickButtonWidth + 6), 22, QuickButtonWidth, QuickButtonHeight);
    // Enabled only when the catalogue reports the window available.
    button->setEnabled(m_catalogue.isAvailable(id));
    connect(button, &QToolButton::clicked, this, ErrorBoundary::guarded([this, id] { OpenInTab(id); }));
    return button;
}

QWidget *TfrmMain::createDefaultPage()
{
    m_defaultPage = new QWidget;
    m_defaultPage->setObjectName(QStringLiteral("sTabSheet1"));
    m_defaultPage->setWindowTitle(QStringLiteral("默认"));

    m_oftenUsed = new QGroupBox(QStringLiteral("常用功能"), m_defaultPage);
    m_oftenUsed->setObjectName(QStringLiteral("gbOftenUsed"));
    m_oftenUsed->setFixedSize(443, 129);
    createQuickButton(m_oftenUsed, "btnQuickPrint", QStringLiteral("打印收据"), WindowId::Print, 0);
    createQuickButton(m_oftenUsed, "btnQuickStatReceipt", QStringLiteral("收据统计"), WindowId::StatReceipt, 1);
    createQuickButton(m_oftenUsed, "btnQuickStatSale", QStringLiteral("销量统计"), WindowId::StatSale, 2);
    createQuickButton(m_oftenUsed, "btnEditTemplate", QStringLiteral("修改模板"), WindowId::Template, 3);

    m_tips = new QLabel(m_defaultPage);
    m_tips->setObjectName(QStringLiteral("lblTips"));
    // The text keeps its CR LF pairs; the label only needs the line feeds.
    m_tips->setText(LoginState::PermissionSummary().remove(u'\r'));
    m_tips->setTextFormat(Qt::PlainText);
    // Sized to its text so that it centres by what is visible (at least as
    // large as the designed 218 x 144).
    m_tips->resize(m_tips->sizeHint().expandedTo(QSize(218, 144)));
    // The window filters the default page's events so that each resize re-centres its contents
    // through sTabSheet1Resize.
    m_defaultPage->installEventFilter(this);
    return m_defaultPage;
}

QWidget *TfrmMain::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("stsbr1"));
    m_statusBar->setSizeGripEnabled(false);
    // Three equal panels: panel 0 shows the clock and panel 1 the logged-in user. Panel 2 is given
    // no text in this file.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setObjectName(QStringLiteral("stsbr1Panel%1").arg(i));
        m_panels[i]->setFixedWidth(PanelWidth);
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_statusBar->addWidget(m_panels[i]);
    }
    return m_statusBar;
}

QString TfrmMain::statusPanelText(int panel) const
{
    // panel must be 0, 1 or 2.
    return m_panels[panel]->text();
}

QString TfrmMain::CurrentUserName() const
{
    return AppContext::instance().login().userName();
}

QString TfrmMain::CurrentPower() const
{
    return AppContext::instance().login().power();
}

void TfrmMain::LoggedIn(const QString &userName, const QString &power)
{
    // The login is recorded in the application context first, then shown in panel 1.
    AppContext::instance().login().logIn(userName, power);
    m_panels[1]->setText(LoginModel::StatusText(userName, power));
}

// A linear search that returns the first tab with this caption, or -1. Since captions act as keys,
// two windows with the same title would share one tab.
int TfrmMain::findTab(const QString &caption) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabText(i) == caption)
            return i;
    return -1;
}

// The same search over the pages, including the default page at index 0.
int TfrmMain::findPage(const QString &caption) const
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == caption)
            return i;
    return -1;
}

QWidget *TfrmMain::OpenInTab(WindowId id)
{
    // Null when the catalogue has no factory for id; no tab or page is touched then.
    QWidget *window = m_shared.instance(id);
    if (!window)
        return nullptr;
    const QString caption = window->windowTitle();

    // Opening the same window a second time finds its tab by title and selects it. It then finds
    // its page below and returns.
    const int tab = findTab(caption);
    if (tab >= 0) {
        m_tabs->setCurrentIndex(tab);
    } else {
        // A new tab becomes the active one; its page may not exist yet.
        const int added = m_tabs->addTab(Artwork::WindowIcon(id), caption);
        m_tabs->setTabToolTip(added, caption);
        // Selecting the tab fires currentChanged. For a new window that signal finds no page yet,
        // so the page is selected further down instead.
        m_tabs->setCurrentIndex(added);
    }

    // A closed tab leaves its page behind, so a reopened window finds its old page here and gets
    // only a new tab.
    const int page = findPage(caption);
    if (page >= 0) {
        m_pages->setCurrentIndex(page);
        return window;
    }

    auto *sheet = new QWidget;
    sheet->setWindowTitle(caption);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // The sheet is added and made current before the window moves into it.
    m_pages->setCurrentIndex(m_pages->addTab(sheet, caption));
    // Embedded: no border or title bar, no modality left over from a dialog
    // showing, filling the page.
    window->hide();
    window->setWindowModality(Qt::NonModal);
    // Qt::Widget drops the window's own frame flags. Reparenting also hides a widget, which is why
    // show() follows.
    window->setParent(sheet, Qt::Widget);
    layout->addWidget(window);
    window->show();
    return window;
}

void TfrmMain::chrmtbsMainActiveTabChanging(int index)
{
    // -1 arrives when the last tab is removed; closeTab has already selected the default page by
    // then.
    if (index < 0)
        return;
    const int page = findPage(m_tabs->tabText(index));
    if (page >= 0)
        m_pages->setCurrentIndex(page);
}

void TfrmMain::chrmtbsMainButtonCloseTabClick(int index)
{
    closeTab(index);
}

// The hosted window is the first item in the page's layout, as OpenInTab placed it. Only a window
// that is a TabCloseGuard can refuse, and a refusal leaves tab and page unchanged.
bool TfrmMain::closeTab(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return false;
    const int page = findPage(m_tabs->tabText(index));
    QLayout *layout = page >= 0 ? m_pages->widget(page)->layout() : nullptr;
    QWidget *window = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
    if (auto *guard = dynamic_cast<TabCloseGuard *>(window); guard && !guard->confirmTabClose())
        return false;
    // Removing the only tab returns to the default page. With other tabs left, QTabBar makes a
    // neighbour current, and currentChanged brings its page forward.
    if (m_tabs->count() == 1)
        m_pages->setCurrentIndex(0);
    // Only the tab goes; the page and its embedded window stay in m_pages for OpenInTab to reuse.
    m_tabs->removeTab(index);
    return true;
}

bool TfrmMain::closeTabsExcept(int keep)
{
    // A keep index out of range, such as the -1 from 关闭全部, leaves kept empty so that every tab is
    // tried. The kept tab is selected first, so removals around it leave it current.
    const QString kept = keep >= 0 && keep < m_tabs->count() ? m_tabs->tabText(keep) : QString();
    if (!kept.isEmpty())
        m_tabs->setCurrentIndex(keep);
    // Captions are copied first, and each is looked up again before closing, because every removal
    // shifts the indices. The first refused close stops the loop and leaves the remaining tabs
    // open.
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i)
        captions.append(m_tabs->tabText(i));
    for (const QString &caption : captions) {
        if (caption == kept)
            continue;
        const int index = findTab(caption);
        if (index >= 0 && !closeTab(index))
            return false;
    }
    return true;
}

void TfrmMain::showTabMenu(const QPoint &position)
{
    const int index = m_tabs->tabAt(position);
    if (index < 0)
        return;
    const QString caption = m_tabs->tabText(index);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuTab"));
    // The menu frees itself once closed, so each right click builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Found again by caption when chosen: the tabs may have moved meanwhile.
    const auto act = [this, caption](bool (TfrmMain::*step)(int)) {
        return ErrorBoundary::guarded([this, caption, step] {
            const int at = findTab(caption);
            if (at >= 0)
                (this->*step)(at);
        });
    };
    connect(menu->addAction(QStringLiteral("关闭")), &QAction::triggered, this, act(&TfrmMain::closeTab));
    QAction *others = menu->addAction(QStringLiteral("关闭其他"));
    // 关闭其他 is disabled when the clicked tab is the only one.
    others->setEnabled(m_tabs->count() > 1);
    connect(others, &QAction::triggered, this, act(&TfrmMain::closeTabsExcept));
    connect(menu->addAction(QStringLiteral("关闭全部")), &QAction::triggered, this,
            ErrorBoundary::guarded([this] { closeTabsExcept(-1); }));
    menu->popup(m_tabs->mapToGlobal(position));
}

void TfrmMain::showTabList()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuTabList"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < m_tabs->count(); ++i) {
        const QString caption = m_tabs->tabText(i);
        QAction *action = menu->addAction(m_tabs->tabIcon(i), caption);
        action->setCheckable(true);
        // The current tab is shown checked.
        action->setChecked(i == m_tabs->currentIndex());
        connect(action, &QAction::triggered, this, ErrorBoundary::guarded([this, caption] {
                    const int at = findTab(caption);
                    if (at >= 0)
                        m_tabs->setCurrentIndex(at);
                }));
    }
    // With no tabs open the list shows a single disabled entry instead of nothing.
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("（没有打开的窗口）"))->setEnabled(false);
    // Under the button, its right edge at the button's right edge.
    const QSize size = menu->sizeHint();
    // For example, with a 30-pixel button and a 200-pixel-wide menu, the menu's left edge sits at
    // x = -170 relative to the button and its top at y = 30, just below it.
    menu->popup(m_tabList->mapToGlobal(QPoint(m_tabList->width() - size.width(), m_tabList->height())));
}

void TfrmMain::sTabSheet1Resize()
{
    const int width = m_defaultPage->width();
    const int height = m_defaultPage->height();
    // The group box is centred horizontally, 50 pixels from the top. The tips are centred and
    // shifted 50 down: on a 600 × 400 page with 218 × 144 tips they land at (191, 178).
    m_oftenUsed->move((width - m_oftenUsed->width()) / 2, 50);
    m_tips->move((width - m_tips->width()) / 2, (height - m_tips->height()) / 2 + 50);
}

void TfrmMain::tmrTimeTimer()
{
    // now() is read on every tick and formatted with year, month, day and time to the second.
    m_panels[0]->setText(QStringLiteral("当前时间: ")
                         + AppContext::instance().clock().now().toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss")));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shownOnce makes firstShown fire once per window, even when it is hidden and shown again.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // After the window is on screen, not inside its show.
        QTimer::singleShot(0, this, [this] { Q_EMIT firstShown(); });
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Only the print window is asked, and only if it was ever created; existing() never creates
    // it.
    auto *print = qobject_cast<TfrmPrint *>(m_shared.existing(WindowId::Print));
    // Kept open when the question itself fails: the clerk can try again.
    bool go = false;
    ErrorBoundary::Guard([&] { go = !print || print->confirmClose(); });
    if (!go) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only observes; the event still goes on to the base class.
    if (watched == m_defaultPage && event->type() == QEvent::Resize)
        ErrorBoundary::Guard([this] { sTabSheet1Resize(); });
    return QMainWindow::eventFilter(watched, event);
}

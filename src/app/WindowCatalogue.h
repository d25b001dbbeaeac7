#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
struct WindowLinks;

// Every working window the main window can open in a tab.
enum class WindowId {
    Print,
    PrintSetting,
    ReceiptNO,
    Product,
    ProductUnit,
    PayUnit,
    PayType,
    Accountant,
    Payee,
    Remark,
    User,
    DBMssql,
    Backup,
    Migrate,
    StatReceipt,
    StatSale,
    AuditLog,
    ReceiptGaps,
    Template,
};

// The navigation group a window's tree item stands in.
enum class NavigationGroup { None, Print, Base, Stat };

// Creates the window, owned by parent. The window sets its own caption.
using WindowFactory = std::function<QWidget *(QWidget *parent)>;

struct WindowEntry {
    WindowId id;
    QString className;      // "TfrmPrint"
    QString caption;        // the window's caption, also its tab's and page's
    NavigationGroup group;  // where its tree item stands; None: reached by a button only
    QString navigationText; // the tree item's text
    WindowFactory factory;  // empty while the window is not part of the program yet
};

// Window id -> how to create it and where the navigation shows it. The
// entries stand in navigation order. An entry without a factory is shown
// disabled in the navigation and on the quick buttons.
class WindowCatalogue
{
public:
    // All windows of the program, without factories.
    WindowCatalogue();

    // The program's catalogue, with the factory of every window built so far
    // (RegisterWindows in WindowRegistry.cpp); the windows that reach others
    // are handed links.
    static WindowCatalogue standard(const WindowLinks &links);

    const QList<WindowEntry> &entries() const { return m_entries; }
    // Never null for an id of the enum.
    const WindowEntry *find(WindowId id) const;
    QList<const WindowEntry *> group(NavigationGroup group) const;
    bool isAvailable(WindowId id) const;
    static QString groupCaption(NavigationGroup group);

    void setFactory(WindowId id, WindowFactory factory);
    // The window built with the given constructor arguments before its parent.
    template <typename Window, typename... Args>
    void add(WindowId id, const Args &...args)
    {
        setFactory(id, [args...](QWidget *parent) -> QWidget * { return new Window(args..., parent); });
    }

private:
    QList<WindowEntry> m_entries;
};

// Fills the program's catalogue with the factory of every window that exists.
void RegisterWindows(WindowCatalogue &catalogue, const WindowLinks &links);

/*
 * Holds the fixed list of working windows in navigation order, and factories can be attached to it
 * later. The constructor writes every entry without a factory, and standard adds the program's
 * factories through RegisterWindows. The lookups walk the list from its start. An entry whose
 * factory is still empty counts as unavailable, so the navigation can show it disabled.
 */
#include "app/WindowCatalogue.h"

WindowCatalogue::WindowCatalogue()
{
    using G = NavigationGroup;
    // Each entry starts with an empty factory ({}). The order of the calls below is the order of
    // m_entries, and so the order of the items within each navigation group.
    const auto entry = [this](WindowId id, const char *className, const QString &caption, G group,
                              const QString &navigationText) {
        m_entries.append({id, QString::fromLatin1(className), caption, group, navigationText, {}});
    };
    entry(WindowId::Print, "TfrmPrint", QStringLiteral("打印收据"), G::Print, QStringLiteral("打印收据"));
    entry(WindowId::PrintSetting, "TfrmPrintSetting", QStringLiteral("打印设置"), G::Print, QStringLiteral("打印设置"));
    // Beside the print settings as well as on the default page, which hides
    // behind the tabs as long as one is open.
    entry(WindowId::Template, "TfrmTemplate", QStringLiteral("修改收据模板"), G::Print, QStringLiteral("修改模板"));
    entry(WindowId::ReceiptNO, "TfrmReceiptNO", QStringLiteral("设置收据编号"), G::Base, QStringLiteral("设置单号"));
    entry(WindowId::Product, "TfrmProduct", QStringLiteral("产品管理"), G::Base, QStringLiteral("产品管理"));
    entry(WindowId::ProductUnit, "TfrmProductUnit", QStringLiteral("产品单位"), G::Base, QStringLiteral("产品单位"));
    entry(WindowId::PayUnit, "TfrmPayUnit", QStringLiteral("交款单位"), G::Base, QStringLiteral("交款单位"));
    entry(WindowId::PayType, "TfrmPayType", QStringLiteral("收款方式"), G::Base, QStringLiteral("收款方式"));
    entry(WindowId::Accountant, "TfrmAccountant", QStringLiteral("会计"), G::Base, QStringLiteral("会计"));
    entry(WindowId::Payee, "TfrmPayee", QStringLiteral("收款人"), G::Base, QStringLiteral("收款人"));
    entry(WindowId::Remark, "TfrmRemark", QStringLiteral("备注"), G::Base, QStringLiteral("备注"));
    entry(WindowId::User, "TfrmUser", QStringLiteral("登录用户"), G::Base, QStringLiteral("登录用户"));
    entry(WindowId::DBMssql, "TfrmDBMssql", QStringLiteral("设置 SQL Server 数据库连接"), G::Base,
          QStringLiteral("数据库连接"));
    entry(WindowId::Backup, "TfrmBackup", QStringLiteral("备份与还原数据库"), G::Base, QStringLiteral("备份与还原"));
    entry(WindowId::Migrate, "TfrmMigrate", QStringLiteral("迁移到数据库服务器"), G::Base,
          QStringLiteral("迁移数据库"));
    entry(WindowId::StatReceipt, "TfrmStatReceipt", QStringLiteral("收据统计"), G::Stat, QStringLiteral("收据统计"));
    entry(WindowId::StatSale, "TfrmStatSale", QStringLiteral("销量统计"), G::Stat, QStringLiteral("销量统计"));
    // The administrator's checks stand with the statistics: they read what
    // was stored and change nothing.
    entry(WindowId::AuditLog, "TfrmAuditLog", QStringLiteral("操作日志"), G::Stat, QStringLiteral("操作日志"));
    entry(WindowId::ReceiptGaps, "TfrmReceiptGaps", QStringLiteral("断号检查"), G::Stat, QStringLiteral("断号检查"));
}

// Starts from the constructor's full list, so an id that RegisterWindows does not cover stays in
// the catalogue, unavailable.
WindowCatalogue WindowCatalogue::standard(const WindowLinks &links)
{
    WindowCatalogue catalogue;
    RegisterWindows(catalogue, links);
    return catalogue;
}

// The pointer refers into this object's list; a copy of the catalogue has entries of its own.
const WindowEntry *WindowCatalogue::find(WindowId id) const
{
    for (const WindowEntry &e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

// Keeps catalogue order. With the constructor's list, NavigationGroup::None yields an empty list,
// since every entry there has a group.
QList<const WindowEntry *> WindowCatalogue::group(NavigationGroup group) const
{
    QList<const WindowEntry *> out;
    for (const WindowEntry &e : m_entries)
        if (e.group == group)
            out.append(&e);
    return out;
}

// False both for an id without an entry and for an entry whose std::function holds no target.
bool WindowCatalogue::isAvailable(WindowId id) const
{
    const WindowEntry *e = find(id);
    return e && e->factory;
}

// None falls through to the empty caption, as does any value the switch does not name.
QString WindowCatalogue::groupCaption(NavigationGroup group)
{
    switch (group) {
    case NavigationGroup::Print:
        return QStringLiteral("打印收据");
    case NavigationGroup::Base:
        return QStringLiteral("基础数据");
    case NavigationGroup::Stat:
        return QStringLiteral("数据统计");
    case NavigationGroup::None:
        break;
    }
    return QString();
}

// Assigns by id and leaves the entry's other fields as they are. An id without an entry leaves the
// catalogue unchanged.
void WindowCatalogue::setFactory(WindowId id, WindowFactory factory)
{
    for (WindowEntry &e : m_entries)
        if (e.id == id)
            e.factory = std::move(factory);
}

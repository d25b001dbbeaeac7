/*
 * Builds one navigation group's list of windows as a flat, non-editable tree and turns a click or
 * keyboard activation into windowChosen with the item's window id. Each item stores the id as an
 * int under Qt::UserRole. Items of windows the catalogue does not offer are neither enabled nor
 * selectable, so sTreeView1Click never reports them.
 */
#include "app/NavigationFrame.h"

#include "app/Artwork.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

NavigationFrame::NavigationFrame(const QString &frameName, const QList<const WindowEntry *> &entries,
                                 const WindowCatalogue &catalogue, QWidget *parent)
    : QWidget(parent), m_tree(new QTreeWidget(this))
{
    setObjectName(frameName);
    m_tree->setObjectName(QStringLiteral("sTreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setIconSize(QSize(20, 20));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const WindowEntry *entry : entries) {
        auto *item = new QTreeWidgetItem(m_tree, QStringList{entry->navigationText});
        item->setIcon(0, Artwork::WindowIcon(entry->id));
        // Stored as an int because the enum is not kept in the item as such; sTreeView1Click casts
        // it back.
        item->setData(0, Qt::UserRole, static_cast<int>(entry->id));
        // Each row is 30 high, the figure the fixed tree height counts on: five entries give 5 ×
        // 30 + 8 = 158.
        item->setSizeHint(0, QSize(0, 30));
        if (!catalogue.isAvailable(entry->id))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    // The whole list shows without scrolling; the navigation bar scrolls.
    m_tree->setFixedHeight(static_cast<int>(entries.size()) * 30 + 8);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // Both signals lead to the same handler, so the mouse and the keyboard open windows alike.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { sTreeView1Click(item); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { sTreeView1Click(item); });
}

void NavigationFrame::sTreeView1Click(QTreeWidgetItem *item)
{
    // A click beside the items leaves none selected and opens nothing.
    if (!item || !item->isSelected() || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // The id comes back from the int stored when the item was made.
    Q_EMIT windowChosen(static_cast<WindowId>(item->data(0, Qt::UserRole).toInt()));
}

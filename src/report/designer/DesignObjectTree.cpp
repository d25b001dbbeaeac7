/*
 * A two-column tree mirroring the document: one top-level item per band and one child per object.
 * Each item carries its band and object index in user-data roles, with -1 as the index of a band
 * row. The tree is rebuilt on every structure or object change and copies the document's selection
 * into its rows, and clicks in the tree go back as the document's selection or current band.
 * m_syncing guards both directions, so rows selected from code do not feed back into the document.
 */
#include "report/designer/DesignObjectTree.h"

#include "report/designer/DesignDocument.h"
#include "report/designer/DesignNames.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

// Band row items store -1 under kIndexRole. refOf reads both values back.
constexpr int kBandRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

ObjectRef refOf(const QTreeWidgetItem *item)
{
    return {item->data(0, kBandRole).toInt(), item->data(0, kIndexRole).toInt()};
}

} // namespace

DesignObjectTree::DesignObjectTree(DesignDocument *document, QWidget *parent)
    : QTreeWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("objectTree"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("对象"), QStringLiteral("类型")});
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setIndentation(12);
    connect(document, &DesignDocument::structureChanged, this, &DesignObjectTree::rebuild);
    connect(document, &DesignDocument::objectChanged, this, &DesignObjectTree::rebuild);
    connect(document, &DesignDocument::selectionChanged, this, &DesignObjectTree::showSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DesignObjectTree::takeSelection);
    rebuild();
}

// An index of -1 gives the band row itself. topLevelItem and child return null for indices past
// the end.
QTreeWidgetItem *DesignObjectTree::itemFor(ObjectRef ref) const
{
    QTreeWidgetItem *band = topLevelItem(ref.band);
    if (!band || ref.index < 0)
        return band;
    return band->child(ref.index);
}

void DesignObjectTree::rebuild()
{
    // The flag stays set through clear() and the rebuild, so takeSelection ignores the selection
    // signals the tree sends while its items go away.
    m_syncing = true;
    // Built anew after every edit (a letter typed into a name): the list
    // stays where it was scrolled to.
    const int scrolled = verticalScrollBar()->value();
    clear();
    const ReportTemplate &report = m_document->report();
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &band = report.bands.at(b);
        auto *bandItem = new QTreeWidgetItem(this, {band.name, DesignNames::bandCaption(band.type)});
        bandItem->setData(0, kBandRole, b);
        bandItem->setData(0, kIndexRole, -1);
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects.at(i);
            // Locked objects show a suffix after their name. Their stored name is unchanged.
            const QString name = o.locked ? o.name + QStringLiteral("（锁定）") : o.name;
            auto *item = new QTreeWidgetItem(bandItem, {name, DesignNames::objectCaption(o.kind)});
            item->setData(0, kBandRole, b);
            item->setData(0, kIndexRole, i);
        }
    }
    expandAll();
    verticalScrollBar()->setValue(scrolled);
    m_syncing = false;
    // Called after the flag is cleared, because showSelection returns at once while it is set.
    showSelection();
}

void DesignObjectTree::showSelection()
{
    if (m_syncing)
        return;
    m_syncing = true;
    clearSelection();
    const ObjectRefs &selection = m_document->selection();
    for (const ObjectRef &ref : selection) {
        if (QTreeWidgetItem *item = itemFor(ref))
            item->setSelected(true);
    }
    if (!selection.isEmpty()) {
        if (QTreeWidgetItem *item = itemFor(selection.first())) {
            // NoUpdate moves the current item without disturbing the selection just set.
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            scrollToItem(item);
        }
    } else if (QTreeWidgetItem *band = itemFor({m_document->currentBand(), -1})) {
        setCurrentItem(band, 0, QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

void DesignObjectTree::takeSelection()
{
    if (m_syncing)
        return;
    ObjectRefs refs;
    int band = -1;
    // Object rows make up the new selection. A selected band row only names the current band, and
    // only when no object is selected; with several band rows selected, the last one read wins.
    for (const QTreeWidgetItem *item : selectedItems()) {
        const ObjectRef ref = refOf(item);
        if (ref.index >= 0)
            refs.append(ref);
        else
            band = ref.band;
    }
    // Set before setSelection, so a selectionChanged sent back to showSelection returns at once
    // and does not rewrite the rows the user is selecting.
    m_syncing = true;
    // The first one clicked leads, as on the page.
    const QTreeWidgetItem *current = currentItem();
    if (current && refs.contains(refOf(current))) {
        refs.removeAll(refOf(current));
        refs.prepend(refOf(current));
    }
    m_document->setSelection(refs);
    if (refs.isEmpty() && band >= 0)
        m_document->setCurrentBand(band);
    m_syncing = false;
    // Sent only when objects were chosen, not when only a band row was.
    if (!refs.isEmpty())
        Q_EMIT objectsPicked(refs);
}

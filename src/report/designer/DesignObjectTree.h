#pragma once

#include "report/designer/ObjectRef.h"

#include <QTreeWidget>

class DesignDocument;

// The bands and their objects as a tree beside the page ("对象列表"), in
// drawing order. Selecting objects here selects them on the page and the
// other way round; clicking a band makes it the current one. Locked objects
// carry "（锁定）".
class DesignObjectTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit DesignObjectTree(DesignDocument *document, QWidget *parent = nullptr);

    // The item of an object or (index -1) of a band; null when there is none.
    QTreeWidgetItem *itemFor(ObjectRef ref) const;

Q_SIGNALS:
    // Objects were picked in the list (not on the page); the first leads.
    void objectsPicked(const ObjectRefs &refs);

private:
    void rebuild();
    void showSelection();
    void takeSelection();

    DesignDocument *m_document;
    bool m_syncing = false;
};

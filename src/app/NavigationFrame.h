#pragma once

#include "app/WindowCatalogue.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// The content of one navigation group: a read-only tree of flat items, one
// per window of the group, each with its picture. Items of windows that are
// not part of the program yet are disabled. The frames of the three groups
// are named TframPrint, TframBase and TframStat.
class NavigationFrame : public QWidget
{
    Q_OBJECT
public:
    NavigationFrame(const QString &frameName, const QList<const WindowEntry *> &entries,
                    const WindowCatalogue &catalogue, QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }

Q_SIGNALS:
    // An item was clicked (also when it was selected already) or activated
    // with the keyboard.
    void windowChosen(WindowId id);

private:
    void sTreeView1Click(QTreeWidgetItem *item);

    QTreeWidget *m_tree;
};

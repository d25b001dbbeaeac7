#pragma once

#include "app/WindowCatalogue.h"

#include <QHash>
#include <QPointer>

class QWidget;

// The one shared instance of each working window. An instance is created on
// first need, owned by the owner given here, and lives as long as it does.
class SharedWindows
{
public:
    SharedWindows(const WindowCatalogue &catalogue, QWidget *owner);

    const WindowCatalogue &catalogue() const { return m_catalogue; }
    // The instance, created now when there is none yet. Null only for a
    // window that is not part of the program (no factory).
    QWidget *instance(WindowId id);
    // The instance if it exists; never creates one.
    QWidget *existing(WindowId id) const;

private:
    Q_DISABLE_COPY_MOVE(SharedWindows)
    const WindowCatalogue &m_catalogue;
    QWidget *m_owner;
    QHash<int, QPointer<QWidget>> m_instances;
};

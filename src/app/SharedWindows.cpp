#include "app/SharedWindows.h"

#include <QWidget>

SharedWindows::SharedWindows(const WindowCatalogue &catalogue, QWidget *owner) : m_catalogue(catalogue), m_owner(owner)
{
}

QWidget *SharedWindows::instance(WindowId id)
{
    if (QWidget *window = existing(id))
        return window;
    const WindowEntry *entry = m_catalogue.find(id);
    if (!entry || !entry->factory)
        return nullptr;
    QWidget *window = entry->factory(m_owner);
    // Until it is shown as a dialog or embedded in a page it stays out of sight.
    window->hide();
    if (window->windowTitle().isEmpty())
        window->setWindowTitle(entry->caption);
    if (window->objectName().isEmpty())
        window->setObjectName(entry->className);
    m_instances.insert(static_cast<int>(id), window);
    return window;
}

QWidget *SharedWindows::existing(WindowId id) const
{
    return m_instances.value(static_cast<int>(id));
}

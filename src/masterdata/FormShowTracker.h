#pragma once

#include <QShowEvent>
#include <QWidget>

// Tells a new showing of a window (first shown, or shown again after it was
// hidden itself) from its page merely coming back into view when the user
// switches tabs, which is no new showing and must not reload the window.
class FormShowTracker
{
public:
    // Call from showEvent: true when this is a new showing.
    bool shown()
    {
        const bool fresh = m_pending;
        m_pending = false;
        return fresh;
    }
    // Call from hideEvent.
    void hidden(const QWidget *window)
    {
        if (window->isHidden())
            m_pending = true;
    }

private:
    bool m_pending = true;
};

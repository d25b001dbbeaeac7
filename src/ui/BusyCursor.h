#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// While it lives, the pointer shows that the program works (an arrow with a
// busy sign: the window still answers). Nested ones stack.
class BusyCursor
{
public:
    BusyCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    Q_DISABLE_COPY_MOVE(BusyCursor)

private:
    bool m_shown;
};

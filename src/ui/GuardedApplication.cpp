/*
 * Installs the Enter-on-focused-button rule when the application is built, and runs every event
 * delivery inside ErrorBoundary::Guard.
 */
#include "ui/GuardedApplication.h"

#include "ui/ErrorBoundary.h"
#include "ui/KeyShortcuts.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    KeyShortcuts::EnterPressesFocusedButtons();
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ErrorBoundary::Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

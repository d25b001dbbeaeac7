#include "ui/GuardedApplication.h"

#include "ui/ErrorBoundary.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ErrorBoundary::Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

#pragma once

#include <QApplication>

// The application object of the program: the last line of the error
// boundary. Every event is delivered inside ErrorBoundary::Guard, so an error
// that a handler connected without guarded() lets escape is still shown and
// the event loop goes on. Handlers should still use guarded(): the event
// that carried the error is then the only thing lost.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

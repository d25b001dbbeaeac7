#pragma once

#include <memory>

class TfrmLogin;
class TfrmMain;

// The program's start: the main window, maximised, and the login window,
// shown modally over it as soon as the main window first appears. A
// successful login is written into the main window; leaving from the login
// window ends the event loop.
class Program
{
public:
    Program();
    ~Program();

    // The real message boxes and the font set-up; once per process, before
    // the windows are created.
    static void InstallInterfaceServices();

    TfrmMain &mainWindow() { return *m_main; }
    TfrmLogin &loginWindow() { return *m_login; }

    // Shows the main window; the login follows once it is on screen.
    void start();

private:
    std::unique_ptr<TfrmMain> m_main;
    TfrmLogin *m_login; // owned by the main window
};

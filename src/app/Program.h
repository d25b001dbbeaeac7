#pragma once

#include "app/AutomaticBackupRunner.h"
#include "app/WindowLinks.h"

#include <functional>
#include <memory>

class SharedWindows;
class TfrmLogin;
class TfrmMain;

// The program's start: the main window, maximised, and the login window,
// shown modally over it as soon as the main window first appears. A
// successful login is written into the main window and starts the day's
// automatic backup; leaving from the login window ends the event loop. This is where the program is wired: the
// services go into the application context, the links between windows into
// the main window, which hands them on to the windows it creates.
class Program
{
public:
    Program();
    ~Program();

    // The real message boxes and dialogs and the font set-up; once per
    // process, before the windows are created.
    static void InstallInterfaceServices();

    // The links of the program's windows, reaching the shared instances that
    // shared() gives (null before the main window exists): the receipt and
    // numbering windows reach each other's instance, the designer previews
    // the receipt selected in the receipt window, with the logo of the print
    // settings, as printing does.
    static WindowLinks Links(std::function<SharedWindows *()> shared);

    TfrmMain &mainWindow() { return *m_main; }
    TfrmLogin &loginWindow() { return *m_login; }
    AutomaticBackupRunner &automaticBackup() { return m_automaticBackup; }

    // Shows the main window; the login follows once it is on screen.
    void start();

private:
    std::unique_ptr<TfrmMain> m_main;
    TfrmLogin *m_login; // owned by the main window
    // Declared after the main window: stopped before the windows go.
    AutomaticBackupRunner m_automaticBackup;
};

#pragma once

#include "ShotPresenter.h"
#include "app/WindowCatalogue.h"
#include "core/Clock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TfrmMain;
class QWidget;

// The program on a throwaway folder and SQLite database with sample data,
// a clock standing at 20 April 2015 10:30, and admin logged in; its windows
// are linked as the program links them. Messages go to standard error; a
// file prompt takes what a shot queued in presenter(). Shots take windows
// from here and save them as OUTDIR/<name>.png.
class ScreenshotSession
{
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 800;

    explicit ScreenshotSession(const QString &outDir);
    ~ScreenshotSession();

    // The main window, 1280 x 800, shown, admin logged in (created on first use).
    TfrmMain &mainWindow();
    // Opens the window in its tab of the main window and lets it settle.
    QWidget *open(WindowId id);
    ShotPresenter &presenter() { return m_presenter; }

    // Lets pending events (layouts, timers due now, queued calls) run.
    static void settle();
    // Writes the window as it looks now; false when the file cannot be written.
    bool save(QWidget *window, const QString &name);

    const QStringList &written() const { return m_written; }
    const QStringList &failed() const { return m_failed; }

private:
    QString m_outDir;
    QTemporaryDir m_folder;
    FixedClock m_clock;
    ShotPresenter m_presenter;
    std::unique_ptr<TfrmMain> m_main;
    QStringList m_written;
    QStringList m_failed;
};

/*
 * Sets up a throwaway installation for screenshots: a temporary program folder with Data, the
 * shipped Config.ini and .fr3 templates when found, SQLite settings, and AppContext pointed at the
 * session's fixed clock and presenter, then the sample data. The main window is built on first
 * request. Opening, saving and building the main window all call settle, so queued loading has run
 * before a picture is taken.
 */
#include "ScreenshotSession.h"

#include "SampleData.h"
#include "app/Program.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "storage/ConnectionSettings.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <stdexcept>

ScreenshotSession::ScreenshotSession(const QString &outDir)
    : m_outDir(outDir), m_clock(QDateTime(QDate(2015, 4, 20), QTime(10, 30, 0)))
{
    // An invalid temporary folder or an uncreatable Data folder stops the session before any
    // global state is changed.
    if (!m_folder.isValid() || !QDir(m_folder.path()).mkpath(QStringLiteral("Data")))
        throw std::runtime_error("Cannot create a temporary program folder");
    // Comes before settings.save and the sample data, so that they use the temporary Config.ini.
    IniHelper::SetProgramFolder(m_folder.path());
    // The shipped settings when they are found beside the program, so the
    // windows read the values of a fresh installation.
    const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data/Config.ini"));
    const QString config = QDir(m_folder.path()).filePath(QStringLiteral("Data/Config.ini"));
    if (QFile::exists(shipped))
        QFile::copy(shipped, config);
    // Owner read and write whatever permissions the copy came with, so that settings.save below
    // can rewrite the file.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
    // The shipped templates too: the template list and the designer show them.
    const QDir templates(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data/Template")));
    const QString templateCopy = QDir(m_folder.path()).filePath(QStringLiteral("Data/Template"));
    QDir().mkpath(templateCopy);
    for (const QString &file : templates.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(templates.filePath(file), QDir(templateCopy).filePath(file));
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Sqlite;
    settings.database = QStringLiteral("Zelvan.db");
    if (!settings.save())
        throw std::runtime_error("Cannot write the temporary Config.ini");
    // AppContext keeps pointers to these members, so the destructor clears them before the members
    // are destroyed.
    AppContext::instance().setClock(&m_clock);
    AppContext::instance().setPresenter(&m_presenter);
    SampleData::Fill();
    SampleData::FillChecks();
    QDir().mkpath(m_outDir);
}

ScreenshotSession::~ScreenshotSession()
{
    // The main window goes first, while the clock, presenter and login it may use are still
    // installed.
    m_main.reset();
    Database::CloseThreadConnection();
    AppContext::instance().setClock(nullptr);
    AppContext::instance().setPresenter(nullptr);
    AppContext::instance().login().clear();
    IniHelper::SetProgramFolder(QString());
}

TfrmMain &ScreenshotSession::mainWindow()
{
    if (!m_main) {
        m_main = std::make_unique<TfrmMain>(
            Program::Links([this]() -> SharedWindows * { return m_main ? &m_main->sharedWindows() : nullptr; }));
        m_main->LoggedIn(QStringLiteral("admin"), QStringLiteral("管理员"));
        m_main->resize(Width, Height);
        m_main->show();
        settle();
        // The clock panel fills at its first tick.
        QMetaObject::invokeMethod(m_main->findChild<QObject *>(QStringLiteral("tmrTime")), "timeout");
        settle();
    }
    return *m_main;
}

QWidget *ScreenshotSession::open(WindowId id)
{
    QWidget *window = mainWindow().OpenInTab(id);
    settle();
    return window;
}

void ScreenshotSession::settle()
{
    // Queued calls may queue more (a window's show runs its loading after it
    // painted); a short round of passes catches them.
    QElapsedTimer timer;
    timer.start();
    // Every call lasts at least 150 ms, in passes of up to 20 ms of event processing.
    while (timer.elapsed() < 150) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

bool ScreenshotSession::save(QWidget *window, const QString &name)
{
    settle();
    const QString file = QDir(m_outDir).filePath(name + QStringLiteral(".png"));
    // A null window, as shootModal passes when no dialog appeared, is recorded in m_failed like an
    // unwritable file.
    if (window && window->grab().save(file)) {
        m_written.append(file);
        return true;
    }
    m_failed.append(name);
    return false;
}

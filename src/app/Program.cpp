/*
 * Builds and wires the program's windows. The constructor creates the main window with links that
 * reach the shared windows through m_main, and creates the login window as a child of the main
 * window. It then connects login success, the exit request, backup failure and the main window's
 * first showing. The lambdas that Links builds look up the shared windows only when they are
 * called, so they work although they are made before the main window exists.
 */
#include "app/Program.h"

#include "app/SharedWindows.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"
#include "core/AppContext.h"
#include "receipts/ReceiptReport.h"
#include "receipts/TfrmPrint.h"
#include "ui/ErrorBoundary.h"
#include "ui/FontSetup.h"
#include "ui/MessageBoxPresenter.h"
#include "ui/QtTranslation.h"

#include <QCoreApplication>

Program::Program()
    : m_main(std::make_unique<TfrmMain>(
        Links([this]() -> SharedWindows * { return m_main ? &m_main->sharedWindows() : nullptr; })))
{
    // Parented to the main window, which owns and deletes it.
    m_login = new TfrmLogin(m_main->sharedWindows(), m_main.get());
    QObject::connect(m_login, &TfrmLogin::loggedIn, m_main.get(),
                     [this](const QString &userName, const QString &power) {
                         m_main->LoggedIn(userName, power);
                         m_main->raise();
                         m_main->activateWindow();
                         // The automatic backup starts only after a successful login.
                         m_automaticBackup.start();
                     });
    QObject::connect(&m_automaticBackup, &AutomaticBackupRunner::failed, m_main.get(),
                     [](const QString &hint) { AppContext::instance().presenter().showHint(hint); });
    QObject::connect(m_login, &TfrmLogin::exitRequested, m_main.get(), [] { QCoreApplication::exit(0); });
    // The login runs modally on the main window's first showing, with errors caught by
    // ErrorBoundary.
    QObject::connect(m_main.get(), &TfrmMain::firstShown, m_login, ErrorBoundary::guarded([this] { m_login->exec(); }));
}

Program::~Program() = default;

void Program::InstallInterfaceServices()
{
    // Static, so it lasts for the whole process; the context keeps only its address.
    static MessageBoxPresenter presenter;
    AppContext::instance().setPresenter(&presenter);
    FontSetup::Install();
    QtTranslation::Install();
}

WindowLinks Program::Links(std::function<SharedWindows *()> shared)
{
    // The instance, created on first need; null before there are windows.
    const auto instance = [shared](WindowId id) -> QWidget * {
        SharedWindows *windows = shared();
        // With no shared windows yet, every link gives null.
        return windows ? windows->instance(id) : nullptr;
    };
    WindowLinks links;
    links.receipts.printWindow = [instance] { return instance(WindowId::Print); };
    links.receipts.receiptNOWindow = [instance] { return instance(WindowId::ReceiptNO); };
    // The receipt selected in the receipt window, when that window is open
    // and has a selection.
    links.designerPreview.provider = [shared]() -> std::optional<ReportData> {
        SharedWindows *windows = shared();
        auto *print = windows ? qobject_cast<TfrmPrint *>(windows->existing(WindowId::Print)) : nullptr;
        // Nothing is returned unless a receipt window is found and has a selected receipt number.
        if (!print || print->selectedReceiptNO().isEmpty())
            return std::nullopt;
        return ReceiptReport::LoadData(print->selectedReceiptNO());
    };
    links.designerPreview.preparer = [](ReportTemplate &design) {
        // The designer applies the stored logo to the template in the same way printing does.
        ReceiptReport::ApplyLogo(design, ReceiptReport::StoredLogoPath());
    };
    return links;
}

void Program::start()
{
    // The login follows through the firstShown connection made in the constructor.
    m_main->showMaximized();
}

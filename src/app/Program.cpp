#include "app/Program.h"

#include "core/AppContext.h"
#include "ui/ErrorBoundary.h"
#include "ui/FontSetup.h"
#include "ui/MessageBoxPresenter.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"

#include <QCoreApplication>

Program::Program() : m_main(std::make_unique<TfrmMain>())
{
    m_login = new TfrmLogin(m_main->sharedWindows(), m_main.get());
    QObject::connect(m_login, &TfrmLogin::loggedIn, m_main.get(),
                     [this](const QString &userName, const QString &power) {
                         m_main->LoggedIn(userName, power);
                         m_main->raise();
                         m_main->activateWindow();
                     });
    QObject::connect(m_login, &TfrmLogin::exitRequested, m_main.get(), [] { QCoreApplication::exit(0); });
    QObject::connect(m_main.get(), &TfrmMain::firstShown, m_login,
                     ErrorBoundary::guarded([this] { m_login->exec(); }));
}

Program::~Program() = default;

void Program::InstallInterfaceServices()
{
    static MessageBoxPresenter presenter;
    AppContext::instance().setPresenter(&presenter);
    FontSetup::Install();
}

void Program::start()
{
    m_main->showMaximized();
}

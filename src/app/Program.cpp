#include "Program.h"

#include "AppContext.h"
#include "ErrorBoundary.h"
#include "FontSetup.h"
#include "MessageBoxPresenter.h"
#include "TfrmLogin.h"
#include "TfrmMain.h"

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

/*
 * Both checks read the workstation's login from AppContext: RequireAdministrator tells the user
 * through the presenter, and DemandAdministrator throws a PermissionError AppError.
 */
#include "core/AdministratorRights.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/MessagePresenter.h"

bool RequireAdministrator()
{
    AppContext &context = AppContext::instance();
    if (context.login().isAdministrator())
        return true;
    context.presenter().showHint(LoginState::PermissionSummary());
    return false;
}

void DemandAdministrator()
{
    if (!AppContext::instance().login().isAdministrator())
        throw AppError(QStringLiteral("PermissionError"), LoginState::PermissionSummary());
}

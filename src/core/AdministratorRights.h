#pragma once

// The check every administrator's action makes first: true when the account
// logged in on this workstation is an administrator; otherwise the user is
// told what each permission may do (LoginState::PermissionSummary, as a
// hint) and the answer is false.
bool RequireAdministrator();

// The same check for work that runs without a window to tell (a worker
// thread, the command line): throws AppError with the permission summary
// when the account is no administrator.
void DemandAdministrator();

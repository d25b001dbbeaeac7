#pragma once

#include "AdminArguments.h"

class QTextStream;

// The work of zelvan-admin: the same settings file, code and rights as the
// windows. What a command produces (the number stored, the list, the log)
// goes to out; every message goes through the presenter of the
// application context, Chinese, to standard error.
namespace AdminCommands {

enum ExitCode {
    Success = 0,
    Refused = 1,         // wrong password, no right, not found, refused by the store, log broken
    BadArguments = 2,    // arguments, dates, the receipt file and its content
    DatabaseFailure = 3, // unreachable, a statement failed
};

// Logs in as arguments.user with password where the command needs it (the
// login is logged as the login window's is), then runs the command.
int Run(const AdminArguments &arguments, const QString &password, QTextStream &out);

} // namespace AdminCommands

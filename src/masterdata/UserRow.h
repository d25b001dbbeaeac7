#pragma once

#include <QString>

// One account as the account list shows it. The password digest is never
// part of it.
struct UserRow {
    QString id;
    QString userName;
    QString realName;
    QString power;
    QString status;
    bool operator==(const UserRow &) const = default;
};

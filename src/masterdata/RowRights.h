#pragma once

#include <QString>

// What the logged-in user may do with the account clicked in the account
// list. manage: change its permission and status, and delete it; change:
// rewrite its full name and password.
struct RowRightsResult {
    bool manage = false;
    bool change = false;
    bool operator==(const RowRightsResult &) const = default;
};

// The rights of user currentUser holding the permission currentPower over
// the account named clickedUser. The permission texts compare exactly; the
// names "admin" fold only A to Z. The top administrator (admin with
// "管理员") may change his own full name and password and do everything to
// every other account; another administrator may do everything to every
// account except admin's, which he may not touch; an ordinary user may
// change his own full name and password only; any other permission text,
// the empty one of nobody logged in included, may do nothing.
RowRightsResult RowRights(const QString &currentUser, const QString &currentPower, const QString &clickedUser);

// Whether name is "admin" in any case of the letters A to Z.
bool IsAdminName(const QString &name);

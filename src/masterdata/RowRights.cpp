/*
 * Decides, for each clicked account, which edits the logged-in user may make, by comparing the
 * permission text and the two names.
 */
#include "masterdata/RowRights.h"

#include "core/LoginState.h"

bool IsAdminName(const QString &name)
{
    static const char16_t admin[] = u"admin";
    if (name.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        char16_t c = name.at(i).unicode();
        // Only A to Z fold: "AdMiN" matches, while other letters compare as they are.
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c != admin[i])
            return false;
    }
    return true;
}

RowRightsResult RowRights(const QString &currentUser, const QString &currentPower, const QString &clickedUser)
{
    if (currentPower == LoginState::AdministratorPower()) {
        const bool clickedAdmin = IsAdminName(clickedUser);
        if (IsAdminName(currentUser))
            return {!clickedAdmin, true};
        // Any other administrator gets neither right on admin.
        return {!clickedAdmin, !clickedAdmin};
    }
    if (currentPower == LoginState::OrdinaryPower())
        return {false, clickedUser == currentUser};
    return {};
}

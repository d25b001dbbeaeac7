/*
 * Checks RowRights, which maps the login name, the login's permission text and the clicked
 * account's name to two flags, manage and change. Each case in the table gives the flags expected
 * for one combination, and the generator lambda names each instance after its case, so a failure
 * reports the rule it broke.
 */
#include "masterdata/RowRights.h"

#include <gtest/gtest.h>

namespace {

// Only these exact permission texts grant anything, as the cases with blanks or other texts show.
const QString Admin = QStringLiteral("管理员");
const QString Ordinary = QStringLiteral("普通用户");

struct RightsCase {
    // Used by the generator lambda as the instance name, so it must be unique and a valid test
    // name.
    const char *name;
    QString user;
    QString power;
    // The user name of the clicked account.
    QString clicked;
    // The two expected RowRightsResult flags for this user, power and clicked row.
    bool manage;
    bool change;
};

class RowRightsTest : public ::testing::TestWithParam<RightsCase>
{
};

} // namespace

TEST_P(RowRightsTest, GivesTheRightsOfTheFirstMatchingRule)
{
    const RightsCase &c = GetParam();
    // One call per case; the two flags are compared separately, so a failure shows which one
    // differs.
    const RowRightsResult r = RowRights(c.user, c.power, c.clicked);
    EXPECT_EQ(r.manage, c.manage);
    EXPECT_EQ(r.change, c.change);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RowRightsTest,
    ::testing::Values(
        // the top administrator and his own account, whatever the case of either name
        RightsCase{"TopAdminOwn", "admin", Admin, "admin", false, true},
        RightsCase{"TopAdminOwnMixedCaseLogin", "AdMin", Admin, "admin", false, true},
        RightsCase{"TopAdminOwnUpperRow", "admin", Admin, "ADMIN", false, true},
        // the top administrator and every other account
        RightsCase{"TopAdminOther", "admin", Admin, "clerk", true, true},
        RightsCase{"TopAdminOtherAdministrator", "Admin", Admin, "boss", true, true},
        RightsCase{"TopAdminLookalikeName", "admin", Admin, "admin ", true, true},
        // another administrator: admin untouchable, everything else including himself
        RightsCase{"AdministratorOnAdmin", "boss", Admin, "admin", false, false},
        RightsCase{"AdministratorOnAdminUpper", "boss", Admin, "ADMIN", false, false},
        RightsCase{"AdministratorOwn", "boss", Admin, "boss", true, true},
        RightsCase{"AdministratorOther", "boss", Admin, "clerk", true, true},
        RightsCase{"AdministratorFullWidthAdminIsNotAdmin", "boss", Admin, QStringLiteral("ａｄｍｉｎ"), true, true},
        RightsCase{"AdministratorDottedIIsNotAdmin", "boss", Admin, QStringLiteral("admİn"), true, true},
        // an ordinary user: his own account exactly, nothing else
        RightsCase{"OrdinaryOwn", "clerk", Ordinary, "clerk", false, true},
        RightsCase{"OrdinaryOwnOtherCase", "clerk", Ordinary, "Clerk", false, false},
        RightsCase{"OrdinaryOther", "clerk", Ordinary, "other", false, false},
        RightsCase{"OrdinaryOnAdmin", "clerk", Ordinary, "admin", false, false},
        RightsCase{"OrdinaryNamedAdminOwn", "admin", Ordinary, "admin", false, true},
        RightsCase{"OrdinaryNamedAdminOther", "admin", Ordinary, "clerk", false, false},
        // any other permission text: nothing
        RightsCase{"NotLoggedIn", "", "", "admin", false, false},
        RightsCase{"NotLoggedInEmptyRow", "", "", "", false, false},
        RightsCase{"UnknownPower", "admin", QStringLiteral("超级用户"), "admin", false, false},
        RightsCase{"PowerWithBlank", "admin", QStringLiteral("管理员 "), "clerk", false, false},
        RightsCase{"OrdinaryPowerWithBlank", "clerk", QStringLiteral(" 普通用户"), "clerk", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

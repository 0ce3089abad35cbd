// A member's role as the server writes it, read back and written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "tests/support/CoopMembership.h"

using Role = CoopHouseBehaviour::UserRoles;

// Only the first letter's case is forgiven: "Owner" reads as Owner, while "OWNER" falls to
// Undefined, as do an unknown word, a lone letter and the empty string.
TEST(CoopUserRole, NamesReadWithOrWithoutACapitalFirstLetterAndOthersAreUndefined) {
    const struct {
        const char* name;
        Role role;
    } cases[] = {
        {"none", Role::None},       {"owner", Role::Owner},     {"Owner", Role::Owner},
        {"deputy", Role::Deputy},   {"Elder", Role::Elder},     {"member", Role::Member},
        {"waiting", Role::Waiting}, {"visitor", Role::Visitor}, {"undefined", Role::Undefined},
        {"OWNER", Role::Undefined}, {"boss", Role::Undefined},  {"o", Role::Undefined},
        {"", Role::Undefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoopHouseBehaviour::UserRole::GetRoleType(c.name), c.role);
    }
}

TEST(CoopUserRole, AMemberAddedToTheCoopCarriesTheRoleItWasGiven) {
    CoopHouseBehaviour::ResetStaticParams();
    const auto coop = coop_test::Join(77);
    for (const Role role : {Role::Owner, Role::Deputy, Role::Elder, Role::Member}) {
        // The uid is "9" followed by the role's number, so every pass adds a different player and
        // a role left by an earlier pass cannot satisfy the checks.
        const std::string uid = "9" + std::to_string(static_cast<int>(role));
        CoopHouseBehaviour::User::GetUser(uid);
        CoopHouseBehaviour::CoopData::AddUserToCoop(77, uid, role);
        const auto user = CoopHouseBehaviour::User::GetUser(uid);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->roleType(), role);
        EXPECT_EQ(user->coopId, 77);
        // The pointer was taken before anyone was added, so this holds only if AddUserToCoop,
        // given just the id 77, reaches that same record.
        EXPECT_TRUE(coop->HasMember(uid));
    }
    // Static state outlives a test, so it is reset here too for whatever runs next in the process.
    CoopHouseBehaviour::ResetStaticParams();
}

// The co-op settings read from the game settings' "outmap_coop" and from the
// "config" of the player's "Coop/get" answer, and the vocabularies (roles,
// languages, admission types, logos) the co-op records name by short name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"

namespace {

using coop_team_test::JsonNode;
using Info = CoopHouseBehaviour::Info;
using Role = CoopHouseBehaviour::UserRoles;
using ItemType = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItemType;

// The role, language, admission type and league tables, the current settings and the player's
// co-op data are static, so they outlive a test. Resetting before and after keeps one test's
// tables out of the next, whatever the order they run in.
class CoopConfiguration : public ::testing::Test {
protected:
    void SetUp() override { CoopHouseBehaviour::ResetStaticParams(); }
    void TearDown() override { CoopHouseBehaviour::ResetStaticParams(); }
};

// Each key falls back by itself: a value of the wrong kind leaves that field at its default and
// does not stop the other keys from being read. The expected columns therefore mix given values
// and defaults within one case.
TEST_F(CoopConfiguration, TheSectionReaderKeepsEachDefaultItHasNoRightValueFor) {
    struct Case {
        const char* name;
        const char* section;
        int maxMembers;
        int maxDonate;
        bool leaveLine;
        float pause;
        std::vector<int> reloads;
    };
    // Text that spells a value counts as one: "12" reads as 12 and "false" as false, while "many"
    // and "maybe" leave the defaults. For the reload times a value that is no list keeps {10, 40,
    // 70}, but a list replaces it even when nothing remains: [0, -5] gives an empty list, and [0,
    // 20, -1, 50] gives {20, 50}.
    const Case cases[] = {
        {"no section", "null", 30, 20, true, 1.0F, {10, 40, 70}},
        {"every key", R"({"member_max_count": 25, "donate_max_count": 9, "send_message_after_leave_coop": false,
                          "request_leave_coop_pause": 2.5, "coop_data_update_after_regatta_time_list": [5, 15]})",
         25, 9, false, 2.5F, {5, 15}},
        {"wrong kinds", R"({"member_max_count": "many", "donate_max_count": [], "send_message_after_leave_coop": "maybe",
                            "request_leave_coop_pause": {}, "coop_data_update_after_regatta_time_list": 30})",
         30, 20, true, 1.0F, {10, 40, 70}},
        {"numbers as text", R"({"member_max_count": "12", "send_message_after_leave_coop": "false"})", 12, 20, false,
         1.0F, {10, 40, 70}},
        {"no reload times", R"({"coop_data_update_after_regatta_time_list": []})", 30, 20, true, 1.0F, {}},
        {"no reload time above 0", R"({"coop_data_update_after_regatta_time_list": [0, -5]})", 30, 20, true, 1.0F, {}},
        {"one reload time", R"({"coop_data_update_after_regatta_time_list": [30]})", 30, 20, true, 1.0F, {30}},
        {"the bad ones left out", R"({"coop_data_update_after_regatta_time_list": [0, 20, -1, 50]})", 30, 20, true,
         1.0F, {20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Info info(JsonNode(c.section));
        EXPECT_EQ(info.maxMemberCount, c.maxMembers);
        EXPECT_EQ(info.maxDonateCount, c.maxDonate);
        EXPECT_EQ(info.sendMessageAfterLeaveCoop, c.leaveLine);
        EXPECT_FLOAT_EQ(info.requestLeaveCoopPause, c.pause);
        EXPECT_EQ(info.coopDataUpdateTimeAfterRegattaList, c.reloads);
        // Fatal, unlike the checks above, because the next line dereferences the pointer.
        ASSERT_NE(info.questData, nullptr) << "the co-op quest record comes with every reading";
        EXPECT_EQ(info.questData->level, 11);
        // Values only the answer gives keep their built-in ones.
        EXPECT_EQ(info.lvl, 11);
        // Still in hours at this point. AddInfo turns the period into seconds, so the same default
        // shows up as 6 * 3600 = 21600 in the next test.
        EXPECT_EQ(info.request_period, 6);
        EXPECT_EQ(info.chat_scroll_diff, 25);
        // The unlock is made by AddInfo, so reading the settings alone leaves the optional empty.
        EXPECT_FALSE(info.unlock.has_value());
    }
}

// AddInfo works on an Info that already holds defaults, and a key missing from "config" leaves its
// field as it was. The price list is the exception: it is rebuilt from each answer.
TEST_F(CoopConfiguration, TheAnswerCompletesTheSettings) {
    struct Case {
        const char* name;
        const char* config;
        int lvl;
        int createCost;
        int requestPeriod;
        int chatLimit;
        std::vector<int> prices;
    };
    // The level comes from "start_from" (3), not from "lvl_limit" (60), and the founding price
    // from "coop_cost" (2000), not from "coop_unlock_cost" (150). A period of 2 hours becomes 7200
    // seconds, and the "6" given as text joins the prices as a number.
    const Case cases[] = {
        {"no keys", "{}", 11, 10000, 21600, 50, {}},
        {"every key", R"({"start_from": 3, "lvl_limit": 60, "coop_unlock_cost": 150, "coop_cost": 2000,
                          "donation_limit": 12, "request_period": 2, "chat_messages_limit": 30,
                          "new_request_speedup": [2, 4, "6"]})",
         3, 2000, 7200, 30, {2, 4, 6}},
        {"prices not a list", R"({"new_request_speedup": 5})", 11, 10000, 21600, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Info info;
        info.speedupRequestPriceList = {9, 9};  // an earlier answer's: a later one without prices empties them
        info.AddInfo(JsonNode((std::string(R"({"config": )") + c.config + "}").c_str()));
        EXPECT_EQ(info.lvl, c.lvl);
        EXPECT_EQ(info.createCost, c.createCost);
        EXPECT_EQ(info.request_period, c.requestPeriod);
        EXPECT_EQ(info.chat_messages_limit, c.chatLimit);
        EXPECT_EQ(info.speedupRequestPriceList, c.prices);
        // The house's unlock: the level of the settings, one stack of coins.
        ASSERT_TRUE(info.unlock.has_value());
        EXPECT_EQ(info.unlock->lvl, c.lvl);
        ASSERT_EQ(info.unlock->items.size(), 1u);
        EXPECT_EQ(info.unlock->items[0].name_id, "coins");
        // Compared with the field rather than a number, so the check also holds in the cases that
        // leave the unlock price at its default.
        EXPECT_EQ(info.unlock->items[0].amount(), info.coop_unlock_cost);
        EXPECT_TRUE(info.unlock->unlocks.empty());
        // A second answer reads the hours again rather than scaling the seconds.
        info.AddInfo(JsonNode((std::string(R"({"config": )") + c.config + "}").c_str()));
        // With a period of 2 the result is 7200 again; multiplying the stored seconds would give
        // 25920000.
        EXPECT_EQ(info.request_period, c.requestPeriod);
    }
}

// AddInfo updates an existing unlock in place instead of building a new one. Price and level
// follow the later answer, while the ids in unlocks, which no config key here supplies, must
// survive it.
TEST_F(CoopConfiguration, AnUnlockAlreadyThereKeepsItsMapIdsAndTakesTheNewPrice) {
    Info info;
    info.AddInfo(JsonNode(R"({"config": {"coop_unlock_cost": 100}})"));
    // Set by hand between the two answers, so a second AddInfo that replaced the whole unlock
    // would show up as an empty list.
    info.unlock->unlocks = {21, 22};
    info.AddInfo(JsonNode(R"({"config": {"coop_unlock_cost": 300, "start_from": 9}})"));
    EXPECT_EQ(info.unlock->unlocks, (std::vector<std::uint64_t>{21, 22}));
    EXPECT_EQ(info.unlock->items[0].amount(), 300);
    EXPECT_EQ(info.unlock->lvl, 9);
}

TEST_F(CoopConfiguration, RequestLimitsGoByCategoryAndTheFirstKeyOfACategoryWins) {
    Info info;
    // Here "pets" matches no category and falls to Other with 7, so the later "Other": 4 no longer
    // counts and "x" adds no entry of its own. First means first in the text: in sorted order
    // "Other" would come before "pets" and give 4. The limit "lots" is no number and is stored as
    // 0.
    info.AddInfo(JsonNode(R"({"config": {"donations_limits_by_cats": {"crops": 5, "fish": 3, "pets": 7, "x": 2,
                                                                  "Other": 4, "recipes_2": "lots"}}})"));
    const std::map<ItemType, int> expected{
        {ItemType::Crops, 5}, {ItemType::Fish, 3}, {ItemType::Other, 7}, {ItemType::Recipes_2, 0}};
    // Comparing whole maps also catches an extra category that a key might have added.
    EXPECT_EQ(info.requestLimitDictionary, expected);

    // An item's limit is its category's; an item of no known category asks for none.
    using Entry = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem;
    // GetMaxRequestCount needs two tables: itemDictionary leads from the item's name to its
    // category, and requestLimitDictionary from the category to the limit. The first is filled by
    // hand here, the second came from the answer above.
    for (const auto& [name, type] : std::map<std::string, ItemType>{
             {"agro_corn", ItemType::Crops}, {"fish_perch", ItemType::Fish}, {"ore_iron", ItemType::Ore}}) {
        Entry::itemDictionary[name] = std::make_shared<Entry>(Entry{name, 0, 0, type});
    }
    EXPECT_EQ(info.GetMaxRequestCount("agro_corn"), 5);
    EXPECT_EQ(info.GetMaxRequestCount("fish_perch"), 3);
    EXPECT_EQ(info.GetMaxRequestCount("ore_iron"), 0) << "a category without a limit";
    // An item missing from the dictionary is not treated as Other, which would have given 7.
    EXPECT_EQ(info.GetMaxRequestCount("tree_apple"), 0) << "an item of no category";
    // The dictionary is a static of another class than the one the fixture resets, so it is
    // emptied here. The checks above are EXPECTs, which let the test run on to this line even when
    // they fail.
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ResetStaticParams();
}

TEST_F(CoopConfiguration, RolesAreReadOncePerShortNameAndMapByTheirCapitalisedName) {
    // Five of the nine entries stay: owner, boss, chief, member and Elder. The second "owner", the
    // empty short name, the entry without one and the bare string are dropped, and none of them
    // stops the reading of those that follow.
    CoopHouseBehaviour::UserRole::Initialize(JsonNode(R"([
        {"sname": "owner", "title": "ROLE_OWNER"},
        {"sname": "owner", "title": "ROLE_OWNER_AGAIN"},
        {"sname": "boss", "title": "ROLE_BOSS"},
        {"sname": "chief"},
        {"sname": "member", "title": "ROLE_MEMBER"},
        {"sname": ""},
        {"title": "NO_SNAME"},
        "elder",
        {"sname": "Elder", "title": "ROLE_ELDER"}])"));
    using UserRole = CoopHouseBehaviour::UserRole;
    // Fatal because GetBySname returns null for a name that is not in the table, and the lines
    // below dereference its result.
    ASSERT_EQ(UserRole::roleList.size(), 5u);
    EXPECT_EQ(UserRole::GetBySname("owner")->localeTitle, "ROLE_OWNER") << "the first entry of a name wins";
    // Two names that map to no member are both kept; the first names Undefined.
    EXPECT_EQ(UserRole::GetBySname("boss")->role, Role::Undefined);
    EXPECT_EQ(UserRole::GetBySname("chief")->role, Role::Undefined);
    EXPECT_EQ(UserRole::GetBySname("chief")->localeTitle, "");
    // Both boss and chief have the role Undefined; the search by role returns the earlier entry of
    // the list.
    EXPECT_EQ(UserRole::SnameOf(Role::Undefined), "boss");
    EXPECT_EQ(UserRole::GetBySname("Elder")->role, Role::Elder);
    EXPECT_EQ(UserRole::SnameOf(Role::Member), "member");
    EXPECT_EQ(UserRole::SnameOf(Role::None), "") << "no name for a role nobody configured";
    EXPECT_EQ(UserRole::GetBySname("deputy"), nullptr);

    // A second reading without a reset adds only new names.
    UserRole::Initialize(JsonNode(R"([{"sname": "owner", "title": "X"}, {"sname": "deputy"}])"));
    // Five entries plus deputy make six; the repeated owner neither adds an entry nor changes the
    // title already stored.
    EXPECT_EQ(UserRole::roleList.size(), 6u);
    EXPECT_EQ(UserRole::GetBySname("owner")->localeTitle, "ROLE_OWNER");
    UserRole::Initialize(JsonNode(R"({"sname": "elder"})"));
    EXPECT_EQ(UserRole::roleList.size(), 6u) << "a table that is no list changes nothing";
}

TEST_F(CoopConfiguration, RoleNamesAndTheirRights) {
    struct Case {
        const char* sname;
        Role role;
        bool member, invite, kick, kickAll, notTop;
    };
    // Just the first letter is raised before the name is compared, so "owner" and "Owner" both
    // match while "OWNER" does not. The one-letter and empty names cover the short ends of that
    // step. An unmatched name gives Undefined, which carries no right at all.
    const Case cases[] = {
        {"owner", Role::Owner, true, true, true, true, false},
        {"Owner", Role::Owner, true, true, true, true, false},
        {"deputy", Role::Deputy, true, true, true, false, false},
        {"elder", Role::Elder, true, true, false, false, true},
        {"member", Role::Member, true, false, false, false, true},
        {"waiting", Role::Waiting, false, false, false, false, false},
        {"visitor", Role::Visitor, false, false, false, false, false},
        {"none", Role::None, false, false, false, false, false},
        {"OWNER", Role::Undefined, false, false, false, false, false},
        {"o", Role::Undefined, false, false, false, false, false},
        {"", Role::Undefined, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sname);
        CoopHouseBehaviour::UserRole role;
        // The rights depend on the role value alone, so a bare UserRole is enough and the role
        // table stays empty.
        role.role = CoopHouseBehaviour::UserRole::GetRoleType(c.sname);
        EXPECT_EQ(role.role, c.role);
        EXPECT_EQ(role.isCoopUser(), c.member);
        EXPECT_EQ(role.canInvite(), c.invite);
        // Shares the invite column: in each case the right to remove tasks goes with the right to
        // invite.
        EXPECT_EQ(role.canRemoveTasks(), c.invite);
        EXPECT_EQ(role.canKickMember(), c.kick);
        EXPECT_EQ(role.canKickAll(), c.kickAll);
        // True for the members who may not kick, here Elder and Member; false for Owner and Deputy
        // and for those outside the co-op.
        EXPECT_EQ(role.isCoopNoTopUser(), c.notTop);
    }
}

TEST_F(CoopConfiguration, LanguagesAndAdmissionTypesAreFoundByShortNameAndByTitle) {
    using Language = CoopHouseBehaviour::Language;
    using InviteType = CoopHouseBehaviour::InviteType;
    using Types = CoopHouseBehaviour::InviteTypes;
    // The repeated "en" is dropped, and "fr" stays at index 2 with an empty title. Indices count
    // the kept entries from 0, with -1 for no match.
    Language::Initialize(JsonNode(R"([{"sname": "en", "title": "LANG_EN"}, {"sname": "de", "title": "LANG_DE"},
                                  {"sname": "en", "title": "LANG_EN_AGAIN"}, {"sname": "fr"}])"));
    EXPECT_EQ(Language::allLocalTitles(), (std::vector<std::string>{"LANG_EN", "LANG_DE", ""}));
    EXPECT_EQ(Language::GetIndexBySname("de"), 1);
    EXPECT_EQ(Language::GetIndexBySname("it"), -1);
    EXPECT_EQ(Language::GetIndexBySname(""), -1);
    EXPECT_EQ(Language::GetBySname("it"), nullptr);
    EXPECT_EQ(Language::GetIndexByLocalTitle("LANG_DE"), 1);
    EXPECT_EQ(Language::GetIndexByLocalTitle(""), -1) << "an empty key names no entry, even one without title";
    EXPECT_EQ(Language::GetBySname("en")->localTitleIndex(), 0);

    InviteType::Initialize(JsonNode(R"([{"sname": "open", "title": "T_OPEN"}, {"sname": "locked", "title": "T_LOCKED"},
                                    {"sname": "private"}, {"sname": "l"}, {"sname": "secret"}])"));
    // Open is the fallback type: "secret" matches nothing, and "l" shows that the beginning of
    // "locked" is not enough to match it.
    const struct {
        const char* sname;
        Types type;
    } types[] = {{"open", Types::Open}, {"locked", Types::Locked}, {"private", Types::Private},
                 {"l", Types::Open},    {"secret", Types::Open}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.sname);
        ASSERT_NE(InviteType::GetBySname(t.sname), nullptr);
        EXPECT_EQ(InviteType::GetBySname(t.sname)->type, t.type);
    }
    EXPECT_EQ(InviteType::GetIndexByLocalTitle("T_LOCKED"), 1);
}

TEST_F(CoopConfiguration, LogosAreNumberedFromOneAfterTheirPrefix) {
    using CoopIcon = CoopHouseBehaviour::CoopIcon;
    const struct {
        const char* name;
        // The index is the number after "clan_" less one, so "clan_7" gives 6. A wrong prefix, a
        // missing number or trailing letters as in "clan_7b" give 0, the same result as the valid
        // "clan_1", so callers cannot tell a bad name from the first logo.
        int index;
    } cases[] = {{"clan_7", 6}, {"clan_1", 0}, {"clan_30", 29}, {"clan_x", 0},  {"clan_", 0},
                 {"cla", 0},    {"", 0},       {"clan_7b", 0},  {"logo_7", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoopIcon::GetIndexByLocalTitle(c.name), c.index);
    }
    // GetByIndex takes the logo's number counted from 1, whereas GetIndexByLocalTitle returns a
    // position counted from 0: 7 leads to "clan_7", whose position is 6.
    EXPECT_EQ(CoopIcon::GetByIndex(7).localeTitle, "clan_7");
    const std::vector<std::string>& all = CoopIcon::allLocalTitles();
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all.front(), "clan_1");
    EXPECT_EQ(all.back(), "clan_30");
    // Compares addresses, not contents: both calls must return a reference to the same vector.
    EXPECT_EQ(&all, &CoopIcon::allLocalTitles()) << "built once";
}

TEST_F(CoopConfiguration, TheResetEmptiesTheTablesAndInstallsTheBuiltInSettings) {
    // Building an Info also fills the static tables from the section's lists. That side effect is
    // what the test needs; the object's own fields are not checked.
    const Info read(JsonNode(R"({"member_max_count": 5, "roles": [{"sname": "owner"}], "languages": [{"sname": "en"}],
                             "types": [{"sname": "open"}], "leagues": [{"index": 1}]})"));
    EXPECT_EQ(CoopHouseBehaviour::UserRole::roleList.size(), 1u);
    EXPECT_EQ(CoopHouseBehaviour::CoopLeague::leagueList.size(), 1u);
    CoopHouseBehaviour::ResetStaticParams();
    EXPECT_TRUE(CoopHouseBehaviour::UserRole::roleList.empty());
    EXPECT_TRUE(CoopHouseBehaviour::Language::languageList.empty());
    EXPECT_TRUE(CoopHouseBehaviour::InviteType::typeList.empty());
    EXPECT_TRUE(CoopHouseBehaviour::CoopLeague::leagueList.empty());
    ASSERT_NE(CoopHouseBehaviour::info(), nullptr);
    // The built-in 30, not the 5 read above: the reset puts a fresh settings object in place.
    EXPECT_EQ(CoopHouseBehaviour::info()->maxMemberCount, 30);
    ASSERT_NE(CoopHouseBehaviour::data, nullptr);
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, -1);
}

}  // namespace

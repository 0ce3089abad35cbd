// Client and server forms of name ids and tile coordinates, and the
// time-zone groups: pure conversions, tables of cases.

#include <gtest/gtest.h>

#include <set>

#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "engine/core/Clock.h"
#include "src/core/MainManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "src/core/ClientReset.h"

namespace {

// Feeds literal inputs to the static converters of WWWManager and to the group selection of
// TimezoneConfig, and compares the results. Both fixtures reset the client's static state before
// and after a test, since the name lists, sizes, id map and current group live outside the test
// object. A test seeds the state a conversion reads before calling it, and the zone tests set the
// device offset before InitParams, which picks the group from it.
class IdForms : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // These lists decide the client prefix: the listed building_offer_bakery becomes
        // autobuilding_offer_bakery, the unlisted building_bakery becomes production_bakery. The
        // decoration list separates decoration_snowman from decoration_bench in the same way.
        AutoBuildingBehaviour::Info::serverNameList = {"building_offer_bakery"};
        DecorationLifeTimeBehaviour::nameIdList = {"decoration_snowman"};
    }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(IdForms, ServerNameIdsReadInClientForm) {
    // Territory numbers shift down by one, so territory_5 reads grass_4, while the suffix of
    // territory_x, which is no number, is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"visitor_neighbors", "visitor"},
        {"exp", "xp"},
        {"agro_plot", "field"},
        {"decoration_valentine_gazebo", "decoration_romantic_gazebo"},
        {"building_bakery", "production_bakery"},
        {"building_offer_bakery", "autobuilding_offer_bakery"},
        {"territory_1", "grass_0"},
        {"territory_5", "grass_4"},
        {"territory_x", "grass_x"},
        {"boardorder_3_a", "outmap_orders_board"},
        {"newspaper", "outmap_newspaper"},
        {"decoration_bench", "decoration_bench"},
        {"decoration_snowman", "decorationlifetime_snowman"},
        {"coins", "coins"},
        {"", ""},
    };
    for (const auto& [server, client] : cases) {
        EXPECT_EQ(WWWManager::GetNameId_Client(server), client) << server;
    }
}

// The two directions are not inverses: exp reads as xp and territory_5 as grass_4, yet xp and
// grass_4 go out unchanged. Both production_bakery and autobuilding_bakery collapse to
// building_bakery.
TEST_F(IdForms, ClientNameIdsSendInServerForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"field", "agro_plot"},
        {"fence_white", "decoration_white_fence"},
        {"production_bakery", "building_bakery"},
        {"autobuilding_bakery", "building_bakery"},
        {"decorationlifetime_snowman", "decoration_snowman"},
        {"xp", "xp"},
        {"grass_4", "grass_4"},
        {"outmap_orders_board", "outmap_orders_board"},
    };
    for (const auto& [client, server] : cases) {
        EXPECT_EQ(WWWManager::GetNameId_Server(client), server) << client;
    }
}

TEST_F(IdForms, FixedTableReadsBothWays) {
    std::set<std::string> clients;
    for (const auto& [server, client] : WWWManager::NAME_ID_SERVER_CLIENT()) {
        // A client name used twice would leave GetNameId_Server with two possible answers.
        EXPECT_TRUE(clients.insert(client).second) << client;
        EXPECT_EQ(WWWManager::GetNameId_Client(server), client);
        EXPECT_EQ(WWWManager::GetNameId_Server(client), server);
    }
    EXPECT_EQ(WWWManager::NAME_ID_SERVER_CLIENT().size(), 19u);
}

TEST_F(IdForms, CoordinatesConvertBothWaysWithTheFootprint) {
    MainManager::AddSize("production_tall", {2, 3});
    struct Case {
        std::string nameId;
        bool rotated;
        engine::Vector2Int server;
        engine::Vector2Int client;
    };
    // The rows fit client x = server y - 16 and client y = 15 - server x - (depth - 1). The 2 by 3
    // building at (10, 20) gives x = 4 and y = 15 - 10 - 2 = 3; rotated, its depth is 2, so y = 4.
    // The empty name counts as one tile.
    const std::vector<Case> cases = {
        {"production_tall", false, {10, 20}, {4, 3}},
        {"production_tall", true, {10, 20}, {4, 4}},
        {"", false, {0, 0}, {-16, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameId + (c.rotated ? " rotated" : ""));
        EXPECT_EQ(WWWManager::GetCoordinates_Client(c.server.x, c.server.y, c.nameId, c.rotated), c.client);
        EXPECT_EQ(WWWManager::GetCoordinates_Server(c.client.x, c.client.y, c.nameId, c.rotated), c.server);
    }
}

TEST_F(IdForms, MapIdLookupsGuardMissingEntries) {
    WWWManager& m = WWWManager::Singleton();
    // Keys 3 and 9 share a server id, and the lookup returns 3. An unknown server id gives 0, and
    // a stored empty string reads as missing, like an absent key.
    m.map_id_server_id = {{3, "a"}, {9, "a"}, {12, ""}};
    EXPECT_EQ(m.GetClientMapId("a"), 3u);
    EXPECT_EQ(m.GetClientMapId("zz"), 0u);
    EXPECT_EQ(m.GetServerId(3), "a");
    EXPECT_FALSE(m.GetServerId(12).has_value());
    EXPECT_FALSE(m.GetServerId(77).has_value());
}

class TimezoneGroups : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
    testsupport::FrameHarness harness;
};

TEST_F(TimezoneGroups, FirstGroupHoldingTheDeviceOffsetBecomesCurrent) {
    const engine::JSONNode section = engine::JSONNode::Parse(R"([
        {"id": 1, "minuteOffset": [{"min": -60, "max": 180}]},
        {"id": 2, "minuteOffset": [{"min": 300, "max": 360}, {"min": 400, "max": 500}]},
        {"id": 3, "minuteOffset": [{"min": 0, "max": 600}]},
        {"minuteOffset": [{"min": 5}]}
    ])");
    struct Case {
        double offsetMinutes;
        std::optional<int> group;
    };
    // 179 is inside (-60, 180), 180 is not; two groups hold 150: the first listed wins.
    const std::vector<Case> cases = {{179, 1}, {180, 3}, {330, 2}, {150, 1}, {-300, std::nullopt}, {-61, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetMinutes);
        // Without this reset the rows that expect no group would still see the one chosen for an
        // earlier row.
        TimezoneConfig::ResetStaticParams();
        harness.SetLocalOffset(c.offsetMinutes * 60);
        TimezoneConfig::InitParams(section);
        ASSERT_EQ(TimezoneConfig::timezoneGroups.size(), 4u);
        EXPECT_EQ(TimezoneConfig::currentGroup ? std::optional<int>(TimezoneConfig::currentGroup->groupId) : std::nullopt,
                  c.group);
    }
    EXPECT_EQ(TimezoneConfig::timezoneGroups[3].groupId, 0);
    EXPECT_FALSE(TimezoneConfig::timezoneGroups[3].IsTimezoneInGroup(3));
}

TEST_F(TimezoneGroups, NoMatchKeepsTheEarlierGroupAndZonesReadZeroWithoutOne) {
    EXPECT_EQ(TimezoneConfig::ZoneOrZero(), 0);
    harness.SetLocalOffset(60 * 60);
    TimezoneConfig::InitParams(engine::JSONNode::Parse(R"([{"id": -1, "minuteOffset": [{"min": 0, "max": 120}]}])"));
    ASSERT_TRUE(TimezoneConfig::currentGroup);
    // A negative id tells the two getters apart: ZoneOrZero passes -1 on, ZonePositiveOrZero turns
    // it into 0.
    EXPECT_EQ(TimezoneConfig::ZoneOrZero(), -1);
    EXPECT_EQ(TimezoneConfig::ZonePositiveOrZero(), 0);
    // At -600 minutes nothing matches: the list is replaced by group 4 alone while currentGroup
    // keeps id -1, so currentGroup need not be a member of timezoneGroups.
    harness.SetLocalOffset(-600 * 60);
    TimezoneConfig::InitParams(engine::JSONNode::Parse(R"([{"id": 4, "minuteOffset": [{"min": 0, "max": 120}]}])"));
    ASSERT_EQ(TimezoneConfig::timezoneGroups.size(), 1u);
    EXPECT_EQ(TimezoneConfig::currentGroup->groupId, -1);
    TimezoneConfig::InitParams(engine::JSONNode());
    EXPECT_TRUE(TimezoneConfig::timezoneGroups.empty());
}

}  // namespace

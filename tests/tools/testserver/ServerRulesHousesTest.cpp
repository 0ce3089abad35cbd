// The stand-in server's own rules for animal houses and automatic buildings
// against the default world, on a clock the test sets: a house's slots are
// bought one by one behind their level, products are collected when due
// until the building's life ends, and a building is sold off the map once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;

class HouseRules : public testsupport::StandInRules {
protected:
    HouseRules() : StandInRules(kFarmNow) {}
};

// The dog's house (m1007) starts with one slot and has bought two; the
// player is at level 3 with 20 rubies. slot_3 needs level 3 and 6 rubies,
// slot_4 level 15 and 8 rubies.
TEST_F(HouseRules, SlotsAreBoughtOneByOneBehindTheirLevelForRubies) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
        long long rubiesAfter;
    };
    const std::vector<Case> cases = {
        {"no such building", "building_id=m9999&slot_id=slot_4", false, 20},
        {"not a house", "building_id=m1010&slot_id=slot_4", false, 20},
        {"a slot bought already", "building_id=m1007&slot_id=slot_3", false, 20},
        {"not the next slot", "building_id=m1007&slot_id=slot_5", false, 20},
        {"no slot named", "building_id=m1007", false, 20},
        {"the next slot", "building_id=m1007&slot_id=slot_4", true, 14},
        {"the one after is above the player's level", "building_id=m1007&slot_id=slot_5", false, 14},
    };
    ASSERT_EQ(Held("ruby"), 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accepted(Api("url_path=Rarebuildings/unlock_slot&" + c.query)), c.accepted);
        EXPECT_EQ(Held("ruby"), c.rubiesAfter);
    }
    server_->SetPlayerLevel(kPlayer, 15);
    server_->SetPlayerItem(kPlayer, "ruby", 7);
    EXPECT_FALSE(Accepted(Api("url_path=Rarebuildings/unlock_slot&building_id=m1007&slot_id=slot_5"))) << "8 rubies";
    server_->SetPlayerItem(kPlayer, "ruby", 8);
    EXPECT_TRUE(Accepted(Api("url_path=Rarebuildings/unlock_slot&building_id=m1007&slot_id=slot_5")));
    EXPECT_EQ(Held("ruby"), 0);
    const Json farm = Api("");
    EXPECT_EQ(farm["profile"]["unlock_slot"]["m1007"].size(), 4u) << "the farm answer counts the bought slots";
    EXPECT_TRUE(farm["profile"]["unlock_slot"]["m1008"].contains("q1")) << "the other buildings' slots stay";
}

// The lemonade stand (m1010) was built a minute ago with two hours of life
// and makes 10 experience and 25 coins every ten minutes; the wishing well
// (m1060) lives for ever and gives its drops in turn every five minutes.
TEST_F(HouseRules, ProductsAreCollectedWhenDueUntilTheLifeEndsThenTheBuildingIsSoldOnce) {
    const long long exp = Held("exp");
    const long long coins = Held("coins");
    EXPECT_FALSE(Accepted(Api("url_path=Crafting/collectAutoProduce&building_id=m1007"))) << "not an automatic building";
    const Json first = Api("url_path=Crafting/collectAutoProduce&building_id=m1010");
    ASSERT_TRUE(Accepted(first)) << first.dump();
    EXPECT_EQ(first["Element"]["ts"], kFarmNow + 600);
    EXPECT_EQ(first["Drop"], Json::parse(R"([{"material": "exp", "count": 10}, {"material": "coins", "count": 25}])"));
    EXPECT_EQ(Held("exp"), exp + 10);
    EXPECT_EQ(Held("coins"), coins + 25);
    EXPECT_FALSE(Accepted(Api("url_path=Crafting/collectAutoProduce&building_id=m1010"))) << "not due yet";
    EXPECT_EQ(Api("")["map"]["main"]["m1010"]["ts"], kFarmNow + 600) << "the farm answer keeps the next ready time";
    server_->AdvanceTime(600);
    EXPECT_TRUE(Accepted(Api("url_path=Crafting/collectAutoProduce&building_id=m1010")));

    const long long rubies = Held("ruby");
    EXPECT_EQ(Api("url_path=Crafting/collectAutoProduce&building_id=m1060")["Drop"][0]["material"], "ruby");
    server_->AdvanceTime(300);
    EXPECT_EQ(Api("url_path=Crafting/collectAutoProduce&building_id=m1060")["Drop"][0]["material"], "coins");
    EXPECT_EQ(Held("ruby"), rubies + 1);

    server_->AdvanceTime(7200);
    EXPECT_FALSE(Accepted(Api("url_path=Crafting/collectAutoProduce&building_id=m1010"))) << "its life has ended";
    const long long before = Held("coins");
    EXPECT_TRUE(Accepted(Api("url_path=Map/remove/m1010&sell_item=1")));
    EXPECT_EQ(Held("coins"), before + 50) << "its sale price";
    EXPECT_FALSE(Accepted(Api("url_path=Map/remove/m1010&sell_item=1"))) << "sold once";
    EXPECT_FALSE(Accepted(Api("url_path=Crafting/collectAutoProduce&building_id=m1010"))) << "gone";
    EXPECT_FALSE(Api("")["map"]["main"].contains("m1010"));
    EXPECT_EQ(Held("coins"), before + 50);
    EXPECT_TRUE(Accepted(Api("url_path=Map/remove/m1011&sell_item=1"))) << "other removals are answered as before";
}

}  // namespace

// The stand-in server's answers for production buildings against the default
// world, on a clock the test sets: a bought production building is named by
// its name id and the lowest free number and built in its construction time;
// starts, collects and speed-ups carry the building as it stands, the
// wallet and their drops; decorations keep the purchase's own key.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;

class BuildingShopRules : public testsupport::StandInRules {
protected:
    BuildingShopRules() : StandInRules(kFarmNow) {}
};

TEST_F(BuildingShopRules, ProductionBuildingsAreNamedByTheirNumberAndBuiltInTheirTime) {
    server_->SetPlayerLevel(kPlayer, 6);
    server_->SetPlayerItem(kPlayer, "coins", 5000);
    // The world's feed mill is "building_feed_mill_1": the next is the second, then the third.
    struct Case {
        std::string id;
        long long coins;
        long long buildTime;
    };
    const Case cases[] = {{"building_feed_mill_2", 5000 - 400, 3600}, {"building_feed_mill_3", 4600 - 400, 3600}};
    for (const Case& c : cases) {
        const Json bought = Api("url_path=Shop/buy_product&sname=building_feed_mill&x=40&y=40&temp_id=77.5");
        ASSERT_EQ(bought.value("status", false), true) << c.id;
        EXPECT_EQ(bought["Product"]["id"], c.id);
        EXPECT_EQ(bought["Product"]["sname"], "building_feed_mill");
        EXPECT_EQ(bought["Product"]["build_complete_ts"], kFarmNow + c.buildTime);
        EXPECT_EQ(bought["profile"]["coins"], c.coins);
        EXPECT_EQ(Held("coins"), c.coins);
        EXPECT_EQ(Json::parse(server_->PlayerMapItem(kPlayer, c.id))["sname"], "building_feed_mill");
    }
    EXPECT_EQ(server_->PlayerMapItem(kPlayer, "bought_77.5"), "null");
    // Anything else keeps the purchase's key.
    EXPECT_EQ(Api("url_path=Shop/buy_product&sname=decoration_bench&x=2&y=2&temp_id=78")["Product"]["id"], "bought_78");
}

// The world's workshop ("building_workshop_1") is built with an empty queue.
TEST_F(BuildingShopRules, ProductionAnswersCarryTheBuildingTheWalletAndTheDrops) {
    const std::string building = "&building_id=building_workshop_1";
    const Json started = Api("url_path=Crafting/add_to_queue&recipe_sname=recipe_hammer" + building);
    ASSERT_EQ(started.value("status", false), true);
    EXPECT_EQ(started["map_id"], "building_workshop_1");
    EXPECT_EQ(started["map_item"]["queue"]["q1"]["ts"], kFarmNow + 300);
    EXPECT_EQ(started["profile"]["ruby"], Held("ruby"));
    EXPECT_FALSE(started.contains("Drop"));

    server_->AdvanceTime(290);
    const Json sped = Api("url_path=Crafting/speedup_recipe&slot_id=q1" + building);
    ASSERT_EQ(sped.value("status", false), true);
    EXPECT_EQ(sped["Drop"], Json::parse(R"([{"material": "recipe_hammer", "count": 1}])")) << "not collected, still listed";
    EXPECT_EQ(sped["map_item"]["queue"]["q1"]["ts"], kFarmNow + 290);

    server_->AdvanceTime(1);
    const Json collected = Api("url_path=Crafting/collect" + building);
    ASSERT_EQ(collected.value("status", false), true);
    EXPECT_EQ(collected["Drop"], Json::parse(R"([{"type": "drop_1", "count": 6}, {"material": "recipe_hammer", "count": 1}])"));
    EXPECT_EQ(collected["map_item"]["queue"], Json::object()) << "an empty queue is still an object";
    // A refusal is the command's own, without the building.
    EXPECT_EQ(Api("url_path=Crafting/collect" + building), Json::parse(R"({"status": false, "error": "refused"})"));
}

}  // namespace

namespace {

// A decoration leaves the map sold (a fifth of its price) or into the
// inventory; the lantern (m1035, a minute old with an hour of life, 15
// coins) leaves for nothing once its life is over, as the client credits
// nothing for it then.
TEST_F(BuildingShopRules, ASaleOffTheMapPaysAFifthOfThePriceButNothingForALifeThatIsOver) {
    struct Case {
        const char* what;
        long long later;
        const char* sellItem;
        long long coins;
        long long lanterns;
    };
    const Case cases[] = {
        {"sold with its life left", 0, "1", 3, 0},
        {"sold a second before its life ends", 3600 - 60 - 1, "1", 3, 0},
        {"sold when its life is over", 3600 - 60, "1", 0, 0},
        {"into the inventory when its life is over", 7200, "0", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The farm as the world starts it, read now; then the time goes by.
        server_->ResetPlayers();
        server_->SetTime(kFarmNow);
        ASSERT_NE(server_->PlayerMapItem(kPlayer, "m1035"), "null");
        server_->SetTime(kFarmNow + c.later);
        const long long coins = Held("coins");
        const long long lanterns = Held("decoration_lantern");
        ASSERT_TRUE(Accepted(Api(std::string("url_path=Map/remove/m1035&sell_item=") + c.sellItem)));
        EXPECT_EQ(Held("coins"), coins + c.coins);
        EXPECT_EQ(Held("decoration_lantern"), lanterns + c.lanterns);
        EXPECT_EQ(server_->PlayerMapItem(kPlayer, "m1035"), "null") << "gone from the map";
    }
}

}  // namespace

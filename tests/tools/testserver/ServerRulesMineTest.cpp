// The stand-in's mine against the default world, on a clock the test sets:
// the tools and the cool-down of the game settings' "outmap_mine" (the
// section the client reads), each tool's yield paid and answered as "Drop",
// the speed-up at the settings' ruby rows, a refusal that changes nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testsupport::kFarmNow;

class ServerRulesMine : public testsupport::StandInRules {
protected:
    ServerRulesMine() : StandInRules(kFarmNow) {}

    Json Mine(const std::string& tool) { return Api("url_path=Crafting/mine&tool=" + tool); }
};

TEST_F(ServerRulesMine, OnlyTheSettingsToolsMineAndTheEmptySlotIsNone) {
    struct Case {
        const char* what;
        std::string tool;
        bool accepted;
    };
    server_->SetPlayerItem(kPlayer, "material_wheat", 5);
    server_->SetPlayerItem(kPlayer, "recipe_toolbox", 1);
    const std::vector<Case> cases = {
        {"not a tool", "material_wheat", false},
        {"the empty slot", "-", false},
        {"no tool named", "", false},
        {"the hammer", "recipe_hammer", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long held = Held("recipe_hammer");
        EXPECT_EQ(Accepted(Mine(c.tool)), c.accepted);
        EXPECT_EQ(Held("recipe_hammer"), c.accepted ? held - 1 : held);
    }
}

TEST_F(ServerRulesMine, AMiningPaysItsToolsYieldAsDropAndCoolsTheMineDown) {
    const long long ore = Held("material_silver_ore");
    const Json mined = Mine("recipe_hammer");
    ASSERT_TRUE(Accepted(mined));
    EXPECT_EQ(mined["Drop"], Json::parse(R"([{"material": "material_silver_ore", "count": 2},
                                            {"material": "material_iron", "count": 1}])"));
    EXPECT_EQ(mined["profile"]["mine_ts"], kFarmNow + 600) << "the settings' interval";
    EXPECT_EQ(Held("material_silver_ore"), ore + 2);
    EXPECT_TRUE(Refused(Mine("recipe_hammer"))) << "cooling down";
    EXPECT_EQ(Held("material_silver_ore"), ore + 2) << "a refusal pays nothing";
    server_->AdvanceTime(600);
    EXPECT_TRUE(Accepted(Mine("recipe_hammer"))) << "the interval has passed";
    EXPECT_EQ(Api("")["profile"]["mine_ts"], kFarmNow + 1200);
    // A section switched as the operators would: the interval the rules take too.
    server_->SwitchGameSettingsSection("outmap_mine", R"({"tools": ["recipe_hammer"], "interval": 0})");
    server_->AdvanceTime(600);
    server_->SetPlayerItem(kPlayer, "recipe_hammer", 2);
    EXPECT_TRUE(Accepted(Mine("recipe_hammer")));
    EXPECT_TRUE(Accepted(Mine("recipe_hammer"))) << "no cool-down";
}

TEST_F(ServerRulesMine, TheSpeedUpCostsTheRowOfTheMinutesLeft) {
    struct Case {
        const char* what;
        long long waited;
        long long price;
    };
    // Rows: under 5 minutes 1 ruby, 5 to 60 minutes 3.
    const std::vector<Case> cases = {{"ten minutes left", 0, 3}, {"four minutes left", 360, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Accepted(Mine("recipe_hammer")));
        server_->AdvanceTime(c.waited);
        const long long ruby = Held("ruby");
        ASSERT_TRUE(Accepted(Api("url_path=Crafting/mine_speedup")));
        EXPECT_EQ(Held("ruby"), ruby - c.price);
        EXPECT_TRUE(Refused(Api("url_path=Crafting/mine_speedup"))) << "nothing left to speed up";
    }
}

TEST_F(ServerRulesMine, ASwitchedRefusalKeepsTheToolAndTheClock) {
    server_->Script("Crafting/mine", {.refused = true, .times = 1});
    EXPECT_TRUE(Refused(Mine("recipe_hammer")));
    EXPECT_EQ(Held("recipe_hammer"), 3);
    EXPECT_TRUE(Accepted(Mine("recipe_hammer"))) << "the next one mines";
}

// A new player's farm has no mine: it is built once his level reaches the
// settings' unlock, under its server key, and a build sent again takes nothing.
TEST_F(ServerRulesMine, TheMineIsBuiltAtItsLevelOnce) {
    server_->SetNewPlayers(true);
    auto uid = client_->Get("/201/uid.php");
    ASSERT_TRUE(uid);
    const std::string player = Json::parse(uid->body, nullptr, false).value("uid", std::string());
    ASSERT_FALSE(player.empty());
    const std::string build = "url_path=Crafting/complete_build&building_id=i_outmap_mine";
    EXPECT_FALSE(Api("", player)["map"]["main"].contains("i_outmap_mine"));
    EXPECT_TRUE(Refused(Api(build, player))) << "level 1 is below the mine's 3";
    server_->SetPlayerLevel(player, 3);
    ASSERT_TRUE(Accepted(Api(build, player)));
    EXPECT_EQ(Api("", player)["map"]["main"]["i_outmap_mine"]["build_complete"], 1);
    EXPECT_TRUE(Accepted(Api("url_path=Crafting/buy_and_build&building_id=i_outmap_mine", player))) << "built already";
}

}  // namespace

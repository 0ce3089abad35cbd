// The stand-in's fishing rules against the default world, on its clock: the
// configuration it answers is the one it charges and pays by, a spot opens
// at its level for its rakes, a catch takes its lure and pays the drawn fish
// once with the spot's experience, a rest ends for the spot's rubies, and
// each command can be switched to a refusal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testsupport::kFarmNow;

class FishingRules : public testsupport::StandInRules {
protected:
    FishingRules() : StandInRules(kFarmNow) {}

    static Json WorldConfig() {
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/commands/Fishing/get.json");
        return Json::parse(file)["config"];
    }
    // The pier's entry of the game settings' "outmap_unlocks": its level and repair.
    static Json PierUnlock() {
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
        const Json settings = Json::parse(file);
        for (const Json& entry : settings["outmap_unlocks"]) {
            if (entry["name_id"] == "outmap_fishing") return entry["unlock"];
        }
        return Json::object();
    }
    static long long PierCoins() {
        for (const Json& item : PierUnlock().value("items", Json::array())) {
            if (item["name_id"] == "coins") return item["count"].get<long long>();
        }
        return 0;
    }
    static const Json& Spot(const Json& config, int n) { return config["fishings_spots_unlock"]["spot_" + std::to_string(n)]; }
};

TEST_F(FishingRules, TheConfigurationAnsweredIsTheOneChargedAndPaid) {
    const Json config = WorldConfig();
    const Json got = Api("url_path=Fishing/get/&check_repeat=0");
    ASSERT_TRUE(Accepted(got));
    EXPECT_EQ(got["config"], config) << "the client's record, as the world writes it";
    ASSERT_EQ(config["fishings_spots_unlock"].size(), 9u);

    // willow: the pier and spot 1 open (his farm's "fishing"), spot 2 open,
    // level 3, two lures and three rakes.
    const long long lures = Held("material_lure_all");
    const long long fillets = Held("material_fish_fillet");
    const long long exp = Held("exp");
    const Json caught = Api("url_path=Fishing/catch/&spot_id=2&lure_id=material_lure_all");
    ASSERT_TRUE(Accepted(caught)) << caught.dump();
    const Json& fish = caught["Drop"][0];
    EXPECT_EQ(fish["material"], "material_fish_fillet");
    EXPECT_GE(fish["count"].get<long long>(), 1);
    EXPECT_EQ(caught["Drop"][1]["count"], Spot(config, 2)["xp"]);
    EXPECT_FALSE(caught["fish"].get<std::string>().empty());
    const long long rest = Spot(config, 2)["period"].get<long long>() * 3600;
    EXPECT_EQ(caught["profile"]["fishing_spot"]["spot_2"], kFarmNow + rest);
    EXPECT_EQ(Held("material_lure_all"), lures - 1);
    EXPECT_EQ(Held("material_fish_fillet"), fillets + fish["count"].get<long long>());
    EXPECT_EQ(Held("exp"), exp + Spot(config, 2)["xp"].get<long long>());

    const long long ruby = Held("ruby");
    EXPECT_TRUE(Accepted(Api("url_path=Fishing/speedup/&spot_id=2")));
    EXPECT_EQ(Held("ruby"), ruby - Spot(config, 2)["speed_up"].get<long long>());
    EXPECT_EQ(Api("")["profile"]["fishing_spot"]["spot_2"], kFarmNow);

    const long long rakes = Held("recipe_rake");
    EXPECT_TRUE(Accepted(Api("url_path=Fishing/clear/&spot_id=3")));
    EXPECT_EQ(Held("recipe_rake"), rakes - Spot(config, 3)["material_rake"].get<long long>());
    EXPECT_TRUE(Api("")["profile"]["fishing_spot_unlock"].contains("spot_3"));
}

TEST_F(FishingRules, EachCommandRefusesWhatItsRulesForbidAndChangesNothing) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    // In order, on the player's own state as the cases leave it.
    const std::vector<Case> cases = {
        {"a locked spot", "url_path=Fishing/catch/&spot_id=3&lure_id=material_lure_all", false},
        {"not a lure", "url_path=Fishing/catch/&spot_id=1&lure_id=material_wheat", false},
        {"no such spot", "url_path=Fishing/catch/&spot_id=12&lure_id=material_lure_all", false},
        {"nothing to speed up", "url_path=Fishing/speedup/&spot_id=1", false},
        {"the pier's first spot", "url_path=Fishing/catch/&spot_id=1&lure_id=material_lure_all", true},
        {"resting", "url_path=Fishing/catch/&spot_id=1&lure_id=material_lure_all", false},
        {"the second spot", "url_path=Fishing/catch/&spot_id=2&lure_id=material_lure_all", true},
        {"no lure left", "url_path=Fishing/speedup/&spot_id=1", true},
        {"no lure left", "url_path=Fishing/catch/&spot_id=1&lure_id=material_lure_all", false},
        {"above the player's level", "url_path=Fishing/clear/&spot_id=5", false},
        {"open already", "url_path=Fishing/clear/&spot_id=2", false},
        {"the pier open already, answered as opened", "url_path=Fishing/unlock", true},
    };
    (void)Api("url_path=Fishing/get/&check_repeat=0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json before = Api("")["profile"];
        const Json answer = Api(c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        if (!c.accepted) {
            const Json after = Api("")["profile"];
            EXPECT_EQ(after["fishing_spot"], before["fishing_spot"]);
            EXPECT_EQ(after["fishing_spot_unlock"], before["fishing_spot_unlock"]);
        }
    }
    EXPECT_EQ(Held("material_lure_all"), 0);

    // Switched to refused, a command that would pass is turned down.
    server_->Script("Fishing/clear", {.refused = true});
    EXPECT_TRUE(Refused(Api("url_path=Fishing/clear/&spot_id=3")));
    EXPECT_FALSE(Api("")["profile"]["fishing_spot_unlock"].contains("spot_3"));
}

TEST_F(FishingRules, ThePierOpensAtItsLevelForItsPriceOrRubies) {
    // A new player's farm has no pier yet.
    server_->SetNewPlayers(true);
    ASSERT_TRUE(client_->Get("/uid.php"));
    ASSERT_EQ(server_->NewPlayers().size(), 1u);
    const std::string uid = server_->NewPlayers()[0];
    const Json before = Api("", uid);
    EXPECT_FALSE(before["profile"]["unlocked_features"].contains("fishing"));
    EXPECT_TRUE(Refused(Api("url_path=Fishing/clear/&spot_id=2", uid))) << "behind the pier";
    const long long level = PierUnlock().value("lvl", 0);
    ASSERT_GT(level, 1);
    server_->SetPlayerLevel(uid, level - 1);
    server_->SetPlayerItem(uid, "ruby", 100000);
    EXPECT_TRUE(Refused(Api("url_path=Fishing/unlock&by_ruby=1", uid))) << "below the pier's level, whatever is paid";
    server_->SetPlayerItem(uid, "ruby", 0);
    server_->SetPlayerLevel(uid, level);
    // The fisherman's box is repaired for the world's coins: what is held
    // is paid in kind, the rest a ruby a coin.
    const long long price = PierCoins();
    ASSERT_GT(price, 0);
    const long long coins = Held("coins", uid);
    ASSERT_LT(coins, price) << "a new player is short of the repair";
    EXPECT_TRUE(Refused(Api("url_path=Fishing/unlock", uid))) << "coins short";
    server_->SetPlayerItem(uid, "ruby", price - coins - 1);
    EXPECT_TRUE(Refused(Api("url_path=Fishing/unlock&by_ruby=1", uid))) << "a ruby short";
    EXPECT_EQ(Held("coins", uid), coins) << "a refusal takes nothing";
    server_->SetPlayerItem(uid, "ruby", price - coins + 7);
    EXPECT_TRUE(Accepted(Api("url_path=Fishing/unlock&by_ruby=1", uid)));
    const Json after = Api("", uid);
    EXPECT_TRUE(after["profile"]["unlocked_features"].contains("fishing"));
    EXPECT_EQ(Held("coins", uid), 0);
    EXPECT_EQ(Held("ruby", uid), 7);
    const long long rubies = Held("ruby", uid);
    EXPECT_TRUE(Accepted(Api("url_path=Fishing/unlock&by_ruby=1", uid))) << "open already: nothing more";
    EXPECT_EQ(Held("ruby", uid), rubies);
}

}  // namespace

// The stand-in's close of a played island against the default world: once,
// for an island played to its end (or a timed one whose window is over), its
// kept backpack paid in coins at the metas' costs; everything else refused.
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

// Sends close commands and checks their outcome against the island list, the coins held and the
// progress the server keeps. Close() issues the command and Island() reads the list around it,
// while the tests set up states through server_ by moving its clock or overwriting the player's
// progress. Each accepted close changes what the next one is judged by, so a balance is read
// before the close it is compared with, and a closed island has to be reopened before it can pay
// again.
class ServerRulesAdventureClose : public testsupport::StandInRules {
protected:
    ServerRulesAdventureClose() : StandInRules(kFarmNow) {}

    // With check_repeat=0 a second close of the same island is judged by the island's state, not
    // answered as a repeated request.
    Json Close(const std::string& controller, const std::string& id) {
        return Api("url_path=" + controller + "/close_island&adventure_id=" + id + "&check_repeat=0");
    }
    // Looks the island up in the controller's list and gives a null Json when the id is not there.
    // Reading a field of that null throws, hence the is_object() assertions before ts_end is used.
    Json Island(const std::string& metaController, const std::string& id) {
        const Json meta = Api("url_path=" + metaController + "/get&check_repeat=0");
        if (!meta.contains("adventures")) ADD_FAILURE() << meta.dump().substr(0, 300);
        for (const Json& island : meta.value("adventures", Json::array())) {
            if (island.value("id", "") == id) return island;
        }
        return Json();
    }
};

TEST_F(ServerRulesAdventureClose, ThePlayedIslandIsPaidOnceAndClosed) {
    const Json played = Island("Adventures", "campaign_1");
    // The fallback is the opposite of what is expected, so a missing field fails the check too. An
    // island played to its end has completed_ts set while completed stays false until the close.
    EXPECT_FALSE(played.value("completed", true));
    EXPECT_EQ(played.value("completed_ts", 0LL), kFarmNow - 3600) << "played an hour before the first meta";
    const long long coins = Held("coins");

    struct Case {
        const char* name;
        const char* controller;
        const char* id;
        bool accepted;
    };
    // The order counts: the refusals come before the one accepted close, so its expected balance
    // of coins + 80 also shows that they paid nothing, and the last row needs the island already
    // closed.
    const std::vector<Case> cases = {
        {"not played", "Adventures", "campaign_8", false},
        {"another controller's", "AdventuresEvents", "campaign_1", false},
        {"unknown", "Adventures", "campaign_99", false},
        {"a timed window still open", "AdventuresEvents", "limited_1", false},
        {"the played island", "Adventures", "campaign_1", true},
        {"the same island again", "Adventures", "campaign_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = Close(c.controller, c.id);
        EXPECT_EQ(Accepted(answer), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(answer["bonus"], 80) << "3 planks at 10, 2 gold at 25";
            EXPECT_EQ(answer["profile"]["coins"], coins + 80);
        }
    }
    EXPECT_EQ(Held("coins"), coins + 80) << "paid once";
    const Json closed = Island("Adventures", "campaign_1");
    EXPECT_TRUE(closed.value("completed", false));
    EXPECT_EQ(Json::parse(server_->PlayerAdventureProgress(kPlayer, "campaign_1"))["backpack"], Json::object());
}

TEST_F(ServerRulesAdventureClose, ATimedIslandClosesOnceItsWindowIsOverAtTheFirstCost) {
    const Json timed = Island("AdventuresEvents", "limited_1");
    ASSERT_TRUE(timed.is_object());
    server_->SetPlayerAdventureProgress(kPlayer, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 2}})");
    EXPECT_FALSE(Accepted(Close("AdventuresEvents", "limited_1")));
    // The close's end of the window is the one the list gave the player.
    server_->SetTime(timed["ts_end"].get<long long>() - 1);
    EXPECT_FALSE(Accepted(Close("AdventuresEvents", "limited_1"))) << "a second before its end";
    // The end itself already counts as over: ts_end - 1 is refused and ts_end is accepted.
    server_->SetTime(timed["ts_end"].get<long long>());
    const long long coins = Held("coins");
    const Json answer = Close("AdventuresEvents", "limited_1");
    ASSERT_TRUE(Accepted(answer));
    EXPECT_EQ(answer["bonus"], 10) << "2 stones at 5: the adventure meta's cost over the timed 8";
    EXPECT_EQ(Held("coins"), coins + 10);
    EXPECT_TRUE(Island("AdventuresEvents", "limited_1").value("completed", false));
    EXPECT_FALSE(Accepted(Close("AdventuresEvents", "limited_1")));
}

TEST_F(ServerRulesAdventureClose, TheBonusCountsBoundedUnitsAndStaysWithinAThirtyTwoBitCount) {
    // Backpacks as the server keeps them, however they came there: each
    // material counts a million units at most, the sum caps at what the
    // client reads as a count.
    std::string many = "{";
    // Builds 300 different materials of 1000000 units each, 300000000 units in all. At 7 coins a
    // unit that is 2100000000, still under the cap of 2147483647, so the last case relies on these
    // ids costing at least 8.
    for (int i = 0; i < 300; ++i) {
        many += (i == 0 ? "\"m" : ", \"m") + std::to_string(i) + "\": 1000000";
    }
    many += "}";
    struct Case {
        const char* name;
        std::string backpack;
        long long bonus;
    };
    // 5000000000 fits a 64-bit integer and is cut to 1000000 units, at 10 coins each 10000000.
    // 1e30 is parsed as a floating-point number and pays 0, not the million's worth.
    const std::vector<Case> cases = {
        {"2 stones at 5, 3 planks at 10", R"({"adv_stone": 2, "adv_plank": 3})", 40},
        {"none and below none pay nothing", R"({"adv_plank": 0, "adv_gold": -5})", 0},
        {"a million units", R"({"adv_plank": 1000000})", 10000000},
        {"beyond a million counts a million", R"({"adv_plank": 5000000000})", 10000000},
        {"far beyond a 64-bit count", R"({"adv_plank": 1e30})", 0},
        {"the sum caps", many, 2147483647},
    };
    const Json timed = Island("AdventuresEvents", "limited_1");
    ASSERT_TRUE(timed.is_object());
    server_->SetTime(timed["ts_end"].get<long long>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timed island open once more, its window over.
        server_->SetPlayerAdventureCompleted(kPlayer, "limited_1", 0);
        server_->SetPlayerAdventureProgress(kPlayer, "limited_1", R"({"id": "limited_1", "backpack": )" + c.backpack + "}");
        // Read anew in each round, because the bonuses of the earlier cases stay in the balance.
        const long long coins = Held("coins");
        const Json answer = Close("AdventuresEvents", "limited_1");
        ASSERT_TRUE(Accepted(answer)) << answer.dump().substr(0, 300);
        EXPECT_EQ(answer["bonus"], c.bonus);
        EXPECT_EQ(Held("coins"), coins + c.bonus);
    }
}

}  // namespace

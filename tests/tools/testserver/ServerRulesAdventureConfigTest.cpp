// The stand-in's island configurations against the default world: each
// island served by its own controller with the world's map and empty story
// lists, an unknown island, another controller's island and one above the
// player's level refused.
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

// Requests island configurations by controller and id and checks both the verdict and, for
// accepted requests, the shape of the data handed back. Config() builds the request for the two
// tests: one varies the pairing of controller and island, the other keeps the pairing and changes
// the player's level through server_ between two requests.
class ServerRulesAdventureConfig : public testsupport::StandInRules {
protected:
    ServerRulesAdventureConfig() : StandInRules(kFarmNow) {}

    Json Config(const std::string& controller, const std::string& id) {
        return Api("url_path=" + controller + "/adventure&adventure_id=" + id);
    }
};

TEST_F(ServerRulesAdventureConfig, EachIslandIsServedByItsControllerOnly) {
    struct Case {
        const char* controller;
        const char* id;
        bool accepted;
    };
    // Both islands appear with their own controller and with the other's, so a lookup by id alone
    // would fail here. The empty id has to be refused like an unknown one.
    const std::vector<Case> cases = {
        {"Adventures", "campaign_1", true},         {"AdventuresEvents", "limited_1", true},
        {"Adventures", "limited_1", false},         {"AdventuresEvents", "campaign_1", false},
        {"Adventures", "campaign_99", false},       {"Adventures", "", false},
        {"AdventuresCompetitions", "campaign_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " " + c.id);
        const Json answer = Config(c.controller, c.id);
        EXPECT_EQ(Accepted(answer), c.accepted);
        if (c.accepted) {
            const Json& data = answer["data"];
            EXPECT_EQ(data["id"], c.id);
            EXPECT_TRUE(data["map"]["ground"].is_array());
            EXPECT_TRUE(data["map"]["player_position"].is_array());
            EXPECT_TRUE(data["map"].contains("player_rotation"));
            // The default adventure's story: its quests, dialogues, actions and scenarios.
            for (const char* list : {"quests", "dialogues", "actions"}) {
                EXPECT_TRUE(data[list].is_array()) << list;
                EXPECT_FALSE(data[list].empty()) << list;
            }
            // Unlike the three lists above, the scenario may be empty; only its being an array is
            // checked.
            EXPECT_TRUE(data["scenario"].is_array());
            EXPECT_EQ(data["drop_pool"], Json::array());
            // The progress key has to be absent altogether, not merely null or empty, for a player
            // with no save of the island.
            EXPECT_FALSE(data.contains("progress")) << "nothing saved yet";
        }
    }
}

TEST_F(ServerRulesAdventureConfig, AnIslandAboveThePlayersLevelIsRefused) {
    // Levels 2 and 3 sit on either side of the island's requirement: one below is refused, and
    // reaching it exactly is enough.
    server_->SetPlayerLevel(kPlayer, 2);
    EXPECT_TRUE(Refused(Config("Adventures", "campaign_1")));
    server_->SetPlayerLevel(kPlayer, 3);
    EXPECT_TRUE(Accepted(Config("Adventures", "campaign_1")));
}

}  // namespace

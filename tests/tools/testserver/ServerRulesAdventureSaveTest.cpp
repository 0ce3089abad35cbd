// The stand-in's island saves against the default world, posted as the
// client forms them (Base64 values, then "hs" and "ht"): the wallet's bomb
// count within what is kept and never below zero, and a competition save's
// "resources_spent" added up in the player's record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/AdventureSaveForm.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace serverrulesadventuresave {

using Json = nlohmann::json;
using testsupport::kFarmNow;

class ServerRulesAdventureSave : public testsupport::StandInRules {
protected:
    ServerRulesAdventureSave() : StandInRules(kFarmNow) {}

    // A save of campaign_1 through the controller, the fields in the client's
    // order, checked with the key the stand-in is set to.
    Json Save(const std::string& controller, const std::string& bombs,
              const std::vector<std::pair<std::string, std::string>>& extra = {},
              const std::string& progress = R"({"id": "campaign_1", "backpack": {}})") {
        std::vector<std::pair<std::string, std::string>> fields = {
            {"progress", progress},
            {"energy", "30"},
            {"energy_ts", "0"},
            {"bomb", bombs},
        };
        fields.insert(fields.end(), extra.begin(), extra.end());
        const std::string body = testsupport::AdventureSaveBody(fields, kKey);
        auto result = client_->Post(("/201/over_http.php?uid=" + std::string(kPlayer) + "&url_path=" + controller +
                                     "&adventure_id=campaign_1&check_repeat=0")
                                        .c_str(),
                                    body, "application/x-www-form-urlencoded");
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }

    void SetUp() override {
        StandInRules::SetUp();
        server_->SetAdventureSaveKey(std::string(kKey));
    }

    static constexpr const char* kKey = "save-key";
};

TEST_F(ServerRulesAdventureSave, TheBombCountStaysWithinWhatIsKeptAndASpendAddsUp) {
    struct Case {
        const char* name;
        const char* controller;
        std::string bombs;
        std::vector<std::pair<std::string, std::string>> extra;
        bool accepted;
        const char* spentAfter;
    };
    // The world's wallet keeps 3 bombs.
    const std::vector<Case> cases = {
        {"below zero", "Adventures/save", "-1", {}, false, "{}"},
        {"far below zero", "Adventures/save", "-1000000", {}, false, "{}"},
        {"as kept", "Adventures/save", "3", {}, true, "{}"},
        {"a count with letters after it", "Adventures/save", "3abc", {}, false, "{}"},
        {"a count with a blank before it", "Adventures/save", " 3", {}, false, "{}"},
        {"a count with a blank after it", "Adventures/save", "3 ", {}, false, "{}"},
        {"a fraction", "Adventures/save", "2.9", {}, false, "{}"},
        {"a plus sign", "Adventures/save", "+3", {}, false, "{}"},
        {"an empty count", "Adventures/save", "", {}, false, "{}"},
        {"beyond any count", "Adventures/save", "99999999999999999999", {}, false, "{}"},
        {"a lone minus", "Adventures/save", "-", {}, false, "{}"},
        {"a blast on a competition island", "AdventuresCompetitions/save", "2",
         {{"eid", "1"}, {"resources_spent", R"({"energy_by_bomb": 45, "bomb": 1})"}}, true,
         R"({"bomb": 1, "energy_by_bomb": 45})"},
        {"a negative spend", "AdventuresCompetitions/save", "2",
         {{"eid", "1"}, {"resources_spent", R"({"bomb": -1})"}}, false, R"({"bomb": 1, "energy_by_bomb": 45})"},
        {"a spend that is not an object", "AdventuresCompetitions/save", "2",
         {{"eid", "1"}, {"resources_spent", "[1]"}}, false, R"({"bomb": 1, "energy_by_bomb": 45})"},
        {"a second blast adds up", "AdventuresCompetitions/save", "1",
         {{"eid", "1"}, {"resources_spent", R"({"energy_by_bomb": 50, "bomb": 1})"}}, true,
         R"({"bomb": 2, "energy_by_bomb": 95})"},
        {"none left", "Adventures/save", "0", {}, true, R"({"bomb": 2, "energy_by_bomb": 95})"},
        {"below zero once none is kept", "Adventures/save", "-1", {}, false, R"({"bomb": 2, "energy_by_bomb": 95})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = Save(c.controller, c.bombs, c.extra);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump().substr(0, 300);
        EXPECT_EQ(Json::parse(server_->PlayerAdventureSpent(kPlayer)), Json::parse(c.spentAfter));
    }
}

TEST_F(ServerRulesAdventureSave, TheBackpackHoldsCountsFromNoneToAMillion) {
    // What the close pays for later: a count the island cannot hold is refused
    // whole. Nothing this save reports passed gives planks: a gain of them is
    // not kept (the bound by what the island gave has its own test).
    struct Case {
        const char* name;
        const char* backpack;
        bool accepted;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"empty", "{}", true, "{}"},
        {"a million", R"({"adv_plank": 1000000, "adv_gold": 0})", true, R"({"adv_gold": 0})"},
        {"above a million", R"({"adv_plank": 1000001})", false, R"({"adv_gold": 0})"},
        {"below none", R"({"adv_plank": 3, "adv_gold": -1})", false, R"({"adv_gold": 0})"},
        {"not a count", R"({"adv_plank": 2.5})", false, R"({"adv_gold": 0})"},
        {"a usual one", R"({"adv_plank": 3, "adv_gold": 2})", true, R"({"adv_gold": 0})"},
        {"none again", R"({})", true, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer =
            Save("Adventures/save", "3", {}, std::string(R"({"id": "campaign_1", "backpack": )") + c.backpack + "}");
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump().substr(0, 300);
        EXPECT_EQ(Json::parse(server_->PlayerAdventureProgress(kPlayer, "campaign_1"))["backpack"],
                  Json::parse(c.kept));
    }
}

TEST_F(ServerRulesAdventureSave, AWorkshopWaitingInAHiddenAreaIsABuildingItsQueueIsHeldTo) {
    // The map lists the entries of hidden areas among its "objects"; an
    // area is only sub-tiles. So the east end's workshop, placed only when
    // its fog clears, has its queue kept, and held to its own two slots.
    struct Case {
        const char* name;
        const char* production;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"two runs in the east workshop",
         R"({"workshop_east_1": [{"id_recipe": "adv_rope", "timestamp": 5000},
                                 {"id_recipe": "adv_rope", "timestamp": 5060}]})",
         true},
        {"three runs in its two slots",
         R"({"workshop_east_1": [{"id_recipe": "adv_rope", "timestamp": 5000},
                                 {"id_recipe": "adv_rope", "timestamp": 5060},
                                 {"id_recipe": "adv_rope", "timestamp": 5120}]})",
         false},
        {"a recipe it does not offer", R"({"workshop_east_1": [{"id_recipe": "adv_snack", "timestamp": 5000}]})",
         false},
        {"an id that names no object", R"({"workshop_east_9": [{"id_recipe": "adv_rope", "timestamp": 5000}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string progress =
            std::string(R"({"id": "campaign_1", "backpack": {}, "production_limits": {"adv_rope": 3}, "production": )") +
            c.production + "}";
        const Json answer = Save("Adventures/save", "3", {}, progress);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump().substr(0, 300);
        if (c.accepted) {
            EXPECT_EQ(Json::parse(server_->PlayerAdventureProgress(kPlayer, "campaign_1"))["production"],
                      Json::parse(c.production));
        }
    }
}

}  // namespace serverrulesadventuresave

// The stand-in server's own rules for opening land zones against the default
// world: a zone quest's tasks are paid with the player's level and items, or
// what is missing is bought at the tasks' ruby prices; either way the zone
// is open in every farm answer after it, and only once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;


class LandZoneRules : public testsupport::StandInRules {
protected:
    LandZoneRules() : StandInRules(1800000000) {}

    Json Territories(const std::string& query) { return Api(query)["Territories"]; }
};

// The world's player is at level 3 with 20 rubies; zones 6 and 10 are open.
// Quest 9005 opens zone 5 for level 2 (15 rubies) and 3 wheat (6 rubies),
// 9007 zone 7 for level 4 and 3 wheat, 9008 zone 8 also for 2 pinecones,
// which no rubies buy.
TEST_F(LandZoneRules, AZoneOpensOnceForItsTasksWithTheItemsOrBoughtForRubies) {
    struct Case {
        const char* what;
        const char* command;
        const char* quest;
        long long wheatBefore;
        long long rubiesBefore;
        bool accepted;
        long long wheatAfter;
        long long rubiesAfter;
    };
    const std::vector<Case> cases = {
        {"no such quest", "Tasks/have_charge_batch", "9999", 5, 20, false, 5, 20},
        {"no quest named", "Tasks/have_charge_batch", "", 5, 20, false, 5, 20},
        {"an open zone", "Tasks/have_charge_batch", "9006", 5, 20, false, 5, 20},
        {"too little wheat", "Tasks/have_charge_batch", "9005", 2, 20, false, 2, 20},
        {"below the level", "Tasks/have_charge_batch", "9007", 5, 20, false, 5, 20},
        {"the tasks met", "Tasks/have_charge_batch", "9005", 5, 20, true, 2, 20},
        {"opened already", "Tasks/have_charge_batch", "9005", 5, 20, false, 5, 20},
        {"a pinecone no rubies buy", "Tasks/buy_all", "9008", 5, 20, false, 5, 20},
        {"nothing to buy", "Tasks/buy_all", "9009", 5, 20, false, 5, 20},
        // The level (15) and the wheat (6): the wheat held stays the player's.
        {"too few rubies for what is missing", "Tasks/buy_all", "9007", 2, 20, false, 2, 20},
        {"what is missing bought", "Tasks/buy_all", "9007", 2, 21, true, 2, 0},
        // The level (15) bought, the wheat handed over.
        {"the level bought, the items paid", "Tasks/buy_all", "9011", 4, 15, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->SetPlayerItem(kPlayer, "material_wheat", c.wheatBefore);
        server_->SetPlayerItem(kPlayer, "ruby", c.rubiesBefore);
        std::string query = std::string("url_path=") + c.command;
        if (*c.quest != '\0') {
            query += std::string("&quest_id=") + c.quest;
        }
        const Json answer = Api(query);
        EXPECT_EQ(Accepted(answer), c.accepted);
        EXPECT_EQ(Refused(answer), !c.accepted);
        EXPECT_EQ(Held("material_wheat"), c.wheatAfter);
        EXPECT_EQ(Held("ruby"), c.rubiesAfter);
    }
    // The farm load and the re-synchronisation both open them.
    const Json open = Json::parse("[5, 6, 7, 10, 11]");
    EXPECT_EQ(Territories(""), open);
    EXPECT_EQ(Territories("url_path=Sync/start"), open);
    EXPECT_EQ(Api("", "100002")["Territories"], Json::parse("[6, 10]")) << "another player's farm is his own";
}

}  // namespace

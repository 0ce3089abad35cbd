// The stand-in's chop of a withered tree: with the axe it takes, and the
// chopping lesson's one chop, which the client makes with an axe it gave
// locally, taken without one while the player has not seen the lesson.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;
// A second withered apple beside the world's own (m1041).
constexpr const char* kSecondWithered = R"({"sname":"tree_apple","x":24,"y":20,"sub":3,"ts":0,"plvl":3,"help":0})";

class ServerRulesTreeChop : public testsupport::StandInRules {
protected:
    ServerRulesTreeChop() : StandInRules(kFarmNow) {}
};

TEST_F(ServerRulesTreeChop, TheLessonsChopIsTakenWithoutAnAxeOnceAndOnlyBeforeItsMark) {
    server_->SetPlayerMapItem(kPlayer, "m1099", kSecondWithered);
    struct Case {
        const char* what;
        std::string settings;  // the record as the client last saved it; empty keeps the last
        std::string query;
        bool accepted;
        long long axesAfter;
    };
    const std::vector<Case> cases = {
        {"the world's record has seen the lesson", "", "url_path=Tree/remove/m1041&tutorial=1", false, 1},
        {"the lesson not seen: its chop without an axe",
         R"({"farm_name":"Willow Creek","tree_withered_chop_tutorial":false})", "url_path=Tree/remove/m1041&tutorial=1",
         true, 1},
        {"a second lesson chop", "", "url_path=Tree/remove/m1099&tutorial=1", false, 1},
        {"an ordinary chop takes the axe", "", "url_path=Tree/remove/m1099", true, 0},
    };
    ASSERT_EQ(Held("recipe_axe"), 1);
    const long long wood = Held("material_wood");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.settings.empty()) {
            server_->SetPlayerSettings(kPlayer, c.settings);
        }
        const Json answer = Api(c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Held("recipe_axe"), c.axesAfter);
    }
    EXPECT_EQ(Held("material_wood"), wood + 4) << "two apples' wood";
}

TEST_F(ServerRulesTreeChop, AMarkSavedBeforeTheChopEndsTheLessonsChop) {
    server_->SetPlayerSettings(kPlayer, R"({"tree_withered_chop_tutorial":true})");
    EXPECT_TRUE(Refused(Api("url_path=Tree/remove/m1041&tutorial=1")));
    EXPECT_EQ(Held("recipe_axe"), 1) << "nothing taken";
}

}  // namespace

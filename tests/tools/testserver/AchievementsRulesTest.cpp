// The stand-in server's achievements against the default world: the list
// with each player's totals and tiers paid, totals counted from what the
// player does (an order delivered counts for "achievement_orders", whose
// first tier asks for 2), the notice of the command that reaches a tier, and
// a tier paid once, only when its total is reached.
//
// The world's achievements start at: chicken 5 of 5 (ready), wheat 2 of 3,
// orders 0 of 2; "achievement_orders" pays 8 experience and a trophy first.
// The board's slot_1 wants 5 wheat (12 held), slot_2 2 corn and an egg.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;
constexpr const char* kOther = "100002";

class AchievementsRules : public testsupport::StandInRules {
protected:
    AchievementsRules() : StandInRules(kFarmNow) {}

    // The player's entry of the list: {"total", "lvl"}.
    struct Entry {
        long long total = -1;
        long long lvl = -1;
    };
    Entry Of(const std::string& id, const std::string& uid = kPlayer) {
        const Json answer = Api("url_path=Achievement/get", uid);
        Entry entry;
        for (const Json& a : answer["list"]) {
            if (a["_id"]["$id"] == id) entry.total = a.value("total", 0LL);
        }
        entry.lvl = answer["profile"]["MasteryComplete"].value(id, 0LL);
        return entry;
    }
    Json Collect(const std::string& id, const std::string& uid = kPlayer) {
        return Api("url_path=Achievement/get_bonus&mastery_id=" + id, uid);
    }
};

TEST_F(AchievementsRules, TheListShowsEveryCategoryWithTiersAndTotals) {
    const Json answer = Api("url_path=Achievement/get");
    ASSERT_TRUE(Accepted(answer));
    std::vector<std::string> categories;
    for (const Json& a : answer["list"]) {
        categories.push_back(a.value("category", ""));
        EXPECT_EQ(a["bonus"].size(), a["require"].size()) << a.dump();
    }
    for (const char* category : {"crops_fruits", "animalgoods", "recipes", "fishing", "islandgoods", "activity"}) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), category), categories.end()) << category;
    }
    EXPECT_TRUE(answer["profile"]["MasteryComplete"].is_object());
}

TEST_F(AchievementsRules, DeedsCountAndTheCommandThatReachesATierTellsIt) {
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=1")));
    EXPECT_EQ(Of("achievement_orders").total, 1);
    EXPECT_EQ(Of("achievement_orders", kOther).total, 0) << "each player counts alone";
    EXPECT_FALSE(Accepted(Collect("achievement_orders"))) << "1 of 2";

    server_->SetPlayerItem(kPlayer, "material_corn", 2);
    server_->SetPlayerItem(kPlayer, "material_egg", 1);
    const Json second = Api("url_path=Orderdesk/complete&slot_id=2");
    ASSERT_TRUE(Accepted(second));
    EXPECT_EQ(second["Achievement_bonus"], Json::parse(R"([{"sname": "achievement_orders"}])"));
    EXPECT_EQ(Of("achievement_orders").total, 2);
}

TEST_F(AchievementsRules, ATierIsPaidOnceItsTotalIsReached) {
    struct Case {
        const char* what;
        const char* id;
        bool accepted;
    };
    const long long exp = Held("exp");
    const std::vector<Case> cases = {
        {"the chicken's first tier is reached", "achievement_chicken", true},
        {"paid once: the next tier asks for 20", "achievement_chicken", false},
        {"wheat is one short", "achievement_wheat", false},
        {"no such achievement", "achievement_unknown", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accepted(Collect(c.id)), c.accepted);
    }
    EXPECT_EQ(Of("achievement_chicken").lvl, 1);
    EXPECT_EQ(Of("achievement_chicken").total, 5) << "the total is never reset";
    EXPECT_EQ(Held("exp"), exp + 6);
    EXPECT_EQ(Api("url_path=Achievement/get")["profile"]["rank_points"], 1);
    EXPECT_TRUE(Accepted(Collect("achievement_chicken", kOther))) << "another player's tier is his own";
}

}  // namespace

// Milestones by participant count with their reward slots, the leagues
// they need, and the ranking rewards by league and place.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/ClientReset.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace {

using coop_event_test::Json;
using Milestone = CoopEventBehaviour::EventMilestone;
using Reward = CoopEventBehaviour::EventReward;
using League = CoopHouseBehaviour::CoopLeague;

// "name xcount", or "-" for an empty slot.
std::vector<std::string> Slots(const Milestone& milestone) {
    // The result has one string per slot, filled or not, so comparing two vectors checks the
    // number of slots and their places as well as the rewards.
    std::vector<std::string> slots;
    for (const auto& item : milestone.rewardList) {
        slots.push_back(item ? item->name_id + " x" + std::to_string(item->itemCount()) : "-");
    }
    return slots;
}

// The league table is static state shared by the whole test program, so it is reset on both sides
// of a test. The league numbers expected below rest on the four leagues filled in here.
class CoopEventMilestones : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // Four leagues, the top league first.
        League::Initialize(Json(R"([{"index": 1}, {"index": 2}, {"index": 3}, {"index": 4}])"));
    }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(CoopEventMilestones, ListsByParticipantCountShareTheSlots) {
    // The key is the participant count and the position in the list is the milestone. Position 0
    // takes its slots from "m1", position 1 from "m2", whatever the key: lists[5][1] holds 240
    // points with m2's "-" and "ruby x3".
    Milestone::Dictionary lists;
    Milestone::ParserArrayMain(
        Json(R"({"m1": [{"sname": "coins", "count": 200}, {"sname": "material_wheat", "count": 10}, {"sname": "-"}],
                 "m2": [{"sname": "-"}, {"sname": "ruby", "count": 3}],
                 "m3": [{"count": 1}, {"sname": 7}, {"sname": ""}]})"),
        Json(R"({"milestones": {"4": [100, 200, 400], "5": [120, 240], "x": [1]}})"), lists);
    // The size is checked before the lookups by key, because operator[] on a standard map would
    // itself add a key that is not there.
    ASSERT_EQ(lists.size(), 3u) << "a count that is not a number files under 0";
    ASSERT_EQ(lists[4].size(), 3u);
    ASSERT_EQ(lists[5].size(), 2u);
    // The key "x" holds one number, so the list under 0 has one milestone of 1 point.
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[4][2]->needPoints, 400);
    EXPECT_EQ(lists[5][1]->needPoints, 240);
    EXPECT_EQ(lists[0][0]->needPoints, 1);
    EXPECT_EQ(Slots(*lists[4][0]), (std::vector<std::string>{"coins x200", "material_wheat x10", "-"}));
    EXPECT_EQ(Slots(*lists[5][1]), (std::vector<std::string>{"-", "ruby x3"}));
    // The three elements of "m3" have no name, a number for a name and an empty name. None of them
    // makes a reward, yet each still takes up a slot.
    EXPECT_EQ(Slots(*lists[4][2]), (std::vector<std::string>{"-", "-", "-"}));
    // This is 1 although two of m1's three slots hold a reward, so it is not a count of the filled
    // slots.
    EXPECT_EQ(lists[4][0]->availableRewardCount, 1);

    // A shuffle changes slots only; a slot turned "-" stays in its place.
    Milestone::ParserArrayShuffle(Json(R"({"m1": [{"sname": "-"}, {"sname": "ruby", "count": 1}]})"), lists);
    // Before the shuffle these slots read "coins x200", "material_wheat x10", "-". The new "m1"
    // has two elements: the first empties slot 0, the second puts one ruby in slot 1, and slot 2
    // keeps what it had. The same deal must reach the lists of four and of five participants.
    EXPECT_EQ(Slots(*lists[4][0]), (std::vector<std::string>{"-", "ruby x1", "-"}));
    EXPECT_EQ(Slots(*lists[5][0]), (std::vector<std::string>{"-", "ruby x1", "-"}));
    EXPECT_EQ(lists[4][0]->needPoints, 100);
}

TEST_F(CoopEventMilestones, AShortNeedPointsArrayLeavesZero) {
    Milestone::Dictionary lists;
    // The length of the points array sets how many milestones there are. The null still makes one,
    // which needs 0 points.
    Milestone::ParserArrayMain(Json(R"({"m1": [], "m2": []})"), Json(R"({"milestones": {"4": [50, null]}})"), lists);
    ASSERT_EQ(lists[4].size(), 2u);
    EXPECT_EQ(lists[4][0]->needPoints, 50);
    EXPECT_EQ(lists[4][1]->needPoints, 0);
}

// 5, 2, 2, 1 with four leagues: positions 0-4 need the lowest league, 5-6
// the third, 7-8 the second, 9 the top.
TEST_F(CoopEventMilestones, LeagueRequirementsFromTheCoopConfiguration) {
    // Five, two, two and one give ten positions. The fifth number, 7, has no league left to stand
    // for and adds nothing.
    Milestone::Initialize(Json("[5, 2, 2, 1, 7]"));
    std::vector<int> indexes;
    for (const auto& league : Milestone::leagueLevelRequireList) {
        indexes.push_back(league->index);
    }
    EXPECT_EQ(indexes, (std::vector<int>{4, 4, 4, 4, 4, 3, 3, 2, 2, 1}));
    Milestone::Dictionary lists;
    // An empty rewards node still yields the milestones. Eleven points against ten required
    // leagues leave position 10 without one, while position 6 falls in the third league's pair.
    Milestone::ParserArrayMain(engine::JSONNode(), Json(R"({"milestones": {"4": [1,2,3,4,5,6,7,8,9,10,11]}})"),
                               lists);
    EXPECT_EQ(lists[4][6]->leagueLevelRequire->index, 3);
    EXPECT_EQ(lists[4][9]->leagueLevelRequire->index, 1);
    EXPECT_FALSE(lists[4][10]->leagueLevelRequire) << "beyond the list: no requirement";
}

TEST_F(CoopEventMilestones, RankingRewardsByLeagueAndPlace) {
    // "name xcount" per place, places joined with "|".
    const auto places = [](const Reward::Dictionary& rewards, int league) -> std::optional<std::string> {
        // A league with no entry gives nullopt, which the cases keep apart from "", an entry that
        // holds no places. Using find also leaves the dictionary as it was parsed.
        const auto found = rewards.find(league);
        if (found == rewards.end()) {
            return std::nullopt;
        }
        std::string text;
        for (const auto& place : found->second->eventRewardList) {
            // The bar goes in front of a place, so a place without rewards still shows: [{}] gives
            // "|", while [] gives "".
            text += "|";
            for (const auto& item : place) {
                text += item.name_id + " x" + std::to_string(item.itemCount()) + ";";
            }
        }
        return text;
    };
    struct Case {
        const char* name;
        const char* rewards;
        std::vector<std::optional<std::string>> byLeague;  // leagues 1 to 4
    };
    // In the first case elements 0, 1 and 2 go to leagues 1, 2 and 3, and league 4 gets no entry.
    // The "-" in name_2 is skipped, so the ruby follows the coins directly.
    const std::vector<Case> cases = {
        {"three leagues",
         R"([[{"name_1": "coins", "count_1": 500, "name_2": "-", "name_3": "ruby", "count_3": 2}], [], [{}]])",
         {"|coins x500;ruby x2;", "", "|", std::nullopt}},
        {"a null element applies the next to the same league", R"([null, [{"name_1": "ruby", "count_1": 1}]])",
         {"|ruby x1;", std::nullopt, std::nullopt, std::nullopt}},
        {"not an array empties every league", R"({"a": 1})", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The dictionary is new for every case, so an entry left by one case cannot pass for a
        // result of the next.
        Reward::Dictionary rewards;
        Reward::InitParams(Json(c.rewards), rewards);
        for (int league = 1; league <= 4; ++league) {
            EXPECT_EQ(places(rewards, league), c.byLeague[static_cast<std::size_t>(league - 1)])
                << c.name << ", league " << league;
        }
    }
}

}  // namespace

// The prize wheel's and the chests' arrangements of a milestone's pool,
// replayed from seeds: the server's chosen prize always lies where the
// wheel or the picked chest lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionMilestoneData.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"

namespace {

using competitions_test::PointsModel;

// A pool: `rubies` ruby prizes then `others` prizes named prize_<i>, each a
// count of its own so that equal names stay told apart.
engine::JSONNode Pool(int rubies, int others) {
    engine::JSONNode pool = engine::JSONNode::Array();
    for (int i = 0; i < rubies; ++i) {
        engine::JSONNode item = engine::JSONNode::Object();
        item["name"] = "ruby";
        item["count"] = 1 + i;
        pool.Add(item);
    }
    for (int i = 0; i < others; ++i) {
        engine::JSONNode item = engine::JSONNode::Object();
        item["name"] = "prize_" + std::to_string(i);
        item["count"] = 100 + i;
        pool.Add(item);
    }
    return pool;
}

// "list" and "winners" for the first milestone: every pool index listed.
void GiveServerChoice(CompetitionMilestoneData& milestone, int poolSize, int winner) {
    engine::JSONNode indexes = engine::JSONNode::Array();
    for (int i = 0; i < poolSize; ++i) {
        indexes.Add(engine::JSONNode(i));
    }
    engine::JSONNode list = engine::JSONNode::Array();
    list.Add(indexes);
    engine::JSONNode winners = engine::JSONNode::Array();
    winners.Add(engine::JSONNode(winner));
    milestone.SetRewards(list, winners);
}

int CountNamed(const std::vector<MainManager::Item>& items, const std::string& name) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const auto& i) { return i.name_id == name; }));
}

std::ptrdiff_t PlaceOf(const std::vector<MainManager::Item>& items, const MainManager::Item& item) {
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : it - items.begin();
}

class CompetitionArrangement : public ::testing::Test {
protected:
    ~CompetitionArrangement() override { CompetitionMilestoneData::SeedRandom(5489u); }
};

TEST_F(CompetitionArrangement, TheWheelKeepsItsRubiesAndTheWinnerInSight) {
    struct Case {
        const char* name;
        int rubies;
        int others;
        int winner;  // pool index
        std::size_t places;
        int rubiesShown;
    };
    const Case cases[] = {
        {"one ruby among five", 1, 4, 2, 14, 10},
        {"twenty prizes without rubies", 0, 20, 17, 20, 0},
        {"two rubies and twelve others", 2, 12, 9, 14, 2},
        {"no ruby and few prizes", 0, 3, 1, 14, 0},
        {"seven rubies and three others", 7, 3, 8, 14, 11},
        // More rubies than the wheel's places: no range is left for the
        // winner's place, and it still lies among the first fourteen.
        {"twenty rubies and three others", 20, 3, 21, 23, 20},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            CompetitionMilestoneData::SeedRandom(seed);
            CompetitionMilestoneData milestone(engine::JSONNode(10), Pool(c.rubies, c.others), "1");
            GiveServerChoice(milestone, c.rubies + c.others, c.winner);
            ASSERT_TRUE(milestone.isRewardsShuffled);
            const auto& wheel = milestone.rewardList;
            ASSERT_EQ(wheel.size(), c.places);
            EXPECT_EQ(CountNamed(wheel, "ruby"), c.rubiesShown);
            if (c.rubies >= 1) {
                EXPECT_EQ(wheel[0].name_id, "ruby");
            }
            if (c.rubies >= 2) {
                EXPECT_EQ(wheel[7].name_id, "ruby");
            }
            ASSERT_TRUE(milestone.rewardItem.has_value());
            const std::ptrdiff_t place = PlaceOf(wheel, *milestone.rewardItem);
            ASSERT_GE(place, 0) << "the winner is on the wheel";
            EXPECT_LT(place, milestone.rewardMinCount) << "the winner lies within the first places";
        }
    }
}

TEST_F(CompetitionArrangement, TheSameSeedGivesTheSameWheel) {
    const auto wheel = [](std::uint32_t seed) {
        CompetitionMilestoneData::SeedRandom(seed);
        CompetitionMilestoneData milestone(engine::JSONNode(10), Pool(2, 12), "1");
        GiveServerChoice(milestone, 14, 5);
        return milestone.rewardList;
    };
    EXPECT_EQ(wheel(42), wheel(42));
    EXPECT_NE(wheel(42), wheel(43));
}

TEST_F(CompetitionArrangement, TheChestsPutTheWinnerFirstAndShowTheSameTenPrizes) {
    struct Case {
        const char* name;
        int others;
        int winner;
        std::size_t shown;
    };
    const Case cases[] = {
        {"fifteen besides the winner", 16, 4, 10},
        {"four besides the winner", 5, 0, 5},
        {"the winner alone", 1, 0, 1},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            CompetitionMilestoneData::SeedRandom(seed);
            CompetitionChestMilestoneData chest(engine::JSONNode(10), Pool(0, c.others), "1");
            GiveServerChoice(chest, c.others, c.winner);
            ASSERT_EQ(chest.shuffledRewardList.size(), c.shown);
            ASSERT_TRUE(chest.rewardItem.has_value());
            EXPECT_EQ(chest.shuffledRewardList.front(), *chest.rewardItem);
            auto row = chest.rewardList;
            auto picked = chest.shuffledRewardList;
            const auto byCount = [](const auto& a, const auto& b) { return a.amount() < b.amount(); };
            std::sort(row.begin(), row.end(), byCount);
            std::sort(picked.begin(), picked.end(), byCount);
            EXPECT_EQ(row, picked);
        }
    }
}

TEST_F(CompetitionArrangement, TheServersDataKeepsOnlyPrizesOfThePool) {
    CompetitionChestMilestoneData chest(engine::JSONNode(10), Pool(0, 4), "2");
    const engine::JSONNode list = engine::JSONNode::Parse("[[0], [3, -1, 9, 1, 3]]");
    chest.SetRewards(list, engine::JSONNode::Parse("[0, 7]"));
    EXPECT_EQ(chest.availableRewardIndexes, (std::vector<int>{3, 1, 3}));
    EXPECT_FALSE(chest.rewardItem.has_value()) << "a winner outside the pool is none";
    EXPECT_EQ(chest.shuffledRewardList.size(), 3u);

    CompetitionChestMilestoneData unnamed(engine::JSONNode(10), Pool(0, 4), "1");
    unnamed.SetRewards(engine::JSONNode::Parse("[[0, 1, 2]]"), engine::JSONNode::Parse("[]"));
    EXPECT_FALSE(unnamed.rewardItem.has_value()) << "a missing winner is not the pool's first prize";
}

// Winners are read like the list: text naming an index is that index, while
// a missing entry or text that is no number names no winner at all.
TEST_F(CompetitionArrangement, WinnersAreReadAsNumbersOrTheirText) {
    const struct {
        const char* winners;
        int expected;  // pool index, -1 for no winner
    } cases[] = {
        {R"([2])", 2},   {R"(["2"])", 2}, {R"([" 3 "])", 3}, {R"(["0"])", 0},
        {R"(["x"])", -1}, {R"([""])", -1}, {R"([null])", -1}, {R"(["9"])", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winners);
        CompetitionChestMilestoneData chest(engine::JSONNode(10), Pool(0, 4), "1");
        chest.SetRewards(engine::JSONNode::Parse("[[0, 1, 2, 3]]"), engine::JSONNode::Parse(c.winners));
        if (c.expected < 0) {
            EXPECT_FALSE(chest.rewardItem.has_value());
        } else {
            ASSERT_TRUE(chest.rewardItem.has_value());
            EXPECT_EQ(chest.rewardItem->name_id, "prize_" + std::to_string(c.expected));
            EXPECT_EQ(chest.rewardItemIndex, c.expected);
        }
    }
}

TEST_F(CompetitionArrangement, MilestonesReadTheirStepsCollectedCountAndPrizesOnce) {
    const engine::JSONNode config = engine::JSONNode::Parse(R"({
        "milestone_points": {"3": 250, "1": 100, "2": 150},
        "milestone_prizes": {"1": [{"name": "prize_a", "count": 1}], "2": [{"name": "prize_b", "count": 2},
                             {"name": "prize_c", "count": 3}], "3": [{"name": "prize_d", "count": 4}]}})");
    const engine::JSONNode section = engine::JSONNode::Parse(R"({"eid": "e1", "milestone": {"collected": 2,
        "data": {"list": [[0], [0, 1], [0]], "winners": [0, 1, 0]}}})");
    const engine::JSONNode later = engine::JSONNode::Parse(R"({"eid": "e1", "milestone": {"collected": 0,
        "data": {"list": [[0], [1], [0]], "winners": [0, 0, 0]}}})");
    struct Case {
        const char* name;
        int points;
        std::vector<bool> collected;
    };
    const Case cases[] = {
        {"points above 0", 120, {true, true, false}},
        {"no points", 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointsModel model;
        model.points = c.points;
        model.InitMilestones(config, section);
        const auto& list = model.milestoneRewardList;
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0]->id, "1");
        EXPECT_EQ(list[1]->id, "2");
        EXPECT_EQ(list[1]->totalMinPoints, 100);
        EXPECT_EQ(list[1]->totalMaxPoints, 250);
        EXPECT_EQ(list[2]->totalMaxPoints, 500);
        std::vector<bool> collected;
        for (const auto& m : list) {
            collected.push_back(m->isMilestoneRewardCollected);
        }
        EXPECT_EQ(collected, c.collected);
        const auto second = list[1];
        ASSERT_TRUE(second->rewardItem.has_value());
        const auto before = second->rewardList;
        EXPECT_EQ(second->rewardItem->name_id, "prize_c");
        for (const auto& m : list) {
            m->UpdateDataFromProfile(later, model);
        }
        EXPECT_EQ(second->rewardList, before) << "the prize data is applied once";
        EXPECT_EQ(second->rewardItem->name_id, "prize_c");
        EXPECT_EQ(list[0]->isMilestoneRewardCollected, c.collected[0]) << "a collected milestone stays collected";
    }
}

}  // namespace

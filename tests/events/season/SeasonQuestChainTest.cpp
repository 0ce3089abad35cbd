// The season quest chain read from quest list answers: its order, the
// current quest as quests are collected, and the count of quests ready to
// collect, on the client's class-wide state alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "tests/events/season/SeasonQuestOnTheStandIn.h"

namespace {

using season_quest_test::CurrentId;

constexpr const char* kHero = "snowman";

// A season quest record: its parent and whether its one task is done.
std::string Quest(int id, int parent, bool done, const char* hero = kHero) {
    return R"({"id": )" + std::to_string(id) + R"(, "parent_id": )" + std::to_string(parent) + R"(, "hero": ")" +
           hero + R"(", "name": "Q", "tasks": [{"id": "1", "attached_to": "agro_wheat", "attach_event": "addToSklad", )" +
           R"("count": 4, "progress": )" + (done ? "4" : "1") + "}]}";
}

std::string Answer(const std::vector<std::string>& list, const std::vector<std::string>& waiting = {}) {
    const auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
        return out;
    };
    return R"({"list": [)" + join(list) + R"(], "reward_not_collected": [)" + join(waiting) + "]}";
}

class SeasonQuestChain : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        SeasonEventManager::eventType3Data = SeasonEventManager::EventType3Data{};
        SeasonEventManager::eventType3Data->questCharacterName = kHero;
    }
    void TearDown() override { ClientReset::ResetAll(); }

    static void Read(const std::string& answer, const std::vector<int>& rewarded = {}) {
        SeasonEventQuestManager::AddQuests(engine::JSONNode::Parse(answer), rewarded);
    }
};

struct OrderRow {
    const char* name;
    std::string answer;
    std::vector<int> rewarded;
    std::vector<int> chain;
    int current;
    friend void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }
};

class SeasonQuestOrder : public SeasonQuestChain, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(SeasonQuestOrder, TheChainHoldsTheOpenQuestsInReverseOfReadingAndTheCurrentIsTheFirstReachable) {
    const OrderRow& row = GetParam();
    for (const int id : row.rewarded) QuestsManager::AddQuestIdToRewardedList(id);
    Read(row.answer, row.rewarded);
    EXPECT_EQ(SeasonEventQuestManager::questsList(), row.chain);
    EXPECT_EQ(CurrentId(), row.current);
}

INSTANTIATE_TEST_SUITE_P(
    Season, SeasonQuestOrder,
    ::testing::Values(
        // Three quests without parents read a, b, c: the last read comes first.
        OrderRow{"ThreeIndependent", Answer({Quest(1, 0, false), Quest(2, 0, false), Quest(3, 0, false)}), {},
                 {3, 2, 1}, 3},
        // A chain whose first quest was collected: the second is current.
        OrderRow{"ChainWithTheFirstRewarded",
                 Answer({Quest(11, 0, true), Quest(12, 11, false), Quest(13, 12, false)}), {11}, {13, 12}, 12},
        // The waiting quests of "reward_not_collected" are read after the list.
        OrderRow{"WaitingReadAfterTheList", Answer({Quest(22, 21, false)}, {Quest(21, 0, true)}), {}, {21, 22}, 21},
        // Every quest collected: an empty chain, no current quest.
        OrderRow{"AllRewarded", Answer({Quest(31, 0, true), Quest(32, 0, true)}), {31, 32}, {}, 0},
        // Another hero's quests are not the season's.
        OrderRow{"OtherHeroesLeftOut", Answer({Quest(41, 0, false, "ben"), Quest(42, 0, false)}), {}, {42}, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonQuestChain, WithoutTheThirdEventConfiguredNoQuestIsRead) {
    SeasonEventManager::eventType3Data.reset();
    Read(Answer({Quest(1, 0, false)}));
    EXPECT_TRUE(SeasonEventQuestManager::questsList().empty());
    EXPECT_EQ(SeasonEventQuestManager::GetCurrentQuest(), nullptr);
}

TEST_F(SeasonQuestChain, CollectingTheCurrentQuestMovesTheChainOnAndALaterListKeepsWhatItDidNotName) {
    Read(Answer({Quest(11, 0, true), Quest(12, 11, true), Quest(13, 12, false)}), {11});
    QuestsManager::AddQuestIdToRewardedList(11);
    ASSERT_EQ(CurrentId(), 12);
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 1);
    SeasonEventQuestManager::CompleteQuest(SeasonEventQuestManager::GetCurrentQuest());
    EXPECT_EQ(CurrentId(), 13);
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 0);
    EXPECT_EQ(SeasonEventQuestManager::questCompletedList(), std::vector<int>{12});
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(12));
    // The confirmation afterwards changes nothing more.
    SeasonEventQuestManager::OnGetQuestBonus(12);
    EXPECT_EQ(SeasonEventQuestManager::questCompletedList(), std::vector<int>{12});
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 0);
    // A list that names only a new quest keeps 13 open, ahead of it.
    Read(Answer({Quest(14, 0, false)}), {11, 12});
    EXPECT_EQ(SeasonEventQuestManager::questsList(), (std::vector<int>{13, 14}));
    // One that reports 13 collected moves it to the collected list.
    Read(Answer({Quest(14, 0, false)}), {11, 12, 13});
    EXPECT_EQ(SeasonEventQuestManager::questsList(), std::vector<int>{14});
    EXPECT_EQ(SeasonEventQuestManager::questCompletedList(), (std::vector<int>{12, 13}));
}

TEST_F(SeasonQuestChain, ARefusedCollectionPutsTheQuestBackAsCurrentAndReady) {
    Read(Answer({Quest(2, 1, false)}, {Quest(1, 0, true)}));
    ASSERT_EQ(CurrentId(), 1);
    SeasonEventQuestManager::CompleteQuest(SeasonEventQuestManager::GetCurrentQuest());
    ASSERT_NE(CurrentId(), 1);
    SeasonEventQuestManager::OnGetQuestBonusRefused(1);
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_FALSE(QuestsManager::IsQuestRewarded(1));
    EXPECT_TRUE(SeasonEventQuestManager::questCompletedList().empty());
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 1);
}

TEST_F(SeasonQuestChain, TheTutorialQuestIsMarkedOnlyWhenItIsCurrent) {
    SeasonEventManager::eventType3Data->tutorialQuestId = 2;
    Read(Answer({Quest(2, 1, false)}, {Quest(1, 0, true)}));
    SeasonEventQuestManager::InitQuests();
    EXPECT_FALSE(SeasonEventManager::eventType3Data->isTutorialQuestActive);
    SeasonEventQuestManager::CompleteQuest(SeasonEventQuestManager::GetCurrentQuest());
    SeasonEventQuestManager::InitQuests();
    EXPECT_TRUE(SeasonEventManager::eventType3Data->isTutorialQuestActive);
}

}  // namespace

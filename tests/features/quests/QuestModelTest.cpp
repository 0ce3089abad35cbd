// A quest as the quest list answer sends it: which holder's parser keeps it,
// its rewards in the order the windows show them, its completion, and the
// order of the quest list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/QuestEntity.h"

namespace {

// The quest code reads global state that outlives a test, so each test starts with fresh settings
// and no season event, and both are dropped afterwards to keep one test's values out of the next.
class QuestModel : public ::testing::Test {
protected:
    void SetUp() override {
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // The list order test builds a quest with this same id and expects it ahead of the other
        // open ones, so the two numbers must change together.
        MainManager::settings->ben_quest_id = 100;
        SeasonEventManager::eventType3Data.reset();
    }
    void TearDown() override {
        MainManager::settings.reset();
        SeasonEventManager::eventType3Data.reset();
    }
};

// Ids 1 to 5 sit in the open list, 6 and 7 wait for their reward. The territory quest turns up in
// none of the three parsers' results below, and the bare string checks that an entry that is no
// object is passed over.
const char* kAnswer = R"({
  "list": [
    {"id": 1, "hero": "ben", "tasks": [{"id": "1", "attach_event": "plant", "count": 2}]},
    {"id": 2, "hero": "olivia"},
    {"id": 3, "hero": "storybook", "storybook": 4},
    {"id": 4, "hero": "territory"},
    {"id": 5, "hero": "snowman"},
    "not a quest"
  ],
  "reward_not_collected": [
    {"id": 6, "hero": "olivia", "tasks": [{"id": "1", "attach_event": "collect", "count": 3, "progress": 1},
                                           {"id": "2", "attach_event": "plant", "count": 2}]},
    {"id": 7, "hero": "storybook", "tasks": [{"id": "1", "attach_event": "collect", "count": 3, "progress": 1}]}
  ]
})";

// Reducing the quests to their ids lets one comparison check both which were kept and in what
// order.
std::vector<int> InfoIds(const std::vector<QuestEntity::Info>& quests) {
    std::vector<int> ids;
    for (const auto& quest : quests) {
        ids.push_back(quest.id);
    }
    return ids;
}

TEST_F(QuestModel, EachParserKeepsItsHoldersQuestsListFirst) {
    const engine::JSONNode answer = engine::JSONNode::Parse(kAnswer);
    // Quest 6 comes last because the waiting quests follow the open ones; storybook, territory and
    // snowman quests are left out.
    EXPECT_EQ(InfoIds(QuestEntity::Info::ParseArray(answer)), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(InfoIds(QuestEntity::Info::ParseStorybookArray(answer)), (std::vector<int>{3, 7}));
    EXPECT_TRUE(QuestEntity::Info::ParseSeasonEventArray(answer).empty()) << "no season event of the third type";
    // SetUp emptied the holder, so it needs a value before a member can be written through it.
    SeasonEventManager::eventType3Data = SeasonEventManager::EventType3Data{};
    SeasonEventManager::eventType3Data->questCharacterName = "snowman";
    EXPECT_EQ(InfoIds(QuestEntity::Info::ParseSeasonEventArray(answer)), (std::vector<int>{5}));
    // An answer whose root is an array has neither list, and gives no quests instead of failing.
    EXPECT_TRUE(QuestEntity::Info::ParseArray(engine::JSONNode::Parse("[1]")).empty());

    // A waiting main quest starts complete with every task at its count; a
    // waiting storybook quest keeps the counted progress.
    const QuestEntity waiting(QuestEntity::Info::ParseArray(answer).back());
    EXPECT_TRUE(waiting.isCompleted);
    // Quest 6 was sent with 1 of 3 and nothing of 2, so both counts are filled in by the parser or
    // the entity.
    EXPECT_EQ(waiting.tasks[0].info().progress, 3);
    EXPECT_EQ(waiting.tasks[1].info().progress, 2);
    const QuestEntity story(QuestEntity::Info::ParseStorybookArray(answer).back());
    EXPECT_FALSE(story.isCompleted);
    EXPECT_EQ(story.tasks[0].info().progress, 1);
    EXPECT_EQ(QuestEntity::Info::ParseStorybookArray(answer).front().storybookIndex, 4);
}

TEST_F(QuestModel, RewardsReadCoinsThenExperienceThenTheRestAsSent) {
    // Coins and xp move to the front wherever they were sent. The second case also drops the entry
    // named "-", and the third sends the rewards as an object instead of an array.
    const struct {
        const char* reward;
        std::vector<std::string> order;
    } cases[] = {
        {R"([{"name": "xp", "count": 10}, {"name": "material_wheat", "count": 1}, {"name": "coins", "count": 50}])",
         {"coins", "xp", "material_wheat"}},
        {R"([{"name": "material_egg", "count": 1}, {"name": "-", "count": 3}, {"name": "ruby", "count": 2},
             {"name": "coins", "count": 5}])",
         {"coins", "material_egg", "ruby"}},
        {R"({"a": {"name": "ruby", "count": 1}, "b": {"name": "xp", "count": 4}})", {"xp", "ruby"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        const QuestEntity::Info quest(
            engine::JSONNode::Parse(std::string(R"({"id": 1, "hero": "ben", "reward": )") + c.reward + "}"), false,
            false);
        std::vector<std::string> names;
        for (const auto& item : quest.rewards) {
            names.push_back(item.name_id);
        }
        EXPECT_EQ(names, c.order);
    }
    const QuestEntity::Info quest(
        engine::JSONNode::Parse(R"({"id": 1, "reward": [{"name": "xp", "count": 10}, {"name": "coins", "count": 50}]})"),
        false, false);
    // The amounts travel with their names: xp was sent first with 10, yet index 0 holds the 50
    // coins.
    EXPECT_EQ(quest.rewards[0].amount(), 50);
    EXPECT_EQ(quest.rewards[1].amount(), 10);
}

TEST_F(QuestModel, CompletionNeverReopensAndUpdatesTakeOverTasksPresentInBoth) {
    QuestEntity quest(QuestEntity::Info(
        engine::JSONNode::Parse(R"({"id": 9, "hero": "ben", "tasks": [{"id": "a", "attach_event": "plant", "count": 2},
                                                                       {"id": "b", "attach_event": "collect", "count": 1}]})"),
        false, false));
    EXPECT_FALSE(quest.isCompleted);
    EXPECT_EQ(quest.FindTaskIndex("b"), 1);
    EXPECT_EQ(quest.FindTaskIndex("c"), -1);
    // The update names only task a. Task b must stay at index 1 with 0 of 1, which is why the
    // quest is still open at 2 of 2 for a.
    quest.UpdateInfo(QuestEntity::Info(
        engine::JSONNode::Parse(R"({"id": 9, "tasks": [{"id": "a", "attach_event": "plant", "count": 2, "progress": 2}]})"),
        false, false));
    EXPECT_EQ(quest.tasks[0].info().progress, 2);
    EXPECT_FALSE(quest.isCompleted);
    // Writing the progress directly does not touch the completion flag; UpdateCompletion has to
    // evaluate it.
    quest.tasks[1].info().progress = 1;
    quest.UpdateCompletion();
    EXPECT_TRUE(quest.isCompleted);
    quest.tasks[0].info().progress = 0;
    quest.UpdateCompletion();
    EXPECT_TRUE(quest.isCompleted) << "a completion is never taken back by the evaluation";
    quest.ResetProgress();
    EXPECT_FALSE(quest.isCompleted);
    EXPECT_EQ(quest.tasks[1].info().progress, 0);
    // Completing by hand also fills the counts: task a goes from 0 back to 2.
    quest.SetCompleted();
    EXPECT_TRUE(quest.isCompleted);
    EXPECT_EQ(quest.tasks[0].info().progress, 2);

    QuestEntity empty(QuestEntity::Info(engine::JSONNode::Parse(R"({"id": 3})"), false, false));
    empty.UpdateCompletion();
    EXPECT_FALSE(empty.isCompleted) << "a quest without tasks does not complete by itself";
}

TEST_F(QuestModel, ListOrderCompletedThenTheGreetingThenFirstArrived) {
    // Only the id goes through the parser; the two other sort keys are set directly on the entity.
    const auto make = [](int id, int uiIndex, bool completed) {
        QuestEntity quest(QuestEntity::Info(engine::JSONNode::Parse("{\"id\": " + std::to_string(id) + "}"), false, false));
        quest.uiIndex = uiIndex;
        quest.isCompleted = completed;
        return quest;
    };
    std::vector<QuestEntity> quests = {make(1, 0, false), make(2, 5, true), make(100, 3, false), make(3, -2, false),
                                       make(4, 0, false)};
    // Quests 1 and 4 compare equal, both open at index 0, so only a stable sort guarantees that 1
    // stays ahead of 4.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const QuestEntity& a, const QuestEntity& b) { return QuestEntity::Compare(a, b) < 0; });
    std::vector<int> ids;
    for (const auto& quest : quests) {
        ids.push_back(quest.info().id);
    }
    // Quest 2 leads as completed despite its index 5, 100 follows despite its 3, then the lowest
    // index decides: -2 before the two zeros.
    EXPECT_EQ(ids, (std::vector<int>{2, 100, 3, 1, 4}));
    EXPECT_EQ(QuestEntity::Compare(quests[3], quests[4]), 0) << "equal places compare equal";
}

}  // namespace

// The local quest engine: the quest list a quest list answer leaves in the
// copy, and the "Events" entries the events of one answer make, by rule.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/net/local/LocalQuests.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/TestEnv.h"

namespace {

// Reads the whole file into a string before parsing. A file that does not open gives Parse an
// empty string, not an error here, so a misspelt name shows only in the checks that follow. Each
// call parses anew, so a test may edit the tree it gets, as the one with "ahead" does.
engine::JSONNode SharedLocalFixture(const std::string& name) {
    std::ifstream in(testsupport::FixturesDir() / "local" / name);
    std::stringstream text;
    text << in.rdbuf();
    return engine::JSONNode::Parse(text.str());
}

class LocalQuestEngine : public ::testing::Test {
protected:
    // The order matters: the reset drops what an earlier test left in the static members, init
    // makes the player, and only then can the player take the quest list.
    void SetUp() override {
        ClientReset::ResetAll();
        LocalServer::init();
        LocalServer::player->dataUpdate(SharedLocalFixture("quest_list.json"));
    }
    // The engine's state is static and would outlive the fixture object, so it is dropped here for
    // the next test in the same process.
    void TearDown() override { ClientReset::ResetAll(); }

    // Looks a task up by both ids, because task ids repeat between quests: "1" exists in 101 as
    // well as in 102. The result -1 means no such task, which keeps it apart from a task that
    // stands at 0.
    static int Progress(const std::string& questId, const std::string& taskId) {
        for (const LocalQuest& quest : LocalQuests::questList) {
            for (const LocalQuestTaskItem& task : *quest.tasks) {
                if (quest.id == questId && task.id == taskId) {
                    return task.progress;
                }
            }
        }
        return -1;
    }
};

TEST_F(LocalQuestEngine, TheQuestListAnswerFillsTheCopyAndStopsTheMerge) {
    // An assertion that ends the test, since the checks below index into the list.
    ASSERT_EQ(LocalQuests::questList.size(), 5u);
    const LocalQuest& first = LocalQuests::questList[0];
    EXPECT_EQ(first.id, "101");
    EXPECT_EQ(first.name, "Sowing time");
    EXPECT_EQ(first.intro_text, "Fields first");
    // Only rewards and tasks with a name and a non-empty count.
    ASSERT_EQ(first.reward->size(), 1u);
    EXPECT_EQ((*first.reward)[0].name, "coins");
    EXPECT_EQ((*first.reward)[0].count, 50);
    // The size is checked before element 0 is read; reward and tasks are held through pointers,
    // hence the dereferences.
    ASSERT_EQ(first.tasks->size(), 3u);
    const LocalQuestTaskItem& task = (*first.tasks)[0];
    EXPECT_EQ(task.name, "Plant crops");
    EXPECT_EQ(task.hint, "");
    EXPECT_EQ(task.attached_to, "group_agro");
    EXPECT_EQ(task.attach_event, "plant");
    EXPECT_EQ(task.count, 10);
    EXPECT_EQ(task.cost, "0");
    EXPECT_EQ(task.sort, 1);
    // The task carries its quest's id itself, beside its own id, so it can be matched without the
    // quest around it.
    EXPECT_EQ(task.quest_id, "101");
    EXPECT_EQ(task.id, "1");
    EXPECT_EQ(task.progress, 2);
    // An entry without a name or intro takes those of the entry before.
    EXPECT_EQ(LocalQuests::questList[1].name, "Sowing time");
    EXPECT_EQ(LocalQuests::questList[1].intro_text, "Fields first");
    EXPECT_EQ(LocalQuests::questList[2].name, "Orchard");
    // Unlike the name and the intro, rewards are not taken over from the entry before: the first
    // quest has one, this one none.
    EXPECT_TRUE(LocalQuests::questList[1].reward->empty());
}

// One row of the event table. The last three members have defaults, so a row names only as many as
// it needs, in this order: "1, 0, 9" is level 1, no nails and nine plots, and "1, 4" is level 1
// with four nails.
struct EventCase {
    std::string name;
    std::vector<LocalQuestEvent> events;
    // The "Events" array the answer carries.
    std::string expected;
    int level = 1;
    int nails = 0;
    int plots = 0;
};

// Counting tasks add the event's count to their progress: 101/1 starts at 2, so planting 3 gives
// 5. Map, storage and level tasks are set to the current amount instead.
TEST_F(LocalQuestEngine, EventsAdvanceTheTasksTheirRulesMatch) {
    // In the expected entries "tasksCompletedAmount" leaves out the entry's own task. Planting 3
    // apple trees completes task c and with it quest 103, yet the amount stays 2, the same as
    // after planting 1. Likewise 105/1, already complete, goes from 10 to 12 and reports 0, while
    // 105/2 reports 1 because 105/1 is done.
    const EventCase cases[] = {
        {"WheatPlantedCountsForItsGroupAndItselfNotForHarvests",
         {{"agro_wheat", "plant", 3}},
         R"([{"quest_id":"101","task_id":"1","current_progress":5,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false},)"
         R"({"quest_id":"101","task_id":"2","current_progress":3,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false}])"},
        {"PlotHasNoGroup", {{"agro_plot", "plant", 1}},
         R"([{"quest_id":"105","task_id":"2","current_progress":1,"questCompleted":false,"tasksCompletedAmount":1,"taskCompleted":false}])"},
        {"PetCountsForThePetGroupOnly", {{"animal_pet_dog", "feed", 1}},
         R"([{"quest_id":"102","task_id":"2","current_progress":1,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false}])"},
        {"FarmAnimalCountsForTheAnimalGroup", {{"animal_cow", "feed", 2}},
         R"([{"quest_id":"102","task_id":"3","current_progress":2,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":true}])"},
        {"TwoEventsOnOneTaskGiveTwoEntriesTheSecondAccumulated",
         {{"agro_wheat", "collect", 1}, {"agro_wheat", "collect", 2}},
         R"([{"quest_id":"101","task_id":"3","current_progress":1,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false},)"
         R"({"quest_id":"101","task_id":"3","current_progress":3,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":true}])"},
        {"ACompleteTaskCountsOnPastItsGoal", {{"agro_corn", "collect", 2}},
         R"([{"quest_id":"105","task_id":"1","current_progress":12,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":true}])"},
        {"TheLastTaskCompletesTheQuest", {{"tree_apple", "plant", 3}},
         R"([{"quest_id":"103","task_id":"c","current_progress":3,"questCompleted":true,"tasksCompletedAmount":2,"taskCompleted":true}])"},
        {"AShortTaskLeavesTheQuestOpen", {{"tree_apple", "plant", 1}},
         R"([{"quest_id":"103","task_id":"c","current_progress":1,"questCompleted":false,"tasksCompletedAmount":2,"taskCompleted":false}])"},
        {"MapTasksTakeTheCountOnTheMapNotTheEventsCount", {{"agro_plot", "have_on_map", 4}},
         R"([{"quest_id":"102","task_id":"1","current_progress":9,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false}])",
         1, 0, 9},
        {"StorageTasksTakeTheCountHeld", {{"material_nail", "have", 1}},
         R"([{"quest_id":"104","task_id":"2","current_progress":4,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false}])",
         1, 4},
        {"AnUnchangedCountGivesNoEntry", {{"material_nail", "have", 3}}, "[]"},
        {"LevelTasksTakeTheLevelWhateverTheTarget", {{"anything", "level_up", 1}},
         R"([{"quest_id":"104","task_id":"1","current_progress":7,"questCompleted":false,"tasksCompletedAmount":0,"taskCompleted":false}])",
         7},
        {"AKindNoTaskHasGivesNothing", {{"agro_wheat", "harvest", 5}}, "[]"},
        {"NoEvents", {}, "[]"},
    };
    for (const EventCase& c : cases) {
        // Every row needs the fixture's progress again, since fireEvents writes it. Without this
        // the second apple tree row would go on from 3 and not give 1.
        SetUp();
        LocalServer::player->level = c.level;
        // With no nails the item is not set at all, so the row for the unchanged count finds
        // nothing held; its event count of 3 is ignored and no entry is made.
        if (c.nails > 0) {
            LocalServer::inventory->items.Set("material_nail", c.nails);
        }
        // Each plot gets an id of its own, p0, p1 and so on, so that nine calls leave nine plots
        // to count.
        for (int i = 0; i < c.plots; ++i) {
            LocalServer::map->addPlot("p" + std::to_string(i), engine::JSONNode(), false);
        }
        // One tree stands on the map in every row. The map row still expects 9 for its nine plots,
        // so a count must go by the target and not take in whatever is there.
        LocalServer::map->addItem("t1", "tree_apple");
        // The list is assigned directly, without addEvent, so that fireEvents is tested alone and
        // sees exactly the row's events in their order.
        LocalQuests::events = c.events;
        // The expected text is parsed and written out again, so both sides have the same
        // formatting and spacing in the literal plays no part.
        EXPECT_EQ(LocalQuests::fireEvents().ToString(), engine::JSONNode::Parse(c.expected).ToString()) << c.name;
        // The list stays for the routing; the next routing empties it.
        EXPECT_EQ(LocalQuests::events.size(), c.events.size()) << c.name;
    }
}

TEST_F(LocalQuestEngine, ProgressWrittenLocallyOutlivesAQuestListUntilTheServerCatchesUp) {
    // One event moves two tasks: 101/1 from 2 to 5 through its group and 101/2 from 0 to 3 through
    // its own target.
    LocalQuests::events = {{"agro_wheat", "plant", 3}};
    static_cast<void>(LocalQuests::fireEvents());
    // The record is keyed by quest id, underscore, task id. It is kept on the player, apart from
    // the quest list, and so survives when the list is replaced.
    EXPECT_EQ(LocalServer::player->taskProgress.at("101_1"), 5);
    EXPECT_EQ(LocalServer::player->taskProgress.at("101_2"), 3);

    // The same list again: the server has not counted the planting yet.
    LocalServer::player->dataUpdate(SharedLocalFixture("quest_list.json"));
    // The fixture still says 2, but the higher local 5 stands: of the two values the larger one
    // counts.
    EXPECT_EQ(Progress("101", "1"), 5);
    EXPECT_EQ(Progress("101", "2"), 3);
    // A list that is ahead wins.
    engine::JSONNode ahead = SharedLocalFixture("quest_list.json");
    // One more than the 3 recorded locally, so this time the list's own value is the larger.
    ahead["list"][0]["tasks"][1]["progress"] = 4;
    LocalServer::player->dataUpdate(ahead);
    EXPECT_EQ(Progress("101", "2"), 4);

    // A story that starts over: the next list's own progress counts.
    LocalQuests::ResetQuestProgress("101");
    EXPECT_EQ(Progress("101", "1"), 0);
    EXPECT_EQ(LocalServer::player->taskProgress.at("101_1"), 0);
    // Task 3 was never advanced here, and "at" throws for a missing key, so this also shows that
    // the reset writes a record for each task of the quest.
    EXPECT_EQ(LocalServer::player->taskProgress.at("101_3"), 0);
    LocalServer::player->dataUpdate(SharedLocalFixture("quest_list.json"));
    EXPECT_EQ(Progress("101", "1"), 2);
}

// The three calls cover an unknown quest, an unknown task in a known quest, and a reset of an
// unknown quest. None may leave a record, since a stray one would be compared with later lists.
TEST_F(LocalQuestEngine, WritesToUnknownQuestsOrTasksChangeNothing) {
    LocalQuests::applyTaskProgress("999", "1", 7);
    LocalQuests::applyTaskProgress("101", "77", 7);
    LocalQuests::ResetQuestProgress("999");
    EXPECT_TRUE(LocalServer::player->taskProgress.empty());
    EXPECT_EQ(Progress("101", "1"), 2);

    // A copy of a quest shares the task list with the copy it came from.
    const LocalQuest copy = LocalQuests::questList[0];
    LocalQuests::applyTaskProgress("101", "1", 8);
    EXPECT_EQ((*copy.tasks)[0].progress, 8);
}

TEST(LocalQuestGroups, NameIdsToTheirGroups) {
    // The longer prefix must win: "animal_pet_dog" belongs to group_animal_pet and not to
    // group_animal. A bare prefix such as "agro" maps like an id that starts with it, "agro_plot"
    // is the exception without a group, and names of no group give an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"agro_wheat", "group_agro"},  {"agro_plot", ""},           {"agro", "group_agro"},
        {"animal_cow", "group_animal"}, {"animal_pet_dog", "group_animal_pet"}, {"animal_pet", "group_animal_pet"},
        {"animal", "group_animal"},    {"tree_apple", "group_tree"}, {"material_nail", ""},
        {"coins", ""},                 {"", ""},
    };
    for (const auto& [target, group] : cases) {
        EXPECT_EQ(LocalQuests::getGroupByTarget(target), group) << target;
    }
}

// Every answer carries "Events"; an event raised outside the routing is not
// part of it, and the empty copy answers an empty array.
TEST(LocalQuestRouting, EventsOfEarlierChangesNeverReachAnAnswer) {
    // This test has no fixture class, so it does the reset and the setup itself.
    ClientReset::ResetAll();
    LocalServer::init();
    LocalServer::player->dataUpdate(SharedLocalFixture("quest_list.json"));
    // Raised before the routing starts. Had it been counted, 101/1 would now stand at 5.
    LocalServer::addEvent("agro_wheat", "plant", 3);
    const auto answer = LocalServer::Router("http://host/over_http.php?uid=7&url_path=Boat/send");
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["Events"].ToString(), "[]");
    // The event is dropped, not merely left out of the answer: no progress was recorded for it
    // either.
    EXPECT_EQ(LocalServer::player->taskProgress.count("101_1"), 0u);
    ClientReset::ResetAll();
}

}  // namespace

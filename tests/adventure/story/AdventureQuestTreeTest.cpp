// The quest tree on a small map: which quests the tree starts, how a task's
// outstanding amount follows what the map can still deliver, which taps a
// quest reserves and the notice that says so, events counted with their
// delay, the save's quest section and its restore, and the island's end,
// stamped and announced once.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"
#include "src/adventure/windows/AdventureUIQuestList.h"
#include "src/core/NotInClient.h"
#include "tests/adventure/story/AdventureQuestTestScene.h"

namespace {

using namespace questtest;

// Runs small quest lists against a small map and reads the outcome from the quest manager's lists,
// the tasks' numbers and the saved JSON. Each test builds the map first, then parses its quests,
// then starts the tree or loads a save, since tasks are measured against the objects that stand on
// the map. From there the tests fire an object's events, step the harness clock where something
// takes time, and check which quests moved. The quest functions are static, so the parsed quests
// are shared by whatever calls the class, and parsing is what gives a test its own list.
class AdventureQuestTree : public AdventureStoryScene {};

// --- the start rule ---------------------------------------------------------------------------------

TEST_F(AdventureQuestTree, TheTreeStartsRootsChildrenOfDoneQuestsAndQuestsOfClearedSectors) {
    // The fogged sector is the only one generated. A quest that names it has to wait, while
    // "sector_cleared" is never built here, and a sector the map does not hold reads as cleared.
    BuildStory(Entry("bush_1", "bush", 1, 1), Sector("sector_fog", -2, 2));
    struct Row {
        const char* quest;
        bool active;
        bool visible;
    };
    // In the list's order; "done" is completed and not rewarded, "paid" completed and rewarded.
    const std::vector<Row> rows = {
        {R"({"id": "root_a", "parent_id": "0"})", true, true},
        {R"({"id": "done", "parent_id": "0", "isCompleted": true})", false, true},
        {R"({"id": "paid", "parent_id": "0", "isCompleted": true})", false, false},
        {R"({"id": "child_of_done", "parent_id": "done"})", true, true},
        {R"({"id": "child_of_open", "parent_id": "root_a"})", false, false},
        {R"({"id": "orphan", "parent_id": "nobody"})", false, false},
        {R"({"id": "no_parent"})", false, false},
        {R"({"id": "sector_gone", "parent_sector": "sector_cleared"})", true, true},
        {R"({"id": "sector_fogged", "parent_sector": "sector_fog"})", false, false},
        // "-" names no sector: the quest reads as a root.
        {R"({"id": "dash", "parent_sector": "-", "parent_id": "0"})", true, true},
        {R"({"id": "root_b", "parent_id": "0"})", true, true},
    };
    // The rows are joined in order, so a row's position is also its quest's index. The expected
    // lists and the current index checked below rely on that.
    std::string list;
    for (const Row& row : rows)
        list += (list.empty() ? "" : ",") + std::string(row.quest);
    AdventureQuestManager::ParseQuests(Json("[" + list + "]"));
    // The rows can only say that a quest is completed, so the reward is marked on the parsed
    // quest. This has to come before the start, which decides what is visible: "done" stays in the
    // list, "paid" does not.
    AdventureQuestManager::GetQuest("paid")->isRewarded = true;
    std::vector<std::string> started;
    // Subscribed before the start and kept until the end of the test, so the list also catches a
    // quest that a repeated start would wrongly announce again.
    const engine::Subscription watch = AdventureQuestManager::onQuestStart.Subscribe(
        [&started](const std::string& id) { started.push_back(id); });
    EXPECT_FALSE(questButton->activeSelf());

    // Index -1 picks no single quest: the call goes through the tree and starts whatever has its
    // parent condition met.
    AdventureQuestManager::StartQuest(-1, false, false);
    // Expected ids are gathered in row order, so the comparison checks order as well as
    // membership. Active comes to root_a, child_of_done, sector_gone, dash, root_b; visible is the
    // same with "done" between root_a and child_of_done.
    std::vector<std::string> active;
    std::vector<std::string> visible;
    for (const Row& row : rows) {
        const std::string id = Json(row.quest)["id"].Value();
        if (row.active)
            active.push_back(id);
        if (row.visible)
            visible.push_back(id);
    }
    EXPECT_EQ(Ids(AdventureQuestManager::activeQuestList), active);
    EXPECT_EQ(Ids(AdventureQuestManager::visibleQuestsList), visible);
    EXPECT_EQ(started, active) << "each quest of the tree started once";
    // The later root is the current quest.
    EXPECT_EQ(AdventureQuestManager::currentQuestIndex, static_cast<int>(rows.size()) - 1);
    // There are eleven rows, so the current index is 10, the row of root_b, and the list window's
    // selection has to agree with it.
    EXPECT_EQ(uiManager->QuestListWindow()->lastSelectedQuestId, "root_b");
    EXPECT_TRUE(questButton->activeSelf()) << "the HUD's quest button, while a quest is visible";

    // Asked again, nothing starts twice; an unknown id is only logged.
    AdventureQuestManager::StartQuest(-1, false, false);
    AdventureQuestManager::StartQuest("nobody_knows");
    EXPECT_EQ(started, active);
}

// A chain of two quests, each with one task that a single event fills. Finishing q1 must start q2
// with no further call from the test, and the button goes dark only once both rewards are taken.
TEST_F(AdventureQuestTree, ADoneTaskCompletesItsQuestAndStartsTheChildrenWhileTheButtonFollowsTheList) {
    BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("crate_1", "crate", -1, 1));
    AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 1}]},
        {"id": "q2", "parent_id": "q1", "tasks": [{"id": "t2", "event": "open", "target": "crate", "count": 1}]}])"));
    AdventureQuestManager::StartQuest(-1, false, false);
    ASSERT_EQ(Ids(AdventureQuestManager::activeQuestList), std::vector<std::string>{"q1"});
    std::vector<std::string> ended;
    const engine::Subscription watch =
        AdventureQuestManager::onQuestEnd.Subscribe([&ended](const std::string& id) { ended.push_back(id); });

    // With no delay the whole chain runs inside this call: the task counts 1 of 1, q1 completes,
    // its end is announced and q2 starts. No frame is stepped before the checks below.
    Fire(*Object("bush_1"));
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("q1"));
    EXPECT_EQ(ended, std::vector<std::string>{"q1"}) << "the quest-end routine's first step";
    EXPECT_TRUE(AdventureQuestManager::GetQuest("q1")->isEndActionTriggered);
    EXPECT_EQ(Ids(AdventureQuestManager::activeQuestList), std::vector<std::string>{"q2"});
    // q1 is completed but its reward is not taken, so it stays visible ahead of q2 although it has
    // left the active list.
    EXPECT_EQ(Ids(AdventureQuestManager::visibleQuestsList), (std::vector<std::string>{"q1", "q2"}));

    // The reward taken, the last quest done: nothing left to show.
    AdventureQuestManager::OnTakeReward(AdventureQuestManager::GetQuest("q1"));
    Fire(*Object("crate_1"));
    harness.Step();
    AdventureQuestManager::OnTakeReward(AdventureQuestManager::GetQuest("q2"));
    EXPECT_TRUE(AdventureQuestManager::visibleQuestsList.empty());
    EXPECT_FALSE(questButton->activeSelf());
}

// --- the capacity check ------------------------------------------------------------------------------

TEST_F(AdventureQuestTree, TheCapacityCheckLowersWhatATaskWaitsForToWhatTheMapCanStillDeliver) {
    // The expected progress is the count less what the map can still deliver, never below 0. A
    // task whose remaining supply is nothing is lifted to its full count and so completes.
    struct Row {
        const char* name;
        const char* task;  // its "event", "target", "count"
        std::vector<std::string> inSight;
        std::vector<std::pair<std::string, std::string>> states;  // object -> its state
        int progress;
        bool complete;
    };
    // Worked cases: three gems wanted and one hidden gives 3 - 1 = 2; three bushes wanted and two
    // standing gives 3 - 2 = 1. The clam pays 2 and then 1, so from its first state 5 - 3 = 2, and
    // from "b" only 5 - 1 = 4. A forge already at "s2" has passed the state that fires the event,
    // which leaves one for two. "produce" and "wave" stay at 0 although nothing here delivers
    // them.
    const std::vector<Row> rows = {
        {"found: one of three gems still hidden",
         R"("event": "found", "target": "gems", "count": 3)",
         {"gem_1", "gem_2"},
         {},
         2,
         false},
        {"found: every gem in sight",
         R"("event": "found", "target": "gems", "count": 3)",
         {"gem_1", "gem_2", "gem_3"},
         {},
         3,
         true},
        {"found: a target no object fires",
         R"("event": "found", "target": "ghosts", "count": 4)",
         {},
         {},
         4,
         true},
        {"remove: two bushes left for three",
         R"("event": "remove", "target": "bush", "count": 3)",
         {},
         {},
         1,
         false},
        {"remove: enough bushes", R"("event": "remove", "target": "bush", "count": 2)", {}, {}, 0, false},
        {"remove: every bush cut",
         R"("event": "remove", "target": "bush", "count": 2)",
         {},
         {{"bush_1", "cut"}, {"bush_2", "cut"}},
         2,
         true},
        {"remove: the very object, still standing",
         R"("event": "remove", "target": "bush_1", "count": 1)",
         {},
         {},
         0,
         false},
        {"open: nothing fires it", R"("event": "open", "target": "chest", "count": 1)", {}, {}, 1, true},
        {"repair_stage1: one forge still leads there",
         R"("event": "repair_stage1", "target": "forge", "count": 2)",
         {},
         {{"forge_2", "s2"}},
         1,
         false},
        {"collect: the clam's chain gives three of five",
         R"("event": "collect", "target": "pearl", "count": 5)",
         {},
         {},
         2,
         false},
        {"collect: the clam half way gives one",
         R"("event": "collect", "target": "pearl", "count": 5)",
         {},
         {{"clam_1", "b"}},
         4,
         false},
        {"collect: nothing gives it",
         R"("event": "collect", "target": "amber", "count": 5)",
         {},
         {},
         5,
         true},
        {"produce: no recipe makes it",
         R"("event": "produce", "target": "bread", "count": 5)",
         {},
         {},
         0,
         false},
        {"another kind only counts", R"("event": "wave", "target": "bush", "count": 5)", {}, {}, 0, false},
    };
    // All rows share this map, and their numbers depend on how many of each object it holds. A
    // third bush, for example, would turn the "two bushes left for three" row from 1 to 0.
    BuildStory(Entry("gem_1", "gem", -2, -2) + "," + Entry("gem_2", "gem", -1, -2) + "," +
               Entry("gem_3", "gem", 0, -2) + "," + Entry("bush_1", "bush", 1, 1) + "," +
               Entry("bush_2", "bush", 2, 1) + "," + Entry("forge_1", "forge", -2, 2) + "," +
               Entry("forge_2", "forge", -1, 2) + "," + Entry("clam_1", "clam", 2, -2));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the previous row before this one is applied: every object goes back to its first
        // listed state, which in these templates is also the starting one, and out of sight.
        // Without it, gems shown by one row would count as found in the next.
        for (const auto& [id, ref] : manager->mapObjectsPerID) {
            ref->SetState(ref->GetStatesIDs().front());
            ref->FadeIn(0.f, 0.f);
        }
        // A gem in sight has nothing left to be found, so each id listed here takes one from what
        // the "found" task can still get.
        for (const std::string& id : row.inSight)
            Shown(id);
        for (const auto& [id, stateId] : row.states)
            Object(id)->SetState(stateId);
        // A second task that never moves keeps the quest open.
        AdventureQuestManager::ParseQuests(
            Json(std::string(R"([{"id": "q", "parent_id": "0", "tasks": [{"id": "t", )") + row.task +
                 R"(}, {"id": "hold", "event": "never", "target": "x", "count": 1}]}])"));
        // The list is parsed anew for each row, so "q" starts from progress 0 and the numbers
        // below come from this row alone.
        AdventureQuestManager::StartQuest(-1, false, false);
        AdventureQuestManager::CheckQuestsState();
        // The row's task is the first of the two; the second is the one that holds the quest open.
        const auto& task = *AdventureQuestManager::GetQuest("q")->tasks.front();
        EXPECT_EQ(task.progress, row.progress);
        EXPECT_EQ(task.complete, row.complete);
        EXPECT_FALSE(AdventureQuestManager::IsQuestCompleted("q"));
    }
    // What a standing bush still needs is asked of its state, which has no
    // needs of items yet: the question is reported as not in the client.
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureQuestManager::NeedsOfCurrentState"));
}

// --- the quest block ------------------------------------------------------------------------------------

TEST_F(AdventureQuestTree, AQuestNotStartedReservesItsObjectsAndTheNoticeLeadsToTheActiveAncestor) {
    BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("crate_1", "crate", -1, 1) + "," +
               Entry("crate_free_1", "crate_free", -2, 1) + "," + Entry("statue_1", "statue", 2, 2) + "," +
               Entry("rock_1", "rock", -2, -2));
    // A chain in which only q1 can start, so q2 and q_far are both waiting. q_far asks for a
    // "remove" of the rock, but the rock fires no event that could match it, so the task reserves
    // nothing.
    AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 1}]},
        {"id": "q2", "parent_id": "q1", "tasks": [{"id": "t2", "event": "open", "target": "crate", "count": 1}]},
        {"id": "q_far", "parent_id": "q2", "tasks": [{"id": "t3", "event": "remove", "target": "rock", "count": 1}]}])"));
    // Reservation needs a running story: the crate belongs to q2's task, yet it is free until the
    // tree has started. The false keeps the question silent, with no notice opened.
    EXPECT_FALSE(AdventureQuestManager::IsBlockByQuest(*Object("crate_1"), false))
        << "before any quest starts";
    AdventureQuestManager::StartQuest(-1, false, false);
    struct Row {
        const char* id;
        bool blocked;
    };
    // Two separate rules block. The crate is held because its "open" event is what a waiting
    // quest's task listens for. The statue's own event matches no task at all, so it is held only
    // by the quest its state names.
    const Row rows[] = {
        {"bush_1", false},        // the active quest's task
        {"crate_1", true},        // the task of q2, not started
        {"crate_free_1", false},  // its state ignores the quest block
        {"statue_1", true},       // its state waits for q_far
        {"rock_1", false},        // it fires nothing
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AdventureQuestManager::IsBlockByQuest(*Object(row.id), false), row.blocked) << row.id;
    }
    // The search climbs from q_far to q2, which is not active, and on to q1, which is. That is the
    // quest the player can work on now.
    ASSERT_EQ(AdventureQuestManager::GetActiveParent({AdventureQuestManager::GetQuest("q_far")})->id, "q1");

    // A tap asks with the notice: it opens in its turn among the island's
    // windows, with the island's texts.
    Adventures::AdventureLocalizationManager::ParseLocalization(Json(R"([
        {"id": "ADVENTURE_BLOCK_BY_QUEST_WINDOW_TITLE", "value": "Not yet"},
        {"id": "ADVENTURE_BLOCK_BY_QUEST_WINDOW_DESC", "value": "Kept for a later quest"},
        {"id": "ADVENTURE_BLOCK_BY_QUEST_WINDOW_BUTTON", "value": "Show quest"}])"));
    // Clears the record of reached functions, so the check after the OK press speaks for this
    // notice only.
    NotInClient::ResetStaticParams();
    EXPECT_TRUE(AdventureQuestManager::IsBlockByQuest(*Object("crate_1"), true));
    // The notice is queued rather than opened inside the question, so a frame has to pass before
    // the window can be fetched.
    harness.Step();
    Adventures::UIComponents::AdventureUIMessageDialog* notice = uiManager->blockByQuestWindow.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isShown());
    EXPECT_EQ(notice->gameObject().parent(), windowsRoot) << "among the island's windows";
    EXPECT_TRUE(uiManager->IsAnyWindowShown());
    EXPECT_EQ(notice->headerText->text(), "Not yet");
    EXPECT_EQ(notice->descriptionText->text(), "Kept for a later quest");
    EXPECT_EQ(notice->okButtonText->text(), "Show quest");
    EXPECT_TRUE(notice->backButton2->gameObject().activeSelf());
    // OK: the quest window for the active ancestor, the notice closed.
    ASSERT_TRUE(notice->okButton->Press());
    EXPECT_FALSE(notice->isShown());
    EXPECT_TRUE(uiManager->dontHideBlockerCurtain);
    EXPECT_TRUE(NotInClient::WasReached("Adventures::UIComponents::AdventureUIQuest::Set"));

    // The corner close shuts it without the ok action.
    NotInClient::ResetStaticParams();
    // The statue brings up the same dialog object as the crate did, which is why the pointer
    // fetched earlier is used again.
    AdventureQuestManager::IsBlockByQuest(*Object("statue_1"), true);
    harness.Step();
    ASSERT_TRUE(notice->isShown());
    ASSERT_TRUE(notice->backButton2->Press());
    EXPECT_FALSE(notice->isShown());
    // The record was cleared before this notice, so a false here shows that the corner button
    // closes the window without going on to the quest window.
    EXPECT_FALSE(NotInClient::WasReached("Adventures::UIComponents::AdventureUIQuest::Set"));
}

// --- events with their delay, the save --------------------------------------------------------------------

TEST_F(AdventureQuestTree, ADelayedEventRaisesProgressAtOnceAndCompletesTheTaskWhenItsDelayEnds) {
    // Two bushes fill t1, while the crate keeps q1 open after that, so a task's completion can be
    // told apart from its quest's.
    BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("bush_2", "bush", 2, 1) + "," +
               Entry("crate_1", "crate", -1, 1));
    AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 2},
                                                 {"id": "t1b", "event": "open", "target": "crate", "count": 1}]},
        {"id": "q2", "parent_id": "q1", "tasks": [{"id": "t2", "event": "remove", "target": "bush", "count": 1}]}])"));
    AdventureQuestManager::StartQuest(-1, false, false);
    // Held for the whole test, so q1's tasks can still be read after it completes and leaves the
    // active list.
    const QuestPtr q1 = AdventureQuestManager::GetQuest("q1");
    // The two delays run side by side. Each event adds its 1 to the progress straight away, giving
    // 2 of 2, but the task may not complete until the delay is over.
    Fire(*Object("bush_1"), 0.7f);
    Fire(*Object("bush_2"), 0.7f);
    EXPECT_EQ(q1->tasks[0]->progress, 2) << "counted at once";
    EXPECT_FALSE(q1->tasks[0]->complete) << "completed when the delay ends";
    // A save in between keeps the raised progress.
    EXPECT_EQ(AdventureQuestManager::ToJSON().ToString(),
              R"({"quest_list":[{"quest_id":"q1","progress":[2,0]}],"rewarded":[],"completed":[]})");
    // 0.6 s is still short of the 0.7 s delay; the next step brings the total to 0.8 s and passes
    // it.
    harness.StepSeconds(0.6);
    EXPECT_FALSE(q1->tasks[0]->complete);
    harness.StepSeconds(0.2);
    EXPECT_TRUE(q1->tasks[0]->complete);
    // The bush task is done but t1b has had no "open" event, and a quest completes only with all
    // its tasks.
    EXPECT_FALSE(q1->isCompleted);

    Fire(*Object("crate_1"));
    // The crate was the last open task. In the save that follows, q1 moves to "completed" and q2
    // appears with progress 0, so the two bush events fired before its start are not credited to
    // it.
    EXPECT_TRUE(q1->isCompleted);
    EXPECT_EQ(AdventureQuestManager::ToJSON().ToString(),
              R"({"quest_list":[{"quest_id":"q2","progress":[0]}],"rewarded":[],"completed":["q1"]})");
}

TEST_F(AdventureQuestTree, TheSavedSectionRestoresRewardsCompletionsAndProgressAndSkipsUnknownIds) {
    BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("bush_2", "bush", 2, 1) + "," +
               Entry("crate_1", "crate", -1, 1));
    // q2 has two tasks so that a saved list can be shorter than the task list. q3 uses a kind that
    // is only counted, so its saved 4 of 9 has to come back unchanged.
    const char* config = R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 1}]},
        {"id": "q2", "parent_id": "q1", "tasks": [{"id": "t2", "event": "open", "target": "crate", "count": 3},
                                                  {"id": "t3", "event": "remove", "target": "bush", "count": 2}]},
        {"id": "q3", "parent_id": "0", "tasks": [{"id": "t4", "event": "wave", "target": "rock", "count": 9}]}])";
    AdventureQuestManager::ParseQuests(Json(config));
    // Saved progress is matched to tasks by position: the single 3 goes to q2's crate task and
    // leaves the bush task with nothing. "ghost" stands in all three lists to show that an id
    // missing from the config is passed over in each of them.
    AdventureQuestManager::LoadDataQuest(Json(R"({
        "quest_list": [{"quest_id": "q2", "progress": [3]}, {"quest_id": "ghost", "progress": [1]},
                       {"quest_id": "q3", "progress": [4]}],
        "rewarded": ["q1", "ghost"], "completed": ["q1", "ghost"]})"));
    const QuestPtr q2 = AdventureQuestManager::GetQuest("q2");
    EXPECT_TRUE(AdventureQuestManager::GetQuest("q1")->isRewarded);
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("q1"));
    EXPECT_TRUE(q2->tasks[0]->complete) << "its saved progress reached the goal";
    EXPECT_EQ(q2->tasks[1]->progress, 0) << "a shorter list leaves the task at 0";
    EXPECT_EQ(AdventureQuestManager::GetQuest("q3")->tasks[0]->progress, 4);
    // Nothing in this test calls a start, so the load itself puts the saved quests back into the
    // active list and lights the button.
    EXPECT_EQ(Ids(AdventureQuestManager::activeQuestList), (std::vector<std::string>{"q2", "q3"}));
    EXPECT_TRUE(questButton->activeSelf());
    // Written back as read, the unknown id left out.
    EXPECT_EQ(AdventureQuestManager::ToJSON().ToString(),
              R"({"quest_list":[{"quest_id":"q2","progress":[3,0]},{"quest_id":"q3","progress":[4]}],)"
              R"("rewarded":["q1"],"completed":["q1"]})");
    // The restored tasks count on.
    Fire(*Object("bush_1"));
    // The bush task goes from its default 0 to 1 of 2, so a restored quest listens to events as a
    // started one does.
    EXPECT_EQ(q2->tasks[1]->progress, 1);
}

// --- the end
// -------------------------------------------------------------------------------------------------

TEST_F(AdventureQuestTree, TheIslandEndsOnceItsStampAndEndStayWhileLaterStartsFindNothing) {
    BuildStory(Entry("bush_1", "bush", 1, 1));
    AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 1}]}])"));
    int ends = 0;
    // Subscribed before the load, so an end announced while loading would be counted too. The
    // counter is declared first and therefore outlives the subscription that refers to it.
    const engine::Subscription watch = save->onAdventureEnd.Subscribe([&ends](const std::string& what) {
        EXPECT_EQ(what, "end");
        ++ends;
    });
    // An empty section still gets the story going: q1 has to be active after it, or the bush event
    // below could not finish the island.
    AdventureQuestManager::LoadDataQuest(engine::JSONNode());
    EXPECT_EQ(ends, 0) << "a load never ends the island";
    ASSERT_EQ(save->completeTimestamp, 0);

    harness.StepSeconds(2.0);
    Fire(*Object("bush_1"));
    EXPECT_EQ(ends, 1);
    // Kept to compare with after the later starts and the restore, none of which may write a new
    // stamp.
    const std::int32_t stamp = save->completeTimestamp;
    EXPECT_NE(stamp, 0);
    EXPECT_TRUE(AdventureQuestManager::activeQuestList.empty());

    // Every later start finds nothing again: the stamp and the end stay.
    harness.StepSeconds(5.0);
    // With q1 done there is nothing to start, the same situation that ended the island. Both
    // values of the second argument are tried, and neither may end it again.
    AdventureQuestManager::StartQuest(-1, false, false);
    AdventureQuestManager::StartQuest(-1, true, false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(save->completeTimestamp, stamp);
    // Nor does a restore of the finished island end it again.
    AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0"}])"));
    // Here q1 is completed by the save and not by play. The load finds no active quest left, yet
    // it must neither announce an end nor touch the stamp.
    AdventureQuestManager::LoadDataQuest(Json(R"({"quest_list": [], "rewarded": [], "completed": ["q1"]})"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(save->completeTimestamp, stamp);
}

#if FARM_DEVELOPER_TOOLS
// Built only with the developer tools. No event is fired in this test, and the counts of 4 and 9
// are far above what the single bush could give, so the completions come from the commands.
TEST_F(AdventureQuestTree, TheDevelopersCommandsCompleteTheCurrentQuestOrAllInTurn) {
    BuildStory(Entry("bush_1", "bush", 1, 1));
    AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 4}]},
        {"id": "q2", "parent_id": "q1", "tasks": [{"id": "t2", "event": "remove", "target": "bush", "count": 9}]},
        {"id": "q3", "parent_id": "q2", "tasks": [{"id": "t3", "event": "remove", "target": "bush", "count": 9}]}])"));
    AdventureQuestManager::StartQuest(-1, false, false);
    // Completes the current quest alone: q1 is finished, and q2, which follows it, is left open.
    AdventureQuestManager::DEBUGCompleteQuest();
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("q1"));
    EXPECT_FALSE(AdventureQuestManager::IsQuestCompleted("q2"));
    // Index by index, 100 ms apart, a completed quest's turn included.
    AdventureQuestManager::DEBUGCompleteAllQuests();
    // The first turn goes to index 0, the already completed q1, so q2 is untouched right after the
    // call. Its turn comes at 100 ms and q3's at 200 ms; the checks at 150 ms and 300 ms fall
    // between and after them.
    EXPECT_FALSE(AdventureQuestManager::IsQuestCompleted("q2"));
    harness.StepSeconds(0.15);
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("q2"));
    EXPECT_FALSE(AdventureQuestManager::IsQuestCompleted("q3"));
    harness.StepSeconds(0.15);
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("q3"));
}
#endif

}  // namespace

// The scripted scenarios on a small map: which ones the load counts as
// finished (replaying what they left lasting), the three triggers and the
// queue that plays them one after another, the steps that trigger objects,
// and the input locked ahead of a scenario, counted so that overlapping
// locks end with the last.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "tests/adventure/story/AdventureQuestTestScene.h"

namespace {

using namespace questtest;
using Adventures::AdventureInputManager;
using Adventures::AdventureObjectEvent;
using Scenario = AdventureScenarioManager::Scenario;

// Fixture for the scenario tests: it listens to the events the map fires and keeps the target of
// every "object_trigger" one in marks. The order of marks is therefore the order in which the
// scenarios' trigger steps ran, which is how the tests tell what played and when.
class AdventureScenarioPlay : public AdventureStoryScene {
protected:
    // The subscription goes through manager, so the base scene has to be set up before it.
    void SetUp() override {
        AdventureStoryScene::SetUp();
        triggered = manager->OnObjectFiredEvent.Subscribe([this](const AdventureObjectEvent& e) {
            if (e.type == "object_trigger")
                marks.push_back(e.target);
        });
    }

    // Takes the whole list of scenarios, each of them a list of steps. A single scenario still
    // needs the outer brackets, as in "[" + steps + "]"; without them its steps would stand where
    // scenarios are expected.
    static void Read(const std::string& scenarios) {
        AdventureScenarioManager::InitData(Json(R"({"scenario": )" + scenarios + "}"));
    }

    // Targets in firing order. Reading new scenarios does not empty it, so a test that loads more
    // than once clears it itself. It is declared before the subscription whose callback writes to
    // it, and so is destroyed after it.
    std::vector<std::string> marks;
    engine::Subscription triggered;
};

// --- the load -------------------------------------------------------------------------------------------

TEST_F(AdventureScenarioPlay, TheLoadCountsFinishedScenariosAndReplaysWhatTheyLeftLasting) {
    // One load and what it must leave: the steps of a single scenario, the quests known at that
    // moment and the progress flag, then the expected results.
    struct Row {
        const char* name;
        const char* steps;  // "SECTOR" stands for the row's own sector
        const char* quests;
        bool progress;
        bool completed;
        bool sectorCleared;
        std::vector<std::string> triggers;
    };
    const char* open = R"([{"id": "q_open", "parent_id": "0"}])";
    const char* done =
        R"([{"id": "q_open", "parent_id": "0"}, {"id": "q_done", "parent_id": "0", "isCompleted": true}])";
    // The first four rows vary progress and a completed quest around a start step. With progress
    // the walk ends at the start, so only a clear standing before it is replayed. Without progress
    // but with a completed quest the walk goes on past the start, and the clear after it is
    // replayed too. The "ghost" and "gone" rows show that a step naming something absent counts as
    // finished and does not hold its scenario back.
    const std::vector<Row> rows = {
        {"a start with progress stops the walk at once",
         R"([{"type": "adventure_start"}, {"type": "clear_sector", "id": "SECTOR"}])",
         open,
         true,
         true,
         false,
         {}},
        {"a clear walked before the start is replayed",
         R"([{"type": "clear_sector", "id": "SECTOR"}, {"type": "adventure_start"}])",
         open,
         true,
         true,
         true,
         {}},
        {"a first start without a done quest waits to play",
         R"([{"type": "adventure_start"}, {"type": "clear_sector", "id": "SECTOR"}])",
         open,
         false,
         false,
         false,
         {}},
        {"a first start after a done quest counts as played",
         R"([{"type": "adventure_start"}, {"type": "clear_sector", "id": "SECTOR"}])",
         done,
         false,
         true,
         true,
         {}},
        {"an open quest's scenario waits",
         R"([{"type": "quest_complete", "id": "q_open"}, {"type": "clear_sector", "id": "SECTOR"}])",
         open,
         true,
         false,
         false,
         {}},
        {"a done quest's scenario triggers its objects again",
         R"([{"type": "quest_complete", "id": "q_done"}, {"type": "object_trigger", "id": "totem"},
             {"type": "change_state_trigger", "id": "lever_1"}])",
         done,
         true,
         true,
         false,
         {"totem"}},
        {"a quest the island does not have",
         R"([{"type": "quest_complete", "id": "ghost"}])",
         open,
         true,
         true,
         false,
         {}},
        {"a sector already gone", R"([{"type": "clear_sector", "id": "gone"}])", open, true, true, false, {}},
    };
    // Each row gets a sector of its own, because the map is built once and a sector cleared by one
    // row stays cleared for the rows after it.
    std::string sectors;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first number after the id runs from -3 to 3 and then wraps: i = 7 gives -3 + 0 = -3,
        // the same place as sector_0. Neither of those two rows clears its sector.
        sectors +=
            (i == 0 ? "" : ",") + Sector("sector_" + std::to_string(i), -3 + static_cast<int>(i) % 7, 3);
    }
    BuildStory(Entry("lever_1", "lever", 1, 1), sectors);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::string sector = "sector_" + std::to_string(i);
        std::string steps = row.steps;
        // The search starts from the beginning each time and still ends, since the name put in is
        // lower case and never contains "SECTOR" again. The 6 is the length of that word.
        for (std::size_t at = steps.find("SECTOR"); at != std::string::npos; at = steps.find("SECTOR")) {
            steps.replace(at, 6, sector);
        }
        // The quests go in before the load is run, as its verdict on a quest step depends on them.
        AdventureQuestManager::ParseQuests(Json(row.quests));
        Read("[" + steps + "]");
        marks.clear();
        AdventureScenarioManager::SetActiveAfterLoad(row.progress);
        // One scenario and not a growing list: reading replaces what the previous row left. The
        // assertion also guards the front() calls below, which need a list that is not empty.
        ASSERT_EQ(AdventureScenarioManager::allScenarioList.size(), 1u);
        EXPECT_EQ(AdventureScenarioManager::allScenarioList.front()->isCompleted, row.completed);
        EXPECT_EQ(AdventureScenarioManager::activeScenarioList.size(), row.completed ? 0u : 1u);
        // Looks at the row's own sector, so in the last row, whose step names "gone", sector_7
        // must still be there.
        EXPECT_EQ(!fog->IsSectorExists(sector), row.sectorCleared);
        EXPECT_EQ(marks, row.triggers);
        EXPECT_FALSE(AdventureScenarioManager::isScenarioActive()) << "nothing plays at load";
    }
}

// --- triggers and the queue -------------------------------------------------------------------------------

TEST_F(AdventureScenarioPlay, TriggeredScenariosQueueAndPlayOneAfterAnotherAndAHeldStepQueuesNothingAgain) {
    BuildStory(Entry("lever_1", "lever", 1, 1), Sector("sector_a", 3, 3) + "," + Sector("sector_b", -3, 3));
    AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0"}])"));
    Read(R"([
        [{"type": "quest_complete", "id": "q1"}, {"type": "clear_sector", "id": "sector_a"},
         {"type": "object_trigger", "id": "mark_1"}],
        [{"type": "quest_complete", "id": "q1"}, {"type": "object_trigger", "id": "mark_2"}],
        [{"type": "adventure_start"}, {"type": "object_trigger", "id": "mark_3"}],
        [{"type": "clear_sector", "id": "sector_b"}, {"type": "object_trigger", "id": "mark_4"}]])");
    // No progress and no completed quest, so the scenario with the start step stays waiting as
    // well and all four are active.
    AdventureScenarioManager::SetActiveAfterLoad(false);
    // A copy in the order written above. The active list shrinks as scenarios are triggered, while
    // these indexes keep meaning the same scenarios.
    const auto all = AdventureScenarioManager::allScenarioList;
    ASSERT_EQ(AdventureScenarioManager::activeScenarioList.size(), 4u);

    // Both scenarios of the quest: the first plays, the second waits.
    EXPECT_TRUE(AdventureScenarioManager::TryTriggerByQuestComplete("q1"));
    EXPECT_EQ(AdventureScenarioManager::currentScenarioPlaying, all[0]);
    EXPECT_EQ(AdventureScenarioManager::queueScenarioList,
              (std::vector<AdventureScenarioManager::ScenarioPtr>{all[1]}));
    EXPECT_TRUE(AdventureScenarioManager::isScenarioActive());
    // Held by the playing and the queued ones: answered without queueing again.
    EXPECT_TRUE(AdventureScenarioManager::TryTriggerByQuestComplete("q1"));
    // The queue still holds just all[1]. The sector question after it is answered by all[0], which
    // is already playing and has sector_a among its steps.
    EXPECT_EQ(AdventureScenarioManager::queueScenarioList.size(), 1u);
    EXPECT_TRUE(AdventureScenarioManager::TryTriggerBySectorPrepareClear("sector_a"));
    EXPECT_FALSE(AdventureScenarioManager::TryTriggerBySectorPrepareClear("sector_none"));
    // A start while another plays waits its turn.
    EXPECT_TRUE(AdventureScenarioManager::TryTriggerByAdventureStart());
    EXPECT_EQ(AdventureScenarioManager::queueScenarioList.size(), 2u);
    // A scenario leaves the active list when it is triggered, not when it finishes. Nothing has
    // named sector_b, so all[3] is the one left.
    EXPECT_EQ(AdventureScenarioManager::activeScenarioList,
              (std::vector<AdventureScenarioManager::ScenarioPtr>{all[3]}));

    EXPECT_TRUE(marks.empty()) << "the first waits for its sector's clear";
    ASSERT_TRUE(fog->IsSectorExists("sector_a"));
    // The frame limit turns a scenario that never ends into failed expectations below instead of
    // an endless loop.
    for (int frame = 0; frame < 200 && AdventureScenarioManager::isScenarioActive(); ++frame)
        harness.Step();
    EXPECT_FALSE(AdventureScenarioManager::isScenarioActive());
    // mark_4 is missing because all[3] was never triggered; an emptied queue does not pull in
    // scenarios that are still waiting.
    EXPECT_EQ(marks, (std::vector<std::string>{"mark_1", "mark_2", "mark_3"}));
    EXPECT_FALSE(fog->IsSectorExists("sector_a"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(all[i]->isCompleted) << i;
    EXPECT_FALSE(all[3]->isCompleted);
    EXPECT_TRUE(AdventureScenarioManager::queueScenarioList.empty());
}

TEST_F(AdventureScenarioPlay, AnObjectTriggerFirstWaitsForFlyingIconsAndAfterACameraMoveHoldsTheInput) {
    BuildStory(Entry("lever_1", "lever", 1, 1));
    // A reward icon still on the map.
    manager->temp_objects->CreateChild("icon")->AddComponent<Adventures::AdventureMovingObjectBehaviour>();
    // The wait checked further down depends on this icon being counted, so the test stops here if
    // it is not.
    ASSERT_EQ(AdventureScenarioManager::GetIconsCountOnMapAndUI(), 1);
    AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0"}])"));
    Read(R"([[{"type": "quest_start", "id": "q1"}, {"type": "object_trigger", "id": "first"}],
             [{"type": "object_trigger", "id": "waited"}],
             [{"type": "move_camera", "id": "lever_1"}, {"type": "object_trigger", "id": "after_camera"}]])");
    AdventureScenarioManager::SetActiveAfterLoad(true);
    const auto all = AdventureScenarioManager::allScenarioList;

    // Later in a scenario the step fires at once.
    AdventureScenarioManager::AddScenarioToPlayQueue(all[0]);
    // No frame has been stepped since the scenario was queued and the icon is still there. The
    // trigger is the second step, after quest_start, so it does not wait.
    EXPECT_EQ(marks, std::vector<std::string>{"first"});
    // First in its scenario it waits while the icon flies, two seconds at
    // most, the input locked.
    AdventureScenarioManager::AddScenarioToPlayQueue(all[1]);
    // 1.5 s is inside the two-second limit and 1.5 + 0.6 = 2.1 s is past it. The test never
    // removes the icon, so it is the limit that ends the wait.
    harness.StepSeconds(1.5);
    EXPECT_EQ(marks, std::vector<std::string>{"first"});
    // Without an argument this reads how many locks are held and adds none.
    EXPECT_EQ(AdventureInputManager::LockInput(), 1);
    harness.StepSeconds(0.6);
    EXPECT_EQ(marks, (std::vector<std::string>{"first", "waited"}));
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    // After the camera's move the input stays locked for the pause.
    AdventureScenarioManager::AddScenarioToPlayQueue(all[2]);
    // Steps until the third mark appears, so the length of the camera's move need not be known. If
    // the frames run out, the last mark is still "waited" and the assertion below ends the test
    // before the pause is timed.
    for (int frame = 0; frame < 100 && marks.size() < 3; ++frame)
        harness.Step();
    ASSERT_EQ(marks.back(), "after_camera");
    EXPECT_EQ(AdventureInputManager::LockInput(), 1);
    EXPECT_TRUE(AdventureScenarioManager::isScenarioActive());
    // The pause is counted from the frame of the mark. Stopping 0.1 s short and then stepping 0.2
    // s places its end within 0.1 s either side of the set delay.
    harness.StepSeconds(AdventureScenarioManager::afterMoveCameraAndTeleportObjectsDelayTime - 0.1);
    EXPECT_EQ(AdventureInputManager::LockInput(), 1);
    harness.StepSeconds(0.2);
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    EXPECT_FALSE(AdventureScenarioManager::isScenarioActive());
}

// --- locks ahead of a scenario
// --------------------------------------------------------------------------------

TEST_F(AdventureScenarioPlay, ThePrecheckLocksTheInputForWhatTheEventsWouldStart) {
    // The expected length of the lock: none, the time handed to the precheck, or the time
    // sector_lever takes to clear for the object.
    enum class Lock { None, Time, SectorClear };
    struct Row {
        const char* name;
        const char* quests;
        const char* scenarios;
        std::vector<AdventureObjectEvent> events;
        Lock lock;
        // Moves the row's scenarios from the active list to the queue before the precheck.
        bool queuedOnly = false;
        const char* sectorQuest = "";
    };
    // One task asking for a single trigger of "lever", so the one lever event below is enough to
    // complete q1.
    const char* questOfLever = R"([{"id": "q1", "parent_id": "0",
        "tasks": [{"id": "t1", "event": "object_trigger", "target": "lever", "count": 1}]}])";
    const AdventureObjectEvent lever("object_trigger", "lever", 1);
    // In the q9 row the event cannot complete the quest: its task wants five of "x". The lock
    // comes from the event's target being the id of the quest in the scenario's step, and the
    // sector_far row works the same way with a sector.
    const std::vector<Row> rows = {
        {"a scenario presents the quest the events complete",
         questOfLever,
         R"([[{"type": "quest_complete", "id": "q1"}]])",
         {lever},
         Lock::Time},
        {"only a queued scenario presents it",
         questOfLever,
         R"([[{"type": "quest_complete", "id": "q1"}]])",
         {lever},
         Lock::None,
         true},
        {"a scenario clears a sector waiting for the object",
         "[]",
         R"([[{"type": "clear_sector", "id": "sector_lever"}]])",
         {lever},
         Lock::SectorClear},
        {"the sector waiting for the object also waits for the quest",
         questOfLever,
         "[]",
         {lever},
         Lock::SectorClear,
         false,
         "q1"},
        {"an event aims at a scenario's quest",
         R"([{"id": "q9", "parent_id": "0",
            "tasks": [{"id": "t9", "event": "open", "target": "x", "count": 5}]}])",
         R"([[{"type": "quest_complete", "id": "q9"}]])",
         {{"open", "q9", 1}},
         Lock::Time},
        {"an event aims at a scenario's sector",
         "[]",
         R"([[{"type": "clear_sector", "id": "sector_far"}]])",
         {{"open", "sector_far", 1}},
         Lock::Time},
        {"nothing the events start",
         questOfLever,
         R"([[{"type": "clear_sector", "id": "sector_far"}]])",
         {{"open", "crate", 1}},
         Lock::None},
    };
    // sector_lever names lever_1 as the object it waits for; sector_far names none, so a scenario
    // or an event has to mention it.
    BuildStory(Entry("lever_1", "lever", -2, -2),
               Sector("sector_lever", 3, 3, R"("lever_1")") + "," + Sector("sector_far", 2, 3));
    // The fog paces its clears from now on.
    fog->initialized = true;
    fog->clearDelay = 0.1f;
    Adventures::AdventureMainManager::isInitialized = true;
    AdventureObject& object = *Object("lever_1");
    AdventureSectorManager::SectorStatic& sector = *fog->sectorsDict.at("sector_lever");
    const float clearTime = sector.GetClearTime(object);
    // The checks step to 0.1 s before the end of the lock, so the clear time must be well above
    // that for the step to be real and the lock to differ from none.
    ASSERT_GT(clearTime, 0.3f);
    constexpr float kTime = 2.f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdventureQuestManager::ParseQuests(Json(row.quests));
        AdventureQuestManager::UpdateVisibleQuestList();
        Read(row.scenarios);
        AdventureScenarioManager::SetActiveAfterLoad(true);
        if (row.queuedOnly) {
            // Copied first, then cleared. With the active list empty the precheck finds no
            // scenario to lock for, and a queue with nothing playing does not make a scenario
            // count as active either.
            AdventureScenarioManager::queueScenarioList = AdventureScenarioManager::activeScenarioList;
            AdventureScenarioManager::activeScenarioList.clear();
        }
        // Written on the live sector for every row, so the "q1" of one row does not carry over to
        // the next.
        sector.questId = row.sectorQuest;

        AdventureScenarioManager::TryPrecheckTriggerBlock(object, row.events, kTime);
        const float length = row.lock == Lock::Time ? kTime : row.lock == Lock::SectorClear ? clearTime : 0.f;
        EXPECT_EQ(AdventureInputManager::LockInput(), row.lock == Lock::None ? 0 : 1);
        EXPECT_EQ(AdventureScenarioManager::isScenarioActive(), row.lock != Lock::None);
        if (row.lock != Lock::None) {
            // For a lock of 2 s this checks at 1.9 s, still held, and again at 2.1 s, released.
            harness.StepSeconds(length - 0.1);
            EXPECT_EQ(AdventureInputManager::LockInput(), 1) << "locked for " << length << " s";
            harness.StepSeconds(0.2);
        }
        // Holds for the rows without a lock too, so each row starts from a count of zero.
        EXPECT_EQ(AdventureInputManager::LockInput(), 0);
        // Emptied by hand so that the scenario put there by the queued row does not reach the rows
        // after it.
        AdventureScenarioManager::queueScenarioList.clear();
    }
}

TEST_F(AdventureScenarioPlay, OverlappingLocksKeepTheScenarioActiveUntilTheLastEnds) {
    BuildStory(Entry("lever_1", "lever", 1, 1));
    AdventureScenarioManager::LockInput(1.f);
    AdventureScenarioManager::LockInput(2.f);
    // The locks are counted, not merged into the longer one: 2 now, 1 after 1.1 s, 0 after 2.1 s.
    EXPECT_EQ(AdventureInputManager::LockInput(), 2);
    harness.StepSeconds(1.1);
    // The first has ended; the input and the scenario's hold stay with the second.
    EXPECT_EQ(AdventureInputManager::LockInput(), 1);
    EXPECT_TRUE(AdventureScenarioManager::isScenarioActive());
    harness.StepSeconds(1.0);
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    EXPECT_FALSE(AdventureScenarioManager::isScenarioActive());
    // A lock of no time locks and unlocks at once.
    AdventureScenarioManager::LockInput(0.f);
    // Checked without stepping a frame, so both the count and the scenario's hold must already be
    // released when the call returns.
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    EXPECT_FALSE(AdventureScenarioManager::isScenarioActive());
}

}  // namespace

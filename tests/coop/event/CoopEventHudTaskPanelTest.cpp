// The HUD's panel of the player's own event task on the farm, with the
// stand-in's running event: a slot per goal with its picture, progress and
// mark; the time over; when it shows and how many slots the HUD's corner
// makes room for; the second-by-second follow of the task's time; where a
// tap on a slot guides; its picture with three slots (docs/hud-coop-task.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/event/CoopEventOnTheFarmFixture.h"
#include "tests/support/CoopEventRecord.h"

namespace {

using Event = CoopEventBehaviour;
using Task = CoopEventBehaviour::EventTask;
using Hide = HudUIBehaviour::ButtonsHideType;
using IconPanel = CoopEventTaskIconUIBehaviour;

class HudTaskPanel : public coop_test::CoopEventOnTheFarmFixture {
protected:
    HudTaskPanel() : CoopEventOnTheFarmFixture("hud-coop-task") {}

    void SetUp() override {
        CoopEventOnTheFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(Event::data->state(), Event::EventState::Active);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        panel = hud->coopEventTaskIconUI.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->targetUIList.size(), 3u) << "the HUD initialised the panel's slots";
        timeOver = LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT");
        ASSERT_FALSE(timeOver.empty()) << "the world has the time-over text";
    }

    // Makes the goals the player's task in the shown record, in place of the
    // one before, and lets the record hand it to the HUD as after an answer.
    std::shared_ptr<Task> Give(std::initializer_list<Goal> goals, int secondsLeft = 3600) {
        if (mine) {
            std::erase(Event::data->taskList, mine);
        }
        mine = NewTask("hud-task-" + std::to_string(++made), goals, secondsLeft);
        for (auto& goal : mine->subtaskList) {
            goal.attachEvent = "collect";
        }
        mine->timeToComplete = 3600;
        mine->user = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID);
        Event::data->taskList.push_back(mine);
        Handed();
        return mine;
    }

    void Handed() {
        Event::data->CheckCurrentTask();
        harness->Step(1);
    }

    // The tasks the player may still take, as his profile's counter leaves it.
    static void Left(int count) { Event::data->currentUserEventData->leftTaskCount = count; }

    bool Shown() const { return panel->gameObject().activeInHierarchy(); }
    bool SlotShown(std::size_t k) const { return panel->targetUIList[k]->activeSelf(); }
    std::string SlotText(std::size_t k) const { return panel->progressTextList[k]->text(); }
    bool Marked(std::size_t k) const { return panel->markImageList[k]->gameObject().activeSelf(); }

    HudUIBehaviour* hud = nullptr;
    IconPanel* panel = nullptr;
    std::shared_ptr<Task> mine;
    int made = 0;
    std::string timeOver;
};

// What each slot shows, from one task to the next.
TEST_F(HudTaskPanel, EachSlotShowsItsGoalsPictureProgressAndMark) {
    struct Case {
        const char* name;
        std::initializer_list<Goal> goals;
        int secondsLeft;
        std::vector<std::string> texts;  // "" stands for the time-over text
        std::vector<bool> marks;
    };
    const Case cases[] = {
        {"one goal", {{"material_wheat", 3, 5}}, 3600, {"3/5"}, {false}},
        {"three goals",
         {{"material_corn", 1, 3}, {"material_egg", 3, 3}, {"material_milk", 0, 3}},
         3600,
         {"1/3", "3/3", "0/3"},
         {false, true, false}},
        {"one again after three", {{"material_egg", 0, 2}}, 3600, {"0/2"}, {false}},
        {"six of five", {{"material_wheat", 6, 5}}, 3600, {"5/5"}, {true}},
        {"eight characters", {{"material_wheat", 100, 1000}}, 3600, {"100/\n1000"}, {false}},
        {"seven characters", {{"material_wheat", 99, 1000}}, 3600, {"99/1000"}, {false}},
        {"time over",
         {{"material_corn", 1, 5}, {"material_egg", 5, 5}, {"material_milk", 7, 5}},
         -10,
         {"", "5/5", "5/5"},
         {false, true, true}},
        {"time over, long and done", {{"material_wheat", 2000, 1000}}, -10, {"1000/\n1000"}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto task = Give(c.goals, c.secondsLeft);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(panel->currentTask, task);
        EXPECT_EQ(panel->GetSubtaskCount(), static_cast<int>(c.goals.size()));
        for (std::size_t k = 0; k < IconPanel::kSlots; ++k) {
            SCOPED_TRACE(k);
            const bool used = k < c.texts.size();
            EXPECT_EQ(SlotShown(k), used);
            if (!used) {
                continue;
            }
            EXPECT_EQ(SlotText(k), c.texts[k].empty() ? timeOver : c.texts[k]);
            EXPECT_EQ(Marked(k), c.marks[k]);
            EXPECT_EQ(panel->taskImageList[k]->spriteName(), task->subtaskList[k].spriteName);
        }
        // The shown slots stand side by side against the corner, the last at its edge.
        const std::size_t last = c.texts.size() - 1;
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(*panel->targetUIList[last])->anchoredPosition().x, 0.0f);
        for (std::size_t k = 0; k < last; ++k) {
            EXPECT_LT(engine::RectTransform::Of(*panel->targetUIList[k])->anchoredPosition().x +
                          IconPanel::kSlotWidth,
                      engine::RectTransform::Of(*panel->targetUIList[k + 1])->anchoredPosition().x)
                << "slot " << k << " stays clear of the next";
        }
    }
}

// When the panel shows and how many slots the HUD's corner counts for it.
TEST_F(HudTaskPanel, ItShowsOnlyForARunningTaskOnTheHudsOwnModes) {
    Give({{"material_corn", 1, 3}, {"material_egg", 0, 3}, {"material_milk", 0, 3}});
    ASSERT_TRUE(Shown());
    struct Mode {
        Hide type;
        bool shown;
    };
    const Mode modes[] = {{Hide::Ignore, true},     {Hide::DefaultWindow, false}, {Hide::Right, false},
                          {Hide::Production, true}, {Hide::QuestsList, false},    {Hide::Quest, false},
                          {Hide::Tutorial, false},  {Hide::Shop, false},          {Hide::None, true}};
    for (const Mode& m : modes) {
        hud->UpdateButtonsVisibility(m.type);
        harness->Step(1);
        EXPECT_EQ(Shown(), m.shown) << static_cast<int>(m.type);
        EXPECT_EQ(panel->GetSubtaskCount(), 3) << "the corner keeps the room: " << static_cast<int>(m.type);
    }

    const int now = static_cast<int>(TimeManager::currentTime());
    struct Case {
        const char* name;
        void (*change)(Task&, int now);
        bool shown;
        int slots;
    };
    const Case cases[] = {
        {"running", [](Task&, int) {}, true, 3},
        {"cancelled", [](Task& t, int) { t.isCanceled = true; }, false, 0},
        {"done and shown as done",
         [](Task& t, int n) {
             t.completedTime = n;
             t.isAnimatedAddPoints = true;
         },
         false, 0},
        {"done, its time over",
         [](Task& t, int n) {
             t.completedTime = n;
             t.endTime = n - 5;
         },
         true, 3},
        {"unlimited, its time over",
         [](Task& t, int n) {
             t.isUnlimitedTime = true;
             t.endTime = n - 5;
         },
         true, 3},
        {"time over, more tasks to take",
         [](Task& t, int n) {
             t.endTime = n - 5;
             Left(2);
         },
         true, 3},
        {"time over, no task left to take",
         [](Task& t, int n) {
             t.endTime = n - 5;
             Left(0);
         },
         false, 0},
        {"time over, counted as left incomplete",
         [](Task& t, int n) {
             t.endTime = n - 5;
             Event::data->incompletedTaskList.push_back(t.shared_from_this());
         },
         false, 0},
    };
    ASSERT_TRUE(Event::data->currentUserEventData) << "the stand-in's profile names the player's own event data";
    const int left = Event::data->currentUserEventData->leftTaskCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Left(left);
        const auto t = Give({{"material_corn", 1, 3}, {"material_egg", 0, 3}, {"material_milk", 0, 3}});
        c.change(*t, now);
        panel->Set(t);
        harness->Step(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(panel->GetSubtaskCount(), c.slots);
    }

    // Outside the running event, and without the pier on the map.
    Give({{"material_wheat", 1, 5}});
    ASSERT_TRUE(Shown());
    coop_event_test::SetPhase(coop_event_test::Phase::Rewarding);
    Handed();
    EXPECT_FALSE(Shown()) << "the event is over";
    EXPECT_EQ(panel->GetSubtaskCount(), 0);
    // In that frame the pier reads the ended event again, unless it last
    // asked less than a second before (how long the farm took to open
    // decides): the answer replaces the record, so it lands before the
    // record runs again with the player's task.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    coop_event_test::SetPhase(coop_event_test::Phase::Active);
    Give({{"material_wheat", 1, 5}});
    ASSERT_TRUE(Shown());
    MapObjectsManager* map = MapObjectsManager::Singleton();
    const auto pier = map->coopEventBehaviour;
    map->coopEventBehaviour = nullptr;
    hud->UpdateAllHUDElements();
    EXPECT_FALSE(Shown()) << "no pier on the map";
    map->coopEventBehaviour = pier;
    hud->UpdateBaseHUDElements();
    EXPECT_TRUE(Shown());
}

// Visiting another farm hides the panel; back home it shows again.
TEST_F(HudTaskPanel, ItHidesWhileVisiting) {
    Give({{"material_wheat", 1, 5}});
    ASSERT_TRUE(Shown());
    MainManager& main = *MainManager::Singleton();
    // The farm is rebuilt on each trip and the board read again from the
    // server, which does not know this task: the record gets it back.
    const auto rehand = [&] {
        hud = UIManager::Singleton()->hudUI.Get();
        panel = hud->coopEventTaskIconUI.Get();
        auto& list = Event::data->taskList;
        if (std::find(list.begin(), list.end(), mine) == list.end()) {
            list.push_back(mine);
        }
        Handed();
    };
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(10);
    ASSERT_TRUE(main.visitingSomebody());
    rehand();
    ASSERT_TRUE(MapObjectsManager::Singleton()->coopEventBehaviour) << "the pier stands: only the visit hides";
    ASSERT_EQ(Event::data->state(), Event::EventState::Active);
    EXPECT_FALSE(Shown());
    main.CancellVisitingPlayer();
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(10);
    ASSERT_FALSE(main.visitingSomebody());
    rehand();
    EXPECT_TRUE(Shown());
}

// The task's time runs out while the panel shows: the next second's check
// has the record hand the task over again, and the open slots read the
// time-over text until the task is counted as left incomplete.
TEST_F(HudTaskPanel, ItFollowsTheTaskTimeEachSecond) {
    Left(1);
    const auto task = Give({{"material_corn", 1, 3}, {"material_egg", 3, 3}, {"material_milk", 0, 3}}, 2);
    ASSERT_EQ(SlotText(0), "1/3");
    harness->StepSeconds(1.0);
    EXPECT_EQ(SlotText(0), "1/3") << "still running";
    ASSERT_TRUE(StepUntil([&] { return SlotText(0) == timeOver; }, 200)) << "the tick handed the task over";
    EXPECT_EQ(SlotText(1), "3/3");
    EXPECT_EQ(SlotText(2), timeOver);
    EXPECT_TRUE(Shown()) << "more tasks may be taken";
    Event::data->incompletedTaskList.push_back(task);
    Handed();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel->GetSubtaskCount(), 0);
}

// A tap on a slot guides to where its goal is earned while the task runs,
// does nothing on a goal done, and guides to the event once it is over.
TEST_F(HudTaskPanel, ATapOnASlotGuidesToItsGoalOrToTheEvent) {
    CameraManager* camera = CameraManager::Singleton();
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    const engine::GameObject* pier = &MapObjectsManager::Singleton()->coopEventBehaviour->gameObject();
    const auto pointedName = [&]() -> std::string {
        const engine::GameObject* at = arrow->isActive() ? arrow->target.Get() : nullptr;
        for (; at != nullptr; at = at->parent()) {
            if (at == pier) {
                return "pier";
            }
            for (const char* name : {"storage_silo", "storage_barn"}) {
                if (at->name().rfind(name, 0) == 0) {
                    return name;
                }
            }
        }
        return "";
    };
    struct Case {
        const char* name;
        int secondsLeft;
        bool completed;
        int slot;
        const char* pointsAt;  // "" for no guidance
    };
    const Case cases[] = {
        {"open first goal", 3600, false, 0, "storage_silo"},
        {"goal done", 3600, false, 1, ""},
        {"open third goal", 3600, false, 2, "storage_barn"},
        {"time over, a done goal", -10, false, 1, "pier"},
        {"completed", 3600, true, 0, "pier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->StopMove();
        arrow->Hide();
        harness->Step(2);
        const auto task = Give({{"material_wheat", 1, 5}, {"material_corn", 5, 5}, {"material_egg", 0, 2}},
                               c.secondsLeft);
        task->subtaskList[0].attachedTo = "building_silo";
        task->subtaskList[1].attachedTo = "building_silo";
        task->subtaskList[2].attachedTo = "building_barn";
        if (c.completed) {
            task->completedTime = static_cast<int>(TimeManager::currentTime());
            Handed();
        }
        ASSERT_TRUE(Shown());
        engine::Button* button = panel->targetUIList[static_cast<std::size_t>(c.slot)]->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->Press();
        harness->Step(1);
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        harness->Step(30);
        EXPECT_EQ(pointedName(), c.pointsAt);
    }
}

// A task the player takes on the stand-in's board reaches the panel through
// the client's own read of the board: no hand-made record.
TEST_F(HudTaskPanel, ATaskTakenOnTheServersBoardShowsOnTheHud) {
    CoopEventBehaviour* pier = Event::Pier();
    ASSERT_NE(pier, nullptr);
    const auto settled = [] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; };
    pier->LoadEventData(true);
    ASSERT_TRUE(StepUntil(settled, 600));
    ASSERT_TRUE(Event::data);
    ASSERT_FALSE(Shown()) << "the player holds no task yet";
    const int now = static_cast<int>(TimeManager::currentTime());
    std::shared_ptr<Task> free;
    for (const auto& t : Event::data->taskList) {
        if (t && !t->HasUser() && t->removedTime <= 1 && t->completedTime <= 0 && !t->subtaskList.empty() &&
            t->availableToTakeTime <= now) {
            free = t;
            break;
        }
    }
    ASSERT_NE(free, nullptr) << "the stand-in's board has a free task";
    const std::string takenId = free->id;
    bool taken = false;
    bool refused = false;
    free->TakeTask([&](const engine::JSONNode&, const std::shared_ptr<Task>&) { taken = true; },
                   Event::data->id, [&](const engine::JSONNode&, const std::shared_ptr<Task>&) { refused = true; });
    ASSERT_TRUE(StepUntil([&] { return taken || refused; }, 600));
    ASSERT_TRUE(taken) << "the stand-in gave the task";
    pier->LoadEventData(true);
    ASSERT_TRUE(StepUntil(settled, 600));
    harness->Step(2);
    ASSERT_TRUE(Shown());
    ASSERT_NE(panel->currentTask, nullptr);
    EXPECT_EQ(panel->currentTask->id, takenId);
    const auto& goals = panel->currentTask->subtaskList;
    EXPECT_EQ(panel->GetSubtaskCount(), static_cast<int>(std::min<std::size_t>(goals.size(), IconPanel::kSlots)));
    for (std::size_t k = 0; k < IconPanel::kSlots; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(SlotShown(k), k < goals.size());
        if (k < goals.size()) {
            EXPECT_EQ(SlotText(k),
                      IconPanel::ProgressText(std::min(goals[k].progress, goals[k].count), goals[k].count));
            EXPECT_EQ(panel->taskImageList[k]->spriteName(), goals[k].spriteName);
        }
    }
}

// The panel with three slots on the farm: pictures, progress, a mark.
TEST_F(HudTaskPanel, Screenshot) {
    Give({{"material_corn", 2, 5}, {"material_egg", 4, 4}, {"material_milk", 120, 1000}});
    ASSERT_TRUE(Shown());
    harness->Step(4);
    view->Keep(view->Capture(), "hud-coop-task.png");
}

}  // namespace

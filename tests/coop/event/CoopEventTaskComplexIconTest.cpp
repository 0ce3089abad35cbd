// The richer HUD task panel: its texts (a goal's share in per mille, the
// percentage of several goals, a single goal's progress wrapped when long),
// and the panel itself on the farm with the stand-in's running event: its
// slots and hint lines from one task to the next, the time over, when it
// shows and where a tap guides. Nothing in the client places this panel, so
// the test builds one.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskComplexIconUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/event/CoopEventOnTheFarmFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace {

using coop_event_test::Shows;
using ComplexPanel = CoopEventTaskComplexIconUIBehaviour;

// The expected texts and shares below depend on the two numbers alone, so one fixed picture name
// serves all the cases.
CoopEventBehaviour::EventSubTask Goal(int progress, int count) {
    CoopEventBehaviour::EventSubTask goal("material_wheat");
    goal.progress = progress;
    goal.count = count;
    return goal;
}

// Calls the panel's static functions directly, so it needs no farm, HUD or event. Shares are whole
// numbers in per mille, and PercentText turns such a number into a percentage with at most one
// decimal.
TEST(CoopEventTaskComplexIcon, TheTextsOfTheProgress) {
    struct Case {
        int progress;
        int count;
        int perMille;
        const char* single;
    };
    // The share is progress * 1000 / count with the fraction dropped: 12345 of 67890 is 181.8 and
    // gives 181, and 1 of 3 gives 333. A count of zero must not divide; it reads as complete,
    // 1000.
    const Case cases[] = {
        {5, 10, 500, "5/10"},
        {12345, 67890, 181, "12345/\n67890"},
        {0, 0, 1000, "0/0"},
        {15, 10, 1500, "10/10"},  // capped in the text, not in the share
        {1, 3, 333, "1/3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComplexPanel::PerMille(Goal(c.progress, c.count)), c.perMille) << c.progress << "/" << c.count;
        EXPECT_EQ(ComplexPanel::SingleProgressText(Goal(c.progress, c.count)), c.single)
            << c.progress << "/" << c.count;
    }
    struct Percent {
        int average;
        const char* text;
    };
    // The last per mille digit becomes the decimal, so 333 reads 33.3% and 5 reads 0.5%, while a
    // whole value such as 1000 drops it. Input outside 0 to 1000 is clamped: 1500 reads 100% and
    // -5 reads 0%.
    const Percent percents[] = {{333, "33.3%"}, {1000, "100%"}, {1500, "100%"}, {-5, "0%"}, {5, "0.5%"}};
    for (const Percent& p : percents) {
        EXPECT_EQ(ComplexPanel::PercentText(p.average), p.text) << p.average;
    }
}

// --- the panel on the farm -------------------------------------------------

using Event = CoopEventBehaviour;
using Task = CoopEventBehaviour::EventTask;
using Hide = HudUIBehaviour::ButtonsHideType;

using GoalRow = coop_test::TaskGoal;

// Builds the panel under the real HUD and wires its fields by hand. The tests then hand it tasks
// directly through Set, without adding them to the event record's list.
class CoopEventTaskComplexIconPanel : public coop_test::CoopEventOnTheFarmFixture {
protected:
    CoopEventTaskComplexIconPanel() : CoopEventOnTheFarmFixture("coop-event-task-complex-icon") {}

    void SetUp() override {
        CoopEventOnTheFarmFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a farm that never came up.
        if (HasFatalFailure()) {
            return;
        }
        // The panel hides when there is no running event, so every check that it shows rests on
        // this state.
        ASSERT_EQ(Event::data->state(), Event::EventState::Active);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The panel as a HUD would lay it out: one view of one picture, one of
        // three slots, and the hint of the three goals.
        engine::GameObject& root = BuiltInLook::Panel(hud->gameObject(), "CoopEventTaskComplex", {0, 0}, {200, 200});
        panel = root.AddComponent<CoopEventTaskComplexIconUIBehaviour>();
        constexpr engine::Color white{1, 1, 1, 1};
        panel->progressText = BuiltInLook::AddText(root, "Progress", {0, -80}, {200, 40}, 24, white);
        panel->markImage = BuiltInLook::Image(root, "Mark", {80, 80}, {40, 40}, white);
        panel->mainButton = BuiltInLook::Button(root, "Main", {0, 0}, {200, 200}, white);
        engine::GameObject& single = BuiltInLook::Panel(root, "Single", {0, 0}, {200, 200});
        panel->singleTaskPanel = &single;
        panel->taskImage = BuiltInLook::Image(single, "Task", {0, 0}, {120, 120}, white);
        engine::GameObject& triple = BuiltInLook::Panel(root, "Triple", {0, 0}, {200, 200});
        panel->tripleTaskPanel = &triple;
        engine::GameObject& hint = BuiltInLook::Panel(root, "Hint", {0, 200}, {300, 200});
        panel->hintPanel = &hint;
        // Names count from 1 while the arrays count from 0. The offset x runs -60, 0, 60, so the
        // slots, 60 wide, stand edge to edge; the hint lines reuse the same value as their height,
        // which stacks them in a column.
        for (int k = 0; k < CoopEventTaskComplexIconUIBehaviour::kSlots; ++k) {
            const std::string n = std::to_string(k + 1);
            const float x = -60.0f + 60.0f * static_cast<float>(k);
            panel->button[k] = BuiltInLook::Button(triple, "Button" + n, {x, 0}, {60, 60}, white);
            panel->taskImages[k] = BuiltInLook::Image(triple, "Task" + n, {x, 0}, {60, 60}, white);
            panel->hintTaskImage[k] = BuiltInLook::Image(hint, "HintTask" + n, {-60, x}, {50, 50}, white);
            panel->hintProgressText[k] = BuiltInLook::AddText(hint, "HintProgress" + n, {40, x}, {120, 40}, 24, white);
        }
        // The hint starts closed, so a test that finds it open knows OnHintShow opened it.
        hint.SetActive(false);
        panel->Initialize();
    }

    // A negative secondsLeft gives a task whose time has already run out. Every goal gets the same
    // attachEvent, whatever its picture.
    std::shared_ptr<Task> MakeTask(std::initializer_list<GoalRow> goals, int secondsLeft = 3600) {
        auto task = NewTask("complex-task", goals, secondsLeft, "building_silo");
        for (auto& goal : task->subtaskList) {
            goal.attachEvent = "collect";
        }
        return task;
    }

    HudUIBehaviour* hud = nullptr;
    CoopEventTaskComplexIconUIBehaviour* panel = nullptr;
};

// A task of two goals empties the third slot and hint line; the next task of
// three brings them back with its own pictures and progress.
TEST_F(CoopEventTaskComplexIconPanel, TheSlotsAndHintLinesFollowEachTask) {
    struct Case {
        const char* name;
        // The list does not own its goals. Their storage lives as long as the cases array, since
        // the array is initialised in place with braces; a Case copied out to outlive it would be
        // left with a dangling list.
        std::initializer_list<GoalRow> goals;
        bool single;
        int slots;  // slot pictures and hint lines shown
        const char* progress;
        const char* hints[3];
    };
    // The percentage is the average of the uncapped shares over all goals. "three" gives (333 + 0
    // + 1000) / 3 = 444, so 44.4%. In "two" the surplus of 9/4 counts in full: (500 + 2250) / 2 =
    // 1375, shown as 100%, although the hint line caps it to 4/4. "four" has three slots but still
    // averages four goals: 3000 / 4 = 750, so 75%.
    const Case cases[] = {
        {"three", {{"material_corn", 1, 3}, {"material_egg", 0, 3}, {"material_milk", 3, 3}}, false, 3, "44.4%",
         {"1/3", "0/3", "3/3"}},
        {"two", {{"material_wheat", 2, 4}, {"material_egg", 9, 4}}, false, 2, "100%", {"2/4", "4/4", ""}},
        {"three again", {{"material_milk", 0, 2}, {"material_corn", 1, 2}, {"material_wheat", 2, 2}}, false, 3,
         "50%", {"0/2", "1/2", "2/2"}},
        {"one", {{"material_egg", 12345, 67890}}, true, 0, "12345/\n67890", {}},
        {"four", {{"material_corn", 1, 1}, {"material_egg", 1, 1}, {"material_milk", 1, 1}, {"material_wheat", 0, 1}},
         false, 3, "75%", {"1/1", "1/1", "1/1"}},
    };
    // One panel takes all the cases in turn, so anything left over from the task before shows up
    // as a failure in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto task = MakeTask(c.goals);
        panel->Set(task);
        ASSERT_TRUE(Shows(panel)) << "HUD open, event running";
        EXPECT_EQ(panel->singleTaskPanel->activeSelf(), c.single);
        EXPECT_EQ(panel->tripleTaskPanel->activeSelf(), !c.single);
        EXPECT_EQ(panel->progressText->text(), c.progress);
        panel->OnHintShow();
        EXPECT_EQ(panel->hintPanel->activeSelf(), !c.single);
        // A single goal has no slots to check, and its hints entries are null pointers that must
        // not be compared with a text, so the loop runs zero times.
        for (int k = 0; k < (c.single ? 0 : 3); ++k) {
            SCOPED_TRACE(k);
            const bool slot = k < c.slots;
            EXPECT_EQ(Shows(panel->taskImages[k].Get()), slot);
            EXPECT_EQ(Shows(panel->hintTaskImage[k].Get()), slot);
            EXPECT_EQ(Shows(panel->hintProgressText[k].Get()), slot);
            // Checked for the unused slot too: with two goals the third line must be hidden and
            // its text emptied.
            EXPECT_EQ(panel->hintProgressText[k]->text(), c.hints[k]);
            if (slot) {
                const auto& goal = task->subtaskList[static_cast<std::size_t>(k)];
                EXPECT_EQ(panel->taskImages[k]->spriteName(), goal.spriteName);
                EXPECT_EQ(panel->hintTaskImage[k]->spriteName(), goal.spriteName);
                // Only a goal still open can be tapped: in "two" wheat at 2/4 is enabled and egg
                // at 9/4 is not.
                EXPECT_EQ(panel->button[k]->interactable(), goal.progress < goal.count);
            }
        }
        if (c.single) {
            EXPECT_EQ(panel->taskImage->spriteName(), task->subtaskList[0].spriteName);
        }
        panel->OnHintHide();
        EXPECT_FALSE(panel->hintPanel->activeSelf());
    }
}

// The panel shows only while the HUD has room for it and the task still
// counts; a task past its end reads "time over" without the mark.
TEST_F(CoopEventTaskComplexIconPanel, ItShowsWhileTheTaskCountsAndTellsTheTimeOver) {
    // With time left these goals would read (200 + 1000) / 2 = 600, so 60%; being ten seconds late
    // replaces the percentage altogether.
    const auto late = MakeTask({{"material_wheat", 1, 5}, {"material_corn", 5, 5}}, -10);
    panel->Set(late);
    EXPECT_TRUE(Shows(panel));
    EXPECT_EQ(panel->progressText->text(), LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT"));
    EXPECT_FALSE(panel->markImage->gameObject().activeSelf());
    const auto done = MakeTask({{"material_wheat", 5, 5}});
    panel->Set(done);
    EXPECT_EQ(panel->progressText->text(), "5/5");
    EXPECT_TRUE(panel->markImage->gameObject().activeSelf());
    struct Mode {
        Hide type;
        bool shown;
    };
    // None comes last on purpose: it leaves the HUD in a mode that shows the panel, so the hiding
    // checked further down has to come from the task or the event.
    const Mode modes[] = {{Hide::DefaultWindow, false}, {Hide::Production, true}, {Hide::Right, false}, {Hide::None, true}};
    for (const Mode& m : modes) {
        hud->UpdateButtonsVisibility(m.type);
        harness->Step(1);
        panel->CheckShowPanel();
        EXPECT_EQ(Shows(panel), m.shown) << static_cast<int>(m.type);
    }
    // The panel still holds this same task object, so changing the flag and asking again is
    // enough; no new Set is needed.
    done->isAnimatedAddPoints = true;
    panel->CheckShowPanel();
    EXPECT_FALSE(Shows(panel)) << "its points shown";
    // Cleared before cancelling, so that the cancelled state alone accounts for the panel being
    // hidden.
    done->isAnimatedAddPoints = false;
    done->isCanceled = true;
    panel->Set(done);
    EXPECT_FALSE(Shows(panel)) << "cancelled";
    panel->Set(nullptr);
    EXPECT_FALSE(Shows(panel)) << "no task";
    // Brings the panel back first; otherwise it would already be hidden for lack of a task and the
    // check without an event would prove nothing.
    const auto running = MakeTask({{"material_wheat", 1, 5}});
    panel->Set(running);
    EXPECT_TRUE(Shows(panel));
    // The record is shared static state, so it is put back at the end. The check in between is an
    // EXPECT, which does not leave the test on failure, so the restoring line is still reached.
    const auto record = Event::data;
    Event::data = nullptr;
    panel->CheckShowPanel();
    EXPECT_FALSE(Shows(panel)) << "no running event";
    Event::data = record;
}

// A tap guides to the event's building when the task is over, to the goal's
// target for one goal still open, and nowhere for a goal done.
TEST_F(CoopEventTaskComplexIconPanel, ATapGuidesToTheEventOrToTheGoal) {
    CameraManager* camera = CameraManager::Singleton();
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(arrow, nullptr);
    const engine::GameObject* building = &MapObjectsManager::Singleton()->coopEventBehaviour->gameObject();
    // Counts the object itself as well as its ancestors, and answers false for null.
    const auto within = [](const engine::GameObject* object, const engine::GameObject* root) {
        for (const engine::GameObject* at = object; at != nullptr; at = at->parent()) {
            if (at == root) {
                return true;
            }
        }
        return false;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Task> task;
        bool guides;
        const char* pointsAt;  // the map object's name, or none for the event's building
    };
    const Case cases[] = {
        {"time over", MakeTask({{"material_wheat", 1, 5}}, -10), true, nullptr},
        {"one goal open", MakeTask({{"material_wheat", 1, 5}}), true, "storage_silo"},
        {"one goal done", MakeTask({{"material_wheat", 5, 5}}), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the camera move and arrow left by the case before, which would otherwise pass for
        // guidance given by this one.
        camera->StopMove();
        arrow->Hide();
        harness->Step(2);
        panel->Set(c.task);
        panel->OnClick();
        // Read straight after the tap, because the next step waits until the camera has stopped
        // and the movement could no longer be seen.
        const bool glided = camera->isMoving();
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        // Gives the arrow 30 more frames to appear once the camera is at rest.
        harness->Step(30);
        // Either sign counts as guiding, so a goal already done must cause neither a camera move
        // nor an arrow.
        EXPECT_EQ(glided || arrow->isActive(), c.guides);
        if (!c.guides) {
            continue;
        }
        // A camera move alone is not enough from here on: without an active arrow this stays null
        // and the test stops.
        const engine::GameObject* pointed = arrow->isActive() ? arrow->target.Get() : nullptr;
        ASSERT_NE(pointed, nullptr);
        if (c.pointsAt == nullptr) {
            EXPECT_TRUE(within(pointed, building)) << pointed->name();
        } else {
            bool named = false;
            for (const engine::GameObject* at = pointed; at != nullptr; at = at->parent()) {
                // rfind with position 0 matches only at the start, so a name with something after
                // "storage_silo" still counts. The arrow may point at a child, hence the walk up
                // through the parents.
                named = named || at->name().rfind(c.pointsAt, 0) == 0;
            }
            EXPECT_TRUE(named) << pointed->name();
        }
    }
}

}  // namespace

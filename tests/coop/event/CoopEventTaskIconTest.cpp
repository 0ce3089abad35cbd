// The HUD's event task panel as the client drives it: the event record hands
// it the player's running task, its first slot shows the first goal's picture
// and progress, it hides for a task shown as done or cancelled and for HUD
// modes that hide buttons, and its picture (docs/coop-event-task-icon.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/coop/event/CoopEventOnTheFarmFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Event = CoopEventBehaviour;
using Task = CoopEventBehaviour::EventTask;
using Hide = HudUIBehaviour::ButtonsHideType;

class CoopEventTaskIcon : public coop_test::CoopEventOnTheFarmFixture {
protected:
    CoopEventTaskIcon() : CoopEventOnTheFarmFixture("coop-event-task-icon") {}

    void SetUp() override {
        CoopEventOnTheFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(Event::data->state(), Event::EventState::Active);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        icon = hud->coopEventTaskIconUI.Get();
        ASSERT_NE(icon, nullptr);
    }

    // Makes the given goals the player's running task in the shown record and
    // lets the record hand it to the HUD as it does after every answer.
    std::shared_ptr<Task> Run(std::initializer_list<Goal> goals, int secondsLeft = 3600) {
        auto task = NewTask("hud-task", goals, secondsLeft);
        task->rewardPoints = 80;
        task->user = std::make_shared<CoopHouseBehaviour::User>(WWWRequestManager::myUID);
        Event::data->taskList.push_back(task);
        Event::data->CheckCurrentTask();
        harness->Step(1);
        return task;
    }

    void Drop(const std::shared_ptr<Task>& task) {
        std::erase(Event::data->taskList, task);
        Event::data->CheckCurrentTask();
        harness->Step(1);
    }

    bool Shown() const { return icon->gameObject().activeInHierarchy(); }

    HudUIBehaviour* hud = nullptr;
    CoopEventTaskIconUIBehaviour* icon = nullptr;
};

TEST_F(CoopEventTaskIcon, ItShowsTheRunningTaskWithItsProgress) {
    ASSERT_TRUE(Event::data->IsParticipate());
    struct Case {
        const char* name;
        std::initializer_list<Goal> goals;
        int secondsLeft;
        std::string text;
        bool mark;
    };
    const std::string timeOver = LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT");
    const Case cases[] = {
        {"one goal", {{"material_wheat", 3, 5}}, 3600, "3/5", false},
        {"one goal done", {{"material_wheat", 5, 5}}, 3600, "5/5", true},
        {"three goals", {{"material_corn", 1, 3}, {"material_egg", 0, 3}, {"material_milk", 0, 3}}, 3600, "1/3", false},
        {"time over", {{"material_wheat", 1, 5}}, -10, timeOver, false},
    };
    for (const Case& c : cases) {
        const auto task = Run(c.goals, c.secondsLeft);
        EXPECT_TRUE(Shown()) << c.name;
        EXPECT_EQ(icon->currentTask, task) << c.name;
        EXPECT_EQ(icon->GetSubtaskCount(), static_cast<int>(c.goals.size())) << c.name;
        EXPECT_EQ(icon->progressTextList[0]->text(), c.text) << c.name;
        EXPECT_EQ(icon->markImageList[0]->gameObject().activeSelf(), c.mark) << c.name;
        EXPECT_EQ(icon->taskImageList[0]->spriteName(), c.goals.begin()->sprite) << c.name;
        if (std::string(c.name) == "three goals") {
            view->Keep(view->Capture(), "coop-event-task-icon.png");
        }
        Drop(task);
        EXPECT_FALSE(Shown()) << c.name << ": no task left";
    }
}

TEST_F(CoopEventTaskIcon, ItHidesForAShownOrCancelledTaskAndForHudModesThatHideButtons) {
    const auto task = Run({{"material_wheat", 2, 5}});
    ASSERT_TRUE(Shown());
    struct Mode {
        Hide type;
        bool shown;
    };
    const Mode modes[] = {{Hide::DefaultWindow, false}, {Hide::Production, true}, {Hide::Right, false}, {Hide::None, true}};
    for (const Mode& m : modes) {
        hud->UpdateButtonsVisibility(m.type);
        harness->Step(1);
        EXPECT_EQ(Shown(), m.shown) << static_cast<int>(m.type);
    }
    // Its points shown by the completed window: the icon leaves the HUD.
    task->isAnimatedAddPoints = true;
    Event::data->CheckCurrentTask();
    harness->Step(1);
    EXPECT_FALSE(Shown());
    task->isAnimatedAddPoints = false;
    Event::data->CheckCurrentTask();
    harness->Step(1);
    EXPECT_TRUE(Shown());
    // Without the event running the icon stays away.
    icon->Set(nullptr);
    harness->Step(1);
    EXPECT_FALSE(Shown());
}

}  // namespace

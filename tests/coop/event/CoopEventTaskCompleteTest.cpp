// The task completed window on the test clock, over the event window opened
// against the stand-in: its pictures by the number of goals, the point's
// flight half a second after opening, the points counted as shown once it
// lands, the window gone after three seconds, and its picture
// (docs/coop-event-task-complete.png).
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
#include "src/coop/event/CoopEventTaskCompleteUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/HudFlights.h"
#include "tests/coop/event/CoopEventOnTheFarmFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using coop_event_test::Shows;
using Event = CoopEventBehaviour;
using Task = CoopEventBehaviour::EventTask;
using coop_test::AtRest;

std::shared_ptr<Task> CompletedTask(std::size_t goals, int points = 120) {
    auto task = std::make_shared<Task>();
    task->id = "t1";
    task->rewardPoints = points;
    const char* sprites[] = {"material_wheat", "material_corn", "material_egg", "material_milk"};
    for (std::size_t i = 0; i < goals; ++i) {
        CoopEventBehaviour::EventSubTask goal(sprites[i]);
        goal.spriteName = sprites[i];
        goal.count = 5;
        goal.progress = 5;
        task->subtaskList.push_back(goal);
    }
    task->completedTime = 100;
    return task;
}

class CoopEventTaskComplete : public coop_test::CoopEventOnTheFarmFixture {
protected:
    CoopEventTaskComplete() : CoopEventOnTheFarmFixture("coop-event-task-complete") {}

    void SetUp() override {
        CoopEventOnTheFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::None);
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get());
        }, 600));
        harness->Step(2);
        window = CoopEventTaskCompleteUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
    }

    std::size_t PointFlights() const {
        std::size_t count = 0;
        for (const MovingUIBehaviour* icon : testsupport::FlyingIcons(*UIManager::Singleton()->hudUI)) {
            if (icon->GetResourceId() == CoopEventTaskCompleteUIBehaviour::kPointIcon) {
                ++count;
            }
        }
        return count;
    }

    CoopEventTaskCompleteUIBehaviour* window = nullptr;
};

TEST_F(CoopEventTaskComplete, ThePicturesFollowTheNumberOfGoals) {
    struct Case {
        std::size_t goals;
        bool single;
        int triples;  // triple pictures shown
    };
    const Case cases[] = {{1, true, 0}, {2, false, 2}, {3, false, 3}, {4, false, 3}};
    for (const Case& c : cases) {
        const auto task = CompletedTask(c.goals);
        window->SetTask(task);
        harness->Step(1);
        EXPECT_EQ(Shows(window->taskImage.Get()), c.single) << c.goals;
        const int triples = Shows(window->taskTriple1Image.Get()) + Shows(window->taskTriple2Image.Get()) +
                            Shows(window->taskTriple3Image.Get());
        EXPECT_EQ(triples, c.triples) << c.goals;
        // Each task shows its own pictures, not those of the task shown before.
        EXPECT_EQ((c.single ? window->taskImage : window->taskTriple1Image)->spriteName(),
                  task->subtaskList[0].spriteName)
            << c.goals;
        EXPECT_EQ(window->pointsText->text(), "+120") << c.goals;
        ASSERT_TRUE(StepUntil([this] { return !window->baseUI->isActive(); }, 400)) << c.goals;
        harness->Step(2);
    }
    // Without a task the window stays closed.
    window->SetTask(nullptr);
    harness->Step(2);
    EXPECT_FALSE(window->baseUI->isActive());
}

TEST_F(CoopEventTaskComplete, ThePointFliesAtHalfASecondLandsAndTheWindowClosesAtThree) {
    // The player's task completed while the event window was closed: opening
    // the window brings the completed window in front of it.
    CoopEventUIBehaviour* event = CoopEventUIBehaviour::Current();
    ASSERT_NE(event, nullptr);
    event->baseUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !event->baseUI->isActive(); }, 300));
    ASSERT_TRUE(Event::data->IsParticipate());
    const auto task = CompletedTask(1, 250);
    task->user = std::make_shared<CoopHouseBehaviour::User>(WWWRequestManager::myUID);
    task->startTime = static_cast<int>(TimeManager::currentTime()) - 60;
    Event::data->taskList.push_back(task);
    ASSERT_EQ(Event::data->currentUserTask(), task);
    CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::None);
    ASSERT_TRUE(StepUntil([this] { return window->baseUI->isActive(); }, 600));
    EXPECT_EQ(window->currentTask, task);
    // The clock from here on is the test's: the window opened at most a
    // frame ago.
    harness->StepSeconds(0.4);
    EXPECT_EQ(PointFlights(), 0u) << "before half a second: no flight";
    harness->StepSeconds(0.2);
    EXPECT_EQ(PointFlights(), 1u);
    EXPECT_FALSE(task->isAnimatedAddPoints);
    view->Keep(view->Capture(), "coop-event-task-complete.png");
    // The flight takes a second: the points count as shown when it lands.
    harness->StepSeconds(1.2);
    EXPECT_TRUE(task->isAnimatedAddPoints);
    EXPECT_EQ(PointFlights(), 0u);
    // The board was refreshed with the shown record.
    EXPECT_EQ(event->taskListPanel->currentEvent, Event::data);
    // Three seconds after opening it closes by itself, not before.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(window->baseUI->isActive() && !window->baseUI->isHiding()) << "shown at 2.8 s";
    harness->StepSeconds(0.3);
    EXPECT_TRUE(!window->baseUI->isActive() || window->baseUI->isHiding()) << "hiding by 3.1 s";
    ASSERT_TRUE(StepUntil([this] { return !window->baseUI->isActive(); }, 200));
    // A completed task shows once: the event window opened again with the
    // same task does not bring it back.
    event->baseUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !event->baseUI->isActive(); }, 300));
    CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::None);
    ASSERT_TRUE(StepUntil([&] { return AtRest(event->baseUI.Get()); }, 600));
    harness->StepSeconds(0.6);
    EXPECT_FALSE(window->baseUI->isActive()) << "once per task";
    EXPECT_EQ(PointFlights(), 0u);
    CoopEventTaskCompleteUIBehaviour::Set(nullptr);
    harness->Step(2);
    EXPECT_FALSE(window->baseUI->isActive());
}

}  // namespace

// The step waits on the farm the client opens: each checks its condition in
// the frame it starts, and a target that goes away ends the wait.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// Runs the step waits as routines on the tutorial manager, with no tutorial around them, so each
// wait is seen alone.
class TutorialWaits : public testsupport::OpenFarmFixture {
public:
    TutorialWaits() : OpenFarmFixture("tutorial-waits") {}

protected:
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
        owner = TutorialManager::Singleton();
        ASSERT_NE(owner, nullptr);
    }

    // StartRoutine runs the wait up to its first suspension and no frame is stepped afterwards.
    // The result is therefore true only for a wait that checks its condition before it first
    // yields.
    bool EndsAtOnce(engine::Routine wait) {
        const engine::RoutineHandle handle = owner->StartRoutine(std::move(wait));
        return !engine::RoutineScheduler::IsRunning(handle);
    }

    UIManager* ui = nullptr;
    TutorialManager* owner = nullptr;
};

TEST_F(TutorialWaits, WaitsWhoseConditionHoldsEndInTheFrameTheyStart) {
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    // The camera's own position, so the distance left to travel is zero from the start.
    const engine::Vector3 here = engine::Transform::Of(camera->gameObject())->position();
    EXPECT_TRUE(EndsAtOnce(TutorialManager::WaitCamera(here)));
    BaseUIBehaviour* window = ui->questsUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isActive());
    TutorialArrowUIBehaviour* arrow = ui->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    // Shown beforehand so that its hiding can be observed, and endless so that it cannot time out
    // and pass the check by itself.
    arrow->ShowUI(&ui->hudUI->shopButton->gameObject(), TutorialArrowUIBehaviour::Side::Left,
                  TutorialArrowUIBehaviour::kEndless, TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
    ASSERT_TRUE(arrow->isActive());
    EXPECT_TRUE(EndsAtOnce(TutorialManager::WaitBaseUIHide(window)));
    EXPECT_FALSE(arrow->isActive()) << "the pointer is hidden on the way";
}

TEST_F(TutorialWaits, AWaitForAWindowThatGoesAwayEnds) {
    engine::GameObject* object = ui->canvas->gameObject().CreateChild("ShortLivedWindow");
    // Inactive before the window component is added; a window already showing would satisfy the
    // wait at once.
    object->SetActive(false);
    BaseUIBehaviour* window = object->AddComponent<BaseUIBehaviour>();
    const engine::RoutineHandle shows = owner->StartRoutine(TutorialManager::WaitBaseUIShow(window));
    harness->Step(3);
    // Proves the wait was really pending, so its end below can only come from the window's
    // destruction.
    EXPECT_TRUE(engine::RoutineScheduler::IsRunning(shows)) << "waits for the window to open";
    // The window is never shown, so the wait's normal condition cannot be what ends it.
    engine::Object::Destroy(object);
    harness->Step(2);
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(shows)) << "its window gone, it waits no longer";
}

}  // namespace

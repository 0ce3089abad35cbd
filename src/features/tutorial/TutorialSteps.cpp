/*
 * Supplies null-tolerant helpers and small coroutines that tutorial sequences chain together. The
 * accessors start from the current HUD and pass null on when a link is absent, and the setters
 * then do nothing. The waits poll a condition and suspend between polls, with both pointer waits
 * sharing one test of the camera's frame flags.
 */
#include "src/features/tutorial/TutorialSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace tutorial_steps {

TutorialUIBehaviour* TutorialWindow() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? hud->tutorialUI.Get() : nullptr;
}

BaseUIBehaviour* TutorialWindowBase() {
    TutorialUIBehaviour* window = TutorialWindow();
    return window != nullptr ? window->baseUI.Get() : nullptr;
}

TutorialArrowUIBehaviour* HudArrow() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
}

engine::Vector3 Raised(engine::GameObject& object, float y) {
    const engine::Transform* transform = engine::Transform::Of(object);
    // An object without a transform is taken to stand at the origin, so a `y` of 2 gives (0, 2,
    // 0).
    engine::Vector3 at = transform != nullptr ? transform->position() : engine::Vector3{};
    at.y += y;
    return at;
}

void SetBackCurtainTakesTaps(const engine::Ref<BaseUIBehaviour>& window, bool value) {
    if (window && window->backCurtain) {
        window->backCurtain->SetRaycastTarget(value);
    }
}

void SetTutorialWindowHidesHudButtons(HudUIBehaviour::ButtonsHideType type) {
    if (BaseUIBehaviour* window = TutorialWindowBase()) {
        window->hudButtonsHideType = type;
    }
}

void ShowHudButtonsAsForAWindow() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::DefaultWindow);
    }
}

engine::Routine WaitWhileLoading() {
    for (;;) {
        const MainManager* main = MainManager::Singleton();
        // With no MainManager there is no loading to wait for, so the routine ends instead of
        // looping for good.
        if (main == nullptr || !main->isLoading) {
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

namespace {

bool PointerFrame(bool down) {
    const CameraManager* camera = CameraManager::Singleton();
    // No camera counts as a hit, which ends both waits below instead of leaving a tutorial stuck.
    return camera == nullptr || (down ? camera->isPointerDownFrame : camera->isPointerUpFrame);
}

}  // namespace

engine::Routine WaitPointer(bool down) {
    // Suspending before the first test skips a press already flagged in the current frame, so one
    // tap can't satisfy two steps in a row.
    do {
        co_await engine::NextFrame();
    } while (!PointerFrame(down));
}

engine::Routine WaitPointerFromNow(bool down) {
    while (!PointerFrame(down)) {
        co_await engine::NextFrame();
    }
}

engine::Routine WaitPointerUp() { return WaitPointer(false); }

engine::Routine WaitUntilOpen(engine::Ref<BaseUIBehaviour> window) {
    while (window && !window->isActive()) {
        co_await engine::NextFrame();
    }
}

engine::Routine WaitWhileShowing(engine::Ref<BaseUIBehaviour> window) {
    while (window && window->isShowing()) {
        co_await engine::NextFrame();
    }
}

}  // namespace tutorial_steps

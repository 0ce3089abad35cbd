#include "src/features/tutorial/TutorialSteps.h"

#include "engine/core/Wait.h"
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

engine::Routine WaitWhileLoading() {
    for (;;) {
        const MainManager* main = MainManager::Singleton();
        if (main == nullptr || !main->isLoading) {
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

engine::Routine WaitPointerUp() {
    for (;;) {
        co_await engine::NextFrame();
        const CameraManager* camera = CameraManager::Singleton();
        if (camera == nullptr || camera->isPointerUpFrame) {
            co_return;
        }
    }
}

engine::Routine WaitUntilOpen(engine::Ref<BaseUIBehaviour> window) {
    while (window && !window->isActive()) {
        co_await engine::NextFrame();
    }
}

}  // namespace tutorial_steps

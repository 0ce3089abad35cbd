#pragma once

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/FrameHarness.h"

// What the lesson tests read and do the same way in every file.
namespace tutorialtests {

// The player the stand-in's world opens the farm for.
inline constexpr const char* kUid = "100001";

// Noon of a server day: the world's chef stands on the farm, idle, until 23:00.
inline constexpr long long kChefNoon = 1798675200 + 43200;

// The tutorial window at rest, saying the world's text of `key`.
inline bool WindowSays(const TutorialUIBehaviour& window, const std::string& key) {
    const BaseUIBehaviour* base = window.baseUI.Get();
    return base != nullptr && base->isActive() && !base->isInTransition() && window.descriptionText &&
           window.descriptionText->text() == LocalizationManager::GetText(key);
}

// The window would take a back-button tap now: its guard against a too
// early tap is over. Answers re-base the server clock the guard reads by as
// many frames as they took to come in, so on a loaded machine a tap a fixed
// time after the show can still land inside it.
inline bool TakesABackTap(const TutorialUIBehaviour& window) {
    const BaseUIBehaviour* base = window.baseUI.Get();
    return base != nullptr && base->isActive() && !window.IsCloseGuarded();
}

// One finger's tap on a screen point: down in one frame, up in the next.
inline void TapScreen(testsupport::FrameHarness& harness, engine::Vector2 at) {
    engine::Input::FeedTouchDown(0, at);
    harness.Step();
    engine::Input::FeedTouchUp(0, at);
    harness.Step();
}

// A tutorial that holds the tutorials' gate until `done` is set, then ends
// as a lesson ends.
inline engine::Routine HeldTutorial(std::shared_ptr<bool> done) {
    while (!*done) {
        co_await engine::NextFrame();
    }
    TutorialManager::OnEndTutorial();
}

}  // namespace tutorialtests

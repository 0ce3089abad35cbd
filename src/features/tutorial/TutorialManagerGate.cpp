/*
 * Holds the current tutorial back until nothing on screen or in the scene stands in its way, then
 * locks the controls and runs it. StartTutorialSafe polls GateOpen and UpdateRewardPending once a
 * frame, and hands over to OnEndTutorial when there is nothing to run or the start fails. The
 * camera and window waits are coroutines that poll in the same way and end early if what they
 * watch goes away. The animal helpers do no waiting: they build and compare choices, so a caller
 * can walk a list and carry the best one along.
 */
#include "src/features/tutorial/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// --- the start gate -------------------------------------------------------------

bool TutorialManager::GateOpen(TutorialType type) {
    // Each check can only close the gate, so their order doesn't change the answer. A missing
    // manager or HUD counts as nothing in the way.
    UIManager* ui = UIManager::Singleton();
    // The arrived ship's orders window asks for its tutorial while it is shown.
    // Windows not set up yet show nothing.
    if (type != TutorialType::ShipOrderCompleteTutorial && ui != nullptr && ui->isInitialized() &&
        !ui->emptyAndNotShowing()) {
        return false;
    }
    if (!DailyBonus5DayUIBehaviour::isDailyBonusInited()) {
        return false;
    }
    if (HudUIBehaviour* hud = hudUI()) {
        if (ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get(); tools != nullptr && tools->mapObjectBehaviour()) {
            return false;
        }
    }
    // Works as a count: any value above zero keeps the gate closed.
    if (state.scene.pauseLock > 0) {
        return false;
    }
    if (MainManager* main = MainManager::Singleton(); main != nullptr && main->visitingSomebody()) {
        return false;
    }
    if (!OfferRandomUIBehaviour::isWindowChecked() || !HolidayGiftManager::isWindowChecked()) {
        return false;
    }
    // Asked apart from the window check above, so an active error window also holds back
    // ShipOrderCompleteTutorial, which skips that check.
    if (ui != nullptr) {
        if (engine::GameObject* error = ui->errorUI.Get(); error != nullptr && error->activeSelf()) {
            return false;
        }
    }
    return true;
}

// True only while a player past main_tutorial runs the very build the settings name and the reward
// flag is set. User info or settings not there yet give false, so they don't delay a tutorial
// here.
bool TutorialManager::UpdateRewardPending() {
    const auto& user = MainManager::myUserInfo;
    const auto& settings = MainManager::settings;
    return user && user->main_tutorial && settings && settings->release_version == MainManager::VERSION_CODE &&
           settings->release_update_reward;
}

engine::Routine TutorialManager::StartTutorialSafe() {
    // The kind it was handed in under, read once: a reset meanwhile leaves it.
    const TutorialType type = state.scene.current ? RegisteredType(state.scene.current) : TutorialType::NoType;
    // Both conditions are asked again each frame, so one that held earlier and fails now keeps the
    // wait going. If both pass at once, no frame is lost.
    while (!GateOpen(type) || UpdateRewardPending()) {
        co_await engine::NextFrame();
    }
    // This gate is done; what it starts may open the next one.
    state.scene.gate = engine::RoutineHandle{};
    // Read after the wait, not before it: a routine cleared or replaced meanwhile must not be
    // started from an old copy.
    TutorialRoutine chosen = state.scene.current;
    if (!chosen) {
        OnEndTutorial();
        co_return;
    }
    SetIsTutorial(true);
    controlsOn(false);
    // A registered routine is taken out of its type's slot before it starts, so the slot no longer
    // holds one that is already under way.
    if (state.scene.m_TutorialCoroutinesTypeDict.contains(chosen)) {
        state.scene.m_TutorialsTypeDict[static_cast<int>(type)] = TutorialRoutine{};
    }
    if (!chosen.Start(RoutineOwner())) {
        // Nothing to run it on (its scene is going): the controls come back
        // rather than stay locked by a tutorial that never runs.
        if (state.scene.current == chosen) {
            // Reached only while the failed routine is still the current one; ending without that
            // test could end another that took its place.
            OnEndTutorial();
        }
    }
}

// --- the waits ----------------------------------------------------------------------

engine::Routine TutorialManager::WaitCamera(engine::Ref<engine::Transform> target, float minDuration) {
    CameraManager* camera = cameraManager();
    if (camera == nullptr || !target) {
        co_return;
    }
    // The target's position is read once, here. The callback stays empty because the end of the
    // move is found by polling below.
    camera->StartMove(target->position(), {}, 0.f, minDuration, 1.f, false, -1.f, 1.f);
    // Held as a Ref because the camera can go away between frames; the loop then ends instead of
    // using a dead pointer.
    const engine::Ref<CameraManager> moving(camera);
    while (moving && moving->isMoving()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::WaitCamera(engine::Vector3 position, float minDuration) {
    CameraManager* camera = cameraManager();
    if (camera == nullptr) {
        co_return;
    }
    camera->StartMove(position, {}, 0.f, minDuration, 1.f, false, -1.f, 1.f);
    const engine::Ref<CameraManager> moving(camera);
    while (moving && moving->isMoving()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::WaitCamera(engine::Ref<BaseMapObjectBehaviour> bmob) {
    CameraManager* camera = cameraManager();
    if (camera == nullptr || !bmob) {
        co_return;
    }
    // Hands over the object instead of a point, with a minimum duration of zero.
    camera->StartMove(bmob->gameObject(), {}, 0.f, 0.f, 1.f, false);
    const engine::Ref<CameraManager> moving(camera);
    while (moving && moving->isMoving()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::ShowAndWaitBaseUIShow(engine::Ref<BaseUIBehaviour> window) {
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && window) {
        ui->Show(window->gameObject().name());
    }
    // An empty window skips both the opening and this wait.
    while (window && window->isShowing()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::WaitBaseUIShow(engine::Ref<BaseUIBehaviour> window) {
    // Opens nothing itself. A window that isn't active yet may not be showing either, so without
    // this first loop the second could end before the window appears. There is no time limit while
    // the window exists.
    while (window && !window->isActive()) {
        co_await engine::NextFrame();
    }
    while (window && window->isShowing()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::WaitBaseUIHide(engine::Ref<BaseUIBehaviour> window) {
    while (window && window->isActive() && !window->isHiding()) {
        co_await engine::NextFrame();
    }
    // Runs as soon as hiding begins, so the arrow doesn't linger through the closing. It also runs
    // when the window is empty or already inactive.
    HideArrow();
    while (window && window->isActive()) {
        co_await engine::NextFrame();
    }
}

// --- the animal choice ------------------------------------------------------------------

TutorialManager::AnimalChoice TutorialManager::SetSelectedAnimal(BaseAnimalBehaviour* animal,
                                                                 engine::Vector3 position) {
    AnimalChoice choice;
    choice.animal = animal;
    choice.position = position;
    // A given animal's own position replaces the one passed in; without an animal the passed
    // position stays.
    if (animal != nullptr) {
        choice.transform = engine::Transform::Of(animal->gameObject());
        choice.position = choice.transform->position();
    }
    return choice;
}

TutorialManager::AnimalChoice TutorialManager::SelectNearestAnimal(BaseAnimalBehaviour* selected,
                                                                   BaseAnimalBehaviour* candidate,
                                                                   engine::Vector3 selectedPosition,
                                                                   engine::Vector3 cameraPosition) {
    // Compares squared distances, which order the same as real ones without a root; z is ignored.
    // With the camera at (0, 0), a selected animal at (3, 4) gives 25 and a candidate at (1, 2)
    // gives 5, so the candidate wins.
    const auto squared = [&cameraPosition](engine::Vector3 p) {
        const float dx = p.x - cameraPosition.x;
        const float dy = p.y - cameraPosition.y;
        return dx * dx + dy * dy;
    };
    if (candidate != nullptr) {
        const engine::Vector3 at = engine::Transform::Of(candidate->gameObject())->position();
        // The first candidate wins at any distance. The strict comparison leaves a tie with the
        // animal already selected.
        if (selected == nullptr || squared(at) < squared(selectedPosition)) {
            return SetSelectedAnimal(candidate, at);
        }
    }
    AnimalChoice kept = SetSelectedAnimal(selected, selectedPosition);
    // SetSelectedAnimal has just put the animal's present position here; the caller's value goes
    // back so the kept choice carries the position it was compared by.
    kept.position = selectedPosition;
    return kept;
}

// --- the scene's managers ------------------------------------------------------------------

MapObjectsManager* TutorialManager::mapObjectsManager() { return MapObjectsManager::Singleton(); }

CameraManager* TutorialManager::cameraManager() { return CameraManager::Singleton(); }

UIManager* TutorialManager::uiManager() { return UIManager::Singleton(); }

HudUIBehaviour* TutorialManager::hudUI() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

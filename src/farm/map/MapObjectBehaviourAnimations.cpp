// A map object's clips and the tap collider rebuilt from its picture once
// they are in.
#include "engine/core/GameObject.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"

// Loads an object's clips or skeletal animations and afterwards has the base component rebuild the
// tap collider. Both load paths suspend on the asset loader, check that the object still exists
// and is active, then schedule ResetCollider through DelayedInvoke. A failed load or a missing
// base component ends the path early, so the callback is not a reliable completion signal.
void MapObjectBehaviour::ResetCollider(bool calculateShadow, const std::function<void()>& callback) {
    if (!baseMapObjectBehaviour) {
        return;
    }
    baseMapObjectBehaviour->ResetCollider(gameObject(), calculateShadow ? shadow.Get() : nullptr, callback);
}

namespace {

// Parameters are taken by value because the coroutine outlives the call that started it; self is a
// Ref so that it can be tested again after the wait.
engine::Routine LoadClips(engine::Ref<MapObjectBehaviour> self, bool calculateShadow, AnimalAge age,
                          std::function<void()> callback, std::vector<std::string> animations) {
    if (!self || !self->baseMapObjectBehaviour) {
        co_return;
    }
    BaseMapObjectBehaviour& base = *self->baseMapObjectBehaviour;
    base.InitializeContent();
    const std::string name_id = BaseAnimalBehaviour::FullNameId(base.name_id(), age);
    auto over = base.animatorOverrideController();
    // Without an override controller the load gets a fresh Slots object, so it still runs and the
    // collider is still rebuilt.
    auto load = MainManagerAssetLoaders::LoadAnimationsAsync(
        name_id, std::move(animations),
        over ? over->slots() : std::make_shared<engine::AnimatorOverrideController::Slots>());
    const bool loaded = co_await std::move(load);
    // The object may have been destroyed or switched off during the wait, so self is tested before
    // anything is read through it; base is not used past this point.
    if (!loaded || !self || !self->gameObject().activeInHierarchy()) {
        co_return;
    }
    self->StartRoutine(MainManager::DelayedInvoke(
        [self, calculateShadow, callback] {
            // Tested again, since the object can also go during the delay.
            if (self) {
                self->ResetCollider(calculateShadow, callback);
            }
        },
        1));
}

}  // namespace

void MapObjectBehaviour::LoadAnimations(bool calculateShadow, AnimalAge age, std::function<void()> callback,
                                        std::vector<std::string> animations) {
    StartRoutine(LoadClips(this, calculateShadow, age, std::move(callback), std::move(animations)));
}

engine::Task<void> MapObjectBehaviour::LoadSpineAnimations(bool calculateShadow, std::function<void()> callback,
                                                           std::vector<std::string> animations) {
    // Taken before the first suspension: after the co_await, this may dangle, so the code below
    // goes through self only.
    engine::Ref<MapObjectBehaviour> self(this);
    if (!baseMapObjectBehaviour) {
        co_return;
    }
    BaseMapObjectBehaviour& base = *baseMapObjectBehaviour;
    auto over = base.animatorOverrideController();
    auto load = MainManagerAssetLoaders::LoadSpineAnimationsAsync(
        base.name_type(), base.name_id(), std::move(animations),
        over ? over->slots() : std::make_shared<engine::AnimatorOverrideController::Slots>());
    const bool loaded = co_await std::move(load);
    if (!loaded || !self || !self->gameObject().activeInHierarchy()) {
        co_return;
    }
    self->StartRoutine(MainManager::DelayedInvoke(
        [self, calculateShadow, callback = std::move(callback)] {
            if (self) {
                self->ResetCollider(calculateShadow, callback);
            }
        },
        1));
}

engine::Task<void> MapObjectBehaviour::LoadSpineAnimations(bool calculateShadow, std::vector<std::string> animations) {
    // Passes an empty callback, so awaiting this tells the caller that loading ended, not that the
    // collider is rebuilt.
    auto load = LoadSpineAnimations(calculateShadow, {}, std::move(animations));
    co_await std::move(load);
}

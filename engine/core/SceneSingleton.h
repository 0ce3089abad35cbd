#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"

namespace engine {

// The one component of type T a scene holds, found on first use and kept
// until it is destroyed or the active scene changes: a manager asked for
// many times a frame must not search the components each time. Class-level
// state is replaced whole on a reset, so assigning one forgets what it kept
// (the handler it registered refers to this object, not to a copy).
template <typename T>
class SceneSingleton {
public:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton&) = delete;
    SceneSingleton& operator=(const SceneSingleton&) = delete;
    SceneSingleton(SceneSingleton&&) noexcept {}
    SceneSingleton& operator=(SceneSingleton&&) noexcept {
        kept_.Reset();
        sceneChanged_.Unsubscribe();
        return *this;
    }

    // includeInactive: an inactive object's component counts too.
    T* Get(bool includeInactive = false) {
        if (T* kept = kept_.Get()) {
            return kept;
        }
        if (!sceneChanged_.IsConnected()) {
            sceneChanged_ = SceneManager::activeSceneChanged().Subscribe([this](Scene*, Scene*) { kept_.Reset(); });
        }
        kept_ = SceneManager::FindObjectOfType<T>(includeInactive);
        return kept_.Get();
    }

private:
    Ref<T> kept_;
    Subscription sceneChanged_;
};

}  // namespace engine

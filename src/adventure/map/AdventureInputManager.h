#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector.h"

namespace Adventures {

// The adventure scene's pointer input (adventure map); answers neutrally
// until that subsystem is built.
class AdventureInputManager : public engine::Component {
public:
    // The adventure scene's instance; null outside it.
    static AdventureInputManager* Singleton() {
        return engine::SceneManager::FindObjectOfType<AdventureInputManager>();
    }

    // The pointer's screen position in the adventure scene; the origin until
    // the adventure input is built.
    engine::Vector3 GetPointerPosition() const;
};

}  // namespace Adventures

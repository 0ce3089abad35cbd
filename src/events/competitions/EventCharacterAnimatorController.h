#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}  // namespace engine

// The event characters' animator: standing, walking ("walkB") and leaving
// ("disappearB"), each a clip of the character's own.
class EventCharacterAnimatorController {
public:
    static constexpr const char* IDLE_STATE = "idle";
    static constexpr const char* WALK_STATE = "walk";
    static constexpr const char* DISAPPEAR_STATE = "disappear";

    static std::shared_ptr<engine::AnimatorController> Create();
};

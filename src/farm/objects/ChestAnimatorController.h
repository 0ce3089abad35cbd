#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The controller a chest's animator plays when its template brings no
// other: closed until the trigger "open", then open for good (the chest is
// removed from the map soon after).
class ChestAnimatorController {
public:
    static constexpr const char* CLOSED_STATE = "closed";
    static constexpr const char* OPEN_STATE = "open";
    // The object of a chest's template that carries its animator.
    static constexpr const char* ANIMATOR_OBJECT_NAME = "Opening";
    static std::shared_ptr<engine::AnimatorController> Create();
    // The chest's animator under its root, given this controller when its
    // template brought none; null when the template has no such object.
    static engine::Animator* Find(engine::GameObject& root);
};

/*
 * Stands in front of another controller: states and transitions come from the wrapped one, clips
 * from the slot table first. The wrapped one may itself be an override, so both lookups can pass
 * down a chain.
 */
#include "engine/scene/AnimatorOverrideController.h"

namespace engine {

namespace {
// Gives controller() something to refer to when nothing is wrapped.
const AnimatorController& Empty() {
    static const AnimatorController empty;
    return empty;
}
}  // namespace

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> wrapped)
    : wrapped_(std::move(wrapped)) {}

const AnimatorController& AnimatorOverrideController::controller() const {
    return wrapped_ ? wrapped_->controller() : Empty();
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::ResolveClip(const std::string& slot) const {
    // A null stored in a slot counts as no replacement, so the wrapped clip plays.
    if (auto replaced = Get(slot)) {
        return replaced;
    }
    return wrapped_ ? wrapped_->ResolveClip(slot) : nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Get(const std::string& slot) const {
    const auto it = slots_->find(slot);
    return it == slots_->end() ? nullptr : it->second;
}

void AnimatorOverrideController::Set(const std::string& slot, std::shared_ptr<const AnimationClip> clip) {
    (*slots_)[slot] = std::move(clip);
}

}  // namespace engine

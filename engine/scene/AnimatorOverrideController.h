#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/AnimatorController.h"

namespace engine {

// Wraps a controller and replaces clips by slot name: a slot with a
// replacement plays it, every other slot plays the controller's own clip.
// The slot table is shared, so a loader handed it fills the override.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    using Slots = std::map<std::string, std::shared_ptr<const AnimationClip>>;

    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> wrapped);

    const AnimatorController& controller() const override;
    std::shared_ptr<const AnimationClip> ResolveClip(const std::string& slot) const override;

    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return wrapped_; }
    // The replacement in the slot, or null.
    std::shared_ptr<const AnimationClip> Get(const std::string& slot) const;
    void Set(const std::string& slot, std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<Slots>& slots() const { return slots_; }

private:
    std::shared_ptr<const RuntimeAnimatorController> wrapped_;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
